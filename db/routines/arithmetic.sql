-- Conversions, discounts and tax. The line forms compute the same, to the last digit.

-- 1 for the line codes that bring stock in, -1 for those that take it out.
CREATE FUNCTION stock_direction(p_code integer) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN p_code IN (1, 4, 5, 7, 22) THEN 1 WHEN p_code IN (2, 3, 6, 8, 21) THEN -1 ELSE 0 END
$$;

-- p_value x p_part / p_whole to four places; 0 of nothing. The cast keeps the quotient long enough to round.
CREATE FUNCTION pro_rata(p_value numeric, p_part numeric, p_whole numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce(round((p_value * p_part)::numeric(64, 24) / nullif(p_whole, 0), 4), 0)
$$;

-- A quantity in another unit of its set; 0 when the set lacks one of the two.
CREATE FUNCTION convert_unit(p_set Code, p_from Code, p_to Code, p_qty numeric) RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF p_from = p_to THEN
        RETURN p_qty;
    END IF;
    RETURN (SELECT CASE WHEN from_factor = to_factor THEN p_qty
                        ELSE pro_rata(p_qty, to_factor, from_factor) END
            FROM (SELECT coalesce(max(Factor) FILTER (WHERE UnitID = p_from), 0) AS from_factor,
                         coalesce(max(Factor) FILTER (WHERE UnitID = p_to), 0) AS to_factor
                  FROM INUNITSETDTL WHERE UnitSetID = p_set) f);
END $$;

-- An amount in another currency, by way of the home currency; 0 when the period lacks one of the rates.
CREATE FUNCTION convert_currency(p_period integer, p_from Code, p_to Code, p_amount numeric) RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF p_from = p_to THEN
        RETURN p_amount;
    END IF;
    RETURN (SELECT pro_rata(round(p_amount * max(r.Rate) FILTER (WHERE r.Ccy2 = p_from)::numeric, 4),
                            1, max(r.Rate) FILTER (WHERE r.Ccy2 = p_to)::numeric)
            FROM QJXRATE r JOIN QJSETUP s ON s.Ccy1 = r.Ccy1 WHERE r.XRPeriod = p_period);
END $$;

-- The discount of percentages that each apply to what the earlier ones have left, rounded at every step.
CREATE FUNCTION cascade_discount(p_base numeric, VARIADIC p_percents numeric[]) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    v_percent  numeric;
    v_discount numeric := 0;
BEGIN
    FOREACH v_percent IN ARRAY p_percents LOOP
        v_discount := round(v_discount + (p_base - v_discount) * v_percent * 0.01, 4);
    END LOOP;
    RETURN v_discount;
END $$;

-- The quantity that a line's unit price is multiplied by.
CREATE FUNCTION price_quantity(p_by_unit2 integer, p_volume integer, p_qt numeric, p_qty numeric,
                               p_qty2 numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN p_by_unit2 = 1 THEN p_qty2 WHEN p_volume = 1 THEN p_qty ELSE p_qt END
$$;

-- What a share (p_take of p_qty) of an order line comes to: its quantities in the line's own and second
-- unit, its gross amount at the line's price, and its discount and invoice discount, which a line with
-- percentages takes again on the share and one with amounts takes pro rata.
CREATE FUNCTION taken_share(p_qt numeric, p_qty2 numeric, p_take numeric, p_qty numeric, p_unit_price numeric,
                            p_by_unit2 integer, p_volume integer, p_disc_pct_ integer, p_percents numeric[],
                            p_disc_amt numeric, p_inv_disc_amt numeric)
RETURNS TABLE (TakeQT numeric, TakeQty2 numeric, Gross numeric, Discount numeric, InvDiscount numeric)
LANGUAGE sql IMMUTABLE AS $$
    SELECT q.TakeQT, q.TakeQty2, q.Gross,
           CASE WHEN p_disc_pct_ = 1 THEN cascade_discount(q.Gross, VARIADIC p_percents)
                ELSE pro_rata(p_disc_amt, p_take, p_qty) END,
           pro_rata(p_inv_disc_amt, p_take, p_qty)
    FROM (SELECT t.TakeQT, t.TakeQty2,
                 round(p_unit_price * price_quantity(p_by_unit2, p_volume, t.TakeQT, p_take, t.TakeQty2), 4) AS Gross
          FROM (SELECT pro_rata(p_qt, p_take, p_qty) AS TakeQT, pro_rata(p_qty2, p_take, p_qty) AS TakeQty2) t) q
$$;

-- Each tax of a group on an amount that excludes ('E') or includes ('I') them; none for any other p_calc.
CREATE FUNCTION taxes_on(p_amount numeric, p_calc Code, p_group Code)
RETURNS TABLE (TypeID Code, TaxAmt numeric)
LANGUAGE sql STABLE AS $$
    SELECT TypeID, round((p_amount * Rate)::numeric(64, 24) / (divisor * step)) * step
    FROM (SELECT d.TypeID, d.Rate, coalesce(nullif(t.Rounding, 0), 0.0001) AS step,
                 100 + CASE WHEN p_calc = 'I' THEN sum(d.Rate) OVER () ELSE 0 END AS divisor
          FROM INTAXDETAIL d JOIN QJTAXTYPE t USING (TypeID)
          WHERE d.ID = p_group AND p_calc IN ('E', 'I')) rates
$$;
