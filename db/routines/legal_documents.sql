-- The keys that new legal documents and their status lines are given.

-- A document stored with Sys 0 takes its site's next number, which a deleted document never gives back.
CREATE FUNCTION prime_legal_document() RETURNS trigger
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
BEGIN
    NEW.Sys := next_sys('LS_LEGALDOCS', NEW.SiteID,
                        (SELECT max(Sys) FROM LS_LEGALDOCS WHERE SiteID = NEW.SiteID));
    RETURN NEW;
END $$;

CREATE TRIGGER prime BEFORE INSERT ON LS_LEGALDOCS FOR EACH ROW
    WHEN (NEW.Sys = 0) EXECUTE FUNCTION prime_legal_document();

-- A status line stored with LineNo 0 follows its document's last line; the document is locked, so two
-- clerks adding lines at once number them apart.
CREATE FUNCTION prime_legal_document_line() RETURNS trigger
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
BEGIN
    PERFORM FROM LS_LEGALDOCS WHERE SiteID = NEW.SiteID AND Sys = NEW.Sys FOR NO KEY UPDATE;
    IF NOT FOUND THEN
        RAISE 'The legal document no longer exists.';
    END IF;
    SELECT coalesce(max(LineNo), 0) + 1 INTO NEW.LineNo
    FROM LS_LEGALDOCHIST WHERE SiteID = NEW.SiteID AND Sys = NEW.Sys;
    RETURN NEW;
END $$;

CREATE TRIGGER prime BEFORE INSERT ON LS_LEGALDOCHIST FOR EACH ROW
    WHEN (NEW.LineNo = 0) EXECUTE FUNCTION prime_legal_document_line();
