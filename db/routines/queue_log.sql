-- The customer queue: arrivals are queued in under their Our ID, and queued out once the work orders
-- opened under their queue number are done.

-- The period whose dates hold the day; 0 when none does.
CREATE FUNCTION GetPeriod(p_date date) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT PeriodID FROM QJPERIOD WHERE p_date BETWEEN Date1 AND Date2), 0)
$$;

-- Whether an Our ID may be queued in: 0 when it has no open entry, 2 when its open entry was registered
-- ahead with an expected arrival (whose time the arrival renews), 1 when it is in the queue already.
-- An empty Our ID names nobody and may not be queued: 3.
CREATE FUNCTION IN_CheckQueueIn(p_ourid Code) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT CASE
        WHEN coalesce(p_ourid, '') = '' THEN 3
        WHEN bool_or(ChangeExpected_ = 0) THEN 1
        WHEN count(*) > 0 THEN 2
        ELSE 0
    END
    FROM INQUEUELOG WHERE OurID = p_ourid AND Closed = 0
$$;

-- A new customer ID for a master table from its numbering row: the prefix and the next counter, passing
-- over IDs in use. The counter is drawn in the same statement, so two arrivals never share an ID. Empty
-- when the table has no numbering row. The other arguments are what the suite's callers pass alike
-- (entity, site, name, area, groups and their names); the ID does not depend on them.
CREATE FUNCTION QJGetNewMasterID(p_table Code, p_entity Code, p_site Code, p_name text, p_area Code,
                                 p_group_a text, p_group_b text, p_group_c text, p_group_d text,
                                 p_name_a text, p_name_b text, p_name_c text, p_name_d text,
                                 p_extra1 text, p_extra2 text, p_extra3 text, p_extra4 text,
                                 p_extra5 text, p_extra6 text, p_extra7 text, p_extra8 text)
RETURNS text LANGUAGE plpgsql AS $$
DECLARE
    v_row QJMASTERNUMBERING;
    v_id text;
BEGIN
    LOOP
        UPDATE QJMASTERNUMBERING SET NextNo = NextNo + 1 WHERE MasterTable = p_table
        RETURNING * INTO v_row;
        IF NOT FOUND THEN
            RETURN '';
        END IF;
        v_id := v_row.Prefix || lpad((v_row.NextNo - 1)::text,
                                     greatest(v_row.Digits, length((v_row.NextNo - 1)::text)), '0');
        -- An ID too long for the table is answered as it is, and the caller refuses it.
        IF length(v_id) > 10 OR NOT EXISTS (SELECT FROM ARCUSTOMER WHERE CustID = v_id::Code) THEN
            RETURN v_id;
        END IF;
    END LOOP;
END $$;

-- The customer of a queue entry: the one on file, or a new one with the name typed, the Our ID and the
-- login's customer template (area, groups, G/L group and currency of module AR). Answers the ID; NULL
-- when none was given.
CREATE FUNCTION queued_customer(p_custid Code, p_name text, p_ourid Code, p_login Code) RETURNS Code
LANGUAGE plpgsql AS $$
DECLARE
    v_template jsonb;
BEGIN
    IF coalesce(p_custid, '') = '' THEN
        RETURN NULL;
    ELSIF EXISTS (SELECT FROM ARCUSTOMER WHERE CustID = p_custid) THEN
        RETURN p_custid;
    ELSIF coalesce(p_name, '') = '' THEN
        RAISE 'A new customer needs a name.';
    END IF;
    SELECT jsonb_object_agg(substr(Preserved, 9), Value_) INTO v_template
      FROM QJPRESERVED WHERE UserID = p_login AND Module = 'AR' AND Preserved LIKE 'CustTpl:%';
    INSERT INTO ARCUSTOMER (CustID, CustName, ParentID, OurID, AreaID, GroupA_ID, GroupB_ID, GroupC_ID,
                            GroupD_ID, GL_GroupID, CurrencyID)
    VALUES (p_custid, p_name, p_custid, p_ourid, nullif(v_template ->> 'AreaID', ''),
            coalesce(nullif(v_template ->> 'GroupA_ID', ''), '0')::integer,
            nullif(nullif(v_template ->> 'GroupB_ID', ''), '0')::integer,
            nullif(nullif(v_template ->> 'GroupC_ID', ''), '0')::integer,
            nullif(nullif(v_template ->> 'GroupD_ID', ''), '0')::integer,
            v_template ->> 'GL_GroupID',
            coalesce(nullif(v_template ->> 'CurrencyID', ''), (SELECT Ccy1 FROM QJSETUP WHERE ID = 1)));
    RETURN p_custid;
EXCEPTION
    WHEN foreign_key_violation OR not_null_violation THEN
        RAISE 'The customer template of % is incomplete: %', p_login, SQLERRM;
END $$;

-- Queues a customer in: one open entry of the site, dated and put in the period of its entry moment, and
-- for a customer not on file a new customer from the login's template. p_expected and p_change_expected
-- register an arrival ahead. Refuses an Our ID that is in the queue already and a queue number in use.
CREATE FUNCTION IN_InsertQueueLog(p_site Code, p_entity Code, p_type Code, p_queueno Code, p_ourid Code,
                                  p_custid Code, p_custname text, p_entry text, p_login Code, p_note text,
                                  p_expected text, p_change_expected integer)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    v_entry timestamp := p_entry::timestamp;
    v_expected timestamp := CASE WHEN p_change_expected = 1 THEN p_expected::timestamp END;
    v_period integer := GetPeriod(v_entry::date);
BEGIN
    IF v_period = 0 THEN
        RAISE 'Period ID for this current date has not been set.';
    ELSIF coalesce(p_ourid, '') = '' THEN
        RAISE 'A queue entry needs an Our ID.';
    END IF;
    -- Two clerks queueing the same customer at once wait for each other here.
    PERFORM pg_advisory_xact_lock(hashtext('INQUEUELOG'), hashtext(lower(p_ourid)));
    IF IN_CheckQueueIn(p_ourid) IN (1, 2) THEN
        RAISE 'Our ID is already in the queue list.';
    ELSIF coalesce(p_queueno, '') <> '' AND number_in_use(p_queueno) THEN
        RAISE 'Queue No already exist, please check numbering format of transaction type.';
    END IF;
    INSERT INTO INQUEUELOG (SiteID, Sys, PeriodID, EntityID, TrType, QueueNo, OurID, CustID, LoginID,
                            EntryDate, EntryTime, ExpectedDate, ExpectedTime, ChangeExpected_, Note)
    VALUES (p_site, next_sys('INQUEUELOG', p_site, (SELECT max(Sys) FROM INQUEUELOG WHERE SiteID = p_site)),
            v_period, nullif(p_entity, ''), p_type, nullif(p_queueno, ''), p_ourid,
            queued_customer(p_custid, p_custname, p_ourid, p_login), p_login, v_entry::date,
            v_entry::time(0), v_expected::date, v_expected::time(0), CASE p_change_expected WHEN 1 THEN 1 ELSE 0 END,
            left(coalesce(p_note, ''), 1000));
END $$;

-- Queues a customer out: closes the Our ID's open entries at the moment given, under a row lock. Refuses
-- while a work order opened under one of their queue numbers is not closed, and an Our ID not in the
-- queue.
CREATE FUNCTION IN_CloseQueueLog(p_ourid Code, p_moment text, p_login Code) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_moment timestamp := p_moment::timestamp;
    v_numbers Code[];
BEGIN
    SELECT array_agg(QueueNo) INTO v_numbers FROM (
        SELECT QueueNo FROM INQUEUELOG WHERE OurID = p_ourid AND Closed = 0
        ORDER BY SiteID, Sys FOR NO KEY UPDATE) open_entries;
    IF v_numbers IS NULL THEN
        RAISE 'Our ID is not exist in the queue list or is already closed';
    ELSIF EXISTS (SELECT FROM PSTRANSHDR WHERE OrderNo = ANY (v_numbers) AND OrderNo <> '' AND CloseSQ = 0) THEN
        RAISE 'Cannot Queue Out because there is Work Order have not been close';
    END IF;
    UPDATE INQUEUELOG SET Closed = 1, EndDate = v_moment::date, EndTime = v_moment::time(0),
                          EndLoginID = coalesce(p_login, '')
    WHERE OurID = p_ourid AND Closed = 0;
END $$;
