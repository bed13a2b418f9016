-- Stock balances by period, lot and location. Every stored line and lot line counts at once, approved or
-- not; a balance is moved by differences and never summed up from history.

-- The lock that stands for a balance of an item, or of one of its lots, at a location, in every period.
-- Codes match whatever their letter case.
CREATE FUNCTION stock_key_lock(p_item Code, p_location Code, p_lot Code) RETURNS integer
LANGUAGE sql IMMUTABLE RETURN hashtext(lower(p_item || chr(9) || p_location || chr(9) || p_lot));

-- Moves the balances by the quantities, after taking their turns in key order. A movement in a period
-- shows in every later period too. Refuses to take a location that forbids minus stock below nothing.
CREATE FUNCTION apply_stock_moves(p_moves stock_move[]) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_moves stock_move[] := ARRAY(
        SELECT (ItemID, LocationID, LotID, PeriodID, sum(OpeningQty), sum(InQty), sum(OutQty))::stock_move
        FROM unnest(p_moves) GROUP BY ItemID, LocationID, LotID, PeriodID
        HAVING sum(OpeningQty) <> 0 OR sum(InQty) <> 0 OR sum(OutQty) <> 0);
    v_short record;
BEGIN
    IF cardinality(v_moves) = 0 THEN
        RETURN;
    END IF;

    -- A period's first balance starts where an earlier one ends, which may be moving under another
    -- transaction, or not be there yet to lock. So every writer of a balance first waits its turn on the
    -- item, location and lot, until its transaction ends; always in the order of the keys' hashes, so
    -- that writers of the same balances never wait for each other in a circle. One statement takes them
    -- all: a batch of a thousand lines would otherwise pay for a thousand statements. The sorted subquery
    -- is read in its order, so the locks are taken in it.
    PERFORM pg_advisory_xact_lock(hashtext('stock'), k.Key)
    FROM (SELECT DISTINCT stock_key_lock(ItemID, LocationID, LotID) AS Key FROM unnest(v_moves) ORDER BY 1) k;

    -- One statement moves the balances. A period's balance that has movements ends where the latest
    -- balance up to that period ended, moved by every movement of the item, location and lot up to it;
    -- a new one is written so at once, with its quantities in it. A later balance with no movement of its
    -- own only ends elsewhere; most movements are in the latest period, which has none. Only writers
    -- holding the turns above change these balances, so what this reads stands until it is written, and
    -- no two of them wait for each other's rows. Of the balances moved, the refusal names the earliest
    -- that a taking brings below nothing at a location that forbids it.
    WITH moved AS (
        INSERT INTO INSTOCK AS s (ItemID, LocationID, LotID, PeriodID, OpeningQty, InQty, OutQty, EndQty)
        SELECT m.ItemID, m.LocationID, m.LotID, m.PeriodID, m.OpeningQty, m.InQty, m.OutQty,
               coalesce((SELECT b.EndQty FROM INSTOCK b
                         WHERE (b.ItemID, b.LocationID, b.LotID) = (m.ItemID, m.LocationID, m.LotID)
                           AND b.PeriodID <= m.PeriodID
                         ORDER BY b.PeriodID DESC LIMIT 1), 0)
               + sum(m.OpeningQty + m.InQty - m.OutQty)
                     OVER (PARTITION BY m.ItemID, m.LocationID, m.LotID ORDER BY m.PeriodID)
        FROM unnest(v_moves) m
        ORDER BY 1, 2, 3, 4
        ON CONFLICT (ItemID, LocationID, LotID, PeriodID) DO UPDATE
        SET OpeningQty = s.OpeningQty + excluded.OpeningQty, InQty = s.InQty + excluded.InQty,
            OutQty = s.OutQty + excluded.OutQty, EndQty = excluded.EndQty
        RETURNING s.ItemID, s.LocationID, s.LotID, s.PeriodID, s.EndQty),
    -- A balance with a movement of its own meets that movement here and is left to the one above: asking
    -- the movements once more for each later balance would make a change of many lines at once
    -- (a header's period carried to its lines) cost the square of their number.
    later AS (
        UPDATE INSTOCK s
        SET EndQty = s.EndQty + d.Change
        FROM (SELECT s.ItemID, s.LocationID, s.LotID, s.PeriodID,
                     sum(m.OpeningQty + m.InQty - m.OutQty) AS Change
              FROM unnest(v_moves) m JOIN INSTOCK s USING (ItemID, LocationID, LotID)
              WHERE s.PeriodID >= m.PeriodID
              GROUP BY 1, 2, 3, 4
              HAVING NOT bool_or(s.PeriodID = m.PeriodID)) d
        WHERE (s.ItemID, s.LocationID, s.LotID, s.PeriodID) = (d.ItemID, d.LocationID, d.LotID, d.PeriodID)
        RETURNING s.ItemID, s.LocationID, s.LotID, s.PeriodID, s.EndQty)
    SELECT s.ItemID, s.LocationID, s.LotID, s.EndQty INTO v_short
    FROM (TABLE moved UNION ALL TABLE later) s
    JOIN INLOCATION l ON l.LocationID = s.LocationID AND l.AllowMinus = 0
    WHERE s.EndQty < 0
      AND EXISTS (SELECT FROM unnest(v_moves) m
                  WHERE (m.ItemID, m.LocationID, m.LotID) = (s.ItemID, s.LocationID, s.LotID)
                    AND m.PeriodID <= s.PeriodID AND m.OpeningQty + m.InQty - m.OutQty < 0)
    ORDER BY s.PeriodID, s.ItemID, s.LocationID, s.LotID LIMIT 1;
    IF FOUND THEN
        RAISE 'There is not enough stock of % at %: it would come to %.',
              v_short.ItemID || CASE WHEN v_short.LotID <> '' THEN ', lot ' || v_short.LotID ELSE '' END,
              v_short.LocationID, v_short.EndQty::numeric(19, 2);
    END IF;
END $$;

-- Moves the items' stock value, and with it the moving average that average-cost items leave at.
CREATE FUNCTION apply_value_moves(p_moves value_move[]) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO INITEMCOST AS c (ItemID, Qty, Value1, Value2, COGSUnit, COGSUnit2)
    SELECT ItemID, sum(Qty), sum(Value1), sum(Value2),
           coalesce(round(sum(Value1) / nullif(sum(Qty), 0), 4), 0),
           coalesce(round(sum(Value2) / nullif(sum(Qty), 0), 4), 0)
    FROM unnest(p_moves) GROUP BY ItemID
    HAVING sum(Qty) <> 0 OR sum(Value1) <> 0 OR sum(Value2) <> 0
    ORDER BY ItemID
    ON CONFLICT (ItemID) DO UPDATE
    SET Qty = c.Qty + excluded.Qty, Value1 = c.Value1 + excluded.Value1, Value2 = c.Value2 + excluded.Value2,
        COGSUnit = CASE WHEN c.Qty + excluded.Qty > 0
                        THEN round((c.Value1 + excluded.Value1) / (c.Qty + excluded.Qty), 4)
                        ELSE c.COGSUnit END,
        COGSUnit2 = CASE WHEN c.Qty + excluded.Qty > 0
                         THEN round((c.Value2 + excluded.Value2) / (c.Qty + excluded.Qty), 4)
                         ELSE c.COGSUnit2 END;
END $$;

-- Opening stock becomes the first balance, value and, for FIFO and LIFO items, cost layer.
CREATE FUNCTION opening_stock_added() RETURNS trigger
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
BEGIN
    PERFORM apply_stock_moves(ARRAY(
        SELECT (ItemID, LocationID, l.LotID, PeriodID, Qty, 0, 0)::stock_move
        FROM added, LATERAL (VALUES (''::Code), (nullif(LotID, ''))) l (LotID) WHERE l.LotID IS NOT NULL));
    PERFORM apply_value_moves(ARRAY(
        SELECT (ItemID, Qty, Qty * COGSUnit, Qty * COGSUnit2)::value_move FROM added));
    INSERT INTO INLOTINFO (ItemID, LocationID, LotID, Expired, IncomingDate, LastQCDate, UniqueID1, UniqueID2,
                           ManualRef)
    SELECT a.ItemID, a.LocationID, a.LotID, a.Expired, coalesce(a.IncomingDate, p.Date1), a.LastQCDate,
           a.UniqueID1, a.UniqueID2, a.ManualRef
    FROM added a JOIN QJPERIOD p USING (PeriodID)
    WHERE a.LotID <> ''
    ON CONFLICT DO NOTHING;
    INSERT INTO INFIFOBALANCE (ItemID, PeriodID, LocationID, FIFO_Date, Qty, COGSUnit, COGSUnit2)
    SELECT a.ItemID, a.PeriodID, a.LocationID, coalesce(a.IncomingDate, p.Date1), a.Qty, a.COGSUnit, a.COGSUnit2
    FROM added a JOIN QJPERIOD p USING (PeriodID) JOIN INITEM i USING (ItemID)
    WHERE i.ValueMtd IN ('FIFO', 'LIFO') AND a.Qty > 0
    ORDER BY a.OpeningID;
    RETURN NULL;
END $$;

CREATE TRIGGER opening_stock AFTER INSERT ON INOPENINGSTOCK REFERENCING NEW TABLE AS added
FOR EACH STATEMENT EXECUTE FUNCTION opening_stock_added();

-- What lots do to stock: a lot line counts under its lot at its line's location and period; the line
-- itself counts for the item as a whole. An incoming lot brings what is known of it.
CREATE FUNCTION apply_lot_effects(p_old INTRANSLOT[], p_new INTRANSLOT[]) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO INLOTINFO (ItemID, LocationID, LotID, Expired, IncomingDate, UniqueID1, UniqueID2, ManualRef)
    SELECT DISTINCT ON (n.ItemID, n.LocationID, n.LotID) n.ItemID, n.LocationID, n.LotID, n.Expired,
           CASE WHEN stock_direction(n.TransCode) > 0 THEN h.TrDate END, n.UniqueID1, n.UniqueID2, n.ManualRef
    FROM unnest(p_new) n JOIN INTRANSHDR h USING (SiteID, Sys)
    WHERE n.Voided = 0 AND n.ItemID <> '' AND n.LocationID <> ''
    ORDER BY n.ItemID, n.LocationID, n.LotID, stock_direction(n.TransCode) DESC
    ON CONFLICT DO NOTHING;

    PERFORM apply_stock_moves(ARRAY(
        SELECT (e.ItemID, e.LocationID, e.LotID, e.PeriodID, 0,
                (stock_direction(e.TransCode) > 0)::integer * e.Sign * e.Qty,
                (stock_direction(e.TransCode) < 0)::integer * e.Sign * e.Qty)::stock_move
        FROM (SELECT -1 AS Sign, * FROM unnest(p_old) UNION ALL SELECT 1, * FROM unnest(p_new)) e
        JOIN INITEM i USING (ItemID)
        WHERE e.Voided = 0 AND e.LocationID <> '' AND i.ItemType <> 3 AND stock_direction(e.TransCode) <> 0));
END $$;

CREATE FUNCTION lots_inserted() RETURNS trigger
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
BEGIN
    PERFORM apply_lot_effects('{}', ARRAY(SELECT n::INTRANSLOT FROM added n));
    RETURN NULL;
END $$;

CREATE FUNCTION lots_updated() RETURNS trigger
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
BEGIN
    PERFORM apply_lot_effects(ARRAY(SELECT o::INTRANSLOT FROM removed o), ARRAY(SELECT n::INTRANSLOT FROM added n));
    RETURN NULL;
END $$;

CREATE FUNCTION lots_deleted() RETURNS trigger
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
BEGIN
    PERFORM apply_lot_effects(ARRAY(SELECT o::INTRANSLOT FROM removed o), '{}');
    RETURN NULL;
END $$;

CREATE TRIGGER stock_in AFTER INSERT ON INTRANSLOT REFERENCING NEW TABLE AS added
FOR EACH STATEMENT EXECUTE FUNCTION lots_inserted();
CREATE TRIGGER stock_change AFTER UPDATE ON INTRANSLOT REFERENCING OLD TABLE AS removed NEW TABLE AS added
FOR EACH STATEMENT EXECUTE FUNCTION lots_updated();
CREATE TRIGGER stock_out AFTER DELETE ON INTRANSLOT REFERENCING OLD TABLE AS removed
FOR EACH STATEMENT EXECUTE FUNCTION lots_deleted();

-- The least that a balance of an item (or of one of its lots) at a location comes to from the period on:
-- what may be taken in that period without taking a later balance below nothing.
CREATE FUNCTION stock_from_period(p_item Code, p_location Code, p_lot Code, p_period integer) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT least(coalesce((SELECT s.EndQty FROM INSTOCK s
                           WHERE (s.ItemID, s.LocationID, s.LotID) = (p_item, p_location, p_lot)
                             AND s.PeriodID <= p_period
                           ORDER BY s.PeriodID DESC LIMIT 1), 0),
                 (SELECT min(s.EndQty) FROM INSTOCK s
                  WHERE (s.ItemID, s.LocationID, s.LotID) = (p_item, p_location, p_lot) AND s.PeriodID > p_period))
$$;
