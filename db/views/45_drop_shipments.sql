-- Drop shipments: the sales orders that can be drop-shipped now, and the drop shipments that can be voided.

-- The approved, open drop-shipment sales orders whose open lines the approved purchase orders of one
-- supplier buy in full. MinPODate is the date of the earliest of those purchase orders.
CREATE VIEW VSO_PODROPSHIPMENT AS
SELECT o.SiteID, o.Sys, o.EntityID, o.TrNo AS TRNo, o.TrDate AS TRDate, o.CustBillTo,
       o.TrManualRef AS TRManualRef, o.ProjectID,
       (SELECT min(b.PODate) FROM drop_ship_purchases(o.SiteID, o.Sys) b) AS MinPODate
FROM PSTRANSHDR o
JOIN QJTRTYPE t USING (TrType)
WHERE o.TransCode = 52 AND t.UseDropShipment = 1 AND o.Approved = 1 AND o.Void_ = 0 AND o.Closed = 0
  AND drop_ship_covered(o.SiteID, o.Sys);
COMMENT ON VIEW VSO_PODROPSHIPMENT IS 'Key: TRNo';

-- The drop shipments that nobody has approved or posted, whose receiving, named in ShipToNote, stands as
-- they do: voiding takes both.
CREATE VIEW VIN_DROPSHIPTOVOID AS
SELECT s.SiteID, s.Sys, s.PeriodID, s.EntityID, s.TrNo, s.TrManualRef, s.TrDate, s.TrType, s.CustBillTo,
       s.ShipToNote, s.CurrencyID, s.OrderNo, s.ProjectID, s.NetAmt
FROM INTRANSHDR s
JOIN QJTRTYPE t ON t.TrType = s.TrType
JOIN INTRANSHDR r ON r.TrNo = s.ShipToNote::Code AND r.TransCode = 1
WHERE s.TransCode = 3 AND t.UseDropShipment = 1
  AND s.Void_ = 0 AND s.Approved = 0 AND s.Posted = 0 AND r.Void_ = 0 AND r.Approved = 0 AND r.Posted = 0;
COMMENT ON VIEW VIN_DROPSHIPTOVOID IS 'Key: SiteID, Sys';
