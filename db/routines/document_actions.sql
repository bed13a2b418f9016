-- Voiding and renumbering a document, and the checks of its state that all its actions share.

-- The header as it stands now, locked until the transaction ends.
CREATE FUNCTION locked_document(p_site Code, p_sys integer) RETURNS INTRANSHDR
LANGUAGE plpgsql AS $$
DECLARE
    v_doc INTRANSHDR;
BEGIN
    SELECT * INTO v_doc FROM INTRANSHDR WHERE SiteID = p_site AND Sys = p_sys FOR NO KEY UPDATE;
    IF NOT FOUND THEN
        RAISE 'The document no longer exists.';
    END IF;
    RETURN v_doc;
END $$;

-- Refuses a document that is void or lies in a closed period.
CREATE FUNCTION require_live(p_doc INTRANSHDR) RETURNS void
LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF p_doc.Void_ <> 0 THEN
        RAISE '% is void.', p_doc.TrNo;
    ELSIF EXISTS (SELECT FROM QJPERIOD WHERE PeriodID = p_doc.PeriodID AND Closed <> 0) THEN
        RAISE '% lies in a closed period.', p_doc.TrNo;
    END IF;
END $$;

-- Refuses a document that is void, lies in a closed period, is not fully approved or still has only its
-- temporary ':' number, before it is posted or invoiced.
CREATE FUNCTION require_approved(p_doc INTRANSHDR) RETURNS void
LANGUAGE plpgsql STABLE AS $$
BEGIN
    PERFORM require_live(p_doc);
    IF p_doc.Approved <> 1 THEN
        RAISE '% has not been approved.', p_doc.TrNo;
    ELSIF coalesce(p_doc.TrNo, ':') LIKE ':%' THEN
        RAISE 'The document has no number yet.';
    END IF;
END $$;

-- Refuses a document that anybody has approved.
CREATE FUNCTION require_unapproved(p_doc INTRANSHDR) RETURNS void
LANGUAGE plpgsql STABLE AS $$
BEGIN
    PERFORM require_live(p_doc);
    IF p_doc.Approved <> 0 OR p_doc.Posted <> 0 OR GETDETAILAPPROVED(p_doc.SiteID, p_doc.Sys, 'IN') = 1 THEN
        RAISE '% has been approved.', p_doc.TrNo;
    END IF;
END $$;

-- Voids an unapproved document for good. The header's triggers give its lines back to stock and order.
CREATE FUNCTION IN_Void(p_site Code, p_sys integer, p_login Code) RETURNS void
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
DECLARE
    v_doc INTRANSHDR := locked_document(p_site, p_sys);
BEGIN
    PERFORM require_unapproved(v_doc);
    -- A return that is giving back these lines right now holds them until it is stored, and is then seen.
    PERFORM FROM INTRANSDTL WHERE SiteID = p_site AND Sys = p_sys ORDER BY LineNo FOR NO KEY UPDATE;
    IF EXISTS (SELECT FROM INRETURNDTL r JOIN INTRANSHDR h USING (SiteID, Sys)
               WHERE r.ShipmentNo = v_doc.TrNo AND h.Void_ = 0) THEN
        RAISE 'Goods of % have been returned. Void the return first.', v_doc.TrNo;
    END IF;
    PERFORM withdraw_journal(v_doc.TrNo);
    UPDATE INTRANSHDR SET Void_ = 1, ChangedBy = p_login WHERE SiteID = p_site AND Sys = p_sys;
END $$;

-- Renumbers an unapproved document together with everything that names it: both or neither.
CREATE FUNCTION IN_PSChangeTRNo(p_old Code, p_new Code, p_trans_code integer, p_login Code) RETURNS void
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
DECLARE
    v_doc INTRANSHDR;
BEGIN
    SELECT * INTO v_doc FROM INTRANSHDR WHERE TrNo = p_old AND TransCode = p_trans_code FOR UPDATE;
    IF NOT FOUND THEN
        RAISE 'There is no document % any more.', p_old;
    END IF;
    PERFORM require_unapproved(v_doc);
    IF coalesce(p_new, '') = '' OR p_new LIKE ':%' THEN
        RAISE 'A number cannot be empty or begin with ":".';
    ELSIF EXISTS (SELECT FROM INTRANSHDR WHERE TrNo = p_new) THEN
        RAISE 'Duplicate number exists';
    END IF;
    -- Journals, load sheets and purchase requests follow through their foreign keys.
    UPDATE INTRANSHDR SET TrNo = p_new, ChangedBy = p_login WHERE TrNo = p_old;
    UPDATE INRETURNDTL SET ShipmentNo = p_new WHERE ShipmentNo = p_old;
    UPDATE RPTRANSDTL SET ShipmentTRNo = p_new WHERE ShipmentTRNo = p_old;
    -- A drop shipment names its receiving, with which it is voided.
    UPDATE INTRANSHDR s SET ShipToNote = p_new
    FROM QJTRTYPE t
    WHERE p_trans_code = 1 AND t.TrType = s.TrType AND t.UseDropShipment = 1 AND s.TransCode = 3
      AND s.ShipToNote::Code = p_old;
END $$;
