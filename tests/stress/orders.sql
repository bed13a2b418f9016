-- Sales orders that the clerks of the stress run ship and take back at the same time: a few lines each of
-- the shared items, so that two clerks often reach for the same open quantity.
INSERT INTO PSTRANSHDR (SiteID, Sys, TrNo, TransCode, TrType, TrDate, EntityID, CustBillTo, CustSellTo,
                        CustShipTo, CustTaxTo, TOP_ID, TOP_days, TaxCalc, CurrencyID, Approved)
SELECT 'JKT', (SELECT max(Sys) FROM PSTRANSHDR WHERE SiteID = 'JKT') + n, 'SOSTRESS' || n, 52, 'SO',
       current_date - 1, 'NSD', 'C001', 'C001', 'C001', 'C001', 'N30', 30, 'N', 'IDR', 1
FROM generate_series(1, 400) n;

INSERT INTO PSTRANSDTL (SiteID, Sys, LineNo, TransCode, ItemID, LocationID, QT, UnitID, Qty, UnitPrice, GrossAmt,
                        NetAmt)
SELECT h.SiteID, h.Sys, l.LineNo, 52, l.ItemID, 'MAIN', l.Qty, i.Inventory_Unit, l.Qty, 10000, l.Qty * 10000,
       l.Qty * 10000
FROM PSTRANSHDR h,
     (VALUES (1, 'PEN', 6), (2, 'PAPER', 3), (3, 'STAPLER', 2)) l (LineNo, ItemID, Qty)
JOIN INITEM i USING (ItemID)
WHERE h.TrNo LIKE 'SOSTRESS%';
