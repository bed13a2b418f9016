-- What the load-sheet windows list.

-- The shipments that may go on a load sheet: approved and not void, with the status of their load-sheet
-- line (NULL while on none). A shipment on several sheets shows the status of a line still under way
-- (not cancelled) when there is one, the latest such; otherwise that of its cancelled lines. Its dispatch
-- is the round of its ship-to customer.
CREATE VIEW VSHIPMENTLOADSHEET AS
SELECT h.SiteID, h.Sys, h.TrDate, h.TrNo,
       left(concat_ws(', ', nullif(h.OrderNo::text, ''),
                      (SELECT string_agg(DISTINCT l.OrderNo::text, ', ') FROM INTRANSDTL l
                       WHERE l.SiteID = h.SiteID AND l.Sys = h.Sys AND l.OrderNo <> ''
                         AND l.OrderNo <> h.OrderNo)),
            255)::varchar(255) AS OrderNo,
       (SELECT d.Status FROM INLOADSHEETDTL d
        WHERE d.ShipmentNo = h.TrNo
        ORDER BY d.Status = 3, d.SiteID, d.Sys DESC LIMIT 1) AS Status,
       c.DispatchID
FROM INTRANSHDR h
LEFT JOIN ARCUSTOMERDISPATCH c ON c.CustID = h.CustShipTo
-- A sale rung up at the till leaves with its customer, so it is never loaded for delivery.
WHERE h.TransCode = 3 AND h.Approved = 1 AND h.Void_ = 0 AND h.TrNo IS NOT NULL AND h.POS_ = 0;
COMMENT ON VIEW VSHIPMENTLOADSHEET IS 'Key: SiteID, Sys';

-- A load sheet's date and time as the list shows and sorts them, which reads the same in any language.
CREATE VIEW VINLOADSHEET AS
SELECT SiteID, Sys, PeriodID,
       (to_char(TrDate, 'YYYY-MM-DD') || coalesce(' ' || to_char(TrTime, 'HH24:MI:SS'), ''))::varchar(25)
           AS TrDate
FROM INLOADSHEET;
COMMENT ON VIEW VINLOADSHEET IS 'Key: SiteID, Sys';
