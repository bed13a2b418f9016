-- Posting a document to the general ledger, and taking that back.

-- Posts a locked document: its journal, its invoice when a type is given and it has none yet, its flag.
-- Every way of posting ends here.
CREATE FUNCTION post_document(p_doc INTRANSHDR, p_batch Code, p_invoice_type Code, p_login Code) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_invoice Code := p_doc.InvoiceNo;
BEGIN
    PERFORM require_approved(p_doc);
    IF p_doc.Posted <> 0 THEN
        RAISE '% has already been posted.', p_doc.TrNo;
    ELSIF sale_sign(p_doc.TransCode) IS NULL THEN
        RAISE '% is neither a shipment nor a sales return, and is posted by its own module.', p_doc.TrNo;
    END IF;
    PERFORM write_journal(p_doc, p_batch, p_login, sales_entries(p_doc));
    IF p_invoice_type IS NOT NULL AND NOT is_invoiced(p_doc.TrNo) THEN
        v_invoice := create_invoice(p_doc, p_invoice_type, p_automatic => true, p_login => p_login,
                                    p_with_advances => setting_is_on('AR_AutoInvoiceIncludeAdv'));
    END IF;
    UPDATE INTRANSHDR SET Posted = 1, InvoiceNo = v_invoice WHERE SiteID = p_doc.SiteID AND Sys = p_doc.Sys;
END $$;

-- The invoice type with which posting bills documents of this type; NULL when it bills none.
CREATE FUNCTION automatic_invoice_type(p_type Code) RETURNS Code
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN (SELECT CASE WHEN InvoiceAsTrType = 1 THEN TrType ELSE coalesce(InvoiceTrType, '') END
            FROM QJTRTYPE WHERE TrType = p_type AND AutoInvoice = 1 AND NOT issues_to_work_order(p_type));
END $$;

-- Posts an approved document of an open period, once, into one of the login's batches.
CREATE FUNCTION IN_Posting(p_site Code, p_sys integer, p_batch Code, p_login Code) RETURNS void
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
DECLARE
    v_doc INTRANSHDR := locked_document(p_site, p_sys);
BEGIN
    IF NOT EXISTS (SELECT FROM GLBATCHUSERS WHERE BatchID = p_batch AND LoginID = p_login) THEN
        RAISE '% may not post into the batch %.', p_login, p_batch;
    END IF;
    PERFORM post_document(v_doc, p_batch, automatic_invoice_type(v_doc.TrType), p_login);
END $$;

-- Takes back a locked document's posting: the till's settlement of it, its journal and its automatic
-- invoice, unless the ledger or receivables have posted them. An invoice that a clerk made stays. Every way
-- of unposting ends here.
CREATE FUNCTION unpost_document(p_doc INTRANSHDR, p_login Code) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_invoice Code := p_doc.InvoiceNo;
BEGIN
    PERFORM require_live(p_doc);
    IF p_doc.Posted = 0 THEN
        RAISE '% has not been posted.', p_doc.TrNo;
    END IF;
    PERFORM withdraw_settlement(p_doc);
    PERFORM withdraw_journal(p_doc.TrNo);
    IF (SELECT Posted FROM RPTRANSHDR WHERE TrNo = v_invoice FOR UPDATE) <> 0 THEN
        RAISE 'The invoice of % has been posted.', p_doc.TrNo;
    END IF;
    DELETE FROM RPTRANSHDR WHERE TrNo = v_invoice AND AutoInvoice = 1;
    IF FOUND THEN
        v_invoice := '';
    END IF;
    UPDATE INTRANSHDR SET Posted = 0, InvoiceNo = v_invoice WHERE SiteID = p_doc.SiteID AND Sys = p_doc.Sys;
    PERFORM QJInsert_QJExceptionLog(0, format('User %s unpost trno: %s', p_login, p_doc.TrNo), 'IN',
                                    'Transactions', 'Unpost');
END $$;

-- Takes back the posting of a document, locked first, on behalf of the login (see unpost_document);
-- raises when it no longer exists, is void, lies in a closed period or has not been posted.
CREATE FUNCTION IN_UnPosting(p_site Code, p_sys integer, p_login Code) RETURNS void
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
BEGIN
    PERFORM unpost_document(locked_document(p_site, p_sys), p_login);
END $$;
