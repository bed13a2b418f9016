-- What goods cost: a line's unit cost by its item's costing method, and the FIFO and LIFO layers.

-- Sets the unit costs of a line as it is stored, when its item, location, quantity or kind changes. Goods
-- go out at the standard cost of the document's date or at the moving average, and come back at the cost
-- of the shipment lines that they return, or at the cost that the line was given, else at the same. FIFO and LIFO lines are costed by their layers afterwards.
CREATE FUNCTION cost_line() RETURNS trigger
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
DECLARE
    v_method Code;
    v_outgoing boolean := stock_direction(NEW.TransCode) < 0;
BEGIN
    SELECT ValueMtd INTO v_method FROM INITEM WHERE ItemID = NEW.ItemID AND ItemType <> 3;
    IF v_method IS NOT NULL AND NEW.Voided = 0 AND stock_direction(NEW.TransCode) > 0
       AND EXISTS (SELECT FROM INRETURNDTL WHERE SiteID = NEW.SiteID AND Sys = NEW.Sys AND LineNo = NEW.LineNo) THEN
        SELECT c[1], c[2] INTO NEW.COGSUnit, NEW.COGSUnit2 FROM returned_cost(NEW) c;
        RETURN NEW;
    ELSIF v_method IS NULL OR NEW.Voided <> 0 OR stock_direction(NEW.TransCode) = 0
       OR (NOT v_outgoing AND NEW.COGSUnit <> 0) OR (v_outgoing AND v_method IN ('FIFO', 'LIFO')) THEN
        RETURN NEW;
    ELSIF v_method = 'STD' THEN
        SELECT c.Cost, convert_currency(h.XRPeriod, s.Ccy1, s.Ccy2, c.Cost) INTO NEW.COGSUnit, NEW.COGSUnit2
        FROM INTRANSHDR h, QJSETUP s, GetStdCost(NEW.ItemID, coalesce(h.TrDate, current_date)) c (Cost)
        WHERE h.SiteID = NEW.SiteID AND h.Sys = NEW.Sys;
    ELSE
        SELECT coalesce(max(COGSUnit), 0), coalesce(max(COGSUnit2), 0) INTO NEW.COGSUnit, NEW.COGSUnit2
        FROM INITEMCOST WHERE ItemID = NEW.ItemID;
    END IF;
    RETURN NEW;
END $$;

-- After priming, which gives the line its kind.
CREATE TRIGGER stock_cost BEFORE INSERT ON INTRANSDTL FOR EACH ROW EXECUTE FUNCTION cost_line();
CREATE TRIGGER stock_cost_change BEFORE UPDATE ON INTRANSDTL FOR EACH ROW
    WHEN ((OLD.ItemID, OLD.LocationID, OLD.Qty, OLD.TransCode, OLD.Voided)
          IS DISTINCT FROM (NEW.ItemID, NEW.LocationID, NEW.Qty, NEW.TransCode, NEW.Voided))
    EXECUTE FUNCTION cost_line();

-- Draws an outgoing line from the layers at its location, oldest first or, for LIFO, newest first, and
-- answers its unit costs. What the layers do not cover goes out at the moving average.
CREATE FUNCTION draw_cost_layers(p_line INTRANSDTL, p_lifo boolean) RETURNS numeric[]
LANGUAGE plpgsql AS $$
DECLARE
    v_left numeric := p_line.Qty;
    v_value1 numeric := 0;
    v_value2 numeric := 0;
    v_take numeric;
    v_layer INFIFOBALANCE;
    v_average INITEMCOST;
BEGIN
    FOR v_layer IN
        SELECT * FROM INFIFOBALANCE
        WHERE ItemID = p_line.ItemID AND LocationID = p_line.LocationID AND Qty > 0
        ORDER BY CASE WHEN p_lifo THEN -1 ELSE 1 END * (FIFO_Date - date '2000-01-01'),
                 CASE WHEN p_lifo THEN -1 ELSE 1 END * FIFO_ID
        FOR NO KEY UPDATE
    LOOP
        EXIT WHEN v_left <= 0;
        v_take := least(v_left, v_layer.Qty);
        INSERT INTO INTRANSFIFODTL (SiteID, Sys, LineNo, FIFO_ID, QT, COGSUnit, COGSUnit2, Direction)
        VALUES (p_line.SiteID, p_line.Sys, p_line.LineNo, v_layer.FIFO_ID, v_take, v_layer.COGSUnit,
                v_layer.COGSUnit2, -1);
        UPDATE INFIFOBALANCE SET Qty = Qty - v_take WHERE FIFO_ID = v_layer.FIFO_ID;
        v_value1 := v_value1 + v_take * v_layer.COGSUnit;
        v_value2 := v_value2 + v_take * v_layer.COGSUnit2;
        v_left := v_left - v_take;
    END LOOP;
    IF v_left > 0 THEN
        SELECT * INTO v_average FROM INITEMCOST WHERE ItemID = p_line.ItemID;
        v_value1 := v_value1 + v_left * coalesce(v_average.COGSUnit, 0);
        v_value2 := v_value2 + v_left * coalesce(v_average.COGSUnit2, 0);
    END IF;
    RETURN ARRAY[round(v_value1 / nullif(p_line.Qty, 0), 4), round(v_value2 / nullif(p_line.Qty, 0), 4)];
END $$;

-- Gives FIFO and LIFO lines, as they now stand, their layers: an incoming line brings one, an outgoing
-- one draws on them and takes their cost. The layers of what the lines were have been given back already.
CREATE FUNCTION layer_lines(p_lines INTRANSDTL[]) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_line INTRANSDTL;
    v_costs numeric[];
    v_drawn line_key[] := '{}'::line_key[];
    v_cost1 numeric[] := '{}'::numeric[];
    v_cost2 numeric[] := '{}'::numeric[];
BEGIN
    WITH added AS (
        INSERT INTO INFIFOBALANCE AS b (ItemID, PeriodID, LocationID, FIFO_Date, Qty, COGSUnit, COGSUnit2,
                                        SiteID, Sys, LineNo)
        SELECT l.ItemID, l.PeriodID, l.LocationID, coalesce(h.TrDate, current_date), l.Qty, l.COGSUnit,
               l.COGSUnit2, l.SiteID, l.Sys, l.LineNo
        FROM unnest(p_lines) l JOIN INTRANSHDR h USING (SiteID, Sys)
        WHERE stock_direction(l.TransCode) > 0
        ORDER BY l.SiteID, l.Sys, l.LineNo
        ON CONFLICT (SiteID, Sys, LineNo, ItemID, LocationID) WHERE Sys <> 0
        DO UPDATE SET Qty = b.Qty + excluded.Qty, COGSUnit = excluded.COGSUnit, COGSUnit2 = excluded.COGSUnit2
        RETURNING b.FIFO_ID, b.SiteID, b.Sys, b.LineNo)
    INSERT INTO INTRANSFIFODTL (SiteID, Sys, LineNo, FIFO_ID, QT, COGSUnit, COGSUnit2, Direction)
    SELECT l.SiteID, l.Sys, l.LineNo, a.FIFO_ID, l.Qty, l.COGSUnit, l.COGSUnit2, 1
    FROM added a JOIN unnest(p_lines) l USING (SiteID, Sys, LineNo);

    FOR v_line IN
        SELECT l.* FROM unnest(p_lines) l WHERE stock_direction(l.TransCode) < 0 ORDER BY l.ItemID, l.LineNo
    LOOP
        v_costs := draw_cost_layers(v_line, (SELECT ValueMtd = 'LIFO' FROM INITEM WHERE ItemID = v_line.ItemID));
        v_drawn := v_drawn || (v_line.SiteID, v_line.Sys, v_line.LineNo)::line_key;
        v_cost1 := v_cost1 || coalesce(v_costs[1], 0);
        v_cost2 := v_cost2 || coalesce(v_costs[2], 0);
    END LOOP;
    UPDATE INTRANSDTL d SET COGSUnit = c.Cost1, COGSUnit2 = c.Cost2
    FROM unnest(v_drawn, v_cost1, v_cost2) c (SiteID, Sys, LineNo, Cost1, Cost2)
    WHERE (d.SiteID, d.Sys, d.LineNo) = (c.SiteID, c.Sys, c.LineNo)
      AND (d.COGSUnit, d.COGSUnit2) IS DISTINCT FROM (c.Cost1, c.Cost2);
END $$;

-- A line that lets go of its layers gives back what it drew, and takes back what it brought in. A layer
-- that nothing is left of and nothing refers to goes.
CREATE FUNCTION layers_released() RETURNS trigger
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
BEGIN
    UPDATE INFIFOBALANCE b SET Qty = b.Qty + r.Back
    FROM (SELECT FIFO_ID, sum(-Direction * QT) AS Back FROM removed GROUP BY FIFO_ID ORDER BY FIFO_ID) r
    WHERE b.FIFO_ID = r.FIFO_ID;
    DELETE FROM INFIFOBALANCE b
    WHERE b.FIFO_ID IN (SELECT FIFO_ID FROM removed WHERE Direction = 1) AND b.Qty = 0
      AND NOT EXISTS (SELECT FROM INTRANSFIFODTL d WHERE d.FIFO_ID = b.FIFO_ID);
    RETURN NULL;
END $$;

CREATE TRIGGER release AFTER DELETE ON INTRANSFIFODTL REFERENCING OLD TABLE AS removed
FOR EACH STATEMENT EXECUTE FUNCTION layers_released();
