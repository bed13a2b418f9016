-- Writing and withdrawing a document's journal, whatever its kind.

-- Removes the document's journal of that source, if it has one, unless the general ledger has posted it.
CREATE FUNCTION withdraw_journal(p_number Code, p_source Code DEFAULT 'IN') RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_posted smallint;
BEGIN
    DELETE FROM GLTRHDR WHERE SourceNo = p_number AND Source = p_source RETURNING Posted INTO v_posted;
    IF v_posted <> 0 THEN
        RAISE 'The journal of % has been posted in the general ledger.', p_number;
    END IF;
END $$;

-- The entries added up by account and currency. Those that have no account go to the
-- entity's system error account.
CREATE FUNCTION journal_lines(p_entity Code, p_entries journal_entry[]) RETURNS SETOF journal_entry
LANGUAGE sql STABLE AS $$
    SELECT coalesce(e.COAID, n.SystemErrorCOAID), sum(e.HomeAmt), e.CurrencyID, sum(e.CurrencyAmt)
    FROM unnest(p_entries) e
    LEFT JOIN QJENTITY n ON n.EntityID = p_entity
    GROUP BY 1, 3
    HAVING sum(e.HomeAmt) <> 0 OR sum(e.CurrencyAmt) <> 0
$$;

-- Books balanced entries as the document's journal of that source. One that posting without journals left
-- behind, when it cleared Posted, is replaced.
CREATE FUNCTION write_journal(p_doc INTRANSHDR, p_batch Code, p_login Code, p_entries journal_entry[],
                              p_source Code DEFAULT 'IN')
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    v_lines journal_entry[] := ARRAY(SELECT l FROM journal_lines(p_doc.EntityID, p_entries) l);
    v_journal integer;
BEGIN
    IF EXISTS (SELECT FROM unnest(v_lines) WHERE COAID IS NULL) THEN
        RAISE 'An account that % needs has not been set, nor has the System Error Account.', p_doc.TrNo;
    ELSIF (SELECT sum(HomeAmt) FROM unnest(v_lines)) <> 0 THEN
        RAISE 'The journal of % does not balance.', p_doc.TrNo;
    END IF;
    PERFORM withdraw_journal(p_doc.TrNo, p_source);
    INSERT INTO GLTRHDR (SourceNo, Source, BatchID, SiteID, EntityID, PeriodID, TrDate, CreatedBy)
    VALUES (p_doc.TrNo, p_source, p_batch, p_doc.SiteID, p_doc.EntityID, p_doc.PeriodID, p_doc.TrDate, p_login)
    RETURNING JournalID INTO v_journal;
    INSERT INTO GLTRDTL (JournalID, LineNo, COAID, Debit, Credit, CurrencyID, CurrencyAmt)
    SELECT v_journal, row_number() OVER (ORDER BY HomeAmt < 0, COAID, CurrencyID), COAID,
           greatest(HomeAmt, 0), greatest(-HomeAmt, 0), CurrencyID, CurrencyAmt
    FROM unnest(v_lines);
END $$;
