-- Questions about approval. p_app is 'IN' for an inventory document and 'ILS' for a load sheet.

-- The key of the lowest bracket of a valid set that covers the amount; 0 when there is none.
CREATE FUNCTION QJApproval_PK(p_set Code, p_amount numeric) RETURNS integer
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN coalesce((SELECT d.PK FROM QJAPPROVALSETDTL d JOIN QJAPPROVALSET s USING (AppSetID)
                     WHERE d.AppSetID = p_set AND s.Valid_ = 1 AND d.Amount >= p_amount
                     ORDER BY d.Amount LIMIT 1), 0);
END $$;

-- The key of the bracket of the type's approval set that covers the amount (NULL counts as 0); 0 when the
-- type has no valid set or none of its brackets reaches that high.
CREATE FUNCTION approval_bracket(p_type Code, p_amount numeric) RETURNS integer
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN QJApproval_PK((SELECT ApprovalSetID FROM QJTRTYPE WHERE TrType = p_type), coalesce(p_amount, 0));
END $$;

-- The bracket that the document's type and amount call for now; 0 when there is none.
CREATE FUNCTION due_approval_bracket(p_site Code, p_sys integer, p_app Code) RETURNS integer
LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF p_app = 'ILS' THEN
        RETURN approval_bracket((SELECT TrType FROM INLOADSHEET WHERE SiteID = p_site AND Sys = p_sys), 0);
    END IF;
    RETURN approval_bracket((SELECT TrType FROM INTRANSHDR WHERE SiteID = p_site AND Sys = p_sys),
                            (SELECT NetAmt1 FROM VSUMINTRANSDTL WHERE SiteID = p_site AND Sys = p_sys));
END $$;

-- The bracket in force: the one under which approvals have been given, else the one that is due.
CREATE FUNCTION GetPK_Approval(p_site Code, p_sys integer, p_app Code) RETURNS integer
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN coalesce((SELECT min(SetPK) FROM VAPPROVAL
                     WHERE App = p_app AND SiteID = p_site AND Sys = p_sys AND Approved = 1),
                    due_approval_bracket(p_site, p_sys, p_app));
END $$;

-- 1 when any approver has approved, which locks the document's lines.
CREATE FUNCTION GETDETAILAPPROVED(p_site Code, p_sys integer, p_app Code) RETURNS integer
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN EXISTS (SELECT FROM VAPPROVAL
                   WHERE App = p_app AND SiteID = p_site AND Sys = p_sys AND Approved = 1)::integer;
END $$;

-- 1 when the document has approvers and they have given what its set asks for.
CREATE FUNCTION approval_complete(p_site Code, p_sys integer, p_app Code) RETURNS integer
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN (SELECT coalesce(bool_and(Satisfied), false)::integer FROM VAPPROVALGROUP
            WHERE App = p_app AND SiteID = p_site AND Sys = p_sys);
END $$;

-- In what order the document's approvers act: 'group' by group, 'user' by user, or in 'any' order.
CREATE FUNCTION approval_order(p_site Code, p_sys integer, p_app Code) RETURNS text
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN coalesce((SELECT CASE WHEN s.GroupApproval <> 0 THEN 'group' ELSE 'user' END
                     FROM VAPPROVAL a JOIN QJAPPROVALSETDTL s ON s.PK = a.SetPK
                     WHERE a.App = p_app AND a.SiteID = p_site AND a.Sys = p_sys AND s.Sequential = 1
                     LIMIT 1), 'any');
END $$;

-- 1 when it is this approver's turn: the earlier groups are satisfied, or the earlier users have approved.
CREATE FUNCTION QJ_AllowedToApprove(p_site Code, p_sys integer, p_app Code, p_approver integer,
                                    p_group integer) RETURNS integer
LANGUAGE plpgsql STABLE AS $$
BEGIN
    CASE approval_order(p_site, p_sys, p_app)
    WHEN 'group' THEN
        RETURN (NOT EXISTS (SELECT FROM VAPPROVALGROUP WHERE App = p_app AND SiteID = p_site AND Sys = p_sys
                                                         AND GroupNo < p_group AND NOT Satisfied))::integer;
    WHEN 'user' THEN
        RETURN (NOT EXISTS (SELECT FROM VAPPROVAL WHERE App = p_app AND SiteID = p_site AND Sys = p_sys
                                                    AND ApproverNo < p_approver AND Approved <> 1))::integer;
    ELSE
        RETURN 1;
    END CASE;
END $$;

-- 0 when the groups take turns and a later one than this still has an approval standing, else 1.
CREATE FUNCTION QJ_AllowedToUnapprove(p_site Code, p_sys integer, p_app Code, p_group integer)
RETURNS integer LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN (approval_order(p_site, p_sys, p_app) <> 'group'
            OR NOT EXISTS (SELECT FROM VAPPROVAL WHERE App = p_app AND SiteID = p_site AND Sys = p_sys
                                                   AND GroupNo > p_group AND Approved = 1))::integer;
END $$;

-- Judges an approval that has just been given or withdrawn. The caller holds the document's lock, so of
-- two approvers who act at once the second sees what the first has done.
CREATE FUNCTION check_approval_turn(p_site Code, p_sys integer, p_app Code, p_approver integer) RETURNS void
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_row record;
BEGIN
    SELECT Approved, GroupNo, SetPK INTO v_row FROM VAPPROVAL
    WHERE App = p_app AND SiteID = p_site AND Sys = p_sys AND ApproverNo = p_approver;
    IF v_row.Approved = 1 THEN
        IF v_row.SetPK <> due_approval_bracket(p_site, p_sys, p_app) THEN
            RAISE 'The document now needs other approvers. Open it and save it again.';
        ELSIF QJ_AllowedToApprove(p_site, p_sys, p_app, p_approver, v_row.GroupNo) = 0 THEN
            RAISE 'Another % must approve first.', approval_order(p_site, p_sys, p_app);
        END IF;
    ELSIF QJ_AllowedToUnapprove(p_site, p_sys, p_app, v_row.GroupNo) = 0 THEN
        RAISE 'Another group must unapprove first.';
    ELSIF approval_order(p_site, p_sys, p_app) = 'user'
          AND EXISTS (SELECT FROM VAPPROVAL WHERE App = p_app AND SiteID = p_site AND Sys = p_sys
                                              AND ApproverNo > p_approver AND Approved = 1) THEN
        RAISE 'Another user must unapprove first.';
    END IF;
END $$;
