-- Choosing the documents of a batch print.

-- Lists under the session number the saved, unvoided documents within the ranges whose type the login may
-- use. With form sets in use each takes its bill-to customer's form, or '-' when that is missing.
-- The arguments without a name serve other modules' documents.
CREATE FUNCTION IN_BatchPrint(p_session integer, p_site1 Code, p_site2 Code, p_entity1 Code, p_entity2 Code,
                              p_period integer, p_login Code, p_trans_code integer,
                              integer, integer, integer, integer,
                              p_date1 date, p_date2 date, p_number1 Code, p_number2 Code,
                              p_use_form_set integer, p_print_kind integer, p_report_file text, Code)
RETURNS void LANGUAGE sql AS $$
    INSERT INTO QJBATCHPRINT (SessionID, TrNo, ReportFile)
    SELECT p_session, h.TrNo,
           CASE WHEN p_use_form_set = 1 THEN coalesce(f.ReportFile, '-') ELSE p_report_file END
    FROM INTRANSHDR h
    JOIN QJTRTYPEUSERS u ON u.TrType = h.TrType AND u.LoginID = p_login
    LEFT JOIN ARCUSTOMER c ON c.CustID = h.CustBillTo
    LEFT JOIN QJFORM f ON (f.FormSetID, f.EntityID, f.TrType, f.PrintKind)
                        = (c.FormSetID, h.EntityID, h.TrType, p_print_kind)
    WHERE h.SiteID BETWEEN p_site1 AND p_site2 AND h.EntityID BETWEEN p_entity1 AND p_entity2
      AND h.PeriodID = p_period AND h.TransCode = p_trans_code AND h.TrDate BETWEEN p_date1 AND p_date2
      AND h.TrNo BETWEEN p_number1 AND p_number2 AND h.TrNo NOT LIKE ':%' AND h.Void_ = 0
$$;

-- A session number that no batch print holds: two runs at the same moment never share one, and a number
-- whose rows a stopped run or another module's print left behind is passed over.
CREATE FUNCTION IN_NewBatchPrintSession() RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    v_session integer;
BEGIN
    LOOP
        v_session := nextval('batch_print_sessions');
        EXIT WHEN NOT EXISTS (SELECT FROM QJBATCHPRINT WHERE SessionID = v_session);
    END LOOP;
    RETURN v_session;
END $$;
