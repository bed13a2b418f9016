-- A line's amounts as the line form computes them, and their recomputation when the header changes what
-- they rest on: its tax calculation, currency, rate period or invoice discount.
--
-- Rounding: every amount is rounded half away from zero to four places (round() of numeric), each tax to
-- the multiple of its type's step; the line form's own arithmetic does the same, so the two agree to the
-- last digit.

-- The tax group of a line: the one agreed on its order line, else its item's.
CREATE FUNCTION line_tax_group(p_order Code, p_order_line integer, p_item Code) RETURNS Code
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT coalesce(d.Tax_GroupID, i.Tax_GroupID)
                     FROM PSTRANSHDR o JOIN PSTRANSDTL d USING (SiteID, Sys) JOIN INITEM i USING (ItemID)
                     WHERE o.TrNo = p_order AND d.LineNo = p_order_line),
                    (SELECT Tax_GroupID FROM INITEM WHERE ItemID = p_item))
$$;

-- The tax group of an order-based line for the line form; empty when neither the order line nor the
-- stored line names an item. The last argument serves other modules' documents.
CREATE FUNCTION GetTaxGroupID(p_site Code, p_sys integer, p_line integer, p_order Code, p_order_line integer,
                              integer) RETURNS Code
LANGUAGE sql STABLE AS $$
    SELECT coalesce(line_tax_group(p_order, p_order_line,
                                   (SELECT ItemID FROM INTRANSDTL
                                    WHERE SiteID = p_site AND Sys = p_sys AND LineNo = p_line)), '')
$$;

-- A line's taxable amount, tax and net amount from its gross amount, its discounts and its rounding, by
-- the header's tax calculation: prices 'E'xclude tax, 'I'nclude it, or there is 'N'one.
CREATE FUNCTION line_amounts(p_tax_calc Code, p_tax_group Code, p_gross numeric, p_discount numeric,
                             p_rounding numeric) RETURNS TABLE (Taxable numeric, TaxAmt numeric, NetAmt numeric)
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN p_tax_calc = 'I' THEN base - tax ELSE base END, tax,
           base + p_rounding + CASE WHEN p_tax_calc = 'E' THEN tax ELSE 0 END
    FROM (SELECT p_gross - p_discount AS base) b,
         LATERAL (SELECT coalesce(sum(t.TaxAmt), 0) AS tax FROM taxes_on(base, p_tax_calc, p_tax_group) t) t
$$;

-- Writes the tax rows of every line of the document anew: one for each tax of the line's group, even one
-- that comes to nothing, so that a line at 0 % shows which tax it was charged under.
CREATE FUNCTION write_line_taxes(p_doc INTRANSHDR) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM INTRANSTAXDTL WHERE SiteID = p_doc.SiteID AND Sys = p_doc.Sys;
    -- The tax group is line_tax_group's. Looking the order line up by its whole key in a subquery of its
    -- own keeps the plan from reading all the lines of a large order for each line.
    INSERT INTO INTRANSTAXDTL (SiteID, Sys, LineNo, TypeID, TaxAmt)
    SELECT l.SiteID, l.Sys, l.LineNo, t.TypeID, t.TaxAmt
    FROM INTRANSDTL l
    LEFT JOIN INITEM i ON i.ItemID = l.ItemID
    LEFT JOIN LATERAL (SELECT coalesce(od.Tax_GroupID, oi.Tax_GroupID) AS TaxGroup
                       FROM PSTRANSHDR o
                       JOIN PSTRANSDTL od USING (SiteID, Sys)
                       JOIN INITEM oi ON oi.ItemID = od.ItemID
                       WHERE o.TrNo = l.OrderNo AND od.LineNo = l.OrderLineNo
                       LIMIT 1) g ON l.OrderLineNo <> 0
    CROSS JOIN LATERAL taxes_on(l.GrossAmt - l.DiscAmt - l.InvDiscAmt, p_doc.TaxCalc,
                                coalesce(g.TaxGroup, i.Tax_GroupID)) t
    WHERE l.SiteID = p_doc.SiteID AND l.Sys = p_doc.Sys;
END $$;

-- 1 when the lines of documents of the type take their invoice discount from their orders: the type
-- ships sales, delivery or work orders. The second argument serves other modules' documents.
CREATE FUNCTION IN_CheckINInvoiceDisc(p_type Code, Code) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT (UseOrder IN (1, 2) OR UseWorkOrder_ = 1)::integer FROM QJTRTYPE
                     WHERE TrType = p_type), 0)
$$;

-- The share of an order line's invoice discount that so much of its item, in the inventory unit, carries.
CREATE FUNCTION order_discount_share(p_order Code, p_order_line integer, p_item Code, p_qty numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT pro_rata(d.InvDiscAmt, p_qty, d.Qty)
                     FROM PSTRANSHDR o JOIN PSTRANSDTL d USING (SiteID, Sys)
                     WHERE o.TrNo = p_order AND d.LineNo = p_order_line AND d.ItemID = p_item), 0)
$$;

-- The invoice discount that a quantity in a unit of the item carries of its order line; 0 when the order
-- line is not of that item.
CREATE FUNCTION IN_CountDiscGift(p_order Code, p_order_line integer, p_item Code, p_unit Code, p_qt numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT order_discount_share(p_order, p_order_line, p_item,
                                                 convert_unit(UnitSetID, p_unit, Inventory_Unit, p_qt))
                     FROM INITEM WHERE ItemID = p_item), 0)
$$;

-- The invoice discount that the document carries unless it was set by hand, as the header's five
-- percentages and amount: an order-based document's is that of its order, a price-list document's that
-- of the highest bracket of its list and terms that the lines, less their own discounts, reach. NULL for
-- a document whose discount is always the clerk's.
CREATE FUNCTION default_invoice_discount(p_doc INTRANSHDR, p_base numeric) RETURNS ININVOICEDISCOUNT
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_type QJTRTYPE;
    v_discount ININVOICEDISCOUNT;
BEGIN
    SELECT * INTO v_type FROM QJTRTYPE WHERE TrType = p_doc.TrType;
    IF p_doc.INVDISCCHANGED <> 0 OR NOT FOUND THEN
        RETURN NULL;
    ELSIF IN_CheckINInvoiceDisc(v_type.TrType, 'IN') = 1 THEN
        SELECT o.DiscPct_, o.DiscPct, o.DiscPct2, o.DiscPct3, o.DiscPct4, o.DiscPct5
        INTO v_discount.DiscPct_, v_discount.DiscPct, v_discount.DiscPct2, v_discount.DiscPct3,
             v_discount.DiscPct4, v_discount.DiscPct5
        FROM PSTRANSHDR o WHERE o.TrNo = p_doc.OrderNo;
    ELSIF v_type.UsePriceList = 1 THEN
        SELECT * INTO v_discount FROM ININVOICEDISCOUNT
        WHERE PriceID = p_doc.PriceID AND TOP_ID = p_doc.TOP_ID AND Amount > 0 AND Amount <= p_base
        ORDER BY Amount DESC LIMIT 1;
    ELSE
        RETURN NULL;
    END IF;
    RETURN (p_doc.PriceID, p_doc.TOP_ID, 0, coalesce(v_discount.DiscPct_, 0), coalesce(v_discount.DiscPct, 0),
            coalesce(v_discount.DiscPct2, 0), coalesce(v_discount.DiscPct3, 0), coalesce(v_discount.DiscPct4, 0),
            coalesce(v_discount.DiscPct5, 0), coalesce(v_discount.DiscAmt, 0))::ININVOICEDISCOUNT;
END $$;

-- Gives the lines their shares of the invoice discount and the header its amount. An order-based line
-- whose discount was not set by hand carries its order line's share. Otherwise the header's discount, of
-- the percentages or the amount, is spread in proportion to what each line comes to after its own
-- discount: each share is the rounded running total less the one before it, so the shares add up to the
-- discount exactly and none is more than 0.0001 from its true part. Answers how many lines' shares changed.
CREATE FUNCTION spread_invoice_discount(p_doc INTRANSHDR) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    v_base numeric := (SELECT coalesce(sum(GrossAmt - DiscAmt), 0) FROM INTRANSDTL
                       WHERE SiteID = p_doc.SiteID AND Sys = p_doc.Sys AND TransCode <> 22);
    v_default ININVOICEDISCOUNT := default_invoice_discount(p_doc, v_base);
    -- A default always has its flag; a composite with an empty price list would not count as NOT NULL.
    v_by_default boolean := v_default.DiscPct_ IS NOT NULL;
    v_by_order boolean := v_by_default AND IN_CheckINInvoiceDisc(p_doc.TrType, 'IN') = 1;
    v_discount numeric;
    v_changed integer;
BEGIN
    IF v_by_default THEN
        p_doc.DiscPct_ := v_default.DiscPct_;
        p_doc.DiscPct := v_default.DiscPct;
        p_doc.DiscPct2 := v_default.DiscPct2;
        p_doc.DiscPct3 := v_default.DiscPct3;
        p_doc.DiscPct4 := v_default.DiscPct4;
        p_doc.DiscPct5 := v_default.DiscPct5;
        p_doc.DiscAmt := v_default.DiscAmt;
    END IF;
    v_discount := CASE WHEN p_doc.DiscPct_ = 1
                       THEN cascade_discount(v_base, p_doc.DiscPct, p_doc.DiscPct2, p_doc.DiscPct3, p_doc.DiscPct4,
                                             p_doc.DiscPct5)
                       ELSE p_doc.DiscAmt END;

    UPDATE INTRANSDTL d SET InvDiscAmt = s.Share
    FROM (SELECT LineNo,
                 CASE WHEN v_by_order
                      THEN order_discount_share(CASE WHEN ROTLineNo <> 0 THEN ROTNo ELSE OrderNo END,
                                                CASE WHEN ROTLineNo <> 0 THEN ROTLineNo ELSE OrderLineNo END,
                                                ItemID, Qty)
                      ELSE pro_rata(v_discount, sum(GrossAmt - DiscAmt) OVER w, v_base)
                           - pro_rata(v_discount, sum(GrossAmt - DiscAmt) OVER w - (GrossAmt - DiscAmt), v_base)
                 END AS Share
          FROM INTRANSDTL
          WHERE SiteID = p_doc.SiteID AND Sys = p_doc.Sys AND TransCode <> 22
          WINDOW w AS (ORDER BY LineNo)) s
    WHERE (d.SiteID, d.Sys, d.LineNo) = (p_doc.SiteID, p_doc.Sys, s.LineNo) AND d.InvDiscAmt <> s.Share;
    GET DIAGNOSTICS v_changed = ROW_COUNT;

    IF v_by_order THEN
        v_discount := (SELECT coalesce(sum(InvDiscAmt), 0) FROM INTRANSDTL
                       WHERE SiteID = p_doc.SiteID AND Sys = p_doc.Sys AND TransCode <> 22);
    END IF;
    UPDATE INTRANSHDR
    SET DiscPct_ = p_doc.DiscPct_, DiscPct = p_doc.DiscPct, DiscPct2 = p_doc.DiscPct2, DiscPct3 = p_doc.DiscPct3,
        DiscPct4 = p_doc.DiscPct4, DiscPct5 = p_doc.DiscPct5, DiscAmt = v_discount
    WHERE SiteID = p_doc.SiteID AND Sys = p_doc.Sys
      AND (DiscPct_, DiscPct, DiscPct2, DiscPct3, DiscPct4, DiscPct5, DiscAmt)
          IS DISTINCT FROM (p_doc.DiscPct_, p_doc.DiscPct, p_doc.DiscPct2, p_doc.DiscPct3, p_doc.DiscPct4,
                            p_doc.DiscPct5, v_discount);
    RETURN v_changed;
END $$;

-- Converts the lines' prices, amount discounts and roundings into the document's new currency at its
-- commercial rate period, and prices them again.
CREATE FUNCTION convert_line_prices(p_doc INTRANSHDR, p_from Code) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    UPDATE INTRANSDTL d
    SET UnitPrice = c.UnitPrice, GrossAmt = c.GrossAmt, Rounding = c.Rounding,
        DiscAmt = CASE WHEN d.DiscPct_ = 1
                       THEN cascade_discount(c.GrossAmt, d.DiscPct, d.DiscPct2, d.DiscPct3, d.DiscPct4, d.DiscPct5)
                       ELSE convert_currency(p_doc.XRPeriod, p_from, p_doc.CurrencyID, d.DiscAmt) END
    FROM (SELECT l.LineNo, p.UnitPrice,
                 round(p.UnitPrice * price_quantity(i.PriceByUnit2_, i.Volume_, l.QT, l.Qty, l.Qty2), 4) AS GrossAmt,
                 convert_currency(p_doc.XRPeriod, p_from, p_doc.CurrencyID, l.Rounding) AS Rounding
          FROM INTRANSDTL l
          LEFT JOIN INITEM i USING (ItemID),
          LATERAL (SELECT convert_currency(p_doc.XRPeriod, p_from, p_doc.CurrencyID, l.UnitPrice) AS UnitPrice) p
          WHERE l.SiteID = p_doc.SiteID AND l.Sys = p_doc.Sys) c
    WHERE (d.SiteID, d.Sys, d.LineNo) = (p_doc.SiteID, p_doc.Sys, c.LineNo);
END $$;

-- The taxable amount, tax and net amount of every line, and its tax rows, by the header's tax calculation.
CREATE FUNCTION retax_lines(p_doc INTRANSHDR) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    UPDATE INTRANSDTL d SET Taxable = a.Taxable, TaxAmt = a.TaxAmt, NetAmt = a.NetAmt
    FROM INTRANSDTL l,
         LATERAL line_amounts(p_doc.TaxCalc, line_tax_group(l.OrderNo, l.OrderLineNo, l.ItemID), l.GrossAmt,
                              l.DiscAmt + l.InvDiscAmt, l.Rounding) a
    WHERE l.SiteID = p_doc.SiteID AND l.Sys = p_doc.Sys AND (d.SiteID, d.Sys, d.LineNo) = (l.SiteID, l.Sys, l.LineNo)
      AND (d.Taxable, d.TaxAmt, d.NetAmt) IS DISTINCT FROM (a.Taxable, a.TaxAmt, a.NetAmt);
    PERFORM write_line_taxes(p_doc);
END $$;

-- A header whose tax calculation, currency, rate period or invoice discount a clerk changes takes its
-- lines along: prices in the new currency, outgoing standard costs at the new rates, the discount shares,
-- the tax. Once anybody has approved, posted or invoiced the document, those can no longer change.
CREATE FUNCTION header_terms_changed() RETURNS trigger
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
DECLARE
    v_doc INTRANSHDR := locked_document(NEW.SiteID, NEW.Sys);
BEGIN
    IF NOT EXISTS (SELECT FROM INTRANSDTL WHERE SiteID = NEW.SiteID AND Sys = NEW.Sys) THEN
        RETURN NULL;
    ELSIF v_doc.Approved <> 0 OR v_doc.Posted <> 0 OR GETDETAILAPPROVED(NEW.SiteID, NEW.Sys, 'IN') = 1
          OR is_invoiced(v_doc.TrNo) THEN
        RAISE '% has been approved: its tax calculation, currency and invoice discount cannot change.', v_doc.TrNo;
    END IF;
    IF OLD.CurrencyID IS NOT NULL AND NEW.CurrencyID IS NOT NULL AND OLD.CurrencyID <> NEW.CurrencyID THEN
        PERFORM convert_line_prices(v_doc, OLD.CurrencyID);
        v_doc.DiscAmt := convert_currency(NEW.XRPeriod, OLD.CurrencyID, NEW.CurrencyID, v_doc.DiscAmt);
    END IF;
    IF NEW.XRPeriod IS DISTINCT FROM OLD.XRPeriod THEN
        UPDATE INTRANSDTL d
        SET COGSUnit2 = convert_currency(NEW.XRPeriod, s.Ccy1, s.Ccy2, d.COGSUnit)
        FROM QJSETUP s, INITEM i
        WHERE d.SiteID = NEW.SiteID AND d.Sys = NEW.Sys AND i.ItemID = d.ItemID AND i.ValueMtd = 'STD'
          AND stock_direction(d.TransCode) < 0
          AND d.COGSUnit2 <> convert_currency(NEW.XRPeriod, s.Ccy1, s.Ccy2, d.COGSUnit);
    END IF;
    PERFORM spread_invoice_discount(v_doc);
    PERFORM retax_lines(v_doc);
    RETURN NULL;
END $$;

-- Only a write by a user: the database's own writes of the header keep its lines as they are.
CREATE TRIGGER recompute_lines AFTER UPDATE ON INTRANSHDR FOR EACH ROW
    WHEN (pg_trigger_depth() = 0
          AND (OLD.TaxCalc, OLD.CurrencyID, OLD.XRPeriod, OLD.INVDISCCHANGED, OLD.DiscPct_, OLD.DiscPct,
               OLD.DiscPct2, OLD.DiscPct3, OLD.DiscPct4, OLD.DiscPct5, OLD.DiscAmt)
              IS DISTINCT FROM
              (NEW.TaxCalc, NEW.CurrencyID, NEW.XRPeriod, NEW.INVDISCCHANGED, NEW.DiscPct_, NEW.DiscPct,
               NEW.DiscPct2, NEW.DiscPct3, NEW.DiscPct4, NEW.DiscPct5, NEW.DiscAmt))
    EXECUTE FUNCTION header_terms_changed();

-- A document whose lines a user adds, changes or deletes shares its invoice discount among the lines that
-- it now has, and a price-list document takes the bracket that they reach; the lines whose shares change
-- are taxed again. Once per statement, and only for documents that have a discount to share or a bracket
-- to reach. The database's own writes of lines share the discount themselves.
CREATE FUNCTION respread_discounts(p_old INTRANSDTL[], p_new INTRANSDTL[]) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_doc INTRANSHDR;
BEGIN
    FOR v_doc IN
        -- Each document once, with whether any of its lines carried a share: a statement of many
        -- documents' lines is read once, not once for each document.
        WITH touched AS (
            SELECT l.SiteID, l.Sys, bool_or(l.InvDiscAmt <> 0) AS Shared
            FROM (SELECT * FROM unnest(p_old) UNION ALL SELECT * FROM unnest(p_new)) l
            GROUP BY l.SiteID, l.Sys)
        SELECT h.* FROM INTRANSHDR h
        JOIN touched c ON (c.SiteID, c.Sys) = (h.SiteID, h.Sys)
        WHERE h.Void_ = 0
          AND (h.DiscAmt <> 0 OR (h.DiscPct_ = 1 AND (h.DiscPct, h.DiscPct2, h.DiscPct3, h.DiscPct4, h.DiscPct5)
                                                      <> (0, 0, 0, 0, 0))
               OR c.Shared
               OR (h.INVDISCCHANGED = 0
                   AND EXISTS (SELECT FROM QJTRTYPE t JOIN ININVOICEDISCOUNT b ON (b.PriceID, b.TOP_ID) = (h.PriceID, h.TOP_ID)
                               WHERE t.TrType = h.TrType AND t.UsePriceList = 1 AND b.Amount > 0)))
        ORDER BY h.SiteID, h.Sys
        FOR NO KEY UPDATE OF h
    LOOP
        IF spread_invoice_discount(v_doc) > 0 THEN
            PERFORM retax_lines(v_doc);
        END IF;
    END LOOP;
END $$;

CREATE FUNCTION lines_inserted_respread() RETURNS trigger
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
BEGIN
    PERFORM respread_discounts('{}', ARRAY(SELECT n::INTRANSDTL FROM added n));
    RETURN NULL;
END $$;

CREATE FUNCTION lines_updated_respread() RETURNS trigger
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
BEGIN
    PERFORM respread_discounts(ARRAY(SELECT o::INTRANSDTL FROM removed o), ARRAY(SELECT n::INTRANSDTL FROM added n));
    RETURN NULL;
END $$;

CREATE FUNCTION lines_deleted_respread() RETURNS trigger
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
BEGIN
    PERFORM respread_discounts(ARRAY(SELECT o::INTRANSDTL FROM removed o), '{}');
    RETURN NULL;
END $$;

CREATE TRIGGER respread_in AFTER INSERT ON INTRANSDTL REFERENCING NEW TABLE AS added
FOR EACH STATEMENT WHEN (pg_trigger_depth() = 0) EXECUTE FUNCTION lines_inserted_respread();
CREATE TRIGGER respread_change AFTER UPDATE ON INTRANSDTL REFERENCING OLD TABLE AS removed NEW TABLE AS added
FOR EACH STATEMENT WHEN (pg_trigger_depth() = 0) EXECUTE FUNCTION lines_updated_respread();
CREATE TRIGGER respread_out AFTER DELETE ON INTRANSDTL REFERENCING OLD TABLE AS removed
FOR EACH STATEMENT WHEN (pg_trigger_depth() = 0) EXECUTE FUNCTION lines_deleted_respread();
