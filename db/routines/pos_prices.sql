-- Which prices and promotions apply to a point-of-sale line.

-- The price list that was asked for or, when none was, the customer's own.
CREATE FUNCTION pos_price_list(p_customer Code, p_price_list Code) RETURNS Code
LANGUAGE sql STABLE AS $$
    SELECT coalesce(nullif(p_price_list, ''), (SELECT PriceID FROM ARCUSTOMER WHERE CustID = p_customer))
$$;

-- Whether the list has sales prices for those terms that are in force on the date and not held.
CREATE FUNCTION has_sales_prices(p_price_list Code, p_terms Code, p_date date) RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT FROM INPRICEMASTER JOIN INPRICELIST USING (PriceID, VersionNo)
                   WHERE PriceID = p_price_list AND TOP_ID = p_terms AND SP = 'S' AND Hold_ = 0
                     AND p_date BETWEEN FromDate AND ToDate)
$$;

-- The terms to price a sale on, from the customer's and those of the station's anonymous buyer: terms that
-- the list has prices for come first, then the customer's own, then the shortest. Empty when there are none.
CREATE FUNCTION POS_FindTOPID(p_customer Code, p_date date, p_price_list Code, p_station Code) RETURNS Code
LANGUAGE sql STABLE AS $$
    SELECT coalesce((
        SELECT TOP_ID FROM ARCUSTTOPID JOIN QJTOPID USING (TOP_ID)
        WHERE CustID IN (p_customer, (SELECT s.CustID FROM POS_STATION s WHERE s.StationID = p_station))
        ORDER BY has_sales_prices(pos_price_list(p_customer, p_price_list), TOP_ID, p_date) DESC,
                 CustID = p_customer DESC, Days, TOP_ID
        LIMIT 1), '')
$$;

-- '1' when the item's base price applies. Otherwise '0', followed by the customer's own price list when
-- none was asked for.
CREATE FUNCTION POS_NormalPrice(p_terms Code, p_customer Code, p_date date, p_price_list Code) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN NOT has_sales_prices(list, p_terms, p_date) THEN '1'
                WHEN p_price_list <> '' THEN '0'
                ELSE '0' || list END
    FROM pos_price_list(p_customer, p_price_list) AS list
$$;

-- Records the current promotion on a sale, in place of the one recorded before. Repeatable.
CREATE FUNCTION POS_CurrentSalesPromo(p_site Code, p_sys integer, p_current Code, p_recorded Code)
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM FROM INTRANSHDR
    WHERE SiteID = p_site AND Sys = p_sys AND Posted = 0 AND Void_ = 0 FOR NO KEY UPDATE;
    IF NOT FOUND THEN
        RAISE 'The sale is posted, void or no longer exists.';
    END IF;
    DELETE FROM POS_SALESPROMO WHERE SiteID = p_site AND Sys = p_sys AND PromoID = p_recorded;
    IF p_current <> '' THEN
        INSERT INTO POS_SALESPROMO VALUES (p_site, p_sys, p_current) ON CONFLICT DO NOTHING;
    END IF;
END $$;
