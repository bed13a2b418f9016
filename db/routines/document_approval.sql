-- An inventory document's approval rows, and the header's Approved flag that follows them.

-- Sets the header's Approved to 1 once its approvers have given what its set asks for, else to 0. A header
-- that already says so is not written.
CREATE FUNCTION refresh_document_approval(p_site Code, p_sys integer) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_approved integer := approval_complete(p_site, p_sys, 'IN');
BEGIN
    UPDATE INTRANSHDR SET Approved = v_approved
    WHERE SiteID = p_site AND Sys = p_sys AND Approved <> v_approved;
END $$;

-- Gives the document the approvers of the bracket for this type and amount. Approvals already given stay
-- while the same bracket applies. A void, posted or invoiced document is left as it is.
CREATE FUNCTION INCreate_INTransHdr_Approval(p_site Code, p_sys integer, p_type Code, p_amount numeric)
RETURNS void LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
DECLARE
    v_bracket integer := approval_bracket(p_type, p_amount);
    v_doc INTRANSHDR;
BEGIN
    -- An approver locks a row and then the header; the other order could deadlock with that.
    PERFORM FROM INTRANSHDRAPPROVAL WHERE SiteID = p_site AND Sys = p_sys ORDER BY ApproverNo FOR UPDATE;
    v_doc := locked_document(p_site, p_sys);
    IF v_doc.Void_ <> 0 OR v_doc.Posted <> 0 OR is_invoiced(v_doc.TrNo) THEN
        RETURN;
    END IF;
    DELETE FROM INTRANSHDRAPPROVAL
    WHERE SiteID = p_site AND Sys = p_sys
      AND (SetPK, ApproverNo, ApproverID, GroupNo) NOT IN
          (SELECT SetPK, ApproverNo, ApproverID, GroupNo FROM QJAPPROVER WHERE SetPK = v_bracket);
    INSERT INTO INTRANSHDRAPPROVAL (SiteID, Sys, SetPK, ApproverNo, ApproverID, GroupNo)
    SELECT v_doc.SiteID, p_sys, SetPK, ApproverNo, ApproverID, GroupNo FROM QJAPPROVER WHERE SetPK = v_bracket
    ON CONFLICT DO NOTHING;
    PERFORM refresh_document_approval(p_site, p_sys);
END $$;

CREATE FUNCTION document_approval_changed() RETURNS trigger
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
DECLARE
    v_doc INTRANSHDR := locked_document(NEW.SiteID, NEW.Sys);
BEGIN
    IF NEW.Approved = 1 AND v_doc.Void_ <> 0 THEN
        RAISE '% is void and cannot be approved.', v_doc.TrNo;
    ELSIF NEW.Approved <> 1 AND (v_doc.Posted <> 0 OR is_invoiced(v_doc.TrNo)) THEN
        RAISE '% has been posted or invoiced and cannot be unapproved.', v_doc.TrNo;
    END IF;
    PERFORM check_approval_turn(NEW.SiteID, NEW.Sys, 'IN', NEW.ApproverNo);
    PERFORM refresh_document_approval(NEW.SiteID, NEW.Sys);
    RETURN NULL;
END $$;

CREATE TRIGGER approval_changed AFTER UPDATE ON INTRANSHDRAPPROVAL
FOR EACH ROW WHEN (OLD.Approved <> NEW.Approved) EXECUTE FUNCTION document_approval_changed();
