-- What the line forms ask of the database about the line being entered.

-- The secondary quantity of an order line that the other lines account for: with p_code 3 what they have
-- shipped, with 4 what is still open to return, shipped less returned. The line itself is left out, so
-- that a stored line can be changed. Both the order's own lines and a delivery order's count.
CREATE FUNCTION fShippedQty2(p_code integer, p_order Code, p_order_line integer, p_site Code, p_sys integer,
                             p_line integer) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT coalesce(sum(CASE WHEN d.TransCode IN (2, 4) THEN -d.Qty2 ELSE d.Qty2 END)
                        FILTER (WHERE p_code = 4 OR d.TransCode NOT IN (2, 4)), 0)
    FROM INTRANSDTL d
    WHERE ((d.OrderNo, d.OrderLineNo) = (p_order, p_order_line) OR (d.ROTNo, d.ROTLineNo) = (p_order, p_order_line))
      AND p_order_line <> 0 AND d.Voided = 0 AND (d.SiteID, d.Sys, d.LineNo) <> (p_site, p_sys, p_line)
$$;

-- 1 when taking the line's lots out of stock, as deleting it or changing its item or location does, would
-- leave one of those lots below nothing at its location in some period; else 0.
CREATE FUNCTION IN_CheckNegativeLot(p_site Code, p_sys integer, p_line integer) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT FROM INTRANSLOT l
                   JOIN INSTOCK s ON (s.ItemID, s.LocationID, s.LotID) = (l.ItemID, l.LocationID, l.LotID)
                                 AND s.PeriodID >= l.PeriodID
                   WHERE (l.SiteID, l.Sys, l.LineNo) = (p_site, p_sys, p_line) AND l.Voided = 0
                     AND stock_direction(l.TransCode) > 0 AND s.EndQty - l.Qty < 0)::integer
$$;

-- Copies the remarks of one document line to another, of this module or another, after the remarks that
-- it has. Repeatable: a remark that the line has already is not copied again.
CREATE FUNCTION CopyAdditionalRemarksDtl(p_from_app Code, p_from_site Code, p_from_sys integer,
                                         p_from_line integer, p_to_app Code, p_to_site Code, p_to_sys integer,
                                         p_to_line integer) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM lock_remarks(p_to_app, p_to_site, p_to_sys);
    INSERT INTO QJADDITIONALREMARKSDETAIL (SiteID, Sys, LineNo, App, Number, Remarks)
    SELECT p_to_site, p_to_sys, p_to_line, p_to_app,
           (SELECT coalesce(max(Number), 0) FROM QJADDITIONALREMARKSDETAIL
            WHERE (SiteID, Sys, LineNo, App) = (p_to_site, p_to_sys, p_to_line, p_to_app))
               + row_number() OVER (ORDER BY f.Number),
           f.Remarks
    FROM QJADDITIONALREMARKSDETAIL f
    WHERE (f.SiteID, f.Sys, f.LineNo, f.App) = (p_from_site, p_from_sys, p_from_line, p_from_app)
      AND NOT EXISTS (SELECT FROM QJADDITIONALREMARKSDETAIL t
                      WHERE (t.SiteID, t.Sys, t.LineNo, t.App) = (p_to_site, p_to_sys, p_to_line, p_to_app)
                        AND t.Remarks = f.Remarks);
END $$;
