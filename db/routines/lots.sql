-- Lots and serial numbers: which lots a line takes, scanning them into a shipment, and numbering new ones.

-- What is left of each lot of an item at a location from the period on: the least of its balances in that
-- period and every later one, so that taking it leaves no later balance below nothing.
CREATE FUNCTION lots_in_stock(p_item Code, p_location Code, p_period integer)
RETURNS TABLE (LotID Code, Qty numeric, Expired date, IncomingDate date)
LANGUAGE sql STABLE AS $$
    SELECT s.LotID, min(s.EndQty), l.Expired, l.IncomingDate
    FROM INSTOCK s
    JOIN INLOTINFO l USING (ItemID, LocationID, LotID)
    WHERE s.ItemID = p_item AND s.LocationID = p_location AND s.LotID <> ''
      AND s.PeriodID >= coalesce((SELECT max(b.PeriodID) FROM INSTOCK b
                                  WHERE (b.ItemID, b.LocationID, b.LotID) = (s.ItemID, s.LocationID, s.LotID)
                                    AND b.PeriodID <= p_period), 0)
    GROUP BY s.LotID, l.Expired, l.IncomingDate
    HAVING min(s.EndQty) > 0
$$;

-- The lots that so much of an order line's item would take at a location, and how much of each. Lots that
-- the order line names come as far as the other lines of the order line have not taken them; without
-- such lots, what expires first goes first, then what came in first.
CREATE FUNCTION lots_to_take(p_line INTRANSDTL, p_order Code, p_order_line integer, p_qty numeric)
RETURNS TABLE (LotID Code, Qty numeric)
LANGUAGE sql STABLE AS $$
    WITH named AS (
        SELECT t.LotID,
               t.Qty - coalesce((SELECT sum(x.Qty)
                                 FROM INTRANSDTL d JOIN INTRANSLOT x USING (SiteID, Sys, LineNo)
                                 WHERE ((d.OrderNo, d.OrderLineNo) = (p_order, p_order_line)
                                        OR (d.ROTNo, d.ROTLineNo) = (p_order, p_order_line))
                                   AND d.Voided = 0
                                   AND x.LotID = t.LotID AND stock_direction(d.TransCode) < 0
                                   AND (d.SiteID, d.Sys, d.LineNo) <> (p_line.SiteID, p_line.Sys, p_line.LineNo)),
                                0) AS Wanted
        FROM PSTRANSHDR o JOIN PSTRANSLOT t USING (SiteID, Sys)
        WHERE o.TrNo = p_order AND t.LineNo = p_order_line AND p_order_line <> 0),
    candidates AS (
        SELECT s.LotID, CASE WHEN n.LotID IS NULL THEN s.Qty ELSE least(s.Qty, n.Wanted) END AS Qty,
               s.Expired, s.IncomingDate
        FROM lots_in_stock(p_line.ItemID, p_line.LocationID, p_line.PeriodID) s
        LEFT JOIN named n USING (LotID)
        WHERE n.LotID IS NOT NULL OR NOT EXISTS (SELECT FROM named)),
    running AS (
        SELECT LotID, Qty,
               sum(Qty) OVER (ORDER BY Expired NULLS LAST, IncomingDate NULLS LAST, LotID) - Qty AS Before
        FROM candidates WHERE Qty > 0)
    SELECT LotID, least(Qty, p_qty - Before) FROM running WHERE Before < p_qty ORDER BY LotID
$$;

-- Gives a stored line of an unapproved document the lots for so much of its item, in the inventory unit,
-- from its order line (a delivery order's line where the type ships those), in place of the lots it had.
-- Each lot line carries what is known of its lot there: its expiry date, unique IDs and reference.
-- Answers the quantity that the lots cover, in p_unit.
CREATE FUNCTION IN_AutoDownloadLot(p_site Code, p_sys integer, p_line integer, p_order Code, p_order_line integer,
                                   p_item Code, p_location Code, p_qty numeric, p_unit Code, p_login Code)
RETURNS numeric
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
DECLARE
    v_doc INTRANSHDR := locked_document(p_site, p_sys);
    v_line INTRANSDTL;
    v_taken numeric;
BEGIN
    PERFORM require_unapproved(v_doc);
    UPDATE INTRANSDTL SET Changed_by = p_login
    WHERE SiteID = p_site AND Sys = p_sys AND LineNo = p_line
    RETURNING * INTO v_line;
    IF NOT FOUND THEN
        RAISE 'Save the line before its lots are taken.';
    END IF;
    -- The form may not have written the item and location that it asks for yet.
    v_line.ItemID := p_item;
    v_line.LocationID := p_location;

    DELETE FROM INTRANSLOT WHERE SiteID = p_site AND Sys = p_sys AND LineNo = p_line;
    WITH taken AS (
        INSERT INTO INTRANSLOT (SiteID, Sys, LineNo, LotID, QT, UnitID, Qty, Expired, UniqueID1, UniqueID2,
                                ManualRef, OrderRefNo)
        SELECT p_site, p_sys, p_line, t.LotID, t.Qty, i.Inventory_Unit, t.Qty, l.Expired, l.UniqueID1,
               l.UniqueID2, l.ManualRef, p_order
        FROM lots_to_take(v_line, p_order, p_order_line, greatest(p_qty, 0)) t
        JOIN INITEM i ON i.ItemID = p_item
        JOIN INLOTINFO l ON (l.ItemID, l.LocationID, l.LotID) = (p_item, p_location, t.LotID)
        RETURNING Qty)
    SELECT coalesce(sum(Qty), 0) INTO v_taken FROM taken;

    RETURN (SELECT convert_unit(UnitSetID, Inventory_Unit, p_unit, v_taken) FROM INITEM WHERE ItemID = p_item);
END $$;

-- Why the document cannot take scanned lots now; NULL when it can. A type that ships several orders at
-- once cannot tell which order a lot is for, and a type that ships orders needs its order first.
CREATE FUNCTION scan_refusal(p_doc INTRANSHDR) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN p_doc.TransCode <> 3 THEN 'Lots can be scanned into shipments only.'
                WHEN p_doc.Void_ <> 0 THEN format('%s is void.', p_doc.TrNo)
                WHEN p_doc.Approved <> 0 OR p_doc.Posted <> 0
                     OR GETDETAILAPPROVED(p_doc.SiteID, p_doc.Sys, 'IN') = 1 THEN format('%s has been approved.', p_doc.TrNo)
                WHEN EXISTS (SELECT FROM QJPERIOD WHERE PeriodID = p_doc.PeriodID AND Closed <> 0)
                    THEN format('%s lies in a closed period.', p_doc.TrNo)
                WHEN t.MultipleOrder <> 0 THEN 'Lots cannot be scanned into a shipment of several orders.'
                WHEN (t.UseOrder <> 0 OR t.UseWorkOrder_ <> 0) AND p_doc.OrderNo = ''
                    THEN 'Choose the order before scanning its lots.'
           END
    FROM (SELECT coalesce(max(MultipleOrder), 0) AS MultipleOrder, coalesce(max(UseOrder), 0) AS UseOrder,
                 coalesce(max(UseWorkOrder_), 0) AS UseWorkOrder_
          FROM QJTRTYPE WHERE TrType = p_doc.TrType) t
$$;

-- 1 when lots can be scanned into the shipment now; else 0.
CREATE FUNCTION GetStatusScanLot(p_site Code, p_sys integer) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT (scan_refusal(h) IS NULL)::integer FROM INTRANSHDR h
                     WHERE SiteID = p_site AND Sys = p_sys), 0)
$$;

-- Gives a line new quantities, in the inventory unit, and prices it again: its gross amount, a percentage
-- discount, the share of an order line's amount discount, then every line's invoice discount and tax.
CREATE FUNCTION requantify_line(p_doc INTRANSHDR, p_line integer, p_qty numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    UPDATE INTRANSDTL d
    SET Qty = p_qty, QT = q.QT, Qty2 = q.Qty2, ShippingQty = q.QT, GrossAmt = q.Gross,
        DiscAmt = CASE WHEN d.DiscPct_ = 1
                       THEN cascade_discount(q.Gross, d.DiscPct, d.DiscPct2, d.DiscPct3, d.DiscPct4, d.DiscPct5)
                       WHEN o.Qty IS NOT NULL THEN pro_rata(o.DiscAmt, p_qty, o.Qty)
                       ELSE d.DiscAmt END
    FROM INTRANSDTL l
    JOIN INITEM i USING (ItemID)
    LEFT JOIN (PSTRANSHDR oh JOIN PSTRANSDTL o USING (SiteID, Sys))
           ON oh.TrNo = l.OrderNo AND o.LineNo = l.OrderLineNo
    CROSS JOIN LATERAL (
        SELECT c.QT, c.Qty2,
               round(l.UnitPrice * price_quantity(i.PriceByUnit2_, i.Volume_, c.QT, p_qty, c.Qty2), 4) AS Gross
        FROM (SELECT CASE WHEN o.Qty IS NOT NULL THEN pro_rata(o.QT, p_qty, o.Qty)
                          ELSE convert_unit(i.UnitSetID, i.Inventory_Unit, l.UnitID, p_qty) END AS QT,
                     CASE WHEN o.Qty IS NOT NULL THEN pro_rata(o.Qty2, p_qty, o.Qty)
                          ELSE pro_rata(l.Qty2, p_qty, l.Qty) END AS Qty2) c) q
    WHERE (l.SiteID, l.Sys, l.LineNo) = (p_doc.SiteID, p_doc.Sys, p_line)
      AND (d.SiteID, d.Sys, d.LineNo) = (l.SiteID, l.Sys, l.LineNo);
    PERFORM spread_invoice_discount(p_doc);
    PERFORM retax_lines(p_doc);
END $$;

-- Adds so much of a scanned lot, in the inventory unit, to an unapproved shipment: to the line of its item
-- at the lot's location, or to a new one. A shipment of an order takes the lot on the order's line of its
-- item, at the order's price, as far as the line is open with its tolerance; without an order a new line
-- comes at the item's base price. The lots fill the line's quantity before the line grows. The lot line
-- carries the lot's expiry date, unique IDs and reference. The type's order use is read from the type
-- itself. Answers 'Success', or why the lot was not added.
CREATE FUNCTION IN_ShipmentInsertLot(p_lot Code, p_site Code, p_sys integer, p_qty numeric, p_order_use integer)
RETURNS text
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
DECLARE
    v_doc INTRANSHDR := locked_document(p_site, p_sys);
    v_refusal text := scan_refusal(v_doc);
    v_found record;
    v_line integer;
    v_qty numeric;
    v_growth numeric;
BEGIN
    IF v_refusal IS NOT NULL THEN
        RETURN v_refusal;
    ELSIF p_qty IS NULL OR p_qty <= 0 THEN
        RETURN 'The quantity must be more than nothing.';
    END IF;

    -- Where the lot is: the location that a line of its item already ships from first, then that of its
    -- order line, then the most stock. Only locations of the shipment's site that may ship lots count.
    SELECT f.LotID, i.ItemID, i.Lot_, f.LocationID, s.Qty AS InStock, coalesce(l.AllowMinus, 0) AS AllowMinus,
           o.LineNo AS OrderLineNo, o.Open, o.Named, d.LineNo, coalesce(d.Qty, 0) AS LineQty,
           coalesce(d.Lots, 0) AS LineLots
    INTO v_found
    FROM INLOTINFO f
    JOIN INITEM i ON i.ItemID = f.ItemID
    JOIN INLOCATION l ON l.LocationID = f.LocationID
    JOIN INWAREHOUSE w ON w.ID = l.WarehouseID
    CROSS JOIN LATERAL (SELECT coalesce(max(t.Qty), 0) AS Qty
                        FROM lots_in_stock(f.ItemID, f.LocationID, v_doc.PeriodID) t WHERE t.LotID = f.LotID) s
    LEFT JOIN LATERAL (
        SELECT od.LineNo, od.Qty * (1 + i.Tolerance / 100) - od.QtyShipped AS Open,
               EXISTS (SELECT FROM PSTRANSLOT t
                       WHERE (t.SiteID, t.Sys, t.LineNo) = (od.SiteID, od.Sys, od.LineNo)) AS Named
        FROM PSTRANSHDR oh JOIN PSTRANSDTL od USING (SiteID, Sys)
        WHERE oh.TrNo = v_doc.OrderNo AND od.ItemID = f.ItemID
        ORDER BY (od.LocationID = f.LocationID) DESC, (od.Qty > od.QtyShipped) DESC, od.LineNo
        LIMIT 1) o ON true
    LEFT JOIN LATERAL (
        SELECT x.LineNo, x.Qty,
               (SELECT sum(y.Qty) FROM INTRANSLOT y
                WHERE (y.SiteID, y.Sys, y.LineNo) = (x.SiteID, x.Sys, x.LineNo)) AS Lots
        FROM INTRANSDTL x
        WHERE (x.SiteID, x.Sys) = (p_site, p_sys) AND x.ItemID = f.ItemID AND x.LocationID = f.LocationID
          AND x.OrderNo = v_doc.OrderNo AND x.OrderLineNo = coalesce(o.LineNo, 0)
        ORDER BY x.LineNo LIMIT 1) d ON true
    WHERE f.LotID = p_lot AND i.Lot_ IN (1, 2) AND i.Blocked = 0 AND w.SiteID = p_site AND l.UseLot_ = 1
      AND l.Blocked = 0 AND l.QA_ = 0 AND l.LocationType <> 2 AND (s.Qty > 0 OR l.AllowMinus <> 0)
      AND (v_doc.OrderNo = '' OR o.LineNo IS NOT NULL)
    ORDER BY d.LineNo IS NULL, o.LineNo IS NULL, s.Qty DESC, f.ItemID, f.LocationID
    LIMIT 1;

    IF NOT FOUND THEN
        RETURN CASE WHEN v_doc.OrderNo = '' THEN format('Lot ID %s is not in stock at %s.', p_lot, p_site)
                    ELSE format('Lot ID %s is not in stock for order %s.', p_lot, v_doc.OrderNo) END;
    END IF;
    -- The lots cover the line's quantity first; the line grows only by what they come to beyond it.
    v_qty := greatest(v_found.LineQty, v_found.LineLots + p_qty);
    v_growth := v_qty - v_found.LineQty;
    IF v_found.Lot_ = 2 AND p_qty <> 1 THEN
        RETURN 'A serial number is scanned one at a time.';
    ELSIF v_found.Lot_ = 2 AND EXISTS (SELECT FROM INTRANSLOT
                                       WHERE SiteID = p_site AND Sys = p_sys AND LotID = v_found.LotID
                                         AND ItemID = v_found.ItemID) THEN
        RETURN format('Serial number %s is already on this shipment.', p_lot);
    ELSIF v_found.AllowMinus = 0 AND v_found.InStock < p_qty THEN
        RETURN format('Only %s of lot %s is in stock at %s.', v_found.InStock::numeric(19, 2), p_lot,
                      v_found.LocationID);
    ELSIF v_found.Named AND NOT EXISTS (SELECT FROM PSTRANSHDR oh JOIN PSTRANSLOT t USING (SiteID, Sys)
                                        WHERE oh.TrNo = v_doc.OrderNo AND t.LineNo = v_found.OrderLineNo
                                          AND t.LotID = p_lot) THEN
        RETURN format('Order %s asks for other lots of %s.', v_doc.OrderNo, v_found.ItemID);
    ELSIF v_found.OrderLineNo IS NOT NULL AND v_found.Open < v_growth THEN
        RETURN format('Order %s has no more than %s of %s left to ship.', v_doc.OrderNo,
                      greatest(v_found.Open, 0)::numeric(19, 2), v_found.ItemID);
    END IF;

    v_line := v_found.LineNo;
    IF v_line IS NULL THEN
        INSERT INTO INTRANSDTL (SiteID, Sys, ItemID, LocationID, ProjectID, UnitID, Description, Remarks, Length_,
                                Width_, Height, Diameter, UnitPrice, DiscPct_, DiscPct, DiscPct2, DiscPct3, DiscPct4,
                                DiscPct5, OrderNo, OrderLineNo, LineType, PriceLock_, ShippingUnit, String1,
                                String2, String3, String4, Numeric1)
        SELECT p_site, p_sys, i.ItemID, v_found.LocationID, coalesce(v_doc.ProjectID, ''),
               coalesce(o.UnitID, i.Inventory_Unit), coalesce(o.Description, i.Description),
               coalesce(o.Remarks, ''),
               coalesce(o.Length_, 0), coalesce(o.Width_, 0), coalesce(o.Height, 0), coalesce(o.Diameter, 0),
               coalesce(o.UnitPrice, convert_currency(v_doc.XRPeriod, i.CurrencyID, v_doc.CurrencyID,
                                                      convert_unit(i.UnitSetID, i.Inventory_Unit, i.Selling_Unit,
                                                                   i.SellingPrice))),
               coalesce(o.DiscPct_, 0), coalesce(o.DiscPct, 0), coalesce(o.DiscPct2, 0), coalesce(o.DiscPct3, 0),
               coalesce(o.DiscPct4, 0), coalesce(o.DiscPct5, 0), v_doc.OrderNo, coalesce(o.LineNo, 0),
               coalesce(o.LineType, 'N'), coalesce(o.PriceLock_, 0), coalesce(o.UnitID, i.Inventory_Unit),
               coalesce(o.String1, ''), coalesce(o.String2, ''), coalesce(o.String3, ''), coalesce(o.String4, ''),
               coalesce(o.Numeric1, 0)
        FROM INITEM i
        LEFT JOIN (PSTRANSHDR oh JOIN PSTRANSDTL o USING (SiteID, Sys))
               ON oh.TrNo = v_doc.OrderNo AND o.LineNo = v_found.OrderLineNo
        WHERE i.ItemID = v_found.ItemID
        RETURNING LineNo INTO v_line;
    END IF;

    INSERT INTO INTRANSLOT AS t (SiteID, Sys, LineNo, LotID, QT, UnitID, Qty, Expired, UniqueID1, UniqueID2,
                                 ManualRef, OrderRefNo)
    SELECT p_site, p_sys, v_line, f.LotID, p_qty, i.Inventory_Unit, p_qty, f.Expired, f.UniqueID1, f.UniqueID2,
           f.ManualRef, v_doc.OrderNo
    FROM INITEM i JOIN INLOTINFO f USING (ItemID)
    WHERE i.ItemID = v_found.ItemID AND f.LocationID = v_found.LocationID AND f.LotID = v_found.LotID
    ON CONFLICT (SiteID, Sys, LineNo, LotID) DO UPDATE SET QT = t.QT + excluded.QT, Qty = t.Qty + excluded.Qty;

    IF v_growth > 0 THEN
        PERFORM requantify_line(v_doc, v_line, v_qty);
    END IF;
    RETURN 'Success';
END $$;

-- 1 when new lot IDs can be drawn: the numbering has its row and at least one digit.
CREATE FUNCTION IN_CheckAutonumberLotID() RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT FROM INLOTAUTONUMBER WHERE ID = 1 AND Digits > 0)::integer
$$;

-- A lot ID that no lot has: the numbering's prefix for the site and entity, the date in its format, and
-- the next counter of that beginning, drawn in one atomic step, so that two users never draw the same.
-- IDs given by hand are passed over. A counter that outgrows its digits gets wider while the ID fits.
CREATE FUNCTION IN_GetNewLotID(p_item Code, p_date text, p_site Code, p_entity Code) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    v_setup INLOTAUTONUMBER;
    v_stem text;
    v_counter integer;
    v_lot text;
BEGIN
    SELECT * INTO v_setup FROM INLOTAUTONUMBER WHERE ID = 1 AND Digits > 0;
    IF NOT FOUND THEN
        RAISE 'Complete the numbering of lots in the setup first.';
    END IF;
    v_stem := replace(replace(v_setup.Prefix, '{site}', coalesce(p_site, '')), '{entity}',
                      coalesce(p_entity, ''))
              || CASE WHEN v_setup.DateFormat <> '' THEN to_char(p_date::date, v_setup.DateFormat) ELSE '' END;
    LOOP
        INSERT INTO INLOTCOUNTER AS c (Stem, LastNumber) VALUES (v_stem, 1)
        ON CONFLICT (Stem) DO UPDATE SET LastNumber = c.LastNumber + 1
        RETURNING LastNumber INTO v_counter;
        v_lot := v_stem || lpad(v_counter::text, greatest(v_setup.Digits, length(v_counter::text)), '0');
        IF length(v_lot) > 30 THEN
            RAISE 'Lot IDs beginning with % have run out.', v_stem;
        END IF;
        EXIT WHEN NOT EXISTS (SELECT FROM INLOTINFO WHERE LotID = v_lot::Code)
              AND NOT EXISTS (SELECT FROM INTRANSLOT WHERE ItemID = p_item AND LotID = v_lot::Code);
    END LOOP;
    RETURN v_lot;
END $$;

-- 1 when another lot of the item already carries the unique ID in the same place, first or second; else
-- 0. A unique ID names one unit for good, so every period counts, not only the line's.
CREATE FUNCTION IN_CheckUniqueID(p_item Code, p_period integer, p_lot Code, p_unique Code, p_which integer)
RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT (coalesce(p_unique, '') <> '' AND p_which IN (1, 2)
            AND (EXISTS (SELECT FROM INLOTINFO
                         WHERE ItemID = p_item AND LotID <> p_lot
                           AND CASE p_which WHEN 1 THEN UniqueID1 ELSE UniqueID2 END = p_unique)
                 OR EXISTS (SELECT FROM INTRANSLOT
                            WHERE ItemID = p_item AND LotID <> p_lot AND Voided = 0
                              AND CASE p_which WHEN 1 THEN UniqueID1 ELSE UniqueID2 END = p_unique)))::integer
$$;
