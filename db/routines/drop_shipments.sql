-- Drop shipments: goods that a supplier delivers straight to the customer. The purchase order's lines name
-- the sales-order lines that they buy for (OrderNo, OrderLineNo). One run receives what the purchase orders
-- deliver and ships it on at once: a receiving from the supplier and a shipment to the customer, both or
-- neither. The shipment names its receiving in ShipToNote, and the two are voided together.

-- How the open lines of a drop-shipment sales order are bought: for each, the open lines of the approved
-- purchase orders that buy for it, earliest order first, and what each of them delivers of it (Take, in the
-- inventory unit).
CREATE FUNCTION drop_ship_purchases(p_site Code, p_sys integer)
RETURNS TABLE (LineNo integer, POTrNo Code, POSite Code, POSys integer, POLine integer, SuppID Code,
               PODate date, Take numeric)
LANGUAGE sql STABLE AS $$
    SELECT * FROM (
        SELECT d.LineNo, po.TrNo, p.SiteID, p.Sys, p.LineNo, po.SuppID, po.TrDate,
               least(p.Qty - p.QtyShipped,
                     d.Qty - d.QtyShipped - coalesce(sum(p.Qty - p.QtyShipped)
                                                     OVER (PARTITION BY d.LineNo ORDER BY po.TrDate, po.TrNo, p.LineNo
                                                           ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0))
        FROM PSTRANSHDR o
        JOIN PSTRANSDTL d USING (SiteID, Sys)
        JOIN PSTRANSDTL p ON p.OrderNo = o.TrNo AND p.OrderLineNo = d.LineNo AND p.Qty > p.QtyShipped
        JOIN PSTRANSHDR po ON (po.SiteID, po.Sys) = (p.SiteID, p.Sys)
        WHERE o.SiteID = p_site AND o.Sys = p_sys AND d.Qty > d.QtyShipped
          AND po.TransCode = 51 AND po.Approved = 1 AND po.Void_ = 0 AND po.Closed = 0) a
    WHERE a.least > 0
$$;

-- Whether everything left open on the drop-shipment order is bought, from one supplier.
CREATE FUNCTION drop_ship_covered(p_site Code, p_sys integer) RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT count(DISTINCT b.SuppID) = 1
           AND coalesce(sum(b.Take), 0) = (SELECT coalesce(sum(d.Qty - d.QtyShipped), 0) FROM PSTRANSDTL d
                                           WHERE d.SiteID = p_site AND d.Sys = p_sys AND d.Qty > d.QtyShipped)
    FROM drop_ship_purchases(p_site, p_sys) b
$$;

-- Whether a transaction type makes one half of a drop shipment: of that kind, one order a document, for the
-- project or not, and numbered by the database.
CREATE FUNCTION is_drop_ship_type(p_type QJTRTYPE, p_trans_code integer, p_use_project integer) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
    SELECT p_type.TransCode = p_trans_code AND p_type.UseDropShipment = 1 AND p_type.UseOrder = 1
           AND p_type.MultipleOrder = 0 AND p_type.Numbering <> '1' AND p_type.UseProject = p_use_project
$$;

-- Writes the receiving and the shipment of the locked drop-shipment order; raises when either cannot be
-- made. The receiving comes first, so that the shipment finds the goods at the order lines' locations.
CREATE FUNCTION make_drop_shipment(p_order PSTRANSHDR, p_period integer, p_date date, p_use_project boolean,
                                   p_shipment QJTRTYPE, p_shp_xrperiod integer, p_receiving QJTRTYPE,
                                   p_rcp_xrperiod integer, p_login Code) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_purchase PSTRANSHDR;
    v_receiving INTRANSHDR;
    v_shipment INTRANSHDR;
BEGIN
    SELECT po.* INTO v_purchase
    FROM drop_ship_purchases(p_order.SiteID, p_order.Sys) b JOIN PSTRANSHDR po ON po.TrNo = b.POTrNo
    ORDER BY b.PODate, b.POTrNo LIMIT 1;

    INSERT INTO INTRANSHDR (SiteID, PeriodID, EntityID, XRPeriod, XRPeriodTax, TrNo, TrDate, TrTime, TrType,
                            TransCode, ProjectID, SuppID, TOP_ID, TOP_days, TaxCalc, CurrencyID, OrderNo,
                            Expected_Arv, HeaderNote, CreatedBy, ChangedBy)
    SELECT p_order.SiteID, p_period, p_order.EntityID, nullif(p_rcp_xrperiod, 0),
           (SELECT r.XRPeriod FROM QJXRPERIOD r WHERE r.XRType = p_receiving.XRTypeTax
              AND p_date BETWEEN r.Date1 AND r.Date2 ORDER BY r.Date1 LIMIT 1),
           next_document_number(p_receiving.TrType, p_period), p_date, localtime(0), p_receiving.TrType, 1,
           CASE WHEN p_use_project THEN p_order.ProjectID END, v_purchase.SuppID, v_purchase.TOP_ID,
           v_purchase.TOP_days, v_purchase.TaxCalc, v_purchase.CurrencyID, v_purchase.TrNo, p_date,
           'Drop shipment of ' || p_order.TrNo, p_login, p_login
    RETURNING * INTO v_receiving;
    IF v_receiving.TrNo LIKE ':%' THEN
        RAISE 'No number could be drawn for type %.', p_receiving.TrType;
    END IF;

    -- Each purchase line delivers its share at its price, and the goods come in at that cost.
    WITH bought AS (
        SELECT b.Take, d.LocationID AS SalesLocation, p.*, i.PriceByUnit2_, i.Volume_,
               coalesce(p.Tax_GroupID, i.Tax_GroupID) AS TaxGroup,
               row_number() OVER (ORDER BY b.LineNo, b.PODate, b.POTrNo, b.POLine) AS DocLine
        FROM drop_ship_purchases(p_order.SiteID, p_order.Sys) b
        JOIN PSTRANSDTL d ON (d.SiteID, d.Sys, d.LineNo) = (p_order.SiteID, p_order.Sys, b.LineNo)
        JOIN PSTRANSDTL p ON (p.SiteID, p.Sys, p.LineNo) = (b.POSite, b.POSys, b.POLine)
        JOIN INITEM i ON i.ItemID = p.ItemID),
    discounted AS (
        -- A receiving carries no invoice discount.
        SELECT b.*, t.TakeQT, t.TakeQty2, t.Gross, t.Discount
        FROM bought b,
             taken_share(b.QT, b.Qty2, b.Take, b.Qty, b.UnitPrice, b.PriceByUnit2_, b.Volume_, b.DiscPct_,
                         ARRAY[b.DiscPct, b.DiscPct2, b.DiscPct3, b.DiscPct4, b.DiscPct5], b.DiscAmt, 0) t)
    INSERT INTO INTRANSDTL (SiteID, Sys, LineNo, TransCode, ItemID, PeriodID, LocationID, ProjectID, QT, UnitID,
                            Qty, Qty2, Description, Remarks, Length_, Width_, Height, Diameter, UnitPrice,
                            DiscPct_, DiscPct, DiscPct2, DiscPct3, DiscPct4, DiscPct5, GrossAmt, DiscAmt, Taxable,
                            TaxAmt, NetAmt, OrderNo, OrderLineNo, COGSUnit, COGSUnit2, ShippingUnit, ShippingQty,
                            Changed_by)
    SELECT v_receiving.SiteID, v_receiving.Sys, d.DocLine, 1, d.ItemID, p_period, d.SalesLocation,
           coalesce(v_receiving.ProjectID, ''), d.TakeQT, d.UnitID, d.Take, d.TakeQty2, d.Description, d.Remarks,
           d.Length_, d.Width_, d.Height, d.Diameter, d.UnitPrice, d.DiscPct_, d.DiscPct, d.DiscPct2, d.DiscPct3,
           d.DiscPct4, d.DiscPct5, d.Gross, d.Discount, a.Taxable, a.TaxAmt, a.NetAmt, v_purchase.TrNo, d.LineNo,
           round(convert_currency(v_receiving.XRPeriod, v_receiving.CurrencyID, s.Ccy1, d.Gross - d.Discount)
                 / d.Take, 4),
           round(convert_currency(v_receiving.XRPeriod, v_receiving.CurrencyID, s.Ccy2, d.Gross - d.Discount)
                 / d.Take, 4),
           d.UnitID, d.TakeQT, p_login
    FROM discounted d
    CROSS JOIN QJSETUP s
    CROSS JOIN LATERAL line_amounts(v_receiving.TaxCalc, d.TaxGroup, d.Gross, d.Discount, 0) a
    WHERE s.ID = 1
    ORDER BY d.DocLine;
    PERFORM write_line_taxes(v_receiving);

    -- Goods kept by lot or serial number come in under those that the sales-order line names, which the
    -- shipment then takes; goods that would come in without their lots are not drop-shipped.
    WITH named AS (
        SELECT r.SiteID, r.Sys, r.LineNo, r.Qty AS LineQty, i.Inventory_Unit, t.LotID, t.Qty,
               coalesce(sum(t.Qty) OVER (PARTITION BY r.LineNo ORDER BY t.LotID
                                         ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0) AS Before
        FROM INTRANSDTL r
        JOIN INITEM i ON i.ItemID = r.ItemID AND i.Lot_ <> 0
        JOIN PSTRANSHDR po ON po.TrNo = r.OrderNo
        JOIN PSTRANSDTL p ON (p.SiteID, p.Sys, p.LineNo) = (po.SiteID, po.Sys, r.OrderLineNo)
        JOIN PSTRANSLOT t ON (t.SiteID, t.Sys, t.LineNo) = (p_order.SiteID, p_order.Sys, p.OrderLineNo)
        WHERE r.SiteID = v_receiving.SiteID AND r.Sys = v_receiving.Sys)
    INSERT INTO INTRANSLOT (SiteID, Sys, LineNo, LotID, QT, UnitID, Qty)
    SELECT SiteID, Sys, LineNo, LotID, least(Qty, LineQty - Before), Inventory_Unit, least(Qty, LineQty - Before)
    FROM named WHERE LineQty > Before
    ORDER BY LineNo, LotID;
    IF EXISTS (SELECT FROM INTRANSDTL r JOIN INITEM i ON i.ItemID = r.ItemID AND i.Lot_ <> 0
               WHERE r.SiteID = v_receiving.SiteID AND r.Sys = v_receiving.Sys
                 AND r.Qty <> (SELECT coalesce(sum(x.Qty), 0) FROM INTRANSLOT x
                               WHERE (x.SiteID, x.Sys, x.LineNo) = (r.SiteID, r.Sys, r.LineNo))) THEN
        RAISE 'The goods of % would come in without their lots.', p_order.TrNo;
    END IF;

    -- Written with its order, the shipment downloads what the order has left, as a clerk's does.
    INSERT INTO INTRANSHDR (SiteID, PeriodID, EntityID, XRPeriod, XRPeriodTax, TrNo, TrDate, TrTime, TrType,
                            TransCode, ProjectID, CustBillTo, CustSellTo, CustShipTo, CustTaxTo, TOP_ID, TOP_days,
                            TaxCalc, SalesRepID, DlvMtdID, CurrencyID, PriceID, Expected_Dlv, ShipToNote,
                            HeaderNote, FooterNote, OrderNo, CreatedBy, ChangedBy)
    SELECT p_order.SiteID, p_period, p_order.EntityID, nullif(p_shp_xrperiod, 0),
           (SELECT r.XRPeriod FROM QJXRPERIOD r WHERE r.XRType = p_shipment.XRTypeTax
              AND p_date BETWEEN r.Date1 AND r.Date2 ORDER BY r.Date1 LIMIT 1),
           next_document_number(p_shipment.TrType, p_period), p_date, localtime(0), p_shipment.TrType, 3,
           CASE WHEN p_use_project THEN p_order.ProjectID END, p_order.CustBillTo, p_order.CustSellTo,
           p_order.CustShipTo, p_order.CustTaxTo, p_order.TOP_ID, p_order.TOP_days, p_order.TaxCalc,
           p_order.SalesRepID, p_order.DlvMtdID, p_order.CurrencyID, p_order.PriceID, p_date, v_receiving.TrNo,
           p_order.HeaderNote, p_order.FooterNote, p_order.TrNo, p_login, p_login
    RETURNING * INTO v_shipment;
    IF v_shipment.TrNo LIKE ':%' THEN
        RAISE 'No number could be drawn for type %.', p_shipment.TrType;
    END IF;
    -- What the stock let the download take must be what came in, lots and all.
    IF (SELECT coalesce(sum(Qty), 0) FROM INTRANSDTL WHERE SiteID = v_shipment.SiteID AND Sys = v_shipment.Sys)
       <> (SELECT sum(Qty) FROM INTRANSDTL WHERE SiteID = v_receiving.SiteID AND Sys = v_receiving.Sys)
       OR (SELECT coalesce(sum(Qty), 0) FROM INTRANSLOT WHERE SiteID = v_shipment.SiteID AND Sys = v_shipment.Sys)
          <> (SELECT coalesce(sum(Qty), 0) FROM INTRANSLOT WHERE SiteID = v_receiving.SiteID AND Sys = v_receiving.Sys) THEN
        RAISE 'The shipment of % would not carry what was received.', p_order.TrNo;
    END IF;

    PERFORM INCreate_INTransHdr_Approval(v.SiteID, v.Sys, h.TrType, v.NetAmt1)
    FROM VSUMINTRANSDTL v JOIN INTRANSHDR h USING (SiteID, Sys)
    WHERE (v.SiteID, v.Sys) IN ((v_receiving.SiteID, v_receiving.Sys), (v_shipment.SiteID, v_shipment.Sys))
    ORDER BY v.Sys;
END $$;

-- Receives the drop-shipment sales order's goods from its supplier and ships them on to the customer, dated
-- p_date (year-month-day) in the working period p_period, with the two types and their rate periods, for
-- the order's project when p_use_project is 1; answers how many pairs it made: 1, or 0 when the order has
-- nothing left that its purchase orders buy, or the two cannot be made. An order of another site, entity or
-- kind, a type that does not fit, or a date outside the open period are refused.
CREATE FUNCTION IN_CreateDropshipment(p_site Code, p_entity Code, p_period integer, p_date text,
                                      p_use_project integer, p_shp_type Code, p_shp_xrperiod integer,
                                      p_rcp_type Code, p_rcp_xrperiod integer, p_order Code, p_login Code)
RETURNS integer LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
DECLARE
    v_date date := p_date::date;
    v_shipment QJTRTYPE;
    v_receiving QJTRTYPE;
    v_order PSTRANSHDR;
BEGIN
    SELECT * INTO v_shipment FROM QJTRTYPE WHERE TrType = p_shp_type;
    SELECT * INTO v_receiving FROM QJTRTYPE WHERE TrType = p_rcp_type;
    IF NOT coalesce(is_drop_ship_type(v_shipment, 3, p_use_project), false) THEN
        RAISE '% is not a drop-shipment type of shipments.', p_shp_type;
    ELSIF NOT coalesce(is_drop_ship_type(v_receiving, 1, p_use_project), false) THEN
        RAISE '% is not a drop-shipment type of receivings.', p_rcp_type;
    ELSIF NOT EXISTS (SELECT FROM QJPERIOD WHERE PeriodID = p_period AND Closed = 0
                                             AND v_date BETWEEN Date1 AND Date2) THEN
        RAISE 'A drop shipment dated % cannot be made in period %.', to_char(v_date, 'DD-MM-YYYY'), p_period;
    END IF;
    -- The site's counter, then the order: of two runs at once the second finds the order shipped.
    PERFORM draw_sys_block(p_site, 0);
    SELECT o.* INTO v_order
    FROM PSTRANSHDR o JOIN QJTRTYPE t USING (TrType)
    WHERE o.TrNo = p_order AND o.TransCode = 52 AND t.UseDropShipment = 1 AND o.SiteID = p_site
      AND o.EntityID = p_entity AND (coalesce(o.ProjectID, '') <> '') = (p_use_project = 1)
    FOR NO KEY UPDATE OF o;
    IF NOT FOUND THEN
        RAISE '% is not a drop-shipment sales order of site % and entity %.', p_order, p_site, p_entity;
    END IF;
    PERFORM FROM PSTRANSDTL WHERE SiteID = v_order.SiteID AND Sys = v_order.Sys ORDER BY LineNo
    FOR NO KEY UPDATE;
    IF v_order.Approved <> 1 OR v_order.Void_ <> 0 OR v_order.Closed <> 0
       OR NOT drop_ship_covered(v_order.SiteID, v_order.Sys) THEN
        RETURN 0;
    END IF;
    BEGIN
        PERFORM make_drop_shipment(v_order, p_period, v_date, p_use_project = 1, v_shipment, p_shp_xrperiod,
                                   v_receiving, p_rcp_xrperiod, p_login);
    EXCEPTION WHEN OTHERS THEN
        RETURN 0; -- neither is made
    END;
    RETURN 1;
END $$;

-- Voids a drop shipment that nobody has approved, with its receiving: both or neither. Answers 1 when they
-- were voided, 0 when the number is not such a shipment or either of them cannot be voided.
CREATE FUNCTION IN_VoidDropshipment(p_trno Code, p_login Code) RETURNS smallint
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
DECLARE
    v_doc record;
    v_found integer := 0;
BEGIN
    BEGIN
        -- Both headers locked in key order before either is looked at.
        FOR v_doc IN
            SELECT h.SiteID, h.Sys
            FROM INTRANSHDR s
            JOIN QJTRTYPE t ON t.TrType = s.TrType
            JOIN INTRANSHDR h ON (h.SiteID, h.Sys) = (s.SiteID, s.Sys)
                              OR (h.TrNo = s.ShipToNote::Code AND h.TransCode = 1)
            WHERE s.TrNo = p_trno AND s.TransCode = 3 AND t.UseDropShipment = 1
            ORDER BY h.SiteID, h.Sys
            FOR NO KEY UPDATE OF h
        LOOP
            PERFORM IN_Void(v_doc.SiteID, v_doc.Sys, p_login);
            v_found := v_found + 1;
        END LOOP;
        IF v_found <> 2 THEN
            RAISE 'not a drop shipment with its receiving';
        END IF;
    EXCEPTION WHEN OTHERS THEN
        RETURN 0;
    END;
    RETURN 1;
END $$;
