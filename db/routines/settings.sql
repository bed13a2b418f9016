-- The suite's settings, as routines read them.

-- Whether the suite-wide setting is on, that is, holds the number 1; a missing setting is off.
CREATE FUNCTION setting_is_on(p_key Code) RETURNS boolean
LANGUAGE plpgsql STABLE AS $$
BEGIN
    -- On is the number 1, however it is written ("1", " 1", "1.00"), as the program reads it.
    RETURN EXISTS (SELECT FROM QJCONFIG WHERE Key_ = p_key AND Scope = 'G' AND Qualifier = 'G'
                                          AND trim(Value_) ~ '^[+]?0*1(\.0*)?$');
END $$;

-- A suite setting's text, or the default where the company has not set it.
CREATE FUNCTION setting_text(p_key Code, p_default text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN coalesce((SELECT Value_ FROM QJCONFIG WHERE Key_ = p_key AND Scope = 'G' AND Qualifier = 'G'),
                    p_default);
END $$;

-- A setting that holds a whole number, as the program reads it: what does not begin with one is 0.
CREATE FUNCTION setting_number(p_key Code) RETURNS integer
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN coalesce(substring(trim(setting_text(p_key, '0')) FROM '^[+-]?[0-9]+')::integer, 0);
END $$;
