-- The suite's settings, as routines read them.

CREATE FUNCTION setting_is_on(p_key Code) RETURNS boolean
LANGUAGE plpgsql STABLE AS $$
BEGIN
    -- On is the number 1, however it is written ("1", " 1", "1.00"), as the program reads it.
    RETURN EXISTS (SELECT FROM QJCONFIG WHERE Key_ = p_key AND Scope = 'G' AND Qualifier = 'G'
                                          AND trim(Value_) ~ '^[+]?0*1(\.0*)?$');
END $$;
