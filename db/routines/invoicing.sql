-- The receivables invoice of a shipment or a sales return.

-- 1 for a shipment, which charges the customer, -1 for a sales return, NULL for every other kind.
CREATE FUNCTION sale_sign(p_trans_code integer) RETURNS integer
LANGUAGE sql IMMUTABLE RETURN CASE p_trans_code WHEN 3 THEN 1 WHEN 4 THEN -1 END;

-- A type that also uses sales or delivery orders does not count as drawing on work orders.
CREATE FUNCTION issues_to_work_order(p_type Code) RETURNS boolean
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN EXISTS (SELECT FROM QJTRTYPE WHERE TrType = p_type AND UseWorkOrder_ = 1 AND UseOrder = 0);
END $$;

-- Whether a receivables invoice that is not void bills the document of this number.
CREATE FUNCTION is_invoiced(p_number Code) RETURNS boolean
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN EXISTS (SELECT FROM RPTRANSDTL d JOIN RPTRANSHDR i USING (SiteID, Sys)
                   WHERE d.ShipmentTRNo = p_number AND i.Void_ = 0);
END $$;

-- 1 when the invoice type can bill documents of this type, kind and project use without a clerk's help.
-- An invoice type with the document type's own code needs no counter: it takes the document's number.
-- Callers that pass the types at their full width, blank-padded, are understood.
CREATE FUNCTION RP_ValidityTRType(p_type Code, p_invoice_type Code, p_trans_code integer,
                                  p_use_project integer) RETURNS integer
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN EXISTS (SELECT FROM RPTRTYPE
                   WHERE TrType = rtrim(p_invoice_type)::Code AND TransCode = p_trans_code
                     AND UseProject = p_use_project
                     AND (Numbering <> '1' OR TrType = rtrim(p_type)::Code))::integer;
END $$;

-- Refuses to invoice a document that is not approved (see require_approved), is already invoiced, is
-- not a shipment or a sales return billed to a customer, draws on a work order, has no lines, or may not
-- be billed with this invoice type.
CREATE FUNCTION require_billable(p_doc INTRANSHDR, p_invoice_type Code) RETURNS void
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_use_project integer := (SELECT UseProject FROM QJTRTYPE WHERE TrType = p_doc.TrType);
BEGIN
    PERFORM require_approved(p_doc);
    IF is_invoiced(p_doc.TrNo) THEN
        RAISE '% has already been invoiced.', p_doc.TrNo;
    ELSIF sale_sign(p_doc.TransCode) IS NULL OR p_doc.CustBillTo IS NULL
       OR issues_to_work_order(p_doc.TrType) THEN
        RAISE '% is not billed to a customer.', p_doc.TrNo;
    ELSIF NOT EXISTS (SELECT FROM INTRANSDTL WHERE SiteID = p_doc.SiteID AND Sys = p_doc.Sys) THEN
        RAISE '% has no lines.', p_doc.TrNo;
    -- The form offers invoice types by the document's project, the lists by its type's project use.
    ELSIF RP_ValidityTRType(p_doc.TrType, p_invoice_type, p_doc.TransCode, v_use_project) = 0
      AND RP_ValidityTRType(p_doc.TrType, p_invoice_type, p_doc.TransCode,
                            (p_doc.ProjectID IS NOT NULL)::integer) = 0 THEN
        RAISE 'Invoice Type is not valid.';
    END IF;
END $$;

-- Sets the order's unused advances off against an invoice, oldest first and up to its amount.
CREATE FUNCTION allocate_advances(p_invoice RPTRANSHDR, p_order Code) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM FROM RPADVANCE WHERE OrderNo = p_order ORDER BY TrNo FOR NO KEY UPDATE;
    WITH unused AS (
        SELECT TrNo, Unused, sum(Unused) OVER (ORDER BY TrDate, TrNo) - Unused AS Earlier
        FROM VRPADVANCE
        WHERE OrderNo = p_order AND CustID = p_invoice.CustID AND CurrencyID = p_invoice.CurrencyID
          AND Unused > 0
    ), allocated AS (
        INSERT INTO RPADVANCEALLOC (SiteID, Sys, AdvanceNo, Amount)
        SELECT p_invoice.SiteID, p_invoice.Sys, TrNo, least(Unused, p_invoice.NetAmt - Earlier)
        FROM unused WHERE Earlier < p_invoice.NetAmt
        RETURNING Amount
    )
    UPDATE RPTRANSHDR SET AdvanceAmt = total, DueAmt = DueAmt - total
    FROM (SELECT sum(Amount) AS total FROM allocated) t
    WHERE SiteID = p_invoice.SiteID AND Sys = p_invoice.Sys AND total > 0;
END $$;

-- Makes the one invoice of an approved document, which the caller has locked, and answers its number.
CREATE FUNCTION create_invoice(p_doc INTRANSHDR, p_invoice_type Code, p_with_advances boolean,
                               p_automatic boolean, p_login Code) RETURNS Code
LANGUAGE plpgsql AS $$
DECLARE
    v_invoice RPTRANSHDR;
BEGIN
    PERFORM require_billable(p_doc, p_invoice_type);
    INSERT INTO RPTRANSHDR (SiteID, TrNo, TrManualRef, TrType, TransCode, TrDate, DueDate, PeriodID, EntityID,
                            CustID, CurrencyID, NetAmt, DueAmt, AutoInvoice, Approved, CreatedBy)
    SELECT p_doc.SiteID,
           CASE WHEN t.TrType = p_doc.TrType THEN p_doc.TrNo
                ELSE draw_number(t.TrType, t.Numbering, t.Digits, p_doc.PeriodID) END,
           p_doc.TrManualRef, t.TrType, p_doc.TransCode, p_doc.TrDate, p_doc.TrDate + p_doc.TOP_days,
           p_doc.PeriodID, p_doc.EntityID, p_doc.CustBillTo, p_doc.CurrencyID, p_doc.NetAmt,
           sale_sign(p_doc.TransCode) * p_doc.NetAmt, p_automatic::integer, 1, p_login
    FROM RPTRTYPE t WHERE t.TrType = p_invoice_type
    RETURNING * INTO v_invoice;

    INSERT INTO RPTRANSDTL (SiteID, Sys, LineNo, ShipmentTRNo, ShipmentLineNo, ItemID, Description, Remarks,
                            QT, UnitID, UnitPrice, Taxable, TaxAmt, NetAmt)
    SELECT v_invoice.SiteID, v_invoice.Sys, row_number() OVER (ORDER BY LineNo), p_doc.TrNo, LineNo,
           coalesce(ItemID, ''), Description, Remarks, QT, coalesce(UnitID, ''), UnitPrice, Taxable, TaxAmt,
           NetAmt
    FROM INTRANSDTL WHERE SiteID = p_doc.SiteID AND Sys = p_doc.Sys;

    IF p_with_advances AND v_invoice.DueAmt > 0 THEN
        PERFORM allocate_advances(v_invoice, p_doc.OrderNo);
    END IF;
    RETURN v_invoice.TrNo;
END $$;

-- Invoices an approved shipment, or credits an approved sales return, once.
CREATE FUNCTION IN_CreateRP(p_site Code, p_sys integer, p_invoice_type Code, p_include_advance integer,
                            p_login Code) RETURNS void
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
DECLARE
    v_number Code := create_invoice(locked_document(p_site, p_sys), p_invoice_type, p_include_advance <> 0,
                                    p_automatic => false, p_login => p_login);
BEGIN
    UPDATE INTRANSHDR SET InvoiceNo = v_number WHERE SiteID = p_site AND Sys = p_sys;
END $$;
