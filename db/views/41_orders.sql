-- Orders, by what is left to ship and what may come back.

-- The lines of the orders that stand, shipped in full or not. An excess makes the outstanding negative.
CREATE VIEW VSO_OUTSTANDING2 AS
SELECT h.TrNo AS TRNo, d.LineNo, h.TransCode, h.SiteID, h.Sys, h.TrDate AS TRDate, h.TrType AS TRType,
       h.TrManualRef AS TRManualRef, h.TrManualRef2 AS TRManualRef2, h.EntityID, h.ProjectID, h.SuppID,
       h.CustBillTo, h.CustSellTo, h.CustShipTo, h.CustTaxTo, h.SalesRepID, h.TOP_ID, h.TaxCalc,
       h.CurrencyID, h.Closed, t.UseDropShipment,
       d.LineType, d.ItemID, d.LocationID, d.Description, d.Remarks, d.QT, d.UnitID, d.Qty, d.Qty2,
       i.Inventory_Unit AS QtyUnit,
       pro_rata(d.QT, d.Qty - d.QtyShipped, d.Qty)::Amount AS QTOutStanding,
       (d.Qty - d.QtyShipped)::Amount AS QtyOutStanding,
       pro_rata(d.QT, d.QtyShipped, d.Qty)::Amount AS QTShipped, d.QtyShipped, d.QtyReturned,
       pro_rata(d.QT, d.QtyShipped - d.QtyReturned, d.Qty)::Amount AS QTReturnable,
       (d.QtyShipped - d.QtyReturned)::Amount AS QtyReturnable,
       d.Length_, d.Width_, d.Height, d.Diameter, d.UnitPrice, d.PriceLock_, d.DiscPct_, d.DiscPct,
       d.DiscPct2, d.DiscPct3, d.DiscPct4, d.DiscPct5, d.DiscAmt
FROM PSTRANSHDR h
JOIN PSTRANSDTL d USING (SiteID, Sys)
JOIN QJTRTYPE t USING (TrType)
JOIN INITEM i USING (ItemID)
WHERE h.Approved = 1 AND h.Void_ = 0;
COMMENT ON VIEW VSO_OUTSTANDING2 IS 'Key: TRNo, LineNo, TransCode';

CREATE VIEW VSO_OUTSTANDING AS
SELECT * FROM VSO_OUTSTANDING2 WHERE QtyShipped < Qty AND Closed = 0;
COMMENT ON VIEW VSO_OUTSTANDING IS 'Key: TRNo, LineNo, TransCode';

-- The shipped lines of sales orders, returned in full or not.
CREATE VIEW VRETURN_PS2 AS
SELECT * FROM VSO_OUTSTANDING2 WHERE TransCode = 52 AND QtyShipped > 0;
COMMENT ON VIEW VRETURN_PS2 IS 'Key: TRNo, LineNo, TransCode';

CREATE VIEW VRETURN_PS AS
SELECT * FROM VRETURN_PS2 WHERE QtyReturned < QtyShipped;
COMMENT ON VIEW VRETURN_PS IS 'Key: TRNo, LineNo, TransCode';

-- The orders with something left to ship. NetAmt is that of the whole order.
CREATE VIEW VSO_BATCH_OUTSTANDING AS
SELECT h.TrNo AS TRNo, h.TransCode, h.SiteID, h.Sys, h.TrDate AS TRDate, h.TrManualRef AS TRManualRef,
       h.EntityID, h.ProjectID, h.NetAmt
FROM PSTRANSHDR h
WHERE h.Approved = 1 AND h.Void_ = 0 AND h.Closed = 0
  AND EXISTS (SELECT FROM PSTRANSDTL d WHERE d.SiteID = h.SiteID AND d.Sys = h.Sys AND d.QtyShipped < d.Qty);
COMMENT ON VIEW VSO_BATCH_OUTSTANDING IS 'Key: TRNo, TransCode';

-- The orders with something that may still be returned.
CREATE VIEW VSO_BATCH_SHIPPED AS
SELECT h.TrNo AS TRNo, h.TransCode, h.SiteID, h.Sys, h.TrDate AS TRDate, h.TrManualRef AS TRManualRef,
       h.EntityID, h.ProjectID, h.Bonus_
FROM PSTRANSHDR h
WHERE h.Approved = 1 AND h.Void_ = 0
  AND EXISTS (SELECT FROM PSTRANSDTL d
              WHERE d.SiteID = h.SiteID AND d.Sys = h.Sys AND d.QtyReturned < d.QtyShipped);
COMMENT ON VIEW VSO_BATCH_SHIPPED IS 'Key: TRNo, TransCode';

-- What delivery orders have taken of sales orders.
CREATE VIEW VSO_DO AS
SELECT d.SiteID, d.Sys, d.LineNo, h.TrNo, d.OrderNo, d.OrderLineNo, d.ItemID, d.Qty
FROM PSTRANSDTL d JOIN PSTRANSHDR h USING (SiteID, Sys)
WHERE h.TransCode = 55 AND h.Void_ = 0 AND d.OrderLineNo <> 0;
COMMENT ON VIEW VSO_DO IS 'Key: SiteID, Sys, LineNo';

-- A project's budgeted items, with what its sales orders hold: approved ones, and those still to be.
CREATE VIEW VPROJECTITEMS AS
SELECT p.ProjectID, p.ItemID, i.Description, p.Qty, i.Inventory_Unit,
       o.SOQty::Amount, o.IncomingSOQty::Amount
FROM QJPROJECTITEMS p
JOIN INITEM i USING (ItemID)
CROSS JOIN LATERAL (
    SELECT coalesce(sum(d.Qty) FILTER (WHERE h.Approved = 1), 0) AS SOQty,
           coalesce(sum(d.Qty) FILTER (WHERE h.Approved = 0), 0) AS IncomingSOQty
    FROM PSTRANSDTL d JOIN PSTRANSHDR h USING (SiteID, Sys)
    WHERE d.ItemID = p.ItemID AND h.ProjectID = p.ProjectID AND h.TransCode = 52 AND h.Void_ = 0) o;
COMMENT ON VIEW VPROJECTITEMS IS 'Key: ProjectID, ItemID';
