-- Posting the documents of a closed point-of-sale shift to the general ledger, and taking that back. Each
-- document goes through the same posting as a single one, and the till's settlement follows it.

-- Whether a document's code is of the kind of point-of-sale transactions: 1 sales, 2 sales returns, 6 all.
CREATE FUNCTION of_pos_kind(p_trans_code integer, p_kind integer) RETURNS boolean
LANGUAGE sql IMMUTABLE RETURN p_trans_code = CASE p_kind WHEN 1 THEN 3 WHEN 2 THEN 4 ELSE p_trans_code END;

-- Refuses a kind of point-of-sale transactions other than 1 (sales), 2 (sales returns) or 6 (all).
CREATE FUNCTION require_pos_kind(p_kind integer) RETURNS void
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF p_kind IS NULL OR p_kind NOT IN (1, 2, 6) THEN
        RAISE 'The kind of point-of-sale transactions must be 1 (sales), 2 (sales returns) or 6 (all).';
    END IF;
END $$;

-- The invoice type that bills a point-of-sale document: its own type's code where that type serves as its
-- own invoice type, else the default for its kind.
CREATE FUNCTION pos_invoice_type(p_doc INTRANSHDR, p_sales_type Code, p_return_type Code) RETURNS Code
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN (SELECT InvoiceAsTrType FROM QJTRTYPE WHERE TrType = p_doc.TrType) = 1 THEN p_doc.TrType
                WHEN p_doc.TransCode = 3 THEN p_sales_type
                ELSE p_return_type END
$$;

-- Records what the till took for a posted document, or paid back for a return, as a cash document against
-- its invoice. With journals the invoice moves what the document left on the customer's unbilled account
-- to the receivable one, and the payment moves it on to the cash account; both are then posted.
CREATE FUNCTION settle_at_till(p_site Code, p_sys integer, p_batch Code, p_login Code, p_cash_type Code,
                               p_with_journals boolean) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_doc INTRANSHDR;
    v_invoice RPTRANSHDR;
    v_type CATRTYPE;
    v_accounts ARGLGROUP;
    v_number Code;
    v_home numeric;
    v_currency numeric;
BEGIN
    SELECT * INTO v_doc FROM INTRANSHDR WHERE SiteID = p_site AND Sys = p_sys;
    SELECT * INTO v_invoice FROM RPTRANSHDR WHERE TrNo = v_doc.InvoiceNo AND Void_ = 0 FOR NO KEY UPDATE;
    IF NOT FOUND THEN
        RAISE '% has no invoice to settle.', v_doc.TrNo;
    END IF;
    SELECT * INTO v_type FROM CATRTYPE WHERE TrType = p_cash_type;
    IF NOT FOUND OR v_type.COAID IS NULL THEN
        RAISE 'The cash type "%" has no cash account.', p_cash_type;
    END IF;
    v_number := draw_number(v_type.TrType, v_type.Numbering, v_type.Digits, v_doc.PeriodID);
    IF v_number IS NULL THEN
        RAISE 'The cash type % is numbered by hand.', v_type.TrType;
    END IF;
    INSERT INTO CATRANSHDR (TrNo, TrType, SiteID, TrDate, PeriodID, EntityID, CustID, COAID, CurrencyID, Amount,
                            IO, SourceNo, InvoiceNo, Posted, CreatedBy)
    VALUES (v_number, v_type.TrType, v_doc.SiteID, v_doc.TrDate, v_doc.PeriodID, v_doc.EntityID, v_invoice.CustID,
            v_type.COAID, v_invoice.CurrencyID, abs(v_invoice.DueAmt), v_type.IO, v_doc.TrNo, v_invoice.TrNo,
            p_with_journals::integer, p_login);
    IF NOT p_with_journals THEN
        RETURN;
    END IF;

    SELECT g.* INTO v_accounts FROM ARCUSTOMER c JOIN ARGLGROUP g ON g.ID = c.GL_GroupID
    WHERE c.CustID = v_invoice.CustID;
    IF v_accounts.ReceivableCOAID IS NULL OR v_accounts.UnbilledCOAID IS NULL THEN
        RAISE 'The receivable and unbilled accounts of % have not been set.', v_invoice.CustID;
    END IF;
    SELECT coalesce(sum(d.Debit - d.Credit), 0), coalesce(sum(d.CurrencyAmt), 0) INTO v_home, v_currency
    FROM GLTRHDR h JOIN GLTRDTL d USING (JournalID)
    WHERE h.SourceNo = v_doc.TrNo AND h.Source = 'IN' AND d.COAID = v_accounts.UnbilledCOAID;
    PERFORM write_journal(v_doc, p_batch, p_login,
                          ARRAY[(v_accounts.ReceivableCOAID, v_home, v_doc.CurrencyID, v_currency),
                                (v_accounts.UnbilledCOAID, -v_home, v_doc.CurrencyID, -v_currency)]::journal_entry[],
                          'RP');
    PERFORM write_journal(v_doc, p_batch, p_login,
                          ARRAY[(v_type.COAID, v_home, v_doc.CurrencyID, v_currency),
                                (v_accounts.ReceivableCOAID, -v_home, v_doc.CurrencyID, -v_currency)]::journal_entry[],
                          'CA');
    UPDATE RPTRANSHDR SET Posted = 1 WHERE SiteID = v_invoice.SiteID AND Sys = v_invoice.Sys;
END $$;

-- Takes back what settle_at_till made: the cash document and the journals of the payment and the invoice,
-- which is then no longer posted. A document that the till did not settle has none of them.
CREATE FUNCTION withdraw_settlement(p_doc INTRANSHDR) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM withdraw_journal(p_doc.TrNo, 'CA');
    DELETE FROM CATRANSHDR WHERE SourceNo = p_doc.TrNo;
    IF EXISTS (SELECT FROM GLTRHDR WHERE SourceNo = p_doc.TrNo AND Source = 'RP') THEN
        PERFORM withdraw_journal(p_doc.TrNo, 'RP');
        UPDATE RPTRANSHDR SET Posted = 0 WHERE TrNo = p_doc.InvoiceNo;
    END IF;
END $$;

-- A shift's documents fill the journal, invoice and cash tables as the routines below go through them, so
-- their look-ups by key stay index scans even where those tables were small when the plans were made.

-- Posts into the batch the approved, unposted, unvoided documents of a station shift of the kind (1 sales,
-- 2 sales returns, 6 all), each with its invoice, of the sales or the return invoice type, and the cash
-- document of the receipt or the disbursement type that settles it; with p_create_gl = 1 the invoice and
-- the cash document are booked as well. A document that cannot be posted, for whatever reason, stays as
-- it was and the others go on: the caller counts what is left unposted as failed. The adjustment, cheque
-- and contra-account defaults are taken for the suite's contract; the till records no payment that needs
-- them. The login may come blank-padded.
CREATE FUNCTION POS_BatchPosting(p_station Code, p_shift integer, p_login Code, p_batch Code, p_kind integer,
                                 p_create_gl integer, p_sales_invoice_type Code, p_return_invoice_type Code,
                                 p_credit_adj_type Code, p_debit_adj_type Code, p_receipt_type Code,
                                 p_checks_type Code, p_disbursement_type Code, p_return_contra Code)
RETURNS void
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan SET enable_seqscan = off AS $$
DECLARE
    v_login Code := rtrim(p_login);
    v_doc INTRANSHDR;
BEGIN
    PERFORM require_pos_kind(p_kind);
    IF NOT EXISTS (SELECT FROM GLBATCHUSERS WHERE BatchID = p_batch AND LoginID = v_login) THEN
        RAISE '% may not post into the batch %.', v_login, p_batch;
    END IF;
    FOR v_doc IN SELECT * FROM INTRANSHDR h
                 WHERE h.POS_ = 1 AND h.POS_StationID = p_station AND h.POS_ShiftID = p_shift
                   AND of_pos_kind(h.TransCode, p_kind) AND h.Approved = 1 AND h.Posted = 0
                   AND h.Void_ = 0
                 ORDER BY SiteID, Sys FOR NO KEY UPDATE LOOP
        BEGIN
            PERFORM post_document(v_doc, p_batch, pos_invoice_type(v_doc, p_sales_invoice_type,
                                                                   p_return_invoice_type), v_login);
            PERFORM settle_at_till(v_doc.SiteID, v_doc.Sys, p_batch, v_login,
                                   CASE WHEN v_doc.TransCode = 3 THEN p_receipt_type ELSE p_disbursement_type END,
                                   p_create_gl = 1);
        EXCEPTION WHEN OTHERS THEN
            -- Left unposted, and so reported as failed.
            NULL;
        END;
    END LOOP;
END $$;

-- Takes back the posting of the posted, approved, unvoided documents of a station shift of the kind, each as
-- a single document is unposted, with the till's settlement. One that cannot be unposted stays posted and
-- the others go on. The login may come blank-padded.
CREATE FUNCTION POS_BatchUnPosting(p_station Code, p_shift integer, p_kind integer, p_login Code) RETURNS void
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan SET enable_seqscan = off AS $$
DECLARE
    v_login Code := rtrim(p_login);
    v_doc INTRANSHDR;
BEGIN
    PERFORM require_pos_kind(p_kind);
    FOR v_doc IN SELECT * FROM INTRANSHDR h
                 WHERE h.POS_ = 1 AND h.POS_StationID = p_station AND h.POS_ShiftID = p_shift
                   AND of_pos_kind(h.TransCode, p_kind) AND h.Approved = 1 AND h.Posted = 1
                   AND h.Void_ = 0
                 ORDER BY SiteID, Sys FOR NO KEY UPDATE LOOP
        BEGIN
            PERFORM unpost_document(v_doc, v_login);
        EXCEPTION WHEN OTHERS THEN
            NULL;
        END;
    END LOOP;
END $$;
