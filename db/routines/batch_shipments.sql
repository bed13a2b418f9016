-- Shipments made in bulk from sales orders: the order lines that a run offers, the rates they need, and the
-- shipments that the marked ones become, each as complete as one that a clerk downloads from its order.

-- The approved, open sales orders within the ranges. A NULL site, entity, login, terms or tax calculation
-- asks for no condition on it; a login keeps to the order types that it may use. With p_use_project 1 only
-- the project's orders come, else only orders without a project.
CREATE FUNCTION orders_in_ranges(p_site Code, p_entity Code, p_cust1 Code, p_cust2 Code, p_date1 date,
                                 p_date2 date, p_type1 Code, p_type2 Code, p_use_project integer,
                                 p_project Code, p_login Code, p_top1 Code, p_top2 Code, p_tax_calc Code)
RETURNS SETOF PSTRANSHDR LANGUAGE sql STABLE AS $$
    SELECT o.* FROM PSTRANSHDR o
    JOIN QJTRTYPE t ON t.TrType = o.TrType
    WHERE o.TransCode = 52 AND o.Approved = 1 AND o.Void_ = 0 AND o.Closed = 0 AND t.UseDropShipment = 0
      AND (p_site IS NULL OR o.SiteID = p_site) AND (p_entity IS NULL OR o.EntityID = p_entity)
      AND o.CustSellTo BETWEEN p_cust1 AND p_cust2 AND o.TrDate BETWEEN p_date1 AND p_date2
      AND o.TrType BETWEEN p_type1 AND p_type2
      AND CASE WHEN p_use_project = 1 THEN o.ProjectID = p_project ELSE coalesce(o.ProjectID, '') = '' END
      AND (p_login IS NULL OR EXISTS (SELECT FROM QJTRTYPEUSERS u WHERE u.TrType = o.TrType AND u.LoginID = p_login))
      AND (p_top1 IS NULL OR coalesce(o.TOP_ID, '') BETWEEN p_top1 AND p_top2)
      AND (p_tax_calc IS NULL OR o.TaxCalc = p_tax_calc)
$$;

-- Offers a session the lines of those orders that have something left to ship, unmarked, with what is left
-- in the line's unit. Lines that the session holds already stay as they are. Answers how many came.
CREATE FUNCTION offer_order_lines(p_session integer, p_site Code, p_entity Code, p_cust1 Code, p_cust2 Code,
                                  p_date1 date, p_date2 date, p_type1 Code, p_type2 Code, p_use_project integer,
                                  p_project Code, p_login Code, p_top1 Code, p_top2 Code, p_tax_calc Code)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    v_offered integer;
BEGIN
    INSERT INTO SOTOSHIP (SessionID, SONo, LineNo, SODate, CustBillTo, CustSellTo, CurrencyID, ProjectID, TaxCalc,
                          TOP_ID, ItemID, LocationID, QT, UnitID, UnitPrice, Selected, SalesRepID, CustTaxTo,
                          CustShipTo)
    SELECT p_session, o.TrNo, d.LineNo, o.TrDate, coalesce(o.CustBillTo, ''), coalesce(o.CustSellTo, ''),
           o.CurrencyID, coalesce(o.ProjectID, ''), o.TaxCalc, coalesce(o.TOP_ID, ''), d.ItemID,
           coalesce(d.LocationID, ''), pro_rata(d.QT, d.Qty - d.QtyShipped, d.Qty), d.UnitID, d.UnitPrice, 0,
           coalesce(o.SalesRepID, ''), coalesce(o.CustTaxTo, ''), coalesce(o.CustShipTo, '')
    FROM orders_in_ranges(p_site, p_entity, p_cust1, p_cust2, p_date1, p_date2, p_type1, p_type2, p_use_project,
                          p_project, p_login, p_top1, p_top2, p_tax_calc) o
    JOIN PSTRANSDTL d USING (SiteID, Sys)
    WHERE d.QtyShipped < d.Qty
    ORDER BY o.TrNo, d.LineNo
    ON CONFLICT (SessionID, SONo, LineNo) DO NOTHING;
    GET DIAGNOSTICS v_offered = ROW_COUNT;
    RETURN v_offered;
END $$;

-- Fills the session of the shipment-creation window with the open lines of the site's approved sales
-- orders of the entity, sell-to customers, dates and order types given, whose type the login may use and
-- that belong to the project (p_use_project 1) or to none. Answers how many lines it offered.
CREATE FUNCTION SOToShip(p_session integer, p_site Code, p_entity Code, p_cust1 Code, p_cust2 Code,
                         p_date1 date, p_date2 date, p_type1 Code, p_type2 Code, p_use_project integer,
                         p_project Code, p_login Code) RETURNS integer
LANGUAGE sql AS $$
    SELECT offer_order_lines(p_session, p_site, p_entity, p_cust1, p_cust2, p_date1, p_date2, p_type1, p_type2,
                             p_use_project, p_project, p_login, NULL, NULL, NULL)
$$;

-- Whether the rate period holds a rate of the home currency against the currency.
CREATE FUNCTION has_rate(p_xrperiod integer, p_currency Code) RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT FROM QJXRATE r JOIN QJSETUP s ON s.ID = 1
                   WHERE r.XRPeriod = p_xrperiod AND r.Ccy1 = s.Ccy1 AND r.Ccy2 = p_currency AND r.Rate > 0)
$$;

-- The first currency of the session's marked lines that the rate period has no rate for; empty when
-- every one has its rate.
CREATE FUNCTION IN_CheckRateShp(p_session integer, p_xrperiod integer) RETURNS text
LANGUAGE sql STABLE AS $$
    -- Each currency is looked up once, after the lines come down to their currencies (OFFSET 0 keeps the
    -- look-up from being done line by line).
    SELECT coalesce(min(CurrencyID::text), '') FROM (SELECT DISTINCT CurrencyID FROM SOTOSHIP
                                                     WHERE SessionID = p_session AND Selected = 1 AND LineNo <> 0
                                                     OFFSET 0) c
    WHERE NOT has_rate(p_xrperiod, CurrencyID)
$$;

-- The same for the approved open orders within the ranges of a run that ships them all.
CREATE FUNCTION IN_CheckRate(p_xrperiod integer, p_cust1 Code, p_cust2 Code, p_date1 date, p_date2 date,
                             p_type1 Code, p_type2 Code, p_top1 Code, p_top2 Code, p_tax_calc Code,
                             p_project Code) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce(min(CurrencyID::text), '')
    FROM (SELECT DISTINCT CurrencyID
          FROM orders_in_ranges(NULL, NULL, p_cust1, p_cust2, p_date1, p_date2, p_type1, p_type2,
                                (p_project <> '')::integer, p_project, NULL, p_top1, p_top2, p_tax_calc)
          OFFSET 0) c
    WHERE NOT has_rate(p_xrperiod, CurrencyID)
$$;

-- Draws so many of the site's next document keys in one step, and answers the first. The site's counter
-- stays locked until the transaction ends.
CREATE FUNCTION draw_sys_block(p_site Code, p_count integer) RETURNS integer
LANGUAGE sql AS $$
    INSERT INTO QJSYSCOUNTER AS c
    VALUES ('INTRANSHDR', p_site, coalesce((SELECT max(Sys) FROM INTRANSHDR WHERE SiteID = p_site), 0) + p_count)
    ON CONFLICT (TableName, SiteID) DO UPDATE SET LastSys = greatest(c.LastSys + p_count, excluded.LastSys)
    RETURNING LastSys - p_count + 1
$$;

-- The shipment that a marked line goes into: one per sell-to customer, terms, tax calculation,
-- representative and currency, and for a type that ships one order at a time, per order too.
-- Stable as concat_ws is, so that it is written into the statements that use it, not called line by line.
CREATE FUNCTION shipment_group(p_row SOTOSHIP, p_by_order boolean) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT concat_ws(chr(31), p_row.CustSellTo, p_row.TOP_ID, p_row.TaxCalc, p_row.SalesRepID, p_row.CurrencyID,
                     CASE WHEN p_by_order THEN p_row.SONo END)
$$;

-- Makes the shipments of those groups (shipment_group) of the session's marked lines, each group one, and
-- answers how many.
-- Each line takes what is left of its order line when the batch runs. Goods at a location that forbids
-- minus stock come as the order download lets them: whole while the stock that the lines before them left
-- covers them, or in part where the order line may be shipped short. The lines take their order lines'
-- prices, discounts, tax and named lots; the stock, cost and totals follow from the lines as for every
-- document, and each shipment gets its number and its approvers. The lines shipped leave the session; those
-- that could not be leave it marked.
CREATE FUNCTION make_batch_shipments(p_session integer, p_site Code, p_entity Code, p_period integer,
                                     p_date date, p_type QJTRTYPE, p_login Code, p_xrperiod integer,
                                     p_project Code, p_groups text[]) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    v_by_order boolean := p_type.MultipleOrder = 0;
    v_groups integer;
    -- The number of each group's shipment in the pass, by its key.
    v_docs jsonb;
    v_first integer;
    v_picks batch_pick[];
    v_made integer;
BEGIN
    v_groups := coalesce(cardinality(p_groups), 0);
    IF v_groups = 0 THEN
        RETURN 0;
    END IF;
    -- The site's counter is locked first, as for every new document: of two batches at once, the second
    -- waits here until the first is done, and then finds what it shipped.
    v_first := draw_sys_block(p_site, v_groups);
    v_docs := (SELECT jsonb_object_agg(g.GroupKey, g.Doc) FROM unnest(p_groups) WITH ORDINALITY g (GroupKey, Doc));

    v_picks := ARRAY(
        -- The n-th group becomes the n-th shipment.
        -- Each marked line finds its group's number in v_docs, once: a join of the lines with the groups
        -- could be planned as comparing every line with every group, and the session's lines are many.
        WITH RECURSIVE wanted AS (
            SELECT k.SONo, k.LineNo, k.Doc
            FROM (SELECT s.SONo, s.LineNo, (v_docs ->> shipment_group(s, v_by_order))::integer AS Doc
                  FROM SOTOSHIP s
                  WHERE s.SessionID = p_session AND s.Selected = 1 AND s.LineNo <> 0
                  OFFSET 0) k
            WHERE k.Doc IS NOT NULL),
        -- Locked before what is left of them is read, so that no other document ships it meanwhile.
        open_lines AS (
            SELECT w.Doc, o.TrNo, d.LineNo, d.ItemID, d.LocationID, d.Qty - d.QtyShipped AS Open
            FROM wanted w
            JOIN PSTRANSHDR o ON o.TrNo = w.SONo
            JOIN PSTRANSDTL d ON (d.SiteID, d.Sys, d.LineNo) = (o.SiteID, o.Sys, w.LineNo)
            WHERE o.TransCode = 52 AND o.Approved = 1 AND o.Void_ = 0 AND o.Closed = 0
            ORDER BY d.SiteID, d.Sys, d.LineNo
            FOR NO KEY UPDATE OF d),
        bounded AS (
            SELECT l.*, row_number() OVER (PARTITION BY l.ItemID, l.LocationID ORDER BY l.Doc, l.TrNo, l.LineNo) AS Turn,
                   EXISTS (SELECT FROM LOG_INTRANSNEGSTOCK n
                           WHERE (n.OrderNo, n.OrderLineNo) = (l.TrNo, l.LineNo)) AS ShortAllowed
            FROM open_lines l
            JOIN INITEM i USING (ItemID)
            LEFT JOIN INLOCATION c ON c.LocationID = l.LocationID
            WHERE l.Open > 0 AND i.ItemType <> 3 AND coalesce(c.AllowMinus, 1) = 0),
        sharing (ItemID, LocationID, Turn, TrNo, LineNo, Take, Left_) AS (
            SELECT b.ItemID, b.LocationID, b.Turn, b.TrNo, b.LineNo, t.Take, s.Stock - t.Take
            FROM bounded b,
                 -- Once for each line: a plain subquery would repeat the function wherever Stock is used.
                 LATERAL (SELECT stock_from_period(b.ItemID, b.LocationID, '', p_period) AS Stock OFFSET 0) s,
                 LATERAL (SELECT CASE WHEN s.Stock >= b.Open THEN b.Open
                                      WHEN b.ShortAllowed THEN greatest(s.Stock, 0) ELSE 0 END AS Take) t
            WHERE b.Turn = 1
            UNION ALL
            SELECT b.ItemID, b.LocationID, b.Turn, b.TrNo, b.LineNo,
                   CASE WHEN f.Left_ >= b.Open THEN b.Open WHEN b.ShortAllowed THEN greatest(f.Left_, 0) ELSE 0 END,
                   f.Left_ - CASE WHEN f.Left_ >= b.Open THEN b.Open
                                  WHEN b.ShortAllowed THEN greatest(f.Left_, 0) ELSE 0 END
            FROM sharing f JOIN bounded b ON (b.ItemID, b.LocationID, b.Turn) = (f.ItemID, f.LocationID, f.Turn + 1))
        SELECT (l.Doc, l.TrNo, l.LineNo, coalesce(f.Take, l.Open))::batch_pick
        FROM open_lines l LEFT JOIN sharing f ON (f.TrNo, f.LineNo) = (l.TrNo, l.LineNo)
        WHERE l.Open > 0 AND coalesce(f.Take, l.Open) > 0
        ORDER BY l.Doc, l.TrNo, l.LineNo);

    -- A header takes its parties and terms from the first order of its shipment.
    INSERT INTO INTRANSHDR (SiteID, Sys, PeriodID, EntityID, XRPeriod, XRPeriodTax, TrNo, TrDate, TrTime, TrType,
                            TransCode, ProjectID, CustBillTo, CustSellTo, CustShipTo, CustTaxTo, TOP_ID, TOP_days,
                            TaxCalc, SalesRepID, DlvMtdID, CurrencyID, PriceID, Expected_Dlv, ShipToNote,
                            HeaderNote, FooterNote, CreatedBy, ChangedBy)
    SELECT p_site, v_first + g.Doc - 1, p_period, nullif(p_entity, ''), nullif(p_xrperiod, 0),
           (SELECT r.XRPeriod FROM QJXRPERIOD r WHERE r.XRType = p_type.XRTypeTax AND p_date BETWEEN r.Date1 AND r.Date2
            ORDER BY r.Date1 LIMIT 1),
           next_document_number(p_type.TrType, p_period), p_date, localtime(0), p_type.TrType, 3,
           nullif(p_project, ''), o.CustBillTo, o.CustSellTo, o.CustShipTo, o.CustTaxTo, o.TOP_ID, o.TOP_days,
           o.TaxCalc, o.SalesRepID, o.DlvMtdID, o.CurrencyID, o.PriceID, o.Expected_Dlv, o.ShipToNote,
           o.HeaderNote, o.FooterNote, p_login, p_login
    FROM (SELECT DISTINCT ON (p.Doc) p.Doc, p.OrderNo FROM unnest(v_picks) p ORDER BY p.Doc, p.OrderNo) g
    JOIN PSTRANSHDR o ON o.TrNo = g.OrderNo
    ORDER BY g.Doc;
    GET DIAGNOSTICS v_made = ROW_COUNT;
    IF v_made = 0 THEN
        RETURN 0;
    END IF;

    WITH picked AS (
        SELECT v_first + p.Doc - 1 AS DocSys,
               row_number() OVER (PARTITION BY p.Doc ORDER BY p.OrderNo, p.OrderLineNo) AS DocLine,
               p.OrderNo AS FromOrder, p.Take, o.TaxCalc AS DocTaxCalc, d.*, i.PriceByUnit2_, i.Volume_,
               coalesce(d.Tax_GroupID, i.Tax_GroupID) AS TaxGroup
        FROM unnest(v_picks) p
        JOIN PSTRANSHDR o ON o.TrNo = p.OrderNo
        JOIN PSTRANSDTL d ON (d.SiteID, d.Sys, d.LineNo) = (o.SiteID, o.Sys, p.OrderLineNo)
        JOIN INITEM i ON i.ItemID = d.ItemID),
    discounted AS (
        SELECT s.*, t.*
        FROM picked s,
             taken_share(s.QT, s.Qty2, s.Take, s.Qty, s.UnitPrice, s.PriceByUnit2_, s.Volume_, s.DiscPct_,
                         ARRAY[s.DiscPct, s.DiscPct2, s.DiscPct3, s.DiscPct4, s.DiscPct5], s.DiscAmt,
                         s.InvDiscAmt) t)
    INSERT INTO INTRANSDTL (SiteID, Sys, LineNo, TransCode, ItemID, PeriodID, LocationID, ProjectID, QT, UnitID,
                            Qty, Qty2, Description, Remarks, Length_, Width_, Height, Diameter, UnitPrice,
                            DiscPct_, DiscPct, DiscPct2, DiscPct3, DiscPct4, DiscPct5, GrossAmt, DiscAmt,
                            InvDiscAmt, Taxable, TaxAmt, NetAmt, OrderNo, OrderLineNo, LineType, PriceLock_,
                            ShippingUnit, ShippingQty, String1, String2, String3, String4, Numeric1, Changed_by)
    SELECT p_site, d.DocSys, d.DocLine, 3, d.ItemID, p_period, d.LocationID, coalesce(p_project, ''), d.TakeQT,
           d.UnitID, d.Take, d.TakeQty2, d.Description, d.Remarks, d.Length_, d.Width_, d.Height, d.Diameter,
           d.UnitPrice, d.DiscPct_, d.DiscPct, d.DiscPct2, d.DiscPct3, d.DiscPct4, d.DiscPct5, d.Gross,
           d.Discount, d.InvDiscount, a.Taxable, a.TaxAmt, a.NetAmt, d.FromOrder, d.LineNo, d.LineType,
           d.PriceLock_, d.UnitID, d.TakeQT, d.String1, d.String2, d.String3, d.String4, d.Numeric1, p_login
    FROM discounted d, line_amounts(d.DocTaxCalc, d.TaxGroup, d.Gross, d.Discount + d.InvDiscount, 0) a
    ORDER BY d.DocSys, d.DocLine;

    -- Under the tax group of each line's order line, else its item's, as line_tax_group gives it. A
    -- shipment whose invoice discount the lines' triggers shared anew has its tax rows already.
    INSERT INTO INTRANSTAXDTL (SiteID, Sys, LineNo, TypeID, TaxAmt)
    SELECT l.SiteID, l.Sys, l.LineNo, t.TypeID, t.TaxAmt
    FROM INTRANSDTL l
    JOIN INTRANSHDR h USING (SiteID, Sys)
    -- Each order line by its whole key: a join could read every order line of the company.
    CROSS JOIN LATERAL (SELECT coalesce(od.Tax_GroupID, i.Tax_GroupID) AS TaxGroup
                        FROM PSTRANSHDR o
                        JOIN PSTRANSDTL od ON (od.SiteID, od.Sys, od.LineNo) = (o.SiteID, o.Sys, l.OrderLineNo)
                        JOIN INITEM i ON i.ItemID = od.ItemID
                        WHERE o.TrNo = l.OrderNo LIMIT 1) g
    CROSS JOIN LATERAL taxes_on(l.GrossAmt - l.DiscAmt - l.InvDiscAmt, h.TaxCalc, g.TaxGroup) t
    WHERE l.SiteID = p_site AND l.Sys BETWEEN v_first AND v_first + v_groups - 1
    ON CONFLICT DO NOTHING;

    -- The lots that each order line names, as far as the lines of other documents on that order line have
    -- not taken them and no more than the line takes; from a location that forbids minus stock, no more of
    -- a lot than it holds from the period on.
    WITH named AS (
        SELECT l.SiteID, l.Sys, l.LineNo, l.Qty AS LineQty, l.ItemID, l.LocationID, l.OrderNo, t.LotID,
               i.Inventory_Unit, f.Expired, coalesce(f.UniqueID1, '') AS UniqueID1,
               coalesce(f.UniqueID2, '') AS UniqueID2, coalesce(f.ManualRef, '') AS ManualRef,
               coalesce(c.AllowMinus, 1) <> 0 AS Unbounded,
               t.Qty - coalesce((SELECT sum(x.Qty)
                                 FROM INTRANSDTL d JOIN INTRANSLOT x USING (SiteID, Sys, LineNo)
                                 WHERE ((d.OrderNo, d.OrderLineNo) = (l.OrderNo, l.OrderLineNo)
                                        OR (d.ROTNo, d.ROTLineNo) = (l.OrderNo, l.OrderLineNo))
                                   AND d.Voided = 0 AND x.LotID = t.LotID AND stock_direction(d.TransCode) < 0
                                   AND (d.SiteID, d.Sys) <> (l.SiteID, l.Sys)),
                                0) AS Wanted
        FROM INTRANSDTL l
        JOIN INITEM i USING (ItemID)
        LEFT JOIN INLOCATION c ON c.LocationID = l.LocationID
        JOIN PSTRANSHDR o ON o.TrNo = l.OrderNo
        JOIN PSTRANSLOT t ON (t.SiteID, t.Sys, t.LineNo) = (o.SiteID, o.Sys, l.OrderLineNo)
        LEFT JOIN LATERAL (SELECT k.Expired, k.UniqueID1, k.UniqueID2, k.ManualRef FROM INLOTINFO k
                           WHERE (k.ItemID, k.LotID) = (l.ItemID, t.LotID)
                           ORDER BY k.LocationID = l.LocationID DESC, k.LocationID LIMIT 1) f ON true
        WHERE l.SiteID = p_site AND l.Sys BETWEEN v_first AND v_first + v_groups - 1),
    held AS (
        SELECT n.*,
               CASE WHEN n.Unbounded THEN n.Wanted
                    ELSE least(n.Wanted, greatest(stock_from_period(n.ItemID, n.LocationID, n.LotID, p_period)
                                                  - coalesce(sum(greatest(n.Wanted, 0)) OVER earlier_lines, 0), 0))
               END AS Held
        FROM named n
        WHERE n.Wanted > 0
        WINDOW earlier_lines AS (PARTITION BY n.ItemID, n.LocationID, n.LotID ORDER BY n.Sys, n.LineNo
                                 ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING)),
    taken AS (
        SELECT h.*,
               least(h.Held, greatest(h.LineQty - coalesce(sum(greatest(h.Held, 0)) OVER earlier_lots, 0), 0)) AS Take
        FROM held h
        WINDOW earlier_lots AS (PARTITION BY h.Sys, h.LineNo ORDER BY h.LotID
                                ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING))
    INSERT INTO INTRANSLOT (SiteID, Sys, LineNo, LotID, QT, UnitID, Qty, Expired, UniqueID1, UniqueID2, ManualRef,
                            OrderRefNo)
    SELECT SiteID, Sys, LineNo, LotID, Take, Inventory_Unit, Take, Expired, UniqueID1, UniqueID2, ManualRef, OrderNo
    FROM taken WHERE Take > 0
    ORDER BY Sys, LineNo, LotID;

    -- A shipment of one order names it, as one downloaded by hand does; its lines are there already, so
    -- nothing is downloaded again.
    IF v_by_order THEN
        UPDATE INTRANSHDR h SET OrderNo = g.OrderNo
        FROM (SELECT DISTINCT p.Doc, p.OrderNo FROM unnest(v_picks) p) g
        WHERE h.SiteID = p_site AND h.Sys = v_first + g.Doc - 1;
    END IF;

    PERFORM INCreate_INTransHdr_Approval(v.SiteID, v.Sys, p_type.TrType, v.NetAmt1)
    FROM VSUMINTRANSDTL v
    WHERE v.SiteID = p_site AND v.Sys BETWEEN v_first AND v_first + v_groups - 1
    ORDER BY v.Sys;

    DELETE FROM SOTOSHIP s USING unnest(v_picks) p
    WHERE s.SessionID = p_session AND (s.SONo, s.LineNo) = (p.OrderNo, p.OrderLineNo);
    RETURN v_made;
END $$;

-- Makes the shipments of the session's marked lines, dated p_date in the working period, of the type, at
-- the commercial rate period, for the project when p_use_project is '1'; answers how many it made. A
-- shipment that cannot be made is left out whole, and the others are made without it.
CREATE FUNCTION IN_CreateShipment(p_session integer, p_site Code, p_entity Code, p_period integer, p_date date,
                                  p_type Code, p_login Code, p_xrperiod integer, p_use_project text,
                                  p_project Code) RETURNS integer
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
DECLARE
    -- So many shipments are made in one pass: the lines' triggers work best on a thousand lines or so.
    v_pass CONSTANT integer := 200;
    v_type QJTRTYPE;
    v_project Code := CASE WHEN p_use_project = '1' THEN p_project ELSE '' END;
    v_groups text[];
    v_some text[];
    v_group text;
    v_made integer := 0;
BEGIN
    SELECT * INTO v_type FROM QJTRTYPE WHERE TrType = p_type;
    IF NOT FOUND OR v_type.TransCode <> 3 THEN
        RAISE '% is not a shipment type.', p_type;
    ELSIF v_type.Numbering NOT IN ('2', '3', '4', '5') THEN
        RAISE 'Shipments of type % are numbered by hand and cannot be made in a batch.', p_type;
    ELSIF NOT EXISTS (SELECT FROM QJPERIOD WHERE PeriodID = p_period AND Closed = 0
                                             AND p_date BETWEEN Date1 AND Date2) THEN
        RAISE 'A shipment dated % cannot be made in period %.', to_char(p_date, 'DD-MM-YYYY'), p_period;
    END IF;
    v_groups := ARRAY(SELECT DISTINCT shipment_group(s, v_type.MultipleOrder = 0) FROM SOTOSHIP s
                      WHERE s.SessionID = p_session AND s.Selected = 1 AND s.LineNo <> 0
                      ORDER BY 1);
    FOR v_start IN 1 .. coalesce(cardinality(v_groups), 0) BY v_pass LOOP
        v_some := v_groups[v_start:v_start + v_pass - 1];
        BEGIN
            v_made := v_made + make_batch_shipments(p_session, p_site, p_entity, p_period, p_date, v_type, p_login,
                                                    p_xrperiod, v_project, v_some);
        EXCEPTION WHEN OTHERS THEN
            -- Made together, one shipment that cannot be made undoes the others: each is made on its own,
            -- and one that fails is left out, to be counted as failed by the caller.
            FOREACH v_group IN ARRAY v_some LOOP
                BEGIN
                    v_made := v_made + make_batch_shipments(p_session, p_site, p_entity, p_period, p_date, v_type,
                                                            p_login, p_xrperiod, v_project, ARRAY[v_group]);
                EXCEPTION WHEN OTHERS THEN
                    NULL;
                END;
            END LOOP;
        END;
    END LOOP;
    RETURN v_made;
END $$;

-- Makes the shipments of every open line of the approved sales orders within the ranges, dated p_date, of
-- the type, at the commercial rate period; answers how many. The lines pass through a session of their
-- own, which no other connection can see and which is gone again when this returns.
CREATE FUNCTION IN_ProcessShipment(p_date date, p_type Code, p_xrperiod integer, p_login Code, p_cust1 Code,
                                   p_cust2 Code, p_date1 date, p_date2 date, p_type1 Code, p_type2 Code,
                                   p_top1 Code, p_top2 Code, p_tax_calc Code, p_project Code, p_site Code,
                                   p_entity Code) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    v_session integer := -pg_backend_pid();
    v_use_project integer := (coalesce(p_project, '') <> '')::integer;
    v_made integer;
BEGIN
    PERFORM offer_order_lines(v_session, p_site, p_entity, p_cust1, p_cust2, p_date1, p_date2, p_type1, p_type2,
                              v_use_project, p_project, NULL, p_top1, p_top2, p_tax_calc);
    UPDATE SOTOSHIP SET Selected = 1 WHERE SessionID = v_session AND LineNo <> 0;
    v_made := IN_CreateShipment(v_session, p_site, p_entity,
                                (SELECT PeriodID FROM QJPERIOD WHERE p_date BETWEEN Date1 AND Date2), p_date,
                                p_type, p_login, p_xrperiod, v_use_project::text, p_project);
    DELETE FROM SOTOSHIP WHERE SessionID = v_session;
    RETURN v_made;
END $$;
