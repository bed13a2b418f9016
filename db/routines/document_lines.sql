-- What a stored line does at once, approved or not: to its document's totals, to its orders' shipped and
-- returned quantities, to stock, to the stock value and to the cost layers. A change takes out what the
-- line was and puts in what it is; a voided line counts for nothing.

-- The header's NetAmt and ControlTotal, moved by the lines' differences. A transfer counts its outgoing
-- lines only.
CREATE FUNCTION move_document_totals(p_old INTRANSDTL[], p_new INTRANSDTL[]) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    UPDATE INTRANSHDR h SET NetAmt = h.NetAmt + t.NetAmt, ControlTotal = h.ControlTotal + t.QT
    FROM (SELECT SiteID, Sys, sum(Sign * NetAmt) AS NetAmt, sum(Sign * QT) AS QT
          FROM (SELECT -1 AS Sign, * FROM unnest(p_old) UNION ALL SELECT 1, * FROM unnest(p_new)) l
          WHERE TransCode <> 22
          GROUP BY SiteID, Sys
          HAVING sum(Sign * NetAmt) <> 0 OR sum(Sign * QT) <> 0
          ORDER BY SiteID, Sys) t
    WHERE (h.SiteID, h.Sys) = (t.SiteID, t.Sys);
END $$;

-- The order lines that the lines ship or return, through OrderNo and through a delivery order's ROTNo.
-- Returns and purchase returns give back; every other kind takes. What a change leaves as it was on an
-- order line (a line whose cost alone changed) neither looks the order line up nor locks it.
CREATE FUNCTION move_order_quantities(p_effects line_effect[]) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    WITH moved AS (
        SELECT r.OrderNo, r.OrderLineNo,
               coalesce(sum(e.Sign * e.Qty) FILTER (WHERE e.TransCode NOT IN (2, 4)), 0) AS Shipped,
               coalesce(sum(e.Sign * e.Qty) FILTER (WHERE e.TransCode IN (2, 4)), 0) AS Returned
        FROM unnest(p_effects) e,
             LATERAL (VALUES (e.OrderNo, e.OrderLineNo), (e.ROTNo, e.ROTLineNo)) r (OrderNo, OrderLineNo)
        WHERE r.OrderLineNo <> 0
        GROUP BY 1, 2),
    picks AS (
        SELECT d.SiteID, d.Sys, d.LineNo, sum(m.Shipped) AS Shipped, sum(m.Returned) AS Returned
        FROM moved m,
             -- By the order line's whole key, so that a large order is not read once for each line.
             LATERAL (SELECT o.SiteID, o.Sys, d.LineNo FROM PSTRANSHDR o JOIN PSTRANSDTL d USING (SiteID, Sys)
                      WHERE o.TrNo = m.OrderNo AND d.LineNo = m.OrderLineNo LIMIT 1) d
        WHERE m.Shipped <> 0 OR m.Returned <> 0
        GROUP BY 1, 2, 3),
    locked AS (
        SELECT d.SiteID, d.Sys, d.LineNo, p.Shipped, p.Returned
        FROM PSTRANSDTL d JOIN picks p USING (SiteID, Sys, LineNo)
        ORDER BY 1, 2, 3 FOR NO KEY UPDATE OF d)
    UPDATE PSTRANSDTL d
    SET QtyShipped = d.QtyShipped + p.Shipped, QtyReturned = d.QtyReturned + p.Returned
    FROM locked p
    WHERE (d.SiteID, d.Sys, d.LineNo) = (p.SiteID, p.Sys, p.LineNo)
      AND (p.Shipped <> 0 OR p.Returned <> 0);
END $$;

-- Whether a line keeps its cost layers as it changes: the same goods in and out, and for goods that come
-- in, the same cost. Outgoing lines take their cost from their layers, so it does not count. Asked only of
-- a line's two versions once their keys match: written out into a statement, its comparisons would take
-- every line apart for every other line.
CREATE FUNCTION same_layers(p_old INTRANSDTL, p_new INTRANSDTL) RETURNS boolean
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    RETURN (p_old.SiteID, p_old.Sys, p_old.LineNo, p_old.ItemID, p_old.LocationID, p_old.Qty, p_old.TransCode,
            p_old.Voided)
           = (p_new.SiteID, p_new.Sys, p_new.LineNo, p_new.ItemID, p_new.LocationID, p_new.Qty, p_new.TransCode,
              p_new.Voided)
       AND (stock_direction(p_new.TransCode) < 0
            OR (p_old.COGSUnit, p_old.COGSUnit2) = (p_new.COGSUnit, p_new.COGSUnit2));
END $$;

-- Everything that follows from the lines that were (p_old) becoming the lines that are (p_new).
CREATE FUNCTION apply_line_changes(p_old INTRANSDTL[], p_new INTRANSDTL[]) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_effects line_effect[] := ARRAY(
        SELECT (e.Sign, e.SiteID, e.Sys, e.LineNo, e.TransCode, e.ItemID, e.LocationID, e.PeriodID, e.Qty,
                e.COGSUnit, e.COGSUnit2, e.OrderNo, e.OrderLineNo, e.ROTNo, e.ROTLineNo)::line_effect
        FROM (SELECT -1 AS Sign, * FROM unnest(p_old) UNION ALL SELECT 1, * FROM unnest(p_new)) e
        WHERE e.Voided = 0);
    -- Lines whose stock changed, with their costing method where it keeps layers.
    v_relayered INTRANSDTL[];
BEGIN
    PERFORM move_document_totals(p_old, p_new);
    PERFORM move_order_quantities(v_effects);

    -- Goods, not services, at a location, of a kind that moves stock.
    v_effects := ARRAY(SELECT e FROM unnest(v_effects) e JOIN INITEM i USING (ItemID)
                       WHERE i.ItemType <> 3 AND e.LocationID IS NOT NULL
                         AND stock_direction(e.TransCode) <> 0);
    PERFORM apply_stock_moves(ARRAY(
        SELECT (ItemID, LocationID, '', PeriodID, 0,
                (stock_direction(TransCode) > 0)::integer * Sign * Qty,
                (stock_direction(TransCode) < 0)::integer * Sign * Qty)::stock_move
        FROM unnest(v_effects)));
    PERFORM apply_value_moves(ARRAY(
        SELECT (ItemID, Sign * stock_direction(TransCode) * Qty,
                Sign * stock_direction(TransCode) * Qty * COGSUnit,
                Sign * stock_direction(TransCode) * Qty * COGSUnit2)::value_move
        FROM unnest(v_effects)));

    -- A FIFO or LIFO line whose stock changed lets go of its layers and takes them anew. What a line was
    -- is found for what it is by its key, from the lines laid out once with their keys beside them: a
    -- statement may change many lines, and taking a whole line apart for each comparison is dear.
    WITH new AS MATERIALIZED (SELECT l.Sys, l.LineNo, l.SiteID, l AS Line FROM unnest(p_new) l)
    DELETE FROM INTRANSFIFODTL f
    USING unnest(p_old) o
    WHERE (f.SiteID, f.Sys, f.LineNo) = (o.SiteID, o.Sys, o.LineNo)
      AND NOT EXISTS (SELECT FROM new n
                      WHERE (n.Sys, n.LineNo, n.SiteID) = (o.Sys, o.LineNo, o.SiteID) AND same_layers(o, n.Line));
    v_relayered := ARRAY(
        WITH old AS MATERIALIZED (SELECT l.Sys, l.LineNo, l.SiteID, l AS Line FROM unnest(p_old) l)
        SELECT n FROM unnest(p_new) n JOIN INITEM i USING (ItemID)
        WHERE i.ValueMtd IN ('FIFO', 'LIFO') AND i.ItemType <> 3 AND n.Voided = 0 AND n.LocationID IS NOT NULL
          AND stock_direction(n.TransCode) <> 0 AND n.Qty <> 0
          AND NOT EXISTS (SELECT FROM old o
                          WHERE (o.Sys, o.LineNo, o.SiteID) = (n.Sys, n.LineNo, n.SiteID) AND same_layers(o.Line, n)));
    IF cardinality(v_relayered) > 0 THEN
        PERFORM layer_lines(v_relayered);
    END IF;
END $$;

CREATE FUNCTION lines_inserted() RETURNS trigger
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
BEGIN
    PERFORM apply_line_changes('{}', ARRAY(SELECT n::INTRANSDTL FROM added n));
    RETURN NULL;
END $$;

CREATE FUNCTION lines_updated() RETURNS trigger
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
BEGIN
    PERFORM apply_line_changes(ARRAY(SELECT o::INTRANSDTL FROM removed o), ARRAY(SELECT n::INTRANSDTL FROM added n));
    RETURN NULL;
END $$;

CREATE FUNCTION lines_deleted() RETURNS trigger
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
BEGIN
    PERFORM apply_line_changes(ARRAY(SELECT o::INTRANSDTL FROM removed o), '{}');
    RETURN NULL;
END $$;

-- A user changes what a line counts (its item, location, quantity or amounts) only while nobody has
-- approved, posted or voided its document: the approvers approved the lines as they stood, and a posting's
-- journal holds them. Nor may a user take away or change a shipment line that a return names. A
-- form's guards ask before it opens, but another user may approve or post in the meantime; the headers are
-- locked here, in key order, so that the change and such an action come one after the other. What the
-- database itself writes from its triggers is left alone.
CREATE FUNCTION refuse_settled_line_changes(p_removed INTRANSDTL[], p_added INTRANSDTL[]) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_doc INTRANSHDR;
    v_line INTRANSDTL;
BEGIN
    IF pg_trigger_depth() > 1 THEN
        RETURN;
    END IF;
    FOR v_doc IN
        SELECT h.* FROM INTRANSHDR h
        WHERE (h.SiteID, h.Sys) IN (SELECT SiteID, Sys FROM unnest(p_removed) UNION SELECT SiteID, Sys FROM unnest(p_added))
        ORDER BY h.SiteID, h.Sys FOR NO KEY UPDATE
    LOOP
        IF v_doc.Void_ <> 0 THEN
            RAISE '% is void: its lines cannot be changed.', v_doc.TrNo;
        ELSIF v_doc.Approved <> 0 OR v_doc.Posted <> 0 OR GETDETAILAPPROVED(v_doc.SiteID, v_doc.Sys, 'IN') = 1 THEN
            RAISE '% has been approved: its lines cannot be changed.', v_doc.TrNo;
        END IF;
    END LOOP;
    SELECT o.* INTO v_line
    FROM unnest(p_removed) o
    JOIN INTRANSHDR s ON (s.SiteID, s.Sys) = (o.SiteID, o.Sys) AND s.TransCode = 3
    WHERE NOT EXISTS (SELECT FROM unnest(p_added) n
                      WHERE (n.SiteID, n.Sys, n.LineNo, n.ItemID, n.Qty) = (o.SiteID, o.Sys, o.LineNo, o.ItemID, o.Qty))
      AND EXISTS (SELECT FROM INRETURNDTL r WHERE (r.ShipmentNo, r.ShipmentLineNo) = (s.TrNo, o.LineNo))
    LIMIT 1;
    IF FOUND THEN
        RAISE 'Goods of line % of % have been returned, so the line cannot be changed.', v_line.LineNo,
              (SELECT TrNo FROM INTRANSHDR WHERE SiteID = v_line.SiteID AND Sys = v_line.Sys);
    END IF;
END $$;

CREATE FUNCTION lines_may_be_added() RETURNS trigger
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
BEGIN
    PERFORM refuse_settled_line_changes('{}', ARRAY(SELECT n::INTRANSDTL FROM added n));
    RETURN NULL;
END $$;

-- A change of what a line does not count, such as its remarks, is no change here.
CREATE FUNCTION lines_may_change() RETURNS trigger
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
DECLARE
    v_removed INTRANSDTL[];
    v_added INTRANSDTL[];
BEGIN
    SELECT coalesce(array_agg(o::INTRANSDTL), '{}'), coalesce(array_agg(n::INTRANSDTL), '{}')
    INTO v_removed, v_added
    FROM removed o JOIN added n USING (SiteID, Sys, LineNo)
    WHERE (n.ItemID, n.LocationID, n.QT, n.Qty, n.UnitPrice, n.GrossAmt, n.DiscAmt, n.Taxable, n.TaxAmt, n.NetAmt)
          IS DISTINCT FROM
          (o.ItemID, o.LocationID, o.QT, o.Qty, o.UnitPrice, o.GrossAmt, o.DiscAmt, o.Taxable, o.TaxAmt, o.NetAmt);
    PERFORM refuse_settled_line_changes(v_removed, v_added);
    RETURN NULL;
END $$;

CREATE FUNCTION lines_may_go() RETURNS trigger
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
BEGIN
    PERFORM refuse_settled_line_changes(ARRAY(SELECT o::INTRANSDTL FROM removed o), '{}');
    RETURN NULL;
END $$;

-- These come before the triggers that carry the lines to stock, so that the header is locked first.
CREATE TRIGGER changes_allowed_in AFTER INSERT ON INTRANSDTL REFERENCING NEW TABLE AS added
FOR EACH STATEMENT EXECUTE FUNCTION lines_may_be_added();
CREATE TRIGGER changes_allowed_on_change AFTER UPDATE ON INTRANSDTL REFERENCING OLD TABLE AS removed NEW TABLE AS added
FOR EACH STATEMENT EXECUTE FUNCTION lines_may_change();
CREATE TRIGGER changes_allowed_out AFTER DELETE ON INTRANSDTL REFERENCING OLD TABLE AS removed
FOR EACH STATEMENT EXECUTE FUNCTION lines_may_go();

CREATE TRIGGER follow_in AFTER INSERT ON INTRANSDTL REFERENCING NEW TABLE AS added
FOR EACH STATEMENT EXECUTE FUNCTION lines_inserted();
CREATE TRIGGER follow_change AFTER UPDATE ON INTRANSDTL REFERENCING OLD TABLE AS removed NEW TABLE AS added
FOR EACH STATEMENT EXECUTE FUNCTION lines_updated();
CREATE TRIGGER follow_out AFTER DELETE ON INTRANSDTL REFERENCING OLD TABLE AS removed
FOR EACH STATEMENT EXECUTE FUNCTION lines_deleted();

-- A lot line stands where its line stands, and is void with it.
CREATE FUNCTION line_moved() RETURNS trigger
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
BEGIN
    UPDATE INTRANSLOT
    SET ItemID = coalesce(NEW.ItemID, ''), LocationID = coalesce(NEW.LocationID, ''), PeriodID = NEW.PeriodID,
        TransCode = NEW.TransCode, Voided = NEW.Voided
    WHERE SiteID = NEW.SiteID AND Sys = NEW.Sys AND LineNo = NEW.LineNo;
    RETURN NULL;
END $$;

CREATE TRIGGER carry_lots AFTER UPDATE ON INTRANSDTL FOR EACH ROW
    WHEN ((OLD.ItemID, OLD.LocationID, OLD.PeriodID, OLD.TransCode, OLD.Voided)
          IS DISTINCT FROM (NEW.ItemID, NEW.LocationID, NEW.PeriodID, NEW.TransCode, NEW.Voided))
    EXECUTE FUNCTION line_moved();

-- The lines of a document are in its period, and void with it.
CREATE FUNCTION header_moved() RETURNS trigger
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
BEGIN
    UPDATE INTRANSDTL SET PeriodID = NEW.PeriodID, Voided = NEW.Void_
    WHERE SiteID = NEW.SiteID AND Sys = NEW.Sys AND (PeriodID, Voided) <> (NEW.PeriodID, NEW.Void_);
    RETURN NULL;
END $$;

CREATE TRIGGER carry_lines AFTER UPDATE ON INTRANSHDR FOR EACH ROW
    WHEN ((OLD.PeriodID, OLD.Void_) IS DISTINCT FROM (NEW.PeriodID, NEW.Void_))
    EXECUTE FUNCTION header_moved();

-- Remarks belong to documents of several modules and have no foreign key to follow.
CREATE FUNCTION document_deleted() RETURNS trigger
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
BEGIN
    DELETE FROM QJADDITIONALREMARKS r USING removed d WHERE (r.App, r.SiteID, r.Sys) = ('IN', d.SiteID, d.Sys);
    DELETE FROM QJADDITIONALREMARKSDETAIL r USING removed d
    WHERE (r.App, r.SiteID, r.Sys) = ('IN', d.SiteID, d.Sys);
    RETURN NULL;
END $$;

CREATE TRIGGER remove_remarks AFTER DELETE ON INTRANSHDR REFERENCING OLD TABLE AS removed
FOR EACH STATEMENT EXECUTE FUNCTION document_deleted();

-- A deleted line takes its remarks along, so that the line that next takes its number starts without them.
CREATE FUNCTION line_remarks_deleted() RETURNS trigger
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
BEGIN
    DELETE FROM QJADDITIONALREMARKSDETAIL r USING removed d
    WHERE (r.App, r.SiteID, r.Sys, r.LineNo) = ('IN', d.SiteID, d.Sys, d.LineNo);
    RETURN NULL;
END $$;

CREATE TRIGGER remove_line_remarks AFTER DELETE ON INTRANSDTL REFERENCING OLD TABLE AS removed
FOR EACH STATEMENT EXECUTE FUNCTION line_remarks_deleted();
