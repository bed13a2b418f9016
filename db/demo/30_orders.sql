-- Open orders. SO00001 to SO00009 stay unshipped; the demo's own documents draw on SO00021 and up.

INSERT INTO PSTRANSHDR (Sys, TrNo, TrType, CustSellTo, TrManualRef, TransCode, SiteID, EntityID, TrDate,
                        Expected_Dlv, Expected_Arv, CustBillTo, CustShipTo, CustTaxTo, SalesRepID, TOP_ID,
                        TOP_days, TaxCalc, CurrencyID, DlvMtdID, Approved)
SELECT row_number() OVER (ORDER BY number), number, TrType, CustID, reference, TransCode, SiteID, EntityID,
       current_date - 7, current_date, current_date + 1, ParentID, CustID, ParentID, SalesRepID, 'N30',
       30, 'E', coalesce(CurrencyID, 'IDR'), DeliveryMtdID, 1
FROM (VALUES
    ('SO00001', 'SO',  'C001', 'MJ/PO/101'),
    ('SO00002', 'SO',  'C001', 'MJ/PO/102'),
    ('SO00003', 'SO',  'C004', 'SO-7741'),
    ('SO00004', 'SO',  'C003', 'BK/2201'),
    ('SO00005', 'SOJ', 'C002', 'BK/2202'),
    ('SO00006', 'SOS', 'C005', 'ST-88'),
    ('SO00007', 'SOX', 'C001', 'MJ/PO/103'),
    ('SO00008', 'SO',  'C002', 'BK/2203'),
    ('SO00009', 'SO',  'C001', 'MJ/PO/104'),
    ('SO00021', 'SO',  'C001', 'MJ/PO/091'),
    ('SO00022', 'SO',  'C002', 'BK/2190'),
    ('SO00023', 'SOJ', 'C002', 'BK/2191'),
    ('SO00024', 'SO',  'C004', 'SO-7702'),
    ('SO00025', 'SO',  'C001', 'MJ/PO/092'),
    ('DO00001', 'DO',  'C002', 'BK/2203'),
    ('WO00001', 'WO',  'C001', 'Printer set-up'),
    ('PO00001', 'PO',  NULL,   'KLI/Q/55')) AS orders (number, type, customer, reference)
JOIN QJTRTYPE ON TrType = type::Code
LEFT JOIN ARCUSTOMER ON CustID = customer::Code;

-- PO00002 buys the paper that S001 delivers straight to the customer of SO00007.
INSERT INTO PSTRANSHDR (Sys, TrNo, TrType, TrManualRef, TransCode, SiteID, EntityID, TrDate, Expected_Dlv,
                        Expected_Arv, TOP_ID, TOP_days, TaxCalc, CurrencyID, Approved)
SELECT max(Sys) + 1, 'PO00002', 'POX', 'KLI/Q/56', 51, 'JKT', 'NSD', current_date - 6, current_date,
       current_date + 1, 'N30', 30, 'E', 'IDR', 1
FROM PSTRANSHDR;

UPDATE PSTRANSHDR SET ProjectID = 'P-TOWER' WHERE TrType = 'SOJ';
UPDATE PSTRANSHDR SET SuppID = 'S001' WHERE TrNo IN ('PO00001', 'PO00002');
UPDATE PSTRANSHDR SET Approved = 0 WHERE TrNo = 'SO00009';
UPDATE PSTRANSHDR SET Bonus_ = 3 WHERE TrNo = 'SO00025';
UPDATE PSTRANSHDR SET DiscPct_ = 1, DiscPct = 5 WHERE TrNo = 'SO00004';

INSERT INTO PSTRANSDTL (SiteID, Sys, LineNo, TransCode, ItemID, Description, LocationID, QT, UnitID, Qty,
                        UnitPrice, DiscPct_, DiscPct, GrossAmt, DiscAmt, Tax_GroupID)
SELECT h.SiteID, h.Sys, line, h.TransCode, i.ItemID, i.Description,
       CASE h.SiteID WHEN 'SBY' THEN 'SBY' ELSE 'MAIN' END, quantity, unit,
       quantity * stocked.Factor / ordered.Factor, price, 1, discount, quantity * price,
       quantity * price * discount / 100, coalesce(agreed.Tax_GroupID, i.Tax_GroupID)
FROM (VALUES
    ('SO00001', 1, 'PEN',      10, 'BOX',    60000,  0),
    ('SO00001', 2, 'PAPER',    20, 'REAM',   50000, 10),
    ('SO00002', 1, 'INK',      12, 'PCS',   100000,  0),
    ('SO00002', 2, 'PRINTER',   2, 'PCS',  3000000,  0),
    ('SO00002', 3, 'INSTALL',   1, 'JOB',   250000,  0),
    ('SO00003', 1, 'PAPER',    50, 'REAM',       4,  0),
    ('SO00004', 1, 'STAPLER',  10, 'PCS',    30000,  0),
    ('SO00004', 2, 'TAPE',     70, 'PCS',    10000,  0),
    ('SO00005', 1, 'CHAIR',     5, 'PCS',  2000000,  0),
    ('SO00006', 1, 'PEN',      24, 'PCS',     5000,  0),
    ('SO00007', 1, 'PAPER',    20, 'CTN',   240000,  0),
    ('SO00008', 1, 'PEN',     100, 'PCS',     5000,  0),
    ('SO00009', 1, 'TAPE',     12, 'PCS',    10000,  0),
    ('SO00021', 1, 'PEN',     100, 'PCS',     5000,  0),
    ('SO00021', 2, 'PAPER',    10, 'REAM',   50000,  0),
    ('SO00022', 1, 'STAPLER',  20, 'PCS',    30000,  0),
    ('SO00023', 1, 'CHAIR',     2, 'PCS',  2000000,  0),
    ('SO00024', 1, 'PAPER',    25, 'REAM',       4,  0),
    ('SO00025', 1, 'TAPE',     24, 'PCS',    10000,  0),
    ('DO00001', 1, 'PEN',      40, 'PCS',     5000,  0),
    ('WO00001', 1, 'TAPE',      2, 'PCS',    10000,  0),
    ('WO00001', 2, 'INSTALL',   1, 'JOB',   250000,  0),
    ('PO00001', 1, 'PAPER',    40, 'CTN',   200000,  0),
    ('PO00002', 1, 'PAPER',    20, 'CTN',   200000,  0)
) AS lines (number, line, item, quantity, unit, price, discount)
JOIN PSTRANSHDR h ON h.TrNo = number::Code
JOIN INITEM i ON i.ItemID = item::Code
JOIN INUNITSETDTL ordered ON (ordered.UnitSetID, ordered.UnitID) = (i.UnitSetID, unit::Code)
JOIN INUNITSETDTL stocked ON (stocked.UnitSetID, stocked.UnitID) = (i.UnitSetID, i.Inventory_Unit)
LEFT JOIN ARCUSTOMERTAXGROUP agreed ON agreed.CustID = h.CustTaxTo;

UPDATE PSTRANSDTL SET OrderNo = 'SO00008', OrderLineNo = 1 WHERE TransCode = 55;
UPDATE PSTRANSDTL d SET OrderNo = 'SO00007', OrderLineNo = 1
FROM PSTRANSHDR h WHERE (h.SiteID, h.Sys) = (d.SiteID, d.Sys) AND h.TrNo = 'PO00002';

UPDATE PSTRANSDTL d SET InvDiscAmt = (d.GrossAmt - d.DiscAmt) * h.DiscPct / 100
FROM PSTRANSHDR h WHERE (h.SiteID, h.Sys) = (d.SiteID, d.Sys);
UPDATE PSTRANSDTL
SET TaxAmt = (GrossAmt - DiscAmt - InvDiscAmt) / 100
             * (SELECT sum(Rate) FROM INTAXDETAIL WHERE ID = Tax_GroupID);
UPDATE PSTRANSDTL SET NetAmt = GrossAmt - DiscAmt - InvDiscAmt + TaxAmt;
UPDATE PSTRANSHDR h
SET (DiscAmt, NetAmt) = (SELECT sum(d.InvDiscAmt), sum(d.NetAmt) FROM PSTRANSDTL d
                         WHERE (d.SiteID, d.Sys) = (h.SiteID, h.Sys));

-- SO00005 is billed for its installation in two halves, the first due now and the second in a month;
-- PO00001's delivery charge in three thirds, a month apart.
INSERT INTO PSINVOICESCH (SiteID, Sys, No_, DueDate, Amount, ItemID)
SELECT SiteID, Sys, n, current_date + 30 * (n - 1), NetAmt / 2, 'INSTALL'
FROM PSTRANSHDR, generate_series(1, 2) AS n WHERE TrNo = 'SO00005';
INSERT INTO PSINVOICESCH (SiteID, Sys, No_, DueDate, Amount, ItemID)
SELECT SiteID, Sys, n, current_date + 30 * (n - 1), 110000, 'FREIGHT'
FROM PSTRANSHDR, generate_series(1, 3) AS n WHERE TrNo = 'PO00001';
