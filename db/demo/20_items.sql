-- Locations, items and prices.

INSERT INTO INWAREHOUSE (ID, Description, SiteID, EntityID) VALUES
    ('WH-JKT', 'Jakarta warehouse', 'JKT', 'NSD'),
    ('WH-SBY', 'Surabaya warehouse', 'SBY', 'NSD'),
    ('WH-SHOP', 'Jakarta shop', 'JKT', 'NSR');

INSERT INTO INLOCATION (LocationID, WarehouseID, Description, LocationType, QA_, AllowMinus, UseLot_, Blocked,
                        Building, CapacityM3) VALUES
    ('MAIN',    'WH-JKT',  'Main store',       1, 0, 0, 1, 0, 'A', 1200),
    ('YARD',    'WH-JKT',  'Loading yard',     1, 0, 1, 0, 0, 'B', 300),
    ('QA',      'WH-JKT',  'Inspection bay',   1, 1, 0, 1, 0, 'A', 50),
    ('TRANSIT', 'WH-JKT',  'Goods in transit', 2, 0, 0, 1, 0, '', 0),
    ('WIP',     'WH-JKT',  'Assembly bench',   3, 0, 0, 1, 0, 'B', 40),
    ('OLD',     'WH-JKT',  'Old annex',        1, 0, 0, 1, 1, 'C', 200),
    ('SBY',     'WH-SBY',  'Surabaya store',   1, 0, 0, 1, 0, 'A', 600),
    ('SHOP',    'WH-SHOP', 'Shop floor',       1, 0, 1, 0, 0, '', 80);

INSERT INTO INUNIT VALUES ('PCS', 'Piece'), ('BOX', 'Box'), ('REAM', 'Ream'), ('CTN', 'Carton'),
    ('ROLL', 'Roll'), ('KG', 'Kilogram'), ('M3', 'Cubic metre'), ('JOB', 'Job');
INSERT INTO INUNITSET VALUES ('EACH', 'Single pieces'), ('BOX12', 'Boxes of 12'),
    ('REAM5', 'Cartons of 5 reams'), ('ROLL', 'Rolls of 20 kg'), ('VOL', 'Pieces by volume'), ('JOB', 'Jobs');
INSERT INTO INUNITSETDTL (UnitSetID, No_, UnitID, Factor) VALUES
    ('EACH', 1, 'PCS', 1),
    ('BOX12', 1, 'PCS', 12), ('BOX12', 2, 'BOX', 1),
    ('REAM5', 1, 'REAM', 5), ('REAM5', 2, 'CTN', 1),
    ('ROLL', 1, 'ROLL', 1), ('ROLL', 2, 'KG', 20),
    ('VOL', 1, 'M3', 1), ('VOL', 2, 'PCS', 1),
    ('JOB', 1, 'JOB', 1);

INSERT INTO INITEMGROUP VALUES (1, 'Stationery'), (2, 'Equipment'), (3, 'Packing materials'), (9, 'Services');
INSERT INTO INGLGROUP (ID, Description, X, InventoryCOAID, COGSCOAID, SalesCOAID, SalesReturnCOAID,
                       DiscountCOAID) VALUES
    ('GOODS', 'Supplies', 0, 1300, 5100, 4100, 4300, 4400),
    ('EQUIP', 'Equipment', 0, 1310, 5100, 4100, 4300, 4400),
    ('SERVICE', 'Services', 0, NULL, NULL, 4200, 4300, 4400),
    ('ADVANCE', 'Advance payments', 2, NULL, NULL, 2300, 2300, 2300);
INSERT INTO INGLGROUPDTL SELECT ID, 'NSD' FROM INGLGROUP;

INSERT INTO INITEM (ItemID, Description, ItemGroupID, GL_GroupID, ValueMtd, Lot_, UnitSetID, Inventory_Unit,
                    SellingPrice, Selling_Unit, CurrencyID, Tax_GroupID, LocationID)
SELECT id, name, item_group, gl_group, method, lots, unit_set, unit, price, unit, 'IDR', 'VAT', 'MAIN'
FROM (VALUES
    ('PEN',     'Ballpoint pen, 0.7 mm',        1, 'GOODS',   'AVG',  0, 'BOX12', 'PCS',     5000),
    ('PAPER',   'Copy paper A4, 80 gsm',        1, 'GOODS',   'FIFO', 0, 'REAM5', 'REAM',   50000),
    ('STAPLER', 'Desk stapler',                 1, 'GOODS',   'STD',  0, 'EACH',  'PCS',    30000),
    ('TAPE',    'Packing tape, 48 mm',          3, 'GOODS',   'LIFO', 0, 'BOX12', 'PCS',    10000),
    ('INK',     'Printer ink, black, 100 ml',   1, 'GOODS',   'AVG',  1, 'BOX12', 'PCS',   100000),
    ('PRINTER', 'Laser printer, duplex',        2, 'EQUIP',   'FIFO', 2, 'EACH',  'PCS',  3000000),
    ('CHAIR',   'Executive chair, leather',     2, 'EQUIP',   'AVG',  0, 'EACH',  'PCS',  2000000),
    ('FILM',    'Stretch film, sold by weight', 3, 'GOODS',   'AVG',  0, 'ROLL',  'ROLL',   25000),
    ('FOAM',    'Packing foam, cut to size',    3, 'GOODS',   'AVG',  0, 'VOL',   'M3',    400000),
    ('FAX',     'Fax machine, discontinued',    2, 'EQUIP',   'AVG',  0, 'EACH',  'PCS',  1500000),
    ('FREIGHT', 'Delivery charge',              9, 'SERVICE', 'AVG',  0, 'JOB',   'JOB',   100000),
    ('INSTALL', 'Installation on site',         9, 'SERVICE', 'AVG',  0, 'JOB',   'JOB',   250000),
    ('ADVANCE', 'Advance payment',              9, 'ADVANCE', 'AVG',  0, 'JOB',   'JOB',        0)
) AS items (id, name, item_group, gl_group, method, lots, unit_set, unit, price);

UPDATE INITEM SET ItemType = 3 WHERE ItemGroupID = 9;
UPDATE INITEM SET Blocked = 1 WHERE ItemID = 'FAX';
UPDATE INITEM SET Tax_GroupID = 'LUX' WHERE ItemID = 'CHAIR';
UPDATE INITEM SET Tolerance = 10 WHERE ItemID = 'TAPE';
UPDATE INITEM SET Unit2 = 'KG', PriceByUnit2_ = 1 WHERE ItemID = 'FILM';
UPDATE INITEM SET Volume_ = 1, Volume_Unit = 'M3' WHERE ItemID = 'FOAM';
UPDATE INITEM SET Cust_ItemID = 'ATK-001', Cust_Desc = 'Pulpen', Supp_ItemID = 'BP-07',
                  Supp_Desc = 'Ballpoint 0.7'
WHERE ItemID = 'PEN';
UPDATE INITEM SET Barcode = '89900000000' || lpad(n::text, 2, '0')
FROM unnest('{PEN,PAPER,STAPLER,TAPE,INK,PRINTER,CHAIR,FILM,FOAM,FAX}'::Code[])
     WITH ORDINALITY AS goods (id, n)
WHERE ItemID = id;

INSERT INTO INSTDCOST SELECT 'STAPLER', min(Date1), 20000 FROM QJPERIOD;

INSERT INTO INPRICEID VALUES ('RETAIL', 'Retail prices'), ('EXPORT', 'Export prices'),
    ('PROMO', 'Counter promotion'), ('HELD', 'Prices under review');
INSERT INTO INPRICEMASTER (PriceID, VersionNo, Hold_, FromDate, ToDate)
SELECT PriceID, 1, (PriceID = 'HELD')::integer, min(Date1), max(Date2) FROM INPRICEID, QJPERIOD GROUP BY 1;

INSERT INTO INPRICELIST (PriceID, ItemID, UnitID, Qty, UnitPrice, CurrencyID, DiscPct, DiscPct_, VersionNo,
                         TOP_ID)
SELECT prices.*, 1, 1, TOP_ID
FROM QJTOPID, (VALUES
    ('RETAIL', 'PEN',     'PCS',   1,    4800, 'IDR', 0),
    ('RETAIL', 'PEN',     'PCS',  10,    4500, 'IDR', 0),
    ('RETAIL', 'PEN',     'PCS',  50,    4000, 'IDR', 0),
    ('RETAIL', 'PEN',     'BOX',   1,   50000, 'IDR', 0),
    ('RETAIL', 'PAPER',   'REAM',  1,   48000, 'IDR', 5),
    ('RETAIL', 'INK',     'PCS',   1,   90000, 'IDR', 0),
    ('RETAIL', 'PRINTER', 'PCS',   1, 2800000, 'IDR', 0),
    ('RETAIL', 'FREIGHT', 'JOB',   1,   80000, 'IDR', 0),
    ('EXPORT', 'PAPER',   'REAM',  1,       4, 'USD', 0),
    ('EXPORT', 'PRINTER', 'PCS',   1,     200, 'USD', 0),
    ('PROMO',  'PEN',     'PCS',   1,    3500, 'IDR', 0),
    ('HELD',   'PEN',     'PCS',   1,    5200, 'IDR', 0)) AS prices
WHERE TOP_ID IN ('COD', 'N30');

INSERT INTO ININVOICEDISCOUNT (PriceID, TOP_ID, Amount, DiscPct_, DiscPct) VALUES
    ('RETAIL', 'N30', 1000000, 1, 2), ('RETAIL', 'N30', 5000000, 1, 5);
