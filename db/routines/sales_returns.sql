-- Sales returns: the shipment lines that a return line gives back, and the cost at which it comes back.

-- The unit costs at which an incoming line comes back: those of the shipment lines that its links name,
-- weighed by what each link returns. NULL without links.
CREATE FUNCTION returned_cost(p_line INTRANSDTL) RETURNS numeric[]
LANGUAGE sql STABLE AS $$
    SELECT ARRAY[round(sum(Qty * COGSUnit) / sum(Qty), 4), round(sum(Qty * COGSUnit2) / sum(Qty), 4)]
    FROM INRETURNDTL
    WHERE SiteID = p_line.SiteID AND Sys = p_line.Sys AND LineNo = p_line.LineNo
    HAVING sum(Qty) <> 0
$$;

-- Links that change give their return lines the cost of what they now return; a line that loses all its
-- links keeps the cost it had.
CREATE FUNCTION return_links_changed() RETURNS trigger
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
BEGIN
    UPDATE INTRANSDTL d SET COGSUnit = c.Cost[1], COGSUnit2 = c.Cost[2]
    FROM (SELECT l.SiteID, l.Sys, l.LineNo, returned_cost(l) AS Cost
          FROM INTRANSDTL l
          WHERE (l.SiteID, l.Sys, l.LineNo) IN (SELECT SiteID, Sys, LineNo FROM changed)
            AND stock_direction(l.TransCode) > 0 AND l.ItemID IS NOT NULL
          ORDER BY 1, 2, 3) c
    WHERE c.Cost IS NOT NULL AND (d.SiteID, d.Sys, d.LineNo) = (c.SiteID, c.Sys, c.LineNo)
      AND (d.COGSUnit, d.COGSUnit2) IS DISTINCT FROM (c.Cost[1], c.Cost[2]);
    RETURN NULL;
END $$;

CREATE TRIGGER cost_in AFTER INSERT ON INRETURNDTL REFERENCING NEW TABLE AS changed
FOR EACH STATEMENT EXECUTE FUNCTION return_links_changed();
CREATE TRIGGER cost_change AFTER UPDATE ON INRETURNDTL REFERENCING NEW TABLE AS changed
FOR EACH STATEMENT EXECUTE FUNCTION return_links_changed();
CREATE TRIGGER cost_out AFTER DELETE ON INRETURNDTL REFERENCING OLD TABLE AS changed
FOR EACH STATEMENT EXECUTE FUNCTION return_links_changed();

-- Links a new line of an unapproved return to the shipment lines of its order line, newest first, as far as
-- each has not been returned by other lines and as far as the line's quantity goes. Repeatable: the line's
-- earlier links are replaced. The line may still be primed, so its values come as arguments; the
-- dimensions are the line form's and do not change what is returned.
CREATE FUNCTION IN_InsertFromShipment(p_site Code, p_sys integer, p_line integer, p_order Code,
                                      p_order_line integer, p_qt numeric, p_qty numeric, Code,
                                      numeric, numeric, numeric) RETURNS void
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
DECLARE
    v_doc INTRANSHDR := locked_document(p_site, p_sys);
BEGIN
    PERFORM require_unapproved(v_doc);
    IF v_doc.TransCode <> 4 THEN
        RAISE '% is not a sales return.', v_doc.TrNo;
    END IF;
    -- The shipment lines stay as they are until their links are stored: a user who deletes or changes one
    -- meanwhile waits, and is then refused; one who did so first is seen to have done it.
    PERFORM FROM INTRANSDTL d
    WHERE d.OrderNo = p_order AND d.OrderLineNo = p_order_line AND p_order_line <> 0 AND d.TransCode = 3
    ORDER BY d.SiteID, d.Sys, d.LineNo FOR SHARE;
    DELETE FROM INRETURNDTL WHERE SiteID = p_site AND Sys = p_sys AND LineNo = p_line;
    WITH returnable AS (
        SELECT s.TRNo, s.LineNo, s.TRDate, s.COGSUnit, s.COGSUnit2,
               s.Qty - coalesce((SELECT sum(r.Qty) FROM INRETURNDTL r JOIN INTRANSHDR h USING (SiteID, Sys)
                                 WHERE (r.ShipmentNo, r.ShipmentLineNo) = (s.TRNo, s.LineNo) AND h.Void_ = 0),
                                0) AS Open
        FROM VSHIPMENT s
        WHERE s.OrderNo = p_order AND s.OrderLineNo = p_order_line AND p_order_line <> 0
          AND s.CustSellTo IS NOT DISTINCT FROM v_doc.CustSellTo
          AND s.TRDate <= coalesce(v_doc.TrDate, current_date) AND s.TRNo NOT LIKE ':%'),
    taken AS (
        SELECT *, least(Open, greatest(p_qty - (sum(Open) OVER w - Open), 0)) AS Take
        FROM returnable WHERE Open > 0
        WINDOW w AS (ORDER BY TRDate DESC, TRNo DESC, LineNo))
    INSERT INTO INRETURNDTL (SiteID, Sys, LineNo, ShipmentNo, ShipmentLineNo, QT, Qty, COGSUnit, COGSUnit2)
    SELECT p_site, p_sys, p_line, TRNo, LineNo, pro_rata(p_qt, Take, p_qty), Take, COGSUnit, COGSUnit2
    FROM taken WHERE Take > 0;
END $$;
