-- What must always hold of stock, document totals and orders. Each view is empty when it does.

-- A balance holds opening stock and the stored lines and lot lines that count, and ends where the one
-- before it ended.
CREATE VIEW broken_stock_balance AS
WITH movements AS (
    SELECT ItemID, LocationID, l.LotID, PeriodID, Qty AS OpeningQty, 0 AS InQty, 0 AS OutQty
    FROM INOPENINGSTOCK, LATERAL (VALUES (''::Code), (nullif(LotID, ''))) l (LotID)
    WHERE l.LotID IS NOT NULL
    UNION ALL
    SELECT m.ItemID, m.LocationID, m.LotID, m.PeriodID, 0,
           CASE WHEN stock_direction(m.TransCode) > 0 THEN m.Qty ELSE 0 END,
           CASE WHEN stock_direction(m.TransCode) < 0 THEN m.Qty ELSE 0 END
    FROM (SELECT ItemID, LocationID, ''::Code AS LotID, PeriodID, TransCode, Qty, Voided FROM INTRANSDTL
          UNION ALL
          SELECT ItemID, nullif(LocationID, ''), LotID, PeriodID, TransCode, Qty, Voided FROM INTRANSLOT) m
    JOIN INITEM i USING (ItemID)
    WHERE m.Voided = 0 AND m.LocationID IS NOT NULL AND i.ItemType <> 3 AND stock_direction(m.TransCode) <> 0),
expected AS (
    SELECT ItemID, LocationID, LotID, PeriodID, sum(OpeningQty) AS OpeningQty, sum(InQty) AS InQty,
           sum(OutQty) AS OutQty
    FROM movements GROUP BY 1, 2, 3, 4),
compared AS (
    SELECT ItemID, LocationID, LotID, PeriodID,
           coalesce(s.OpeningQty, 0) AS StoredOpening, coalesce(e.OpeningQty, 0) AS OpeningQty,
           coalesce(s.InQty, 0) AS StoredIn, coalesce(e.InQty, 0) AS InQty,
           coalesce(s.OutQty, 0) AS StoredOut, coalesce(e.OutQty, 0) AS OutQty,
           s.EndQty AS StoredEnd,
           sum(coalesce(e.OpeningQty, 0) + coalesce(e.InQty, 0) - coalesce(e.OutQty, 0))
               OVER (PARTITION BY ItemID, LocationID, LotID ORDER BY PeriodID) AS EndQty
    FROM INSTOCK s FULL JOIN expected e USING (ItemID, LocationID, LotID, PeriodID))
SELECT format('%s at %s%s in period %s holds %s + %s - %s = %s, where its movements give %s + %s - %s = %s',
              ItemID, LocationID, CASE WHEN LotID::text <> '' THEN ', lot ' || LotID ELSE '' END, PeriodID,
              StoredOpening, StoredIn, StoredOut, coalesce(StoredEnd::text, 'no row'), OpeningQty, InQty,
              OutQty, EndQty) AS problem
FROM compared
WHERE (StoredOpening, StoredIn, StoredOut) <> (OpeningQty, InQty, OutQty)
   OR StoredEnd IS DISTINCT FROM EndQty AND (StoredEnd IS NOT NULL OR (OpeningQty, InQty, OutQty) <> (0, 0, 0));

-- An item's stock as a whole is what its balances end with, at every location.
CREATE VIEW broken_item_cost AS
SELECT format('%s has %s in stock by its cost, but %s by its balances', ItemID, coalesce(c.Qty, 0),
              coalesce(b.Qty, 0)) AS problem
FROM INITEMCOST c
FULL JOIN (SELECT ItemID, sum(EndQty) AS Qty
           FROM (SELECT DISTINCT ON (ItemID, LocationID) ItemID, EndQty FROM INSTOCK WHERE LotID = ''
                 ORDER BY ItemID, LocationID, PeriodID DESC) latest
           GROUP BY ItemID) b USING (ItemID)
WHERE coalesce(c.Qty, 0) <> coalesce(b.Qty, 0);

CREATE VIEW broken_document_total AS
SELECT format('%s has NetAmt %s and ControlTotal %s, but its lines come to %s and %s', h.TrNo, h.NetAmt,
              h.ControlTotal, coalesce(t.NetAmt, 0), coalesce(t.QT, 0)) AS problem
FROM INTRANSHDR h
LEFT JOIN LATERAL (SELECT sum(NetAmt) AS NetAmt, sum(QT) AS QT FROM INTRANSDTL d
                   WHERE d.SiteID = h.SiteID AND d.Sys = h.Sys AND d.TransCode <> 22) t ON true
WHERE (h.NetAmt, h.ControlTotal) <> (coalesce(t.NetAmt, 0), coalesce(t.QT, 0));

-- What an order line has shipped and had returned is what the lines that stand say.
CREATE VIEW broken_outstanding AS
WITH taken AS (
    SELECT r.OrderNo, r.OrderLineNo,
           coalesce(sum(d.Qty) FILTER (WHERE d.TransCode NOT IN (2, 4)), 0) AS Shipped,
           coalesce(sum(d.Qty) FILTER (WHERE d.TransCode IN (2, 4)), 0) AS Returned
    FROM INTRANSDTL d,
         LATERAL (VALUES (d.OrderNo, d.OrderLineNo), (d.ROTNo, d.ROTLineNo)) r (OrderNo, OrderLineNo)
    WHERE d.Voided = 0 AND r.OrderLineNo <> 0
    GROUP BY 1, 2)
SELECT format('Line %s of %s has shipped %s and had %s returned, but its documents say %s and %s', d.LineNo,
              h.TrNo, d.QtyShipped, d.QtyReturned, coalesce(t.Shipped, 0), coalesce(t.Returned, 0)) AS problem
FROM PSTRANSDTL d
JOIN PSTRANSHDR h USING (SiteID, Sys)
LEFT JOIN taken t ON (t.OrderNo, t.OrderLineNo) = (h.TrNo, d.LineNo)
WHERE (d.QtyShipped, d.QtyReturned) <> (coalesce(t.Shipped, 0), coalesce(t.Returned, 0));

-- Rows that name a document, line or shipment that is not there: remarks of this module's documents and of
-- sales orders, links of returned goods to the shipments they came from, and cost layers drawn by a line
-- that no longer counts.
CREATE VIEW broken_orphans AS
SELECT format('remark %s of %s %s/%s names no document', r.Number, r.App, r.SiteID, r.Sys) AS problem
FROM QJADDITIONALREMARKS r
WHERE (r.App = 'IN' AND NOT EXISTS (SELECT FROM INTRANSHDR h WHERE (h.SiteID, h.Sys) = (r.SiteID, r.Sys)))
   OR (r.App = 'PS' AND NOT EXISTS (SELECT FROM PSTRANSHDR h WHERE (h.SiteID, h.Sys) = (r.SiteID, r.Sys)))
UNION ALL
SELECT format('remark %s of %s %s/%s line %s names no line', r.Number, r.App, r.SiteID, r.Sys, r.LineNo)
FROM QJADDITIONALREMARKSDETAIL r
WHERE (r.App = 'IN'
       AND NOT EXISTS (SELECT FROM INTRANSDTL d WHERE (d.SiteID, d.Sys, d.LineNo) = (r.SiteID, r.Sys, r.LineNo)))
   OR (r.App = 'PS'
       AND NOT EXISTS (SELECT FROM PSTRANSDTL d WHERE (d.SiteID, d.Sys, d.LineNo) = (r.SiteID, r.Sys, r.LineNo)))
UNION ALL
SELECT format('returned line %s/%s/%s names shipment line %s/%s, which is not there', r.SiteID, r.Sys,
              r.LineNo, r.ShipmentNo, r.ShipmentLineNo)
FROM INRETURNDTL r
WHERE NOT EXISTS (SELECT FROM INTRANSHDR h JOIN INTRANSDTL d USING (SiteID, Sys)
                  WHERE h.TrNo = r.ShipmentNo AND h.TransCode = 3 AND d.LineNo = r.ShipmentLineNo)
UNION ALL
SELECT format('cost layer %s is drawn by void line %s/%s/%s', f.FIFO_ID, f.SiteID, f.Sys, f.LineNo)
FROM INTRANSFIFODTL f JOIN INTRANSDTL d USING (SiteID, Sys, LineNo)
WHERE d.Voided <> 0;
