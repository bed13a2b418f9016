-- Sales orders that were shipped from Surabaya, for returns to be made against: a partly shipped one, one
-- that carried a gift, and a project's.

INSERT INTO PSTRANSHDR (Sys, TrNo, TrType, CustSellTo, TrManualRef, TransCode, SiteID, EntityID, TrDate,
                        Expected_Dlv, CustBillTo, CustShipTo, CustTaxTo, SalesRepID, TOP_ID, TOP_days,
                        TaxCalc, CurrencyID, ProjectID, Bonus_, Approved)
SELECT (SELECT max(Sys) FROM PSTRANSHDR) + n, number, 'SOS', customer, reference, 52, 'SBY', 'NSD',
       current_date - age, current_date - age + 2, customer, customer, customer, 'AGUS', 'N30', 30, 'E',
       'IDR', project, bonus, 1
FROM (VALUES
    (1, 'SO00031', 'C001', 'MJ/PO/081', 20, NULL, 0),
    (2, 'SO00032', 'C001', 'MJ/PO/082', 15, NULL, 3),
    (3, 'SO00033', 'C002', 'BK/2150',   10, 'P-SCHOOL', 0)) AS orders (n, number, customer, reference, age,
                                                                     project, bonus);

INSERT INTO PSTRANSDTL (SiteID, Sys, LineNo, TransCode, ItemID, Description, LocationID, QT, UnitID, Qty,
                        UnitPrice, GrossAmt, NetAmt, Tax_GroupID)
SELECT h.SiteID, h.Sys, line, 52, i.ItemID, i.Description, 'YARD', quantity, i.Inventory_Unit, quantity,
       price, quantity * price, quantity * price, 'ZERO'
FROM (VALUES
    ('SO00031', 1, 'TAPE', 20, 10000),
    ('SO00031', 2, 'FOAM',  3, 300000),
    ('SO00032', 1, 'TAPE', 24, 10000),
    ('SO00033', 1, 'FOAM',  4, 300000)) AS lines (number, line, item, quantity, price)
JOIN PSTRANSHDR h ON h.TrNo = number::Code
JOIN INITEM i ON i.ItemID = item::Code;

UPDATE PSTRANSHDR h
SET NetAmt = (SELECT sum(d.NetAmt) FROM PSTRANSDTL d WHERE (d.SiteID, d.Sys) = (h.SiteID, h.Sys))
WHERE TrNo IN ('SO00031', 'SO00032', 'SO00033');

-- Each shipment takes its order's open lines; the first leaves eight tapes to come. They wait for
-- their approval.
INSERT INTO INTRANSHDR (SiteID, PeriodID, TransCode, TrType, TrDate, XRPeriod, XRPeriodTax, EntityID,
                        CustBillTo, CustSellTo, CustShipTo, CustTaxTo, TOP_ID, TOP_days, TaxCalc, CurrencyID,
                        ProjectID, OrderNo, CounterCOAID, CreatedBy, TrTime, Expected_Dlv, Expected_Arv)
SELECT SiteID, 2, 3, 'SHS', current_date - 1, 2, 102, EntityID, CustBillTo, CustSellTo, CustShipTo, CustTaxTo,
       TOP_ID, TOP_days, TaxCalc, CurrencyID, ProjectID, TrNo, 0, 'ADMIN',
       time '15:05' + row_number() OVER (ORDER BY TrNo) * interval '25 minutes', current_date + 1, current_date + 2
FROM PSTRANSHDR WHERE TrNo IN ('SO00031', 'SO00032', 'SO00033') ORDER BY TrNo;

UPDATE INTRANSDTL SET QT = 12, Qty = 12, GrossAmt = 12 * UnitPrice, Taxable = 12 * UnitPrice,
                      NetAmt = 12 * UnitPrice
WHERE (SiteID, Sys) IN (SELECT SiteID, Sys FROM INTRANSHDR WHERE OrderNo = 'SO00031') AND ItemID = 'TAPE';
DO $$
DECLARE
    v_shipment record;
BEGIN
    FOR v_shipment IN SELECT SiteID, Sys FROM INTRANSHDR WHERE TrNo LIKE ':%' ORDER BY OrderNo LOOP
        UPDATE INTRANSHDR SET TrNo = next_document_number(TrType, PeriodID)
        WHERE (SiteID, Sys) = (v_shipment.SiteID, v_shipment.Sys);
    END LOOP;
END $$;
