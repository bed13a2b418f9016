-- Writing the audit trail.

-- Adds a line to the exception log: its severity (0 for a notice), text, module, category and source.
CREATE FUNCTION QJInsert_QJExceptionLog(p_severity integer, p_text text, p_app Code, p_category Code,
                                        p_source Code) RETURNS void
LANGUAGE sql AS $$
    INSERT INTO QJEXCEPTIONLOG (Severity, LogText, App, Category, Source)
    VALUES (p_severity, p_text, p_app, p_category, p_source)
$$;

-- Records that a document has been deleted. It may have had no type or number yet.
CREATE FUNCTION QJ_EditDeleteLog(p_app Code, p_trans_code integer, p_type Code, p_number Code, p_login Code)
RETURNS void LANGUAGE sql AS $$
    INSERT INTO QJEDITDELETELOG (App, TransCode, TrType, TrNo, LoginID)
    VALUES (p_app, p_trans_code, coalesce(p_type, ''), coalesce(p_number, ''), p_login)
$$;
