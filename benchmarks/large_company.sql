-- Grows the demo company into a large one:
--   psql -v ON_ERROR_STOP=1 -v scale=1 -f benchmarks/large_company.sql
-- Scale 1 adds 100,000 customers (K000001...), 500,000 items (I0000001...), 5,000 open orders (LO0000001...)
-- and 1,000,000 shipments (LS0000001...), a tenth of them in the working period. Every fourth item costs by
-- FIFO, from two layers. 5,000 serial items (SER00001...), at least 100, have 30 serial numbers each in
-- stock (SER00001-01...). Two shipments of today that wait for approval, LL0000100 and LL0001000, have 100
-- and 1,000 lines with tax, each line of an item of its own. Scale 0.01 is the least. At any scale there are
-- at least 3,000 customers and 3,000 open orders, each order of a customer of its own: the batch benchmarks
-- take 2,000 orders and five times 200, whichever runs first.
-- Triggers are off while the company grows, so every balance is written here; that needs a superuser. The
-- two long shipments come after, stored as a clerk's are, so that their triggers write what follows.

\if :{?scale}
\else
    \set scale 1
\endif
SELECT greatest(3000, 100000 * :scale)::integer AS customers, (500000 * :scale)::integer AS items,
       greatest(3000, 5000 * :scale)::integer AS orders, (1000000 * :scale)::integer AS shipments,
       (SELECT coalesce(max(Sys), 0) FROM INTRANSHDR) AS last_document,
       (SELECT max(Sys) FROM PSTRANSHDR) AS last_order,
       greatest(100, 5000 * :scale)::integer AS serial_items, 30 AS serials,
       100000 AS opening_stock, 6000 AS cost, 0.4 AS cost2, 10000 AS price, 5800 AS first_layer_cost \gset

BEGIN;
SET LOCAL session_replication_role = replica;
SET LOCAL work_mem = '256MB';
SET LOCAL maintenance_work_mem = '512MB';

-- An index is built much faster at the end than row by row.
CREATE TEMP TABLE postponed_indexes ON COMMIT DROP AS
SELECT indexrelid::regclass::text AS name, pg_get_indexdef(indexrelid) AS definition
FROM pg_index
WHERE indrelid = ANY ('{ARCUSTOMER,INITEM,INTRANSHDR,INTRANSDTL}'::regclass[]) AND NOT indisunique;
SELECT 'DROP INDEX ' || name FROM postponed_indexes \gexec

CREATE FUNCTION pg_temp.numbered(p_prefix text, p_number bigint, p_digits integer DEFAULT 7) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT p_prefix || lpad(p_number::text, p_digits, '0') $$;

CREATE FUNCTION pg_temp.one_of(p_words text[], p_number bigint) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT p_words[1 + p_number % cardinality(p_words)] $$;

INSERT INTO ARCUSTOMER (CustID, CustName, ParentID, Address, City, CountryID, GroupA_ID, GL_GroupID,
                        CurrencyID, PriceID, SalesRepID, DeliveryMtdID, CreditLimit)
SELECT id, pg_temp.one_of('{Toko,CV,PT,UD,Koperasi}', n) || ' '
           || pg_temp.one_of('{Abadi,Berkah,Cahaya,Indah,Makmur,Sentosa,Utama}', n) || ' ' || n,
       id, 'Jl. ' || pg_temp.one_of('{Melati,Kenanga,Merdeka}', n) || ' No. ' || n % 997, 'Jakarta', 'ID',
       1 + n % 2, 'TRADE', 'IDR', 'RETAIL', 'AGUS', 'TRUCK', 50000000
FROM generate_series(1, :customers) AS n, pg_temp.numbered('K', n, 6) AS id;

INSERT INTO ARCUSTTOPID (CustID, TOP_ID, SalesRepID)
SELECT pg_temp.numbered('K', n, 6), 'N30', 'AGUS' FROM generate_series(1, :customers) AS n;

INSERT INTO INITEM (ItemID, Description, Barcode, ItemGroupID, GL_GroupID, Tax_GroupID, UnitSetID,
                    Inventory_Unit, Selling_Unit, SellingPrice, CurrencyID, LocationID, ValueMtd)
SELECT pg_temp.numbered('I', n),
       pg_temp.one_of('{Binder,Clip,Envelope,Folder,Label,Marker,Notebook}', n) || ', '
           || pg_temp.one_of('{black,blue,green,red,white}', n) || ', model ' || n,
       pg_temp.numbered('899100', n), 1 + n % 3, 'GOODS', 'VAT', 'BOX12', 'PCS', 'PCS', :price, 'IDR', 'MAIN',
       CASE WHEN n % 4 = 0 THEN 'FIFO' ELSE 'AVG' END
FROM generate_series(1, :items) AS n;

INSERT INTO INITEM (ItemID, Description, ItemGroupID, GL_GroupID, Tax_GroupID, UnitSetID, Inventory_Unit,
                    Selling_Unit, SellingPrice, CurrencyID, LocationID, Lot_, ValueMtd)
SELECT pg_temp.numbered('SER', n, 5), 'Scanner, model ' || n, 2, 'EQUIP', 'VAT', 'EACH', 'PCS', 'PCS',
       50 * :price, 'IDR', 'MAIN', 2, 'FIFO'
FROM generate_series(1, :serial_items) AS n;

INSERT INTO PSTRANSHDR (SiteID, Sys, TrNo, TransCode, TrType, TrDate, EntityID, CustBillTo, CustSellTo,
                        CustShipTo, CustTaxTo, SalesRepID, TOP_ID, TOP_days, TaxCalc, CurrencyID, NetAmt,
                        Approved)
SELECT 'JKT', :last_order + n, pg_temp.numbered('LO', n), 52, 'SO', current_date - n % 20, 'NSD', customer,
       customer, customer, customer, 'AGUS', 'N30', 30, 'E', 'IDR', 5 * 11 * :price, 1
FROM generate_series(1, :orders) AS n, pg_temp.numbered('K', 1 + n * 17 % :customers, 6) AS customer;

INSERT INTO PSTRANSDTL (SiteID, Sys, LineNo, TransCode, ItemID, LocationID, Description, QT, UnitID, Qty,
                        UnitPrice, GrossAmt, TaxAmt, NetAmt)
SELECT 'JKT', :last_order + n, line, 52, ItemID, 'MAIN', Description, 10, 'PCS', 10,
       :price, 10 * :price, :price, 11 * :price
FROM generate_series(1, :orders) AS n CROSS JOIN generate_series(1, 5) AS line
JOIN INITEM ON ItemID = pg_temp.numbered('I', 1 + (n * 5 + line - 1) % :items)::Code;

-- Each shipment has one line, without tax. Last month's were posted without a journal; the newest one in a
-- thousand waits for ANN's approval.
CREATE TEMP TABLE shipments ON COMMIT DROP AS
SELECT n, :last_document + n AS Sys, PeriodID, Closed, Date1 + n % 28 AS TrDate, 1 + n % 50 AS Qty,
       (n <= 0.999 * :shipments)::integer AS Approved,
       1 + n::bigint * 7919 % :items AS item, pg_temp.numbered('K', 1 + n * 31 % :customers, 6) AS customer
FROM generate_series(1, :shipments) AS n
JOIN QJPERIOD ON PeriodID = CASE WHEN n > 0.9 * :shipments THEN 2 ELSE 1 END;

INSERT INTO INTRANSHDR (SiteID, Sys, PeriodID, EntityID, XRPeriod, XRPeriodTax, TrNo, TrManualRef, TrDate,
                        TrTime, EntryDate, EntryTime, TrType, TransCode, CustBillTo, CustSellTo, CustShipTo,
                        CustTaxTo, TOP_ID, TOP_days, SalesRepID, CurrencyID, CreatedBy, NetAmt, ControlTotal,
                        Approved, Posted)
SELECT 'JKT', Sys, PeriodID, 'NSD', PeriodID, 100 + PeriodID, pg_temp.numbered('LS', n), 'PO/' || item,
       TrDate, '09:00', TrDate, '09:00', 'SHD', 3, customer, customer, customer,
       customer, 'N30', 30, 'AGUS', 'IDR', 'CLERK', Qty * :price, Qty, Approved, Closed
FROM shipments;

INSERT INTO INTRANSHDRAPPROVAL (SiteID, Sys, ApproverNo, ApproverID, Approved, ApprovedDate, SetPK)
SELECT 'JKT', Sys, 1, 'ANN', Approved, CASE Approved WHEN 1 THEN TrDate END,
       (SELECT PK FROM QJAPPROVALSETDTL WHERE AppSetID = 'SALES' ORDER BY Amount LIMIT 1)
FROM shipments;

INSERT INTO INTRANSDTL (SiteID, Sys, LineNo, TransCode, PeriodID, ItemID, LocationID, QT, UnitID, Qty,
                        ShippingQty, ShippingUnit, UnitPrice, GrossAmt, Taxable, NetAmt, COGSUnit, COGSUnit2)
SELECT 'JKT', Sys, 1, 3, PeriodID, pg_temp.numbered('I', item), 'MAIN', Qty, 'PCS', Qty,
       Qty, 'PCS', :price, Qty * :price, Qty * :price, Qty * :price, :cost, :cost2
FROM shipments;

CREATE TEMP TABLE shipped ON COMMIT DROP AS
SELECT pg_temp.numbered('I', item) AS ItemID,
       coalesce(sum(Qty) FILTER (WHERE PeriodID = 1), 0) AS last_month,
       coalesce(sum(Qty) FILTER (WHERE PeriodID = 2), 0) AS this_month,
       :opening_stock - coalesce(sum(Qty), 0) AS remaining
FROM generate_series(1, :items) AS item LEFT JOIN shipments USING (item)
GROUP BY item ORDER BY item;

-- A FIFO item came in as two layers of half its opening stock, at 5,800 and 6,200; its shipments so far have
-- drawn on the first.
INSERT INTO INOPENINGSTOCK (ItemID, LocationID, PeriodID, Qty, COGSUnit, COGSUnit2)
SELECT ItemID, 'MAIN', 1, :opening_stock, :cost, :cost2 FROM shipped JOIN INITEM USING (ItemID)
WHERE ValueMtd = 'AVG'
UNION ALL
SELECT ItemID, 'MAIN', 1, :opening_stock / 2, cost, round(cost / 15000.0, 4)
FROM shipped JOIN INITEM USING (ItemID), (VALUES (:first_layer_cost), (2 * :cost - :first_layer_cost)) c (cost)
WHERE ValueMtd = 'FIFO';

INSERT INTO INFIFOBALANCE (ItemID, PeriodID, LocationID, FIFO_Date, Qty, COGSUnit, COGSUnit2)
SELECT o.ItemID, 1, 'MAIN', p.Date1,
       o.Qty - CASE WHEN o.COGSUnit = :first_layer_cost THEN s.last_month + s.this_month ELSE 0 END,
       o.COGSUnit, o.COGSUnit2
FROM INOPENINGSTOCK o JOIN shipped s USING (ItemID) JOIN QJPERIOD p ON p.PeriodID = 1 JOIN INITEM i USING (ItemID)
WHERE i.ValueMtd = 'FIFO'
ORDER BY o.OpeningID;

UPDATE INTRANSDTL d SET COGSUnit = :first_layer_cost, COGSUnit2 = round(:first_layer_cost / 15000.0, 4)
FROM INITEM i WHERE i.ItemID = d.ItemID AND i.ValueMtd = 'FIFO' AND d.Sys > :last_document;

INSERT INTO INTRANSFIFODTL (SiteID, Sys, LineNo, FIFO_ID, QT, COGSUnit, COGSUnit2, Direction)
SELECT d.SiteID, d.Sys, d.LineNo, f.FIFO_ID, d.Qty, f.COGSUnit, f.COGSUnit2, -1
FROM INTRANSDTL d JOIN INITEM i USING (ItemID)
JOIN INFIFOBALANCE f ON f.ItemID = d.ItemID AND f.COGSUnit = :first_layer_cost
WHERE d.Sys > :last_document AND i.ValueMtd = 'FIFO';

INSERT INTO INSTOCK (ItemID, LocationID, LotID, PeriodID, OpeningQty, OutQty, EndQty)
SELECT ItemID, 'MAIN', '', 1, :opening_stock, last_month, remaining + this_month FROM shipped
UNION ALL
SELECT ItemID, 'MAIN', '', 2, 0, this_month, remaining FROM shipped WHERE this_month > 0;

INSERT INTO INITEMCOST (ItemID, Qty, Value1, Value2, COGSUnit, COGSUnit2)
SELECT ItemID, remaining, remaining * :cost, remaining * :cost2, :cost, :cost2
FROM shipped JOIN INITEM USING (ItemID) WHERE ValueMtd = 'AVG'
UNION ALL
SELECT ItemID, sum(f.Qty), sum(f.Qty * f.COGSUnit), sum(f.Qty * f.COGSUnit2),
       round(sum(f.Qty * f.COGSUnit) / sum(f.Qty), 4), round(sum(f.Qty * f.COGSUnit2) / sum(f.Qty), 4)
FROM INFIFOBALANCE f JOIN shipped USING (ItemID) GROUP BY ItemID;

-- Each serial number is a layer of its own, as opening stock makes it.
CREATE TEMP TABLE serial_numbers ON COMMIT DROP AS
SELECT pg_temp.numbered('SER', n, 5) AS ItemID,
       pg_temp.numbered('SER', n, 5) || '-' || lpad(k::text, 2, '0') AS LotID, 20 * :price AS cost
FROM generate_series(1, :serial_items) AS n, generate_series(1, :serials) AS k;

INSERT INTO INOPENINGSTOCK (ItemID, LocationID, PeriodID, Qty, COGSUnit, COGSUnit2, LotID, UniqueID1)
SELECT ItemID, 'MAIN', 1, 1, cost, round(cost / 15000.0, 4), LotID, 'M' || LotID FROM serial_numbers;

INSERT INTO INLOTINFO (ItemID, LocationID, LotID, IncomingDate, UniqueID1)
SELECT ItemID, 'MAIN', LotID, p.Date1, 'M' || LotID FROM serial_numbers, QJPERIOD p WHERE p.PeriodID = 1;

INSERT INTO INFIFOBALANCE (ItemID, PeriodID, LocationID, FIFO_Date, Qty, COGSUnit, COGSUnit2)
SELECT ItemID, 1, 'MAIN', p.Date1, 1, cost, round(cost / 15000.0, 4)
FROM serial_numbers, QJPERIOD p WHERE p.PeriodID = 1 ORDER BY ItemID, LotID;

INSERT INTO INSTOCK (ItemID, LocationID, LotID, PeriodID, OpeningQty, EndQty)
SELECT ItemID, 'MAIN', LotID, 1, 1, 1 FROM serial_numbers
UNION ALL
SELECT ItemID, 'MAIN', '', 1, count(*), count(*) FROM serial_numbers GROUP BY ItemID;

INSERT INTO INITEMCOST (ItemID, Qty, Value1, Value2, COGSUnit, COGSUnit2)
SELECT ItemID, count(*), sum(cost), sum(round(cost / 15000.0, 4)), min(cost), min(round(cost / 15000.0, 4))
FROM serial_numbers GROUP BY ItemID;

SELECT definition FROM postponed_indexes \gexec
COMMIT;

BEGIN;
INSERT INTO INTRANSHDR (SiteID, PeriodID, TransCode, TrType, TrNo, TrManualRef, TrDate, XRPeriod, XRPeriodTax,
                        EntityID, CustBillTo, CustSellTo, CustShipTo, CustTaxTo, TOP_ID, TOP_days, SalesRepID,
                        TaxCalc, CurrencyID, CreatedBy)
SELECT 'JKT', 2, 3, 'SHD', pg_temp.numbered('LL', lines), 'PO/LONG' || lines, current_date, 2, 102, 'NSD',
       customer, customer, customer, customer, 'N30', 30, 'AGUS', 'E', 'IDR', 'CLERK'
FROM (VALUES (100), (1000)) l (lines), pg_temp.numbered('K', 1 + lines * 7 % :customers, 6) AS customer;

-- Three of an item to the line, the items spread over the whole range, each line in a colour of the
-- company's list, which its lines must name.
INSERT INTO INTRANSDTL (SiteID, Sys, LineNo, ItemID, Description, LocationID, QT, UnitID, Qty, ShippingQty,
                        ShippingUnit, UnitPrice, GrossAmt, String1)
SELECT h.SiteID, h.Sys, n, i.ItemID, i.Description, 'MAIN', 3, 'PCS', 3, 3, 'PCS', :price, 3 * :price,
       pg_temp.one_of('{BLACK,BLUE}', n)
FROM (VALUES (100), (1000)) l (lines)
JOIN INTRANSHDR h ON h.TrNo = pg_temp.numbered('LL', lines) CROSS JOIN generate_series(1, lines) n
JOIN INITEM i ON i.ItemID = pg_temp.numbered('I', 1 + (n * 4999 + lines) % :items);
SELECT retax_lines(h) FROM INTRANSHDR h WHERE h.TrNo IN ('LL0000100', 'LL0001000') \g /dev/null
SELECT INCreate_INTransHdr_Approval(SiteID, Sys, TrType, NetAmt1)
FROM INTRANSHDR JOIN VSUMINTRANSDTL USING (SiteID, Sys) WHERE TrNo IN ('LL0000100', 'LL0001000') \g /dev/null
COMMIT;

VACUUM ANALYZE;

-- The bench round: its customer's 200 approved shipments of today wait for one load sheet, each a ream of
-- paper. Stored as loaded data, without the triggers, as the company above.
BEGIN;
SET LOCAL session_replication_role = replica;
INSERT INTO QJVEHICLE (VehicleID, Description, Capacity, CapUnit) VALUES ('BTRUCK', 'Bench truck', 1000, 'M3');
INSERT INTO QJDISPATCH (DispatchID, Description, VehicleID, DriverID, AssistantID)
VALUES ('BENCH', 'Bench round', 'BTRUCK', 'BUDI', 'ADI');
CREATE TEMP TABLE bench_customer ON COMMIT DROP AS SELECT * FROM ARCUSTOMER WHERE CustID = 'K000001';
UPDATE bench_customer SET CustID = 'KBENCH', ParentID = 'KBENCH';
INSERT INTO ARCUSTOMER SELECT * FROM bench_customer;
INSERT INTO ARCUSTOMERDISPATCH (CustID, DispatchID) VALUES ('KBENCH', 'BENCH');
SELECT max(Sys) AS last_document FROM INTRANSHDR WHERE SiteID = 'JKT' \gset
INSERT INTO INTRANSHDR (SiteID, Sys, PeriodID, EntityID, XRPeriod, XRPeriodTax, TrNo, TrDate, TrTime, TrType,
                        TransCode, CustBillTo, CustSellTo, CustShipTo, CustTaxTo, TOP_ID, TOP_days, SalesRepID,
                        CurrencyID, CreatedBy, Approved)
SELECT 'JKT', :last_document + n, 2, 'NSD', 2, 102, pg_temp.numbered('LB', n), current_date, '08:00', 'SHD', 3,
       'KBENCH', 'KBENCH', 'KBENCH', 'KBENCH', 'N30', 30, 'AGUS', 'IDR', 'CLERK', 1
FROM generate_series(1, 200) AS n;
INSERT INTO INTRANSDTL (SiteID, Sys, LineNo, TransCode, PeriodID, ItemID, Description, LocationID, QT, UnitID,
                        Qty, UnitPrice, GrossAmt)
SELECT 'JKT', :last_document + n, 1, 3, 2, 'PAPER', 'Paper', 'MAIN', 1, 'REAM', 1, 50000, 50000
FROM generate_series(1, 200) AS n;
COMMIT;
ANALYZE INTRANSHDR;
