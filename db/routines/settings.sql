-- The suite's settings, as routines read them.

CREATE FUNCTION setting_is_on(p_key Code) RETURNS boolean
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN EXISTS (SELECT FROM QJCONFIG WHERE Key_ = p_key AND Scope = 'G' AND Qualifier = 'G'
                                          AND Value_ = '1');
END $$;
