-- What an approver's approval of a pending inventory document must pass, and approving many at once.

-- The kind under which the company registers the header extra fields of a document.
CREATE FUNCTION transaction_kind_key(p_trans_code integer, p_budget integer, p_ro integer) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    RETURN CASE p_trans_code
        WHEN 1 THEN 'Receiving' WHEN 2 THEN 'Purchase Return' WHEN 3 THEN 'Shipment'
        WHEN 4 THEN 'Sales Return' WHEN 5 THEN 'Inventory Adjustment IN' WHEN 6 THEN 'Inventory Adjustment Out'
        WHEN 7 THEN CASE WHEN p_budget = 1 THEN 'Cost Simulation' ELSE 'Item Conversion' END
        WHEN 20 THEN CASE p_ro WHEN 0 THEN 'Location Transfer' WHEN 1 THEN 'Inter-Site Transfer'
                               WHEN 2 THEN 'Inter-Site Receipt' END
    END;
END $$;

-- The message that refuses a cost simulation whose issued components take more of its project's budget
-- than the other approved simulations of the project have left; empty when it stays within it.
CREATE FUNCTION INCS_ApproveCheckBudgetRemainError(p_site Code, p_sys integer) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_over record;
BEGIN
    SELECT d.ItemID, h.ProjectID, sum(d.Qty) - b.Qty + coalesce(
               (SELECT sum(o.Qty) FROM INTRANSDTL o JOIN INTRANSHDR oh USING (SiteID, Sys)
                WHERE oh.ProjectID = h.ProjectID AND oh.TransCode = 7 AND oh.Approved = 1 AND oh.Void_ = 0
                  AND o.TransCode = 8 AND o.ItemID = d.ItemID AND (oh.SiteID, oh.Sys) <> (p_site, p_sys)), 0)
               AS Excess
    INTO v_over
    FROM INTRANSHDR h
    JOIN QJPROJECTS p ON p.ProjectID = h.ProjectID AND p.Use_Budget = 1
    JOIN INTRANSDTL d ON d.SiteID = h.SiteID AND d.Sys = h.Sys AND d.TransCode = 8
    JOIN QJPROJECTITEMS b ON b.ProjectID = h.ProjectID AND b.ItemID = d.ItemID
    WHERE h.SiteID = p_site AND h.Sys = p_sys
    GROUP BY d.ItemID, h.ProjectID, b.Qty
    HAVING sum(d.Qty) > b.Qty - coalesce(
               (SELECT sum(o.Qty) FROM INTRANSDTL o JOIN INTRANSHDR oh USING (SiteID, Sys)
                WHERE oh.ProjectID = h.ProjectID AND oh.TransCode = 7 AND oh.Approved = 1 AND oh.Void_ = 0
                  AND o.TransCode = 8 AND o.ItemID = d.ItemID AND (oh.SiteID, oh.Sys) <> (p_site, p_sys)), 0)
    ORDER BY d.ItemID LIMIT 1;
    IF NOT FOUND THEN
        RETURN '';
    END IF;
    RETURN format('Budget of item %s in project %s is exceeded by %s.', v_over.ItemID, v_over.ProjectID,
                  trim_scale(v_over.Excess));
END $$;

-- 0 when the document's type belongs to another entity than the document, so that its assets would be
-- booked to the wrong books; 1 for every other document.
CREATE FUNCTION FA_ValidityTRType(p_site Code, p_sys integer) RETURNS integer
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN (NOT EXISTS (SELECT FROM INTRANSHDR h JOIN QJTRTYPE t USING (TrType)
                        WHERE h.SiteID = p_site AND h.Sys = p_sys AND t.EntityID IS NOT NULL
                          AND t.EntityID IS DISTINCT FROM h.EntityID))::integer;
END $$;

-- 1 when the split of the document over one of its contra account's cost-centre numbers does not come to
-- 100 %; 0 when every number's split does, or the account has none.
CREATE FUNCTION INTransHdr_CheckCC(p_site Code, p_sys integer) RETURNS integer
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN EXISTS (SELECT FROM INTRANSHDR h JOIN GLCOACCDTL c ON c.COA_ID = h.CounterCOAID
                   LEFT JOIN VSUMINTRCCDTL s ON (s.SiteID, s.Sys, s.CC_No) = (h.SiteID, h.Sys, c.CC_No)
                   WHERE h.SiteID = p_site AND h.Sys = p_sys AND coalesce(s.TotalPct, 0) <> 100)::integer;
END $$;

-- 1 when every line of the receiving that goes into a QA location has an inspection sheet.
CREATE FUNCTION AP_MFRcpToInv(p_number Code) RETURNS integer
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN (NOT EXISTS (SELECT FROM INTRANSHDR h
                        JOIN INTRANSDTL d USING (SiteID, Sys)
                        JOIN INLOCATION l ON l.LocationID = d.LocationID AND l.QA_ = 1
                        WHERE h.TrNo = p_number AND h.TransCode = 1
                          AND NOT EXISTS (SELECT FROM MFINSPECTIONSHEET s
                                          WHERE (s.SiteID, s.Sys, s.LineNo) = (d.SiteID, d.Sys, d.LineNo))))::integer;
END $$;

-- 1 when a period from the first to the last has no rate of the second currency for the date it takes its
-- rates on (the given date within the period, else the period's last day); 0 when all have one.
CREATE FUNCTION IN_CheckXRRateGL(p_date text, p_journal_type text, p_first integer, p_last integer)
RETURNS integer LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF p_journal_type IS NULL OR trim(p_journal_type) = '' THEN
        RAISE 'A journal type is needed to check the rates of a budget journal.';
    END IF;
    RETURN EXISTS (SELECT FROM QJPERIOD p CROSS JOIN QJSETUP s
                   WHERE p.PeriodID BETWEEN p_first AND p_last AND s.ID = 1
                     AND NOT EXISTS (
                         SELECT FROM QJXRPERIOD x JOIN QJXRATE r ON r.XRPeriod = x.XRPeriod
                         WHERE r.Ccy1 = s.Ccy1 AND r.Ccy2 = s.Ccy2 AND r.Rate > 0
                           AND CASE WHEN p_date::date BETWEEN p.Date1 AND p.Date2 THEN p_date::date
                                    ELSE p.Date2 END BETWEEN x.Date1 AND x.Date2))::integer;
END $$;

-- What a cost simulation with budget plans to spend, as its budget journal books it: the cost of the
-- components it issues, by item group, from inventory to the cost of goods sold, in the home currency.
CREATE FUNCTION budget_entries(p_doc INTRANSHDR) RETURNS journal_entry[]
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_home Code := (SELECT Ccy1 FROM QJSETUP WHERE ID = 1);
BEGIN
    RETURN ARRAY(
        SELECT (e.COAID, e.Amt, v_home, e.Amt)::journal_entry
        FROM (SELECT i.GL_GroupID AS GroupID, sum(round(d.Qty * d.COGSUnit, 4)) AS Cost
              FROM INTRANSDTL d LEFT JOIN INITEM i USING (ItemID)
              WHERE d.SiteID = p_doc.SiteID AND d.Sys = p_doc.Sys AND d.TransCode = 8 GROUP BY 1) c
        LEFT JOIN INGLGROUP g ON g.ID = c.GroupID,
        LATERAL (VALUES (g.COGSCOAID, c.Cost), (g.InventoryCOAID, -c.Cost)) e (COAID, Amt));
END $$;

-- Posts a cost simulation with budget into the batch, as a journal of the budget's type, once its
-- approvals are complete. Called after each approver, it leaves a document that still waits for others,
-- or that is posted already, as it is.
CREATE FUNCTION IN_PostingCS(p_site Code, p_sys integer, p_journal_type text, p_batch Code, p_login Code,
                             p_first integer, p_last integer) RETURNS void
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
DECLARE
    v_doc INTRANSHDR := locked_document(p_site, p_sys);
BEGIN
    IF v_doc.TransCode <> 7 OR (SELECT Budget_ FROM QJTRTYPE WHERE TrType = v_doc.TrType) IS DISTINCT FROM 1 THEN
        RAISE '% is not a cost simulation with budget.', v_doc.TrNo;
    ELSIF v_doc.Approved <> 1 OR v_doc.Posted <> 0 OR v_doc.Void_ <> 0 THEN
        RETURN;
    ELSIF IN_CheckXRRateGL(v_doc.TrDate::text, p_journal_type, p_first, p_last) = 1 THEN
        RAISE 'Can not create journal budget because one or more periods don''t have exchange rate';
    ELSIF NOT EXISTS (SELECT FROM GLBATCHUSERS WHERE BatchID = p_batch AND LoginID = p_login) THEN
        RAISE '% may not post into the batch %.', p_login, p_batch;
    END IF;
    PERFORM write_journal(v_doc, p_batch, p_login, budget_entries(v_doc));
    UPDATE GLTRHDR SET JournalType = p_journal_type WHERE SourceNo = v_doc.TrNo;
    UPDATE INTRANSHDR SET Posted = 1 WHERE SiteID = p_site AND Sys = p_sys;
END $$;

-- What one side of a conversion is worth: its issued components (line code 8) or its received products
-- (7). A service counts its taxable amount and rounding; goods their quantity at cost, and a product its
-- rounding too.
CREATE FUNCTION conversion_side_value(p_site Code, p_sys integer, p_line_code integer) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT coalesce(sum(CASE WHEN i.ItemType = 3 THEN coalesce(d.Taxable, 0) + coalesce(d.Rounding, 0)
                             WHEN d.TransCode = 7 THEN d.Qty * d.COGSUnit + coalesce(d.Rounding, 0)
                             ELSE d.Qty * d.COGSUnit END), 0)
    FROM INTRANSDTL d LEFT JOIN INITEM i USING (ItemID)
    WHERE d.SiteID = p_site AND d.Sys = p_sys AND d.TransCode = p_line_code
$$;

-- The total that the approver sees under one side of a conversion: a cost simulation with budget adds up
-- the side's net amounts, as long as its type still is one; an item conversion what the side is worth.
CREATE FUNCTION conversion_side_total(p_site Code, p_sys integer, p_line_code integer, p_budget integer,
                                      p_tr_type Code) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN p_budget <> 0
                THEN (SELECT coalesce(sum(d.NetAmt), 0) FROM INTRANSDTL d
                      WHERE d.SiteID = p_site AND d.Sys = p_sys AND d.TransCode = p_line_code
                        AND EXISTS (SELECT FROM QJTRTYPE t WHERE t.TrType = p_tr_type AND t.Budget_ = p_budget))
                ELSE conversion_side_value(p_site, p_sys, p_line_code) END
$$;

-- Why the approver may not approve the document now: the check that refuses it and its message; no row
-- when every check passes. The window tells each check under its own caption: 1 the temporary number,
-- 2 extra fields, 3 result shares, 4 lines, 5 quantities, 6 tax data, 7 budget, 8 fixed-asset type,
-- 9 cost-centre split, 10 return links and invoice type, 16 inspection sheets, 11 conversion balance,
-- 12 the turn of the group, 13 the turn of the user, 14 trailer lines, 15 cost-centre extra fields.
CREATE FUNCTION pending_approval_refusal(p_site Code, p_sys integer, p_approver integer)
RETURNS TABLE (Step integer, Message text) LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_doc INTRANSHDR;
    v_type QJTRTYPE;
    v_row INTRANSHDRAPPROVAL;
    v_scheme QJAPPROVALSETDTL;
    v_setup QJSETUP;
    v_text text;
    v_cc integer[];
    v_values text[];
    v_names text[];
    v_budget boolean;
    v_issued numeric;
    v_received numeric;
    denied constant text := 'Access denied !|';
BEGIN
    SELECT * INTO v_doc FROM INTRANSHDR WHERE SiteID = p_site AND Sys = p_sys;
    SELECT * INTO v_type FROM QJTRTYPE WHERE TrType = v_doc.TrType;
    SELECT * INTO v_row FROM INTRANSHDRAPPROVAL WHERE SiteID = p_site AND Sys = p_sys AND ApproverNo = p_approver;
    SELECT * INTO v_setup FROM QJSETUP WHERE ID = 1;
    v_budget := v_type.TransCode = 7 AND v_type.Budget_ = 1;

    IF v_doc.TrNo LIKE ':%' THEN
        RETURN QUERY SELECT 1, 'Cannot approve document with malformed transaction number (:nnn...).';
        RETURN;
    END IF;
    -- Each extra field that the kind uses and the company ties to its code list must be filled.
    IF EXISTS (SELECT FROM unnest(ARRAY[1, 2, 3, 4],
                                  ARRAY[v_doc.String1, v_doc.String2, v_doc.String3, v_doc.String4]::text[],
                                  ARRAY[v_setup.Hdr1Name, v_setup.Hdr2Name, v_setup.Hdr3Name, v_setup.Hdr4Name]::text[],
                                  ARRAY[v_setup.lookup1, v_setup.lookup2, v_setup.lookup3, v_setup.lookup4]::integer[])
                   AS f(n, value, caption, lookup)
               WHERE coalesce(f.value, '') = '' AND coalesce(f.caption, '') <> '' AND f.lookup = 1
                 AND EXISTS (SELECT FROM QJHEADERTRANSACTION t
                             WHERE t.ID = 'HT' || f.n
                               AND t.Transcode = transaction_kind_key(v_doc.TransCode, v_type.Budget_, v_doc.RO_)))
    THEN
        RETURN QUERY SELECT 2, denied || 'One or more extra fields has not been set.';
        RETURN;
    END IF;
    IF v_doc.TransCode = 7 AND v_doc.ManualCalc_ = 1 AND coalesce(v_type.Budget_, 0) = 0
       AND coalesce((SELECT sum(DiscPct) FROM INTRANSDTL WHERE SiteID = p_site AND Sys = p_sys AND TransCode = 7), 0)
           <> 100 THEN
        RETURN QUERY SELECT 3, 'Total result value is not 100 % yet';
        RETURN;
    END IF;
    IF NOT EXISTS (SELECT FROM INTRANSDTL WHERE SiteID = p_site AND Sys = p_sys) THEN
        RETURN QUERY SELECT 4, denied || 'Transaction detail is empty.';
        RETURN;
    END IF;
    -- A manual adjustment without a price list may carry lines without quantity; a cost simulation with
    -- budget may carry negative ones.
    IF NOT (v_doc.TransCode IN (5, 6) AND v_doc.ManualCalc_ = 1 AND coalesce(v_type.UsePriceList, 0) = 0)
       AND EXISTS (SELECT FROM INTRANSDTL WHERE SiteID = p_site AND Sys = p_sys
                     AND CASE WHEN v_doc.TransCode = 7 AND v_type.Budget_ = 1 THEN QT = 0 ELSE QT <= 0 END) THEN
        RETURN QUERY SELECT 5, denied || 'One or more item(s) has no quantity.';
        RETURN;
    END IF;
    IF EXISTS (SELECT FROM QJ_INTAXINVOICESET WHERE EntityID = v_doc.EntityID AND TrType = v_doc.TrType)
       AND (coalesce(v_doc.CustTaxTo, '') = '' OR coalesce(v_doc.PriceID, '') = ''
            OR coalesce(v_doc.TOP_ID, '') = '') THEN
        RETURN QUERY SELECT 6, denied || 'Tax information is not completed.';
        RETURN;
    END IF;
    IF v_doc.TransCode = 7 AND v_type.Budget_ = 1 THEN
        v_text := INCS_ApproveCheckBudgetRemainError(p_site, p_sys);
        IF v_text <> '' THEN
            RETURN QUERY SELECT 7, v_text;
            RETURN;
        END IF;
    END IF;
    IF v_doc.TransCode IN (1, 6) AND FA_ValidityTRType(p_site, p_sys) = 0 THEN
        RETURN QUERY SELECT 8, denied || 'Fixed Asset Type for Entity ' || rtrim(coalesce(v_doc.EntityID, ''))
                               || ' is not valid.';
        RETURN;
    END IF;
    IF v_doc.TransCode IN (5, 6) AND (SELECT Closed FROM QJPERIOD WHERE PeriodID = v_doc.PeriodID) = 0
       AND INTransHdr_CheckCC(p_site, p_sys) <> 0 THEN
        RETURN QUERY SELECT 9, 'Cost Center total must be 100%';
        RETURN;
    END IF;
    IF v_type.TransCode = 4
       AND EXISTS (SELECT FROM INRETURNDTL r WHERE r.SiteID = p_site AND r.Sys = p_sys
                     AND (r.Qty = 0 OR NOT EXISTS (SELECT FROM INTRANSHDR s
                                                   WHERE s.TrNo = r.ShipmentNo AND s.TransCode = 3))) THEN
        RETURN QUERY SELECT 10, denied || 'Return detail qty cannot be zero or Shipment No returned is unspecified';
        RETURN;
    END IF;
    IF v_type.AutoInvoice = 1 AND v_type.TransCode IN (1, 2, 3, 4)
       AND RP_ValidityTRType(v_type.TrType, CASE WHEN coalesce(v_type.InvoiceAsTrType, 0) = 0
                                                 THEN v_type.InvoiceTrType ELSE v_type.TrType END,
                             v_type.TransCode, v_type.UseProject) <> 1 THEN
        RETURN QUERY SELECT 10, denied || 'Invoice Type is not valid.';
        RETURN;
    END IF;
    IF v_type.TransCode = 1 AND setting_is_on('PP_UseMFModule') AND AP_MFRcpToInv(v_doc.TrNo) <> 1 THEN
        RETURN QUERY SELECT 16, denied || 'Any details in QA location have no Inspection Sheet.';
        RETURN;
    END IF;
    IF v_doc.TransCode = 7 AND NOT coalesce(v_budget, false) THEN
        IF NOT EXISTS (SELECT FROM INTRANSDTL WHERE SiteID = p_site AND Sys = p_sys AND TransCode = 8) THEN
            RETURN QUERY SELECT 11, denied || 'Issued Component is empty.';
            RETURN;
        ELSIF NOT EXISTS (SELECT FROM INTRANSDTL WHERE SiteID = p_site AND Sys = p_sys AND TransCode = 7) THEN
            RETURN QUERY SELECT 11, denied || 'Product Receipt is empty.';
            RETURN;
        END IF;
        -- A product at standard cost takes its own value, which need not match what went in.
        IF NOT EXISTS (SELECT FROM INTRANSDTL d JOIN INITEM i USING (ItemID)
                       WHERE d.SiteID = p_site AND d.Sys = p_sys AND d.TransCode = 7 AND trim(i.ValueMtd) = 'STD')
        THEN
            v_issued := conversion_side_value(p_site, p_sys, 8);
            v_received := conversion_side_value(p_site, p_sys, 7);
            IF abs(v_issued - v_received) > 0.005 THEN
                RETURN QUERY SELECT 11, denied || 'Issued Component value is not same with Products Receipt value.';
                RETURN;
            END IF;
        END IF;
    END IF;
    -- The approval set in force, and whether its approvers take turns.
    SELECT * INTO v_scheme FROM QJAPPROVALSETDTL WHERE PK = GetPK_Approval(p_site, p_sys, 'IN');
    IF v_scheme.Sequential = 1 THEN
        IF v_scheme.GroupApproval <> 0 THEN
            IF coalesce(v_row.GroupNo, 0) <> 1
               AND QJ_AllowedToApprove(p_site, p_sys, 'IN', p_approver, coalesce(v_row.GroupNo, 0)) = 0 THEN
                RETURN QUERY SELECT 12, denied || 'Another group must approve first.';
                RETURN;
            END IF;
        ELSIF EXISTS (SELECT FROM INTRANSHDRAPPROVAL WHERE SiteID = p_site AND Sys = p_sys
                        AND ApproverNo = p_approver - 1 AND Approved = 0) THEN
            RETURN QUERY SELECT 13, denied || 'Another user must approve first.';
            RETURN;
        END IF;
    END IF;
    IF v_doc.TransCode = 1 AND v_doc.Approved = 0
       AND EXISTS (SELECT FROM INTRANSDTL WHERE SiteID = p_site AND Sys = p_sys AND LineType = 'T' AND Minus_ > 0)
       AND NOT EXISTS (SELECT FROM INTRANSDTL WHERE SiteID = p_site AND Sys = p_sys AND LineType = 'N') THEN
        RETURN QUERY SELECT 14, 'Cannot approve! Trailer items allocated to non-existent normal items.';
        RETURN;
    END IF;
    -- Extra fields that stand for cost centres must name open ones of their numbers.
    IF v_doc.TransCode IN (1, 2) AND setting_text('PR_ExtraFieldAsCC', '0') <> '0' THEN
        v_cc := ARRAY[setting_number('PR_ExtraField1'), setting_number('PR_ExtraField2'),
                      setting_number('PR_ExtraField3'), setting_number('PR_ExtraField4')];
    ELSIF v_doc.TransCode IN (3, 4) AND v_setup.Column_5 = '2' THEN
        v_cc := ARRAY[1, 2, 3, 4];
    END IF;
    IF v_cc IS NOT NULL THEN
        v_values := ARRAY[v_doc.String1, v_doc.String2, v_doc.String3, v_doc.String4];
        v_names := ARRAY[v_setup.Hdr1Name, v_setup.Hdr2Name, v_setup.Hdr3Name, v_setup.Hdr4Name];
        FOR n IN 1 .. 4 LOOP
            IF v_cc[n] <> 0 AND NOT EXISTS (SELECT FROM GLCOSTCENTER
                                            WHERE CC_No = v_cc[n] AND CC_ID = v_values[n] AND Closed <> 1) THEN
                RETURN QUERY SELECT 15, 'Extra Field : ' || coalesce(v_names[n], '') || ' must be in Cost Center Details';
                RETURN;
            END IF;
        END LOOP;
    END IF;
END $$;

-- Approves, for the approver, every pending document that the approval list shows for the search and
-- that a single approval would let pass; the others stay waiting. The search matches the list's sorted
-- column as the list narrows it (1 the date, 2 the number, 3 the manual reference). A cost simulation with
-- budget is posted once approved, where the company asks for it, as a single approval posts it.
CREATE FUNCTION IN_ApproveAll(p_site1 Code, p_site2 Code, p_entity1 Code, p_entity2 Code, p_period integer,
                              p_login Code, p_date text, p_pattern text, p_column integer) RETURNS void
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
DECLARE
    v_row record;
    v_journal_type text := setting_text('IN_JournalType', '0');
    v_batch Code := setting_text('IN_BatchID', '0');
    v_posts boolean := setting_number('IN_PostCSAutomaticallyApp') = 1 AND v_journal_type <> ''
                       AND v_batch <> '';
BEGIN
    IF p_date IS NULL OR p_date::date IS NULL THEN
        RAISE 'Approve all needs the date of the search.';
    END IF;
    FOR v_row IN
        SELECT a.SiteID, a.Sys, a.ApproverNo,
               h.TransCode = 7 AND coalesce(t.Budget_, 0) = 1 AND t.TransCode = 7 AS Simulation
        FROM pending_approvals(p_site1, p_site2, p_entity1, p_entity2, p_period, p_login) a
        JOIN INTRANSHDR h USING (SiteID, Sys)
        LEFT JOIN QJTRTYPE t ON t.TrType = h.TrType
        WHERE coalesce(p_pattern, '') = ''
           OR CASE p_column WHEN 1 THEN h.TrDate::text WHEN 3 THEN h.TrManualRef::text ELSE h.TrNo::text END
              ILIKE p_pattern
        ORDER BY h.TrDate, h.TrNo, a.SiteID, a.Sys
    LOOP
        IF NOT EXISTS (SELECT FROM pending_approval_refusal(v_row.SiteID, v_row.Sys, v_row.ApproverNo)) THEN
            -- The approval's own rules (the approvers that the document needs now, its turn, void) may
            -- still refuse it when it is written, as they refuse a single approval; the document then
            -- stays waiting and the others are approved.
            BEGIN
                UPDATE INTRANSHDRAPPROVAL SET Approved = 1, ApprovedDate = current_date
                WHERE SiteID = v_row.SiteID AND Sys = v_row.Sys AND ApproverNo = v_row.ApproverNo
                  AND Approved = 0;
                IF FOUND AND v_row.Simulation AND v_posts THEN
                    -- A journal that cannot be made leaves the simulation approved and unposted.
                    BEGIN
                        PERFORM IN_PostingCS(v_row.SiteID, v_row.Sys, v_journal_type, v_batch, p_login,
                                             p_period, p_period);
                    EXCEPTION WHEN raise_exception THEN
                        NULL;
                    END;
                END IF;
            EXCEPTION WHEN raise_exception THEN
                NULL;
            END;
        END IF;
    END LOOP;
END $$;

-- The approvals that wait for the login in its sites, entities and period, whose turn it is now.
CREATE FUNCTION pending_approvals(p_site1 Code, p_site2 Code, p_entity1 Code, p_entity2 Code, p_period integer,
                                  p_login Code) RETURNS SETOF INTRANSHDRAPPROVAL
LANGUAGE sql STABLE AS $$
    SELECT a.* FROM INTRANSHDRAPPROVAL a JOIN INTRANSHDR h USING (SiteID, Sys)
    WHERE a.ApproverID = p_login AND a.Approved = 0 AND a.SiteID BETWEEN p_site1 AND p_site2
      AND h.EntityID BETWEEN p_entity1 AND p_entity2 AND h.PeriodID = p_period
      AND h.Approved = 0 AND h.Void_ = 0
      AND coalesce(h.Mf, 0) = 0 AND coalesce(h.MfRet, 0) = 0 AND coalesce(h.POS_, 0) = 0
      AND QJ_AllowedToApprove(h.SiteID, h.Sys, 'IN', a.ApproverNo, a.GroupNo) = 1
$$;
