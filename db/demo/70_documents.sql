-- This month's documents, made the way the program makes them: one in each state that a clerk meets.

-- A header of this month at JKT, filled from its order when it names one, as the header form fills it.
CREATE FUNCTION pg_temp.new_document(p_type text, p_customer text, p_order text DEFAULT '',
                                     p_currency text DEFAULT 'IDR') RETURNS integer
LANGUAGE sql AS $$
    INSERT INTO INTRANSHDR (SiteID, PeriodID, TransCode, TrType, TrDate, XRPeriod, XRPeriodTax, EntityID,
                            CustBillTo, CustSellTo, CustShipTo, CustTaxTo, TOP_ID, TOP_days, SalesRepID, TaxCalc,
                            CurrencyID, ProjectID, OrderNo, CounterCOAID, CreatedBy, TrTime, Expected_Dlv,
                            Expected_Arv)
    SELECT 'JKT', 2, t.TransCode, t.TrType, current_date, 2, 102, 'NSD',
           coalesce(o.CustBillTo, p_customer), coalesce(o.CustSellTo, p_customer),
           coalesce(o.CustShipTo, p_customer), coalesce(o.CustTaxTo, p_customer), 'N30', 30,
           coalesce(o.SalesRepID, 'AGUS'), 'E', coalesce(o.CurrencyID, p_currency), o.ProjectID, p_order,
           (t.TransCode = 4)::integer, 'CLERK',
           -- Entered through the working day, one after the other; delivered in two days, there in three.
           time '08:10' + (SELECT count(*) FROM INTRANSHDR WHERE SiteID = 'JKT') * interval '47 minutes',
           current_date + 2, current_date + 3
    FROM QJTRTYPE t LEFT JOIN PSTRANSHDR o ON o.TrNo = p_order
    WHERE t.TrType = p_type
    RETURNING Sys
$$;

CREATE FUNCTION pg_temp.number(p_sys integer) RETURNS void
LANGUAGE sql AS $$
    UPDATE INTRANSHDR SET TrNo = next_document_number(TrType, PeriodID) WHERE SiteID = 'JKT' AND Sys = p_sys
$$;

-- The approvers of the document's bracket, Ann and then, where the bracket needs her too, Bob.
CREATE FUNCTION pg_temp.approve(p_sys integer) RETURNS void
LANGUAGE sql AS $$
    SELECT INCreate_INTransHdr_Approval('JKT', p_sys, h.TrType, s.NetAmt1)
    FROM INTRANSHDR h JOIN VSUMINTRANSDTL s USING (SiteID, Sys) WHERE h.SiteID = 'JKT' AND h.Sys = p_sys;
    UPDATE INTRANSHDRAPPROVAL SET Approved = 1, ApprovedDate = current_date
    WHERE SiteID = 'JKT' AND Sys = p_sys AND ApproverID = 'ANN';
    UPDATE INTRANSHDRAPPROVAL a SET Approved = 1, ApprovedDate = current_date
    FROM INTRANSHDR h
    WHERE (h.SiteID, h.Sys) = (a.SiteID, a.Sys) AND a.SiteID = 'JKT' AND a.Sys = p_sys AND a.ApproverID = 'BOB'
      AND h.Approved = 0;
$$;

CREATE FUNCTION pg_temp.add_line(p_sys integer, p_item text, p_qty numeric, p_price numeric,
                                 p_cost numeric DEFAULT 0) RETURNS void
LANGUAGE sql AS $$
    INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, LocationID, QT, UnitID, Qty, ShippingUnit, ShippingQty, UnitPrice,
                            GrossAmt, Taxable, TaxAmt, NetAmt, COGSUnit, COGSUnit2, Description)
    SELECT 'JKT', p_sys, i.ItemID, 'MAIN', p_qty, i.Inventory_Unit, p_qty, i.Inventory_Unit, p_qty, p_price,
           p_qty * p_price, a.Taxable, a.TaxAmt, a.NetAmt, p_cost, round(p_cost / 15000.0, 4), i.Description
    FROM INITEM i, INTRANSHDR h, line_amounts(h.TaxCalc, i.Tax_GroupID, p_qty * p_price, 0, 0) a
    WHERE i.ItemID = p_item AND h.SiteID = 'JKT' AND h.Sys = p_sys;
    SELECT write_line_taxes(h) FROM INTRANSHDR h WHERE h.SiteID = 'JKT' AND h.Sys = p_sys;
$$;

DO $$
DECLARE
    v_sys integer;
    v_return integer;
BEGIN
    -- A delivery from S001 brings a new lot of ink, and three printers, at what the stock costs.
    v_sys := pg_temp.new_document('RCV', 'C001');
    UPDATE INTRANSHDR SET CustBillTo = NULL, CustSellTo = NULL, CustShipTo = NULL, CustTaxTo = NULL,
                          SuppID = 'S001', TaxCalc = 'N'
    WHERE SiteID = 'JKT' AND Sys = v_sys;
    PERFORM pg_temp.add_line(v_sys, 'INK', 18, 0, 60666.6667);
    PERFORM pg_temp.add_line(v_sys, 'PRINTER', 3, 0, 2000000);
    INSERT INTO INTRANSLOT (SiteID, Sys, LineNo, LotID, QT, UnitID, Qty, Expired, UniqueID1, UniqueID2) VALUES
        ('JKT', v_sys, 1, 'INK-2403', 18, 'PCS', 18, current_date + 540, '', ''),
        ('JKT', v_sys, 2, 'PRN-2001', 1, 'PCS', 1, NULL, 'E-9001', 'F-19001'),
        ('JKT', v_sys, 2, 'PRN-2002', 1, 'PCS', 1, NULL, 'E-9002', 'F-19002'),
        ('JKT', v_sys, 2, 'PRN-2003', 1, 'PCS', 1, NULL, 'E-9003', 'F-19003');
    PERFORM pg_temp.number(v_sys);
    PERFORM pg_temp.approve(v_sys);

    -- Two chairs for the tower project: downloaded, approved, posted and invoiced.
    v_sys := pg_temp.new_document('SHJ', 'C002', 'SO00023');
    PERFORM pg_temp.number(v_sys);
    PERFORM pg_temp.approve(v_sys);
    PERFORM IN_Posting('JKT', v_sys, 'SALES', 'CLERK');
    PERFORM IN_CreateRP('JKT', v_sys, 'INJ', 0, 'CLERK');

    -- One of them was damaged on the way: the return is approved and waits for posting.
    v_return := pg_temp.new_document('SRJ', 'C002', 'SO00023');
    PERFORM requantify_line(h, 1, 1) FROM INTRANSHDR h WHERE SiteID = 'JKT' AND Sys = v_return;
    PERFORM IN_InsertFromShipment('JKT', v_return, 1, 'SO00023', 1, 1, 1, 'PCS', 0, 0, 0);
    UPDATE INTRANSDTL SET ReasonID = 1 WHERE SiteID = 'JKT' AND Sys = v_return;
    PERFORM pg_temp.number(v_return);
    PERFORM pg_temp.approve(v_return);

    -- Ink and two printers scanned in by lot and serial number: approved and posted, not yet invoiced.
    v_sys := pg_temp.new_document('SHD', 'C001');
    PERFORM IN_ShipmentInsertLot('INK-2403', 'JKT', v_sys, 6, 0);
    PERFORM IN_ShipmentInsertLot('PRN-2001', 'JKT', v_sys, 1, 0);
    PERFORM IN_ShipmentInsertLot('PRN-2002', 'JKT', v_sys, 1, 0);
    PERFORM pg_temp.number(v_sys);
    PERFORM pg_temp.approve(v_sys);
    PERFORM IN_Posting('JKT', v_sys, 'SALES', 'CLERK');

    -- An export chair in dollars, invoiced.
    v_sys := pg_temp.new_document('SHD', 'C004', p_currency => 'USD');
    UPDATE INTRANSHDR SET TaxCalc = 'N' WHERE SiteID = 'JKT' AND Sys = v_sys;
    PERFORM pg_temp.add_line(v_sys, 'CHAIR', 1, 140);
    PERFORM pg_temp.number(v_sys);
    PERFORM pg_temp.approve(v_sys);
    PERFORM IN_Posting('JKT', v_sys, 'SALES', 'CLERK');
    PERFORM IN_CreateRP('JKT', v_sys, 'INV', 0, 'CLERK');

    -- Foam cut to the wrong size, voided before anybody approved it.
    v_sys := pg_temp.new_document('SHD', 'C001');
    PERFORM pg_temp.add_line(v_sys, 'FOAM', 1, 400000);
    PERFORM pg_temp.number(v_sys);
    PERFORM IN_Void('JKT', v_sys, 'CLERK');

    -- A chair that Budi Karya asked for today, entered and waiting for approval by either approver.
    v_sys := pg_temp.new_document('SHD', 'C002');
    PERFORM pg_temp.add_line(v_sys, 'CHAIR', 1, 2000000);
    PERFORM pg_temp.number(v_sys);
    PERFORM INCreate_INTransHdr_Approval('JKT', v_sys, h.TrType, s.NetAmt1)
    FROM INTRANSHDR h JOIN VSUMINTRANSDTL s USING (SiteID, Sys) WHERE h.SiteID = 'JKT' AND h.Sys = v_sys;

    -- Installing a whole office: over five million, so Ann has approved it and it waits for Bob.
    v_sys := pg_temp.new_document('SHD', 'C001');
    PERFORM pg_temp.add_line(v_sys, 'INSTALL', 25, 250000);
    PERFORM pg_temp.number(v_sys);
    PERFORM INCreate_INTransHdr_Approval('JKT', v_sys, h.TrType, s.NetAmt1)
    FROM INTRANSHDR h JOIN VSUMINTRANSDTL s USING (SiteID, Sys) WHERE h.SiteID = 'JKT' AND h.Sys = v_sys;
    UPDATE INTRANSHDRAPPROVAL SET Approved = 1, ApprovedDate = current_date
    WHERE SiteID = 'JKT' AND Sys = v_sys AND ApproverID = 'ANN';

    -- A delivery charge, approved, and its delivery note printed for the driver.
    v_sys := pg_temp.new_document('SHD', 'C003');
    PERFORM pg_temp.add_line(v_sys, 'FREIGHT', 1, 100000);
    PERFORM pg_temp.number(v_sys);
    PERFORM pg_temp.approve(v_sys);
    UPDATE INTRANSHDR SET Printed = 1 WHERE SiteID = 'JKT' AND Sys = v_sys;

    -- A stretch-film roll sold over the counter at the point of sale, approved there.
    v_sys := pg_temp.new_document('SHD', 'C100');
    UPDATE INTRANSHDR SET POS_ = 1, POS_StationID = 'TILL1', POS_ShiftID = 1, POS_CashierID = 'CLERK'
    WHERE SiteID = 'JKT' AND Sys = v_sys;
    PERFORM pg_temp.add_line(v_sys, 'FILM', 1, 25000, 20000);
    PERFORM pg_temp.number(v_sys);
    PERFORM pg_temp.approve(v_sys);

    -- Installation a clerk has begun entering and not yet saved: it still carries its temporary number.
    v_sys := pg_temp.new_document('SHD', 'C003');
    PERFORM pg_temp.add_line(v_sys, 'INSTALL', 1, 250000);

    -- Last month's delivery charge, posted before the month was closed.
    UPDATE QJPERIOD SET Closed = 0 WHERE PeriodID = 1;
    v_sys := pg_temp.new_document('SHD', 'C002');
    UPDATE INTRANSHDR h SET PeriodID = 1, XRPeriod = 1, XRPeriodTax = 101, TrDate = p.Date2 - 3,
                            Expected_Dlv = p.Date2 - 1, Expected_Arv = p.Date2
    FROM QJPERIOD p WHERE p.PeriodID = 1 AND h.SiteID = 'JKT' AND h.Sys = v_sys;
    PERFORM pg_temp.add_line(v_sys, 'FREIGHT', 1, 100000);
    PERFORM pg_temp.number(v_sys);
    PERFORM pg_temp.approve(v_sys);
    PERFORM IN_Posting('JKT', v_sys, 'SALES', 'CLERK');
    UPDATE QJPERIOD SET Closed = 1 WHERE PeriodID = 1;
END $$;
