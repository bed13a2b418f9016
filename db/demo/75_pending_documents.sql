-- A document of each other kind that waits for the approvers of other stock movements, Ann or Bob. They
-- carry the company's services, which keep no stock, so that what the warehouses hold stays as it was.

CREATE FUNCTION pg_temp.awaiting(p_sys integer) RETURNS void
LANGUAGE sql AS $$
    SELECT pg_temp.number(p_sys);
    SELECT INCreate_INTransHdr_Approval('JKT', p_sys, h.TrType, coalesce(s.NetAmt1, 0))
    FROM INTRANSHDR h LEFT JOIN VSUMINTRANSDTL s USING (SiteID, Sys) WHERE h.SiteID = 'JKT' AND h.Sys = p_sys;
$$;

-- A stock document without customers: a supplier's, or the warehouse's own.
CREATE FUNCTION pg_temp.stock_document(p_type text) RETURNS integer
LANGUAGE plpgsql AS $f$
DECLARE
    v_sys integer := pg_temp.new_document(p_type, 'C001');
BEGIN
    UPDATE INTRANSHDR SET CustBillTo = NULL, CustSellTo = NULL, CustShipTo = NULL, CustTaxTo = NULL,
                          SalesRepID = NULL, TaxCalc = 'N'
    WHERE SiteID = 'JKT' AND Sys = v_sys;
    RETURN v_sys;
END $f$;

DO $$
DECLARE
    v_sys integer;
    v_simulation Code;
BEGIN
    -- S001's delivery charge for the goods received last week.
    v_sys := pg_temp.stock_document('RCV');
    UPDATE INTRANSHDR SET SuppID = 'S001' WHERE SiteID = 'JKT' AND Sys = v_sys;
    PERFORM pg_temp.add_line(v_sys, 'FREIGHT', 1, 0, 100000);
    INSERT INTO QJADDITIONALREMARKS (SiteID, Sys, App, Number, Remarks) VALUES
        ('JKT', v_sys, 'IN', 1, 'Charged for the paper of PO00001.'),
        ('JKT', v_sys, 'IN', 2, 'The driver waited two hours at the gate.');
    PERFORM pg_temp.awaiting(v_sys);

    -- A delivery charge that S001 took back.
    v_sys := pg_temp.stock_document('PRT');
    UPDATE INTRANSHDR SET SuppID = 'S001' WHERE SiteID = 'JKT' AND Sys = v_sys;
    PERFORM pg_temp.add_line(v_sys, 'FREIGHT', 1, 0, 100000);
    PERFORM pg_temp.awaiting(v_sys);

    -- Installation work booked in and written off at the count, both against the shrinkage account that
    -- is split over the departments.
    v_sys := pg_temp.stock_document('ADI');
    UPDATE INTRANSHDR SET CounterCOAID = 6100 WHERE SiteID = 'JKT' AND Sys = v_sys;
    PERFORM pg_temp.add_line(v_sys, 'INSTALL', 1, 60000, 60000);
    INSERT INTO INTRCCDTL (SiteID, Sys, CC_No, CC_ID, Pct, Amount) VALUES
        ('JKT', v_sys, 1, 'SALES', 75, 45000), ('JKT', v_sys, 1, 'SERVICE', 25, 15000);
    PERFORM pg_temp.awaiting(v_sys);

    v_sys := pg_temp.stock_document('ADO');
    UPDATE INTRANSHDR SET CounterCOAID = 6100 WHERE SiteID = 'JKT' AND Sys = v_sys;
    PERFORM pg_temp.add_line(v_sys, 'INSTALL', 1, 30000, 30000);
    INSERT INTO INTRCCDTL (SiteID, Sys, CC_No, CC_ID, Pct, Amount) VALUES ('JKT', v_sys, 1, 'SALES', 100, 30000);
    PERFORM pg_temp.awaiting(v_sys);

    -- Delivery work turned into installation work, at what went in.
    v_sys := pg_temp.stock_document('CNV');
    PERFORM pg_temp.add_line(v_sys, 'FREIGHT', 1, 100000, 100000);
    PERFORM pg_temp.add_line(v_sys, 'INSTALL', 1, 100000, 100000);
    UPDATE INTRANSDTL SET TransCode = CASE LineNo WHEN 1 THEN 8 ELSE 7 END, DiscPct = (LineNo = 2)::integer * 100
    WHERE SiteID = 'JKT' AND Sys = v_sys;
    PERFORM pg_temp.awaiting(v_sys);

    -- What an installation would cost with its delivery, with a budget: the delivery at the retail list,
    -- the installation at the promotion's.
    v_sys := pg_temp.stock_document('SIM');
    UPDATE INTRANSHDR SET UsePLComp = 1, PriceID = 'RETAIL', TOP_ID = 'N30',
                          UsePLReceipt = 1, PriceIDReceipt = 'PROMO', TOP_ID2 = 'N60', ProjectID = 'P-SCHOOL'
    WHERE SiteID = 'JKT' AND Sys = v_sys;
    PERFORM pg_temp.add_line(v_sys, 'FREIGHT', 2, 100000, 100000);
    PERFORM pg_temp.add_line(v_sys, 'INSTALL', 2, 125000, 100000);
    UPDATE INTRANSDTL SET TransCode = CASE LineNo WHEN 1 THEN 8 ELSE 7 END WHERE SiteID = 'JKT' AND Sys = v_sys;
    PERFORM pg_temp.awaiting(v_sys);
    SELECT TrNo INTO v_simulation FROM INTRANSHDR WHERE SiteID = 'JKT' AND Sys = v_sys;

    -- Installation work moved to the loading yard's account, as the school's cost simulation planned.
    v_sys := pg_temp.stock_document('TRF');
    UPDATE INTRANSHDR SET LocationID = 'MAIN', LocationID2 = 'YARD', InvoiceNo = v_simulation, ProjectID = 'P-SCHOOL'
    WHERE SiteID = 'JKT' AND Sys = v_sys;
    PERFORM pg_temp.add_line(v_sys, 'INSTALL', 1, 0, 250000);
    UPDATE INTRANSDTL SET TransCode = 21, LocationID2 = 'YARD' WHERE SiteID = 'JKT' AND Sys = v_sys;
    PERFORM pg_temp.awaiting(v_sys);
END $$;
