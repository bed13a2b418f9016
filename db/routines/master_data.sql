-- Answers that come from master data alone.

-- 1 when the login may work with the entity at the site, else 0. A supervisor may work everywhere.
CREATE FUNCTION IN_CheckSiteEntity(p_site Code, p_entity Code, p_login Code) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT (EXISTS (SELECT FROM QJLOGIN WHERE LoginID = p_login AND UserLevel = 3)
         OR EXISTS (SELECT FROM LOGINENTITIES
                    WHERE LoginID = p_login AND EntityID = p_entity
                      AND (SiteID IS NULL OR SiteID = p_site)))::integer
$$;

-- The standard cost of one inventory unit on a date, in the home currency; 0 when none had been set.
CREATE FUNCTION GetStdCost(p_item Code, p_date date) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT Cost FROM INSTDCOST
                     WHERE ItemID = p_item AND FromDate <= p_date
                     ORDER BY FromDate DESC LIMIT 1), 0)
$$;
