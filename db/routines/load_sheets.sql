-- Load sheets: their keys, approvers, volumes and the log of their deliveries.

CREATE FUNCTION prime_load_sheet() RETURNS trigger
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
BEGIN
    NEW.Sys := next_sys('INLOADSHEET', NEW.SiteID, (SELECT max(Sys) FROM INLOADSHEET WHERE SiteID = NEW.SiteID));
    RETURN NEW;
END $$;

CREATE TRIGGER prime BEFORE INSERT ON INLOADSHEET FOR EACH ROW WHEN (NEW.Sys = 0)
    EXECUTE FUNCTION prime_load_sheet();

CREATE FUNCTION prime_load_sheet_line() RETURNS trigger
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
BEGIN
    -- The sheet's lock keeps two clerks who add a line at once from drawing the same number.
    PERFORM FROM INLOADSHEET WHERE SiteID = NEW.SiteID AND Sys = NEW.Sys FOR NO KEY UPDATE;
    NEW.LineNo := coalesce((SELECT max(LineNo) FROM INLOADSHEETDTL WHERE SiteID = NEW.SiteID AND Sys = NEW.Sys),
                           0) + 1;
    RETURN NEW;
END $$;

CREATE TRIGGER prime BEFORE INSERT ON INLOADSHEETDTL FOR EACH ROW WHEN (NEW.LineNo = 0)
    EXECUTE FUNCTION prime_load_sheet_line();

-- A line remembers when its delivery status last changed, which the status-change log relies on.
CREATE FUNCTION stamp_load_sheet_line() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    NEW.LastChangedDate := current_date;
    NEW.LastChangedTime := localtime(0);
    RETURN NEW;
END $$;

CREATE TRIGGER stamp BEFORE UPDATE ON INLOADSHEETDTL FOR EACH ROW
    WHEN (OLD.Status IS DISTINCT FROM NEW.Status) EXECUTE FUNCTION stamp_load_sheet_line();

-- The load sheet as it stands now, locked until the transaction ends; raises when it no longer exists.
CREATE FUNCTION locked_load_sheet(p_site Code, p_sys integer) RETURNS INLOADSHEET
LANGUAGE plpgsql AS $$
DECLARE
    v_sheet INLOADSHEET;
BEGIN
    SELECT * INTO v_sheet FROM INLOADSHEET WHERE SiteID = p_site AND Sys = p_sys FOR NO KEY UPDATE;
    IF NOT FOUND THEN
        RAISE 'The load sheet no longer exists.';
    END IF;
    RETURN v_sheet;
END $$;

-- Sets the sheet's Approved to 1 once its approvers have given what its set asks for, else to 0. A sheet
-- that already says so is not written.
CREATE FUNCTION refresh_load_sheet_approval(p_site Code, p_sys integer) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_approved integer := approval_complete(p_site, p_sys, 'ILS');
BEGIN
    UPDATE INLOADSHEET SET Approved = v_approved
    WHERE SiteID = p_site AND Sys = p_sys AND Approved <> v_approved;
END $$;

-- Gives the sheet the approvers of its type's bracket for the amount (load sheets pass 0). It may run at
-- every save: approvals already given stay while the same bracket applies. A void sheet is left as it is.
CREATE FUNCTION INCreate_INLoadSheet_Approval(p_site Code, p_sys integer, p_type Code, p_amount numeric)
RETURNS void LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
DECLARE
    v_bracket integer := approval_bracket(p_type, p_amount);
    v_sheet INLOADSHEET;
BEGIN
    -- An approver locks a row and then the sheet; the other order could deadlock with that.
    PERFORM FROM INLOADSHEETAPPROVAL WHERE SiteID = p_site AND Sys = p_sys ORDER BY ApproverNo FOR UPDATE;
    v_sheet := locked_load_sheet(p_site, p_sys);
    IF v_sheet.Void_ <> 0 THEN
        RETURN;
    END IF;
    DELETE FROM INLOADSHEETAPPROVAL
    WHERE SiteID = p_site AND Sys = p_sys
      AND (SetPK, ApproverNo, ApproverID, GroupNo) NOT IN
          (SELECT SetPK, ApproverNo, ApproverID, GroupNo FROM QJAPPROVER WHERE SetPK = v_bracket);
    INSERT INTO INLOADSHEETAPPROVAL (SiteID, Sys, SetPK, ApproverNo, ApproverID, GroupNo)
    SELECT p_site, p_sys, SetPK, ApproverNo, ApproverID, GroupNo FROM QJAPPROVER WHERE SetPK = v_bracket
    ON CONFLICT DO NOTHING;
    PERFORM refresh_load_sheet_approval(p_site, p_sys);
END $$;

CREATE FUNCTION load_sheet_approval_changed() RETURNS trigger
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
DECLARE
    v_sheet INLOADSHEET := locked_load_sheet(NEW.SiteID, NEW.Sys);
BEGIN
    IF NEW.Approved = 1 AND v_sheet.Void_ <> 0 THEN
        RAISE 'Load sheet % is void and cannot be approved.', v_sheet.SheetNo;
    END IF;
    PERFORM check_approval_turn(NEW.SiteID, NEW.Sys, 'ILS', NEW.ApproverNo);
    PERFORM refresh_load_sheet_approval(NEW.SiteID, NEW.Sys);
    RETURN NULL;
END $$;

CREATE TRIGGER approval_changed AFTER UPDATE ON INLOADSHEETAPPROVAL
FOR EACH ROW WHEN (OLD.Approved <> NEW.Approved) EXECUTE FUNCTION load_sheet_approval_changed();

-- The room that a shipment's goods take, in p_unit: each line's inventory quantity times its item's
-- volume, converted through p_unit_set (or the item's own set when p_unit_set is empty). Goods without a
-- volume, or whose volume unit cannot be converted to p_unit, take none.
CREATE FUNCTION IN_GetShipmentVol(p_site Code, p_sys integer, p_unit_set Code, p_unit Code) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT coalesce(sum(round(d.Qty * v.Volume
                              * CASE WHEN v.UnitID = p_unit THEN 1 ELSE target.Factor / source.Factor END, 4)),
                    0)
    FROM INTRANSDTL d
    JOIN INITEM i ON i.ItemID = d.ItemID
    JOIN INITEMVOLUME v ON v.ItemID = d.ItemID
    LEFT JOIN INUNITSETDTL source
           ON source.UnitSetID = coalesce(nullif(p_unit_set, ''), i.UnitSetID) AND source.UnitID = v.UnitID
    LEFT JOIN INUNITSETDTL target
           ON target.UnitSetID = source.UnitSetID AND target.UnitID = p_unit
    WHERE d.SiteID = p_site AND d.Sys = p_sys
      AND (v.UnitID = p_unit OR (source.Factor > 0 AND target.Factor IS NOT NULL))
$$;

-- Writes to the exception log that the sheet's lines still in delivery are now delivered, one entry per
-- line, before the caller sets them so. p_login is who did it.
CREATE FUNCTION IN_InsertLogFromLoadSheet(p_site Code, p_sys integer, p_login Code) RETURNS void
LANGUAGE sql AS $$
    INSERT INTO QJEXCEPTIONLOG (Severity, LogText, App, Category, Source)
    SELECT 0, format('User %s changes INLoadSheetDtl(SheetNo=%s ShipmentNo=%s) Status : In Delivery to Delivered',
                     rtrim(p_login), s.SheetNo, d.ShipmentNo),
           'IN', 'Transactions', 'INLoadSheet'
    FROM INLOADSHEETDTL d JOIN INLOADSHEET s USING (SiteID, Sys)
    WHERE d.SiteID = p_site AND d.Sys = p_sys AND d.Status = 1
    ORDER BY d.LineNo
$$;

-- Loads the sheet's round: the loadable shipments of its site and round dated up to its day, in number
-- order, each in delivery, until their volume in p_unit passes p_capacity; the one that passes it still
-- goes. Answers the volume loaded. The sheet as stored gives the site, day and round.
CREATE FUNCTION fill_load_sheet(p_site Code, p_sys integer, p_unit_set Code, p_unit Code, p_capacity numeric)
RETURNS numeric LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
DECLARE
    v_sheet INLOADSHEET := locked_load_sheet(p_site, p_sys);
    v_shipment record;
    v_total numeric := 0;
BEGIN
    FOR v_shipment IN
        SELECT SiteID, Sys, TrNo FROM VSHIPMENTLOADSHEET
        WHERE TrDate <= v_sheet.TrDate AND (Status IS NULL OR Status = 3)
          AND DispatchID = v_sheet.DispatchID AND SiteID = v_sheet.SiteID
        ORDER BY TrNo
    LOOP
        INSERT INTO INLOADSHEETDTL (SiteID, Sys, ShipmentNo, Status) VALUES (p_site, p_sys, v_shipment.TrNo, 1);
        v_total := v_total + IN_GetShipmentVol(v_shipment.SiteID, v_shipment.Sys, p_unit_set, p_unit);
        EXIT WHEN p_capacity < v_total;
    END LOOP;
    RETURN v_total;
END $$;
