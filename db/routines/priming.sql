-- The keys and temporary numbers that new rows are given.

-- Draws the site's next Sys for a table. p_highest is the highest one stored, which may have been loaded.
CREATE FUNCTION next_sys(p_table Code, p_site Code, p_highest integer) RETURNS integer
LANGUAGE sql AS $$
    INSERT INTO QJSYSCOUNTER AS c VALUES (p_table, p_site, coalesce(p_highest, 0) + 1)
    ON CONFLICT (TableName, SiteID) DO UPDATE SET LastSys = greatest(c.LastSys + 1, excluded.LastSys)
    RETURNING LastSys
$$;

-- A new number of the form ':n', unique and never reused, that a document carries until it is given its
-- real one.
CREATE FUNCTION temporary_number() RETURNS Code
LANGUAGE sql AS $$
    SELECT (':' || nextval('temporary_numbers'))::Code
$$;

CREATE FUNCTION prime_header() RETURNS trigger
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
BEGIN
    IF NEW.Sys = 0 THEN
        NEW.Sys := next_sys('INTRANSHDR', NEW.SiteID,
                            (SELECT max(Sys) FROM INTRANSHDR WHERE SiteID = NEW.SiteID));
    END IF;
    NEW.TrNo := coalesce(NEW.TrNo, temporary_number());
    NEW.EntryDate := coalesce(NEW.EntryDate, current_date);
    NEW.EntryTime := coalesce(NEW.EntryTime, localtime(0));
    RETURN NEW;
END $$;

CREATE TRIGGER prime BEFORE INSERT ON INTRANSHDR FOR EACH ROW EXECUTE FUNCTION prime_header();

-- The highest line number of the document; 0 when it has no lines.
CREATE FUNCTION last_line_no(p_site Code, p_sys integer) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT coalesce(max(LineNo), 0) FROM INTRANSDTL WHERE SiteID = p_site AND Sys = p_sys
$$;

CREATE FUNCTION prime_line() RETURNS trigger
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
BEGIN
    SELECT coalesce(nullif(NEW.TransCode, 0), TransCode), PeriodID INTO NEW.TransCode, NEW.PeriodID
    FROM INTRANSHDR WHERE SiteID = NEW.SiteID AND Sys = NEW.Sys FOR NO KEY UPDATE;
    IF NOT FOUND THEN
        RAISE 'The document no longer exists.';
    END IF;
    IF NEW.LineNo = 0 THEN
        NEW.LineNo := last_line_no(NEW.SiteID, NEW.Sys) + 1;
    END IF;
    RETURN NEW;
END $$;

CREATE TRIGGER prime BEFORE INSERT ON INTRANSDTL FOR EACH ROW
    WHEN (NEW.LineNo = 0 OR NEW.TransCode = 0 OR NEW.PeriodID = 0) EXECUTE FUNCTION prime_line();

CREATE FUNCTION prime_lot() RETURNS trigger
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
BEGIN
    SELECT ItemID, LocationID, PeriodID, TransCode
    INTO NEW.ItemID, NEW.LocationID, NEW.PeriodID, NEW.TransCode
    FROM INTRANSDTL WHERE SiteID = NEW.SiteID AND Sys = NEW.Sys AND LineNo = NEW.LineNo;
    RETURN NEW;
END $$;

CREATE TRIGGER prime BEFORE INSERT ON INTRANSLOT FOR EACH ROW
    WHEN (NEW.TransCode = 0) EXECUTE FUNCTION prime_lot();

-- Remarks belong to the documents of several modules, so there is no one header row to lock.
CREATE FUNCTION lock_remarks(p_app Code, p_site Code, p_sys integer) RETURNS void
LANGUAGE sql AS $$
    SELECT pg_advisory_xact_lock(hashtext(lower('remarks' || p_app || p_site)), p_sys)
$$;

CREATE FUNCTION prime_remark() RETURNS trigger
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
BEGIN
    PERFORM lock_remarks(NEW.App, NEW.SiteID, NEW.Sys);
    SELECT coalesce(max(Number), 0) + 1 INTO NEW.Number
    FROM QJADDITIONALREMARKS WHERE SiteID = NEW.SiteID AND Sys = NEW.Sys AND App = NEW.App;
    RETURN NEW;
END $$;

CREATE TRIGGER prime BEFORE INSERT ON QJADDITIONALREMARKS FOR EACH ROW
    WHEN (NEW.Number = 0) EXECUTE FUNCTION prime_remark();

CREATE FUNCTION prime_line_remark() RETURNS trigger
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
BEGIN
    PERFORM lock_remarks(NEW.App, NEW.SiteID, NEW.Sys);
    SELECT coalesce(max(Number), 0) + 1 INTO NEW.Number
    FROM QJADDITIONALREMARKSDETAIL
    WHERE SiteID = NEW.SiteID AND Sys = NEW.Sys AND LineNo = NEW.LineNo AND App = NEW.App;
    RETURN NEW;
END $$;

CREATE TRIGGER prime BEFORE INSERT ON QJADDITIONALREMARKSDETAIL FOR EACH ROW
    WHEN (NEW.Number = 0) EXECUTE FUNCTION prime_line_remark();
