-- Filling a new shipment with what its order has left to ship, or a return with what may come back.

-- Copies the open lines of the document's order, with their lots and taxes. Services always come; goods
-- at a location that forbids minus stock come only when the stock that the lines before them left, in this
-- period and every later one, covers them, or in part when the order line is one that may be shipped short. A return takes what has been shipped and not yet returned, linked
-- to the shipment lines that it gives back.
-- A delivery order's lines serve sales-order lines: a line downloaded from one names the delivery-order line
-- in ROTNo and ROTLineNo and the sales-order line in OrderNo and OrderLineNo, so that both count it shipped.
CREATE FUNCTION download_order(p_doc INTRANSHDR) RETURNS void
LANGUAGE plpgsql SET plan_cache_mode = force_custom_plan AS $$
DECLARE
    v_delivery boolean := EXISTS (SELECT FROM QJTRTYPE WHERE TrType = p_doc.TrType AND UseOrder = 2);
BEGIN
    -- What is left is read once the other users' work on the same order is stored: a void of one of its
    -- shipments, another document taking from it. A return holds the shipment lines that it may give
    -- back first, and the order lines next, as a void does, so that neither waits for the other in a ring.
    IF p_doc.TransCode = 4 THEN
        PERFORM FROM INTRANSDTL d WHERE d.OrderNo = p_doc.OrderNo AND d.TransCode = 3
        ORDER BY d.SiteID, d.Sys, d.LineNo FOR SHARE;
    END IF;
    PERFORM FROM PSTRANSHDR o JOIN PSTRANSDTL d USING (SiteID, Sys) WHERE o.TrNo = p_doc.OrderNo
    ORDER BY d.SiteID, d.Sys, d.LineNo FOR NO KEY UPDATE OF d;

    WITH RECURSIVE open_lines AS (
        SELECT o.TrNo, d.*, i.ItemType, i.PriceByUnit2_, i.Volume_,
               coalesce(d.Tax_GroupID, i.Tax_GroupID) AS TaxGroup,
               CASE WHEN p_doc.TransCode = 4 THEN d.QtyShipped - d.QtyReturned
                    ELSE d.Qty - d.QtyShipped END AS Open,
               p_doc.TransCode <> 4 AND i.ItemType <> 3 AND coalesce(l.AllowMinus, 1) = 0 AS Bounded,
               EXISTS (SELECT FROM LOG_INTRANSNEGSTOCK n
                       WHERE (n.OrderNo, n.OrderLineNo) = (o.TrNo, d.LineNo)) AS ShortAllowed
        FROM PSTRANSHDR o
        JOIN PSTRANSDTL d USING (SiteID, Sys)
        JOIN INITEM i USING (ItemID)
        LEFT JOIN INLOCATION l ON l.LocationID = d.LocationID
        WHERE o.TrNo = p_doc.OrderNo AND o.Approved = 1 AND o.Void_ = 0 AND o.Closed = 0),
    -- Goods from a location that forbids minus stock share its stock, line by line in order: a line comes
    -- whole when what is left covers it, else as far as it goes when it may be shipped short, else not.
    bounded AS (
        SELECT LineNo, ItemID, LocationID, Open, ShortAllowed,
               row_number() OVER (PARTITION BY ItemID, LocationID ORDER BY LineNo) AS Turn
        FROM open_lines WHERE Bounded AND Open > 0),
    sharing (ItemID, LocationID, Turn, LineNo, Take, Left_) AS (
        SELECT b.ItemID, b.LocationID, b.Turn, b.LineNo, t.Take, s.Stock - t.Take
        FROM bounded b,
             LATERAL (SELECT stock_from_period(b.ItemID, b.LocationID, '', p_doc.PeriodID) AS Stock) s,
             LATERAL (SELECT CASE WHEN s.Stock >= b.Open THEN b.Open
                                  WHEN b.ShortAllowed THEN greatest(s.Stock, 0) ELSE 0 END AS Take) t
        WHERE b.Turn = 1
        UNION ALL
        SELECT b.ItemID, b.LocationID, b.Turn, b.LineNo,
               CASE WHEN f.Left_ >= b.Open THEN b.Open WHEN b.ShortAllowed THEN greatest(f.Left_, 0) ELSE 0 END,
               f.Left_ - CASE WHEN f.Left_ >= b.Open THEN b.Open
                              WHEN b.ShortAllowed THEN greatest(f.Left_, 0) ELSE 0 END
        FROM sharing f JOIN bounded b ON (b.ItemID, b.LocationID, b.Turn) = (f.ItemID, f.LocationID, f.Turn + 1)),
    shipped AS (
        SELECT o.*, CASE WHEN o.Bounded THEN f.Take ELSE o.Open END AS Take
        FROM open_lines o LEFT JOIN sharing f USING (LineNo)
        WHERE o.Open > 0),
    discounted AS (
        SELECT s.*, t.*
        FROM shipped s,
             taken_share(s.QT, s.Qty2, s.Take, s.Qty, s.UnitPrice, s.PriceByUnit2_, s.Volume_, s.DiscPct_,
                         ARRAY[s.DiscPct, s.DiscPct2, s.DiscPct3, s.DiscPct4, s.DiscPct5], s.DiscAmt,
                         s.InvDiscAmt) t WHERE s.Take > 0)
    INSERT INTO INTRANSDTL (SiteID, Sys, LineNo, TransCode, ItemID, PeriodID, LocationID, ProjectID, QT, UnitID,
                            Qty, Qty2, Description, Remarks, Length_, Width_, Height, Diameter, UnitPrice,
                            DiscPct_, DiscPct, DiscPct2, DiscPct3, DiscPct4, DiscPct5, GrossAmt, DiscAmt,
                            InvDiscAmt, Taxable, TaxAmt, NetAmt, OrderNo, OrderLineNo, ROTNo, ROTLineNo, LineType, PriceLock_,
                            ShippingUnit, ShippingQty, String1, String2, String3, String4, Numeric1)
    SELECT p_doc.SiteID, p_doc.Sys, row_number() OVER (ORDER BY d.LineNo), p_doc.TransCode, d.ItemID,
           p_doc.PeriodID, d.LocationID, coalesce(p_doc.ProjectID, ''), d.TakeQT, d.UnitID, d.Take, d.TakeQty2,
           d.Description, d.Remarks, d.Length_, d.Width_, d.Height, d.Diameter, d.UnitPrice, d.DiscPct_,
           d.DiscPct, d.DiscPct2, d.DiscPct3, d.DiscPct4, d.DiscPct5, d.Gross, d.Discount, d.InvDiscount,
           a.Taxable, a.TaxAmt, a.NetAmt, CASE WHEN v_delivery THEN d.OrderNo ELSE d.TrNo END,
           CASE WHEN v_delivery THEN d.OrderLineNo ELSE d.LineNo END, CASE WHEN v_delivery THEN d.TrNo ELSE '' END,
           CASE WHEN v_delivery THEN d.LineNo ELSE 0 END, d.LineType, d.PriceLock_, d.UnitID, d.TakeQT,
           d.String1, d.String2, d.String3, d.String4, d.Numeric1
    FROM discounted d, line_amounts(p_doc.TaxCalc, d.TaxGroup, d.Gross, d.Discount + d.InvDiscount, 0) a
    ORDER BY d.LineNo;

    PERFORM write_line_taxes(p_doc);

    -- The header shows the order's invoice discount, as far as the lines carry it.
    UPDATE INTRANSHDR h
    SET DiscPct_ = o.DiscPct_, DiscPct = o.DiscPct, DiscPct2 = o.DiscPct2, DiscPct3 = o.DiscPct3,
        DiscPct4 = o.DiscPct4, DiscPct5 = o.DiscPct5,
        DiscAmt = (SELECT coalesce(sum(InvDiscAmt), 0) FROM INTRANSDTL WHERE SiteID = h.SiteID AND Sys = h.Sys)
    FROM PSTRANSHDR o
    WHERE o.TrNo = p_doc.OrderNo AND h.SiteID = p_doc.SiteID AND h.Sys = p_doc.Sys AND h.INVDISCCHANGED = 0;

    -- Returned goods come back at the cost at which they were shipped.
    IF p_doc.TransCode = 4 THEN
        PERFORM IN_InsertFromShipment(SiteID, Sys, LineNo, OrderNo, OrderLineNo, QT, Qty, UnitID, 0, 0, 0)
        FROM INTRANSDTL WHERE SiteID = p_doc.SiteID AND Sys = p_doc.Sys ORDER BY LineNo;
    END IF;

    -- The lots that the order line names, as far as the lines of other documents on that order line have
    -- not taken them, and no more than the line takes. Goods going out from a location that forbids minus
    -- stock take no more of a lot than it holds from the period on. Each lot line carries the lot's expiry
    -- date, unique IDs and reference: as known at the line's location, else wherever the lot is known.
    WITH source AS (
        SELECT l.*, CASE WHEN l.ROTLineNo <> 0 THEN l.ROTNo ELSE l.OrderNo END AS FromOrder,
               CASE WHEN l.ROTLineNo <> 0 THEN l.ROTLineNo ELSE l.OrderLineNo END AS FromLine
        FROM INTRANSDTL l WHERE l.SiteID = p_doc.SiteID AND l.Sys = p_doc.Sys),
    -- What the other documents' lines on each order line have taken of each lot, read once for all the
    -- lots rather than once for each: a line of serial numbers names hundreds. An order line's lines are
    -- found through its number either way it is named, and a line that names it both ways counts once.
    -- The lines just downloaded all come from the document's own order, which the statement is planned for:
    -- nearly every line names no order at all, and a plan for any order would read every document's lines.
    earlier AS (
        SELECT o.FromOrder, o.FromLine, o.TransCode, x.LotID, sum(x.Qty) AS Qty
        FROM (SELECT DISTINCT FromOrder, FromLine, TransCode FROM source WHERE FromOrder = p_doc.OrderNo) o
        CROSS JOIN LATERAL (
            SELECT d.SiteID, d.Sys, d.LineNo, d.TransCode, d.Voided FROM INTRANSDTL d
            WHERE (d.OrderNo, d.OrderLineNo) = (o.FromOrder, o.FromLine) AND d.OrderNo = p_doc.OrderNo
            UNION ALL
            SELECT d.SiteID, d.Sys, d.LineNo, d.TransCode, d.Voided FROM INTRANSDTL d
            WHERE (d.ROTNo, d.ROTLineNo) = (o.FromOrder, o.FromLine) AND d.ROTNo = p_doc.OrderNo
              AND d.ROTLineNo <> 0
              AND (d.OrderNo, d.OrderLineNo) <> (o.FromOrder, o.FromLine)) d
        JOIN INTRANSLOT x USING (SiteID, Sys, LineNo)
        WHERE d.Voided = 0 AND sign(stock_direction(d.TransCode)) = sign(stock_direction(o.TransCode))
          AND (d.SiteID, d.Sys) <> (p_doc.SiteID, p_doc.Sys)
        GROUP BY o.FromOrder, o.FromLine, o.TransCode, x.LotID),
    named AS (
        SELECT l.SiteID, l.Sys, l.LineNo, l.Qty AS LineQty, l.ItemID, l.LocationID, l.FromOrder, t.LotID,
               i.Inventory_Unit, f.Expired, coalesce(f.UniqueID1, '') AS UniqueID1,
               coalesce(f.UniqueID2, '') AS UniqueID2, coalesce(f.ManualRef, '') AS ManualRef, coalesce(c.AllowMinus, 1) <> 0 OR p_doc.TransCode = 4 AS Unbounded,
               t.Qty - coalesce(e.Qty, 0) AS Wanted
        FROM source l
        JOIN INITEM i USING (ItemID)
        LEFT JOIN INLOCATION c ON c.LocationID = l.LocationID
        JOIN PSTRANSHDR o ON o.TrNo = l.FromOrder
        JOIN PSTRANSLOT t ON (t.SiteID, t.Sys, t.LineNo) = (o.SiteID, o.Sys, l.FromLine)
        LEFT JOIN earlier e ON (e.FromOrder, e.FromLine, e.TransCode, e.LotID)
                               = (l.FromOrder, l.FromLine, l.TransCode, t.LotID)
        LEFT JOIN LATERAL (SELECT k.Expired, k.UniqueID1, k.UniqueID2, k.ManualRef FROM INLOTINFO k
                           WHERE (k.ItemID, k.LotID) = (l.ItemID, t.LotID)
                           ORDER BY k.LocationID = l.LocationID DESC, k.LocationID LIMIT 1) f ON true),
    held AS (
        SELECT n.*,
               CASE WHEN n.Unbounded THEN n.Wanted
                    ELSE least(n.Wanted, greatest(stock_from_period(n.ItemID, n.LocationID, n.LotID, p_doc.PeriodID)
                                                  - coalesce(sum(greatest(n.Wanted, 0)) OVER earlier_lines, 0), 0))
               END AS Held
        FROM named n
        WHERE n.Wanted > 0
        WINDOW earlier_lines AS (PARTITION BY n.ItemID, n.LocationID, n.LotID ORDER BY n.LineNo
                                 ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING)),
    taken AS (
        SELECT h.*, least(h.Held, greatest(h.LineQty - coalesce(sum(greatest(h.Held, 0)) OVER earlier_lots, 0), 0))
                    AS Take
        FROM held h
        WINDOW earlier_lots AS (PARTITION BY h.LineNo ORDER BY h.LotID ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING))
    INSERT INTO INTRANSLOT (SiteID, Sys, LineNo, LotID, QT, UnitID, Qty, Expired, UniqueID1, UniqueID2, ManualRef,
                            OrderRefNo)
    SELECT SiteID, Sys, LineNo, LotID, Take, Inventory_Unit, Take, Expired, UniqueID1, UniqueID2, ManualRef,
           FromOrder
    FROM taken WHERE Take > 0
    ORDER BY LineNo, LotID;
END $$;

CREATE FUNCTION header_written() RETURNS trigger
LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $$
BEGIN
    IF NOT EXISTS (SELECT FROM INTRANSDTL WHERE SiteID = NEW.SiteID AND Sys = NEW.Sys) THEN
        PERFORM download_order(NEW);
    END IF;
    RETURN NULL;
END $$;

-- Only a write by a user: the totals that the lines move are written by the database.
CREATE TRIGGER download_order AFTER INSERT OR UPDATE ON INTRANSHDR FOR EACH ROW
    WHEN (NEW.OrderNo <> '' AND NEW.Void_ = 0 AND NEW.Approved = 0 AND pg_trigger_depth() = 0
          AND ((NEW.TransCode = 3 AND NEW.CounterCOAID = 0) OR (NEW.TransCode = 4 AND NEW.CounterCOAID = 1)))
    EXECUTE FUNCTION header_written();
