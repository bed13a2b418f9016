-- Shipments and receivings that bill the instalments of orders' invoice schedules. An instalment becomes a
-- document of its own, dated the day it is made, with one line of the service that the schedule names:
-- that line names the order and the instalment (InvSchNo), and no order line, so the goods of the order are
-- shipped or received as usual, and it comes to the scheduled amount, tax included.

-- Whether a live document already bills the order's instalment.
CREATE FUNCTION instalment_billed(p_order Code, p_no integer) RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT FROM INTRANSDTL d JOIN INTRANSHDR h USING (SiteID, Sys)
                   WHERE d.OrderNo = p_order AND d.OrderLineNo = 0 AND d.InvSchNo = p_no AND h.Void_ = 0)
$$;

-- Offers a session the instalments due within so many days (p_days, a whole number written out) that are
-- not billed yet: those of the site's and entity's approved, open orders of the kind (51 purchase orders,
-- 52 sales orders) that belong to a project (p_use_project 1) or to none, and that name their service.
-- Instalments that the session holds already stay as they are.
CREATE FUNCTION PS_InvSchToProcess(p_session integer, p_days text, p_use_project integer, p_site Code,
                                   p_entity Code, p_code integer) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_until date := current_date + coalesce(nullif(trim(p_days), '')::integer, 0);
BEGIN
    INSERT INTO TEMP_PSINVOICESCH (Session_, SiteID, Sys, No_, TRNo, TRDate, ItemID, Amount, DueDate, ProjectID,
                                   Process_)
    SELECT p_session, o.SiteID, o.Sys, s.No_, o.TrNo, o.TrDate, s.ItemID, s.Amount, s.DueDate,
           coalesce(o.ProjectID, ''), 0
    FROM PSTRANSHDR o
    JOIN PSINVOICESCH s USING (SiteID, Sys)
    WHERE o.TransCode = p_code AND o.SiteID = p_site AND o.EntityID = p_entity
      AND o.Approved = 1 AND o.Void_ = 0 AND o.Closed = 0
      AND (coalesce(o.ProjectID, '') <> '') = (p_use_project = 1)
      AND s.ItemID IS NOT NULL AND s.DueDate <= v_until AND NOT instalment_billed(o.TrNo, s.No_)
    ORDER BY o.TrNo, s.No_
    ON CONFLICT (Session_, SiteID, Sys, No_) DO NOTHING;
END $$;

-- Makes the document that bills one instalment of the session, of the type and in the working period; it
-- raises, and leaves nothing behind, when the instalment cannot be billed. The order is locked before its
-- schedule is read, so that of two runs at once the second finds the instalment billed.
CREATE FUNCTION make_instalment_document(p_row TEMP_PSINVOICESCH, p_type QJTRTYPE, p_period integer,
                                         p_use_project boolean, p_login Code) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_order PSTRANSHDR;
    v_schedule PSINVOICESCH;
    v_item INITEM;
    v_doc INTRANSHDR;
    v_gross numeric;
    v_line record;
BEGIN
    -- The site's counter first, as every new document takes it.
    PERFORM draw_sys_block(p_row.SiteID, 0);
    SELECT * INTO v_order FROM PSTRANSHDR WHERE SiteID = p_row.SiteID AND Sys = p_row.Sys FOR NO KEY UPDATE;
    SELECT * INTO v_schedule FROM PSINVOICESCH WHERE SiteID = p_row.SiteID AND Sys = p_row.Sys AND No_ = p_row.No_;
    IF v_order.TrNo IS NULL OR v_schedule.No_ IS NULL THEN
        RAISE 'Instalment % of % is no longer scheduled.', p_row.No_, p_row.TRNo;
    ELSIF v_order.Approved <> 1 OR v_order.Void_ <> 0 OR v_order.Closed <> 0 THEN
        RAISE 'Order % cannot be billed any more.', v_order.TrNo;
    ELSIF instalment_billed(v_order.TrNo, v_schedule.No_) THEN
        RAISE 'Instalment % of % has been billed already.', v_schedule.No_, v_order.TrNo;
    END IF;
    SELECT * INTO v_item FROM INITEM WHERE ItemID = v_schedule.ItemID;
    IF v_item.ItemType IS DISTINCT FROM 3 THEN
        RAISE 'Instalment % of % must be billed by a service.', v_schedule.No_, v_order.TrNo;
    END IF;

    INSERT INTO INTRANSHDR (SiteID, PeriodID, EntityID, XRPeriod, XRPeriodTax, TrNo, TrDate, TrTime, TrType,
                            TransCode, ProjectID, SuppID, CustBillTo, CustSellTo, CustShipTo, CustTaxTo, TOP_ID,
                            TOP_days, TaxCalc, SalesRepID, DlvMtdID, CurrencyID, PriceID, Expected_Dlv,
                            Expected_Arv, ShipToNote, HeaderNote, FooterNote, CreatedBy, ChangedBy)
    SELECT v_order.SiteID, p_period, v_order.EntityID,
           (SELECT r.XRPeriod FROM QJXRPERIOD r WHERE r.XRType = p_type.XRType
              AND current_date BETWEEN r.Date1 AND r.Date2 ORDER BY r.Date1 LIMIT 1),
           (SELECT r.XRPeriod FROM QJXRPERIOD r WHERE r.XRType = p_type.XRTypeTax
              AND current_date BETWEEN r.Date1 AND r.Date2 ORDER BY r.Date1 LIMIT 1),
           next_document_number(p_type.TrType, p_period), current_date, localtime(0), p_type.TrType,
           p_type.TransCode, CASE WHEN p_use_project THEN v_order.ProjectID END, v_order.SuppID,
           v_order.CustBillTo, v_order.CustSellTo, v_order.CustShipTo, v_order.CustTaxTo, v_order.TOP_ID,
           v_order.TOP_days, v_order.TaxCalc, v_order.SalesRepID, v_order.DlvMtdID, v_order.CurrencyID,
           v_order.PriceID, v_order.Expected_Dlv, v_order.Expected_Arv, v_order.ShipToNote, v_order.HeaderNote,
           v_order.FooterNote, p_login, p_login
    RETURNING * INTO v_doc;
    IF v_doc.TrNo LIKE ':%' THEN
        RAISE 'No number could be drawn for type %.', p_type.TrType;
    END IF;

    -- The price that, with the service's tax on it, comes to the scheduled amount; what the tax's
    -- rounding leaves over is the line's rounding.
    v_gross := CASE WHEN v_order.TaxCalc = 'E'
                    THEN round(v_schedule.Amount * 100 / (100 + coalesce((SELECT sum(Rate) FROM INTAXDETAIL
                                                                           WHERE ID = v_item.Tax_GroupID), 0)), 4)
                    ELSE v_schedule.Amount END;
    SELECT * INTO v_line FROM line_amounts(v_order.TaxCalc, v_item.Tax_GroupID, v_gross, 0, 0);
    INSERT INTO INTRANSDTL (SiteID, Sys, LineNo, TransCode, ItemID, PeriodID, LocationID, ProjectID, QT, UnitID,
                            Qty, Description, Remarks, UnitPrice, GrossAmt, Taxable, TaxAmt, Rounding, NetAmt,
                            OrderNo, OrderLineNo, InvSchNo, ShippingUnit, ShippingQty, Changed_by)
    VALUES (v_doc.SiteID, v_doc.Sys, 1, p_type.TransCode, v_item.ItemID, p_period, v_item.LocationID,
            coalesce(v_doc.ProjectID, ''), 1, v_item.Inventory_Unit, 1, v_item.Description,
            'Instalment ' || v_schedule.No_ || ' of ' || v_order.TrNo, v_gross, v_gross, v_line.Taxable,
            v_line.TaxAmt, v_schedule.Amount - v_line.NetAmt, v_schedule.Amount, v_order.TrNo, 0, v_schedule.No_,
            v_item.Inventory_Unit, 1, p_login);
    PERFORM write_line_taxes(v_doc);
    -- Named once it has its line, so that the order's open lines are not downloaded into it.
    UPDATE INTRANSHDR SET OrderNo = v_order.TrNo WHERE SiteID = v_doc.SiteID AND Sys = v_doc.Sys;
    -- The instalment falls due when the clerk said it does.
    UPDATE PSINVOICESCH SET DueDate = p_row.DueDate
    WHERE SiteID = p_row.SiteID AND Sys = p_row.Sys AND No_ = p_row.No_ AND p_row.DueDate IS NOT NULL
      AND DueDate <> p_row.DueDate;
    PERFORM INCreate_INTransHdr_Approval(v.SiteID, v.Sys, p_type.TrType, v.NetAmt1)
    FROM VSUMINTRANSDTL v WHERE v.SiteID = v_doc.SiteID AND v.Sys = v_doc.Sys;
END $$;

-- Makes one document of the type for each marked instalment of the session, and answers how many it made:
-- shipments for sales orders (p_code 52), receivings for purchase orders (51), for the project's orders
-- when p_use_project is '1'. An instalment that cannot be billed is left out whole and the others are made.
CREATE FUNCTION PS_InvSchToIN(p_session integer, p_type Code, p_use_project text, p_login Code, p_code integer)
RETURNS integer LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
DECLARE
    v_type QJTRTYPE;
    v_trans_code integer := CASE WHEN p_code = 51 THEN 1 ELSE 3 END;
    v_period integer;
    v_row TEMP_PSINVOICESCH;
    v_made integer := 0;
BEGIN
    SELECT * INTO v_type FROM QJTRTYPE WHERE TrType = p_type;
    IF NOT FOUND OR v_type.TransCode <> v_trans_code THEN
        RAISE '% is not a type of %.', p_type, CASE v_trans_code WHEN 1 THEN 'receiving' ELSE 'shipment' END;
    ELSIF v_type.Numbering = '1' OR v_type.UseOrder <> 1 OR v_type.MultipleOrder <> 0 OR v_type.AutoInvoice <> 0
          OR v_type.UseDropShipment <> 0 THEN
        RAISE 'Documents of type % cannot bill instalments in a batch.', p_type;
    END IF;
    SELECT PeriodID INTO v_period FROM QJPERIOD WHERE current_date BETWEEN Date1 AND Date2 AND Closed = 0;
    IF v_period IS NULL THEN
        RAISE 'The period of today is not open.';
    END IF;
    FOR v_row IN
        SELECT s.* FROM TEMP_PSINVOICESCH s
        JOIN PSTRANSHDR o ON (o.SiteID, o.Sys) = (s.SiteID, s.Sys)
        WHERE s.Session_ = p_session AND s.Process_ = 1 AND s.No_ <> 0 AND o.TransCode = p_code
        ORDER BY s.TRNo, s.No_
    LOOP
        BEGIN
            PERFORM make_instalment_document(v_row, v_type, v_period, p_use_project = '1', p_login);
            v_made := v_made + 1;
        EXCEPTION WHEN OTHERS THEN
            NULL; -- left out, and counted as failed by the caller
        END;
    END LOOP;
    RETURN v_made;
END $$;
