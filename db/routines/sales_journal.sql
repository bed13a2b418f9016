-- What a shipment books. A sales return books the same with the sides changed.

-- What one unit of the document's currency is worth in the home currency in a rate period.
CREATE FUNCTION posting_rate(p_doc INTRANSHDR, p_rate_period integer) RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_rate numeric;
BEGIN
    SELECT CASE WHEN s.Ccy1 = p_doc.CurrencyID THEN 1 ELSE r.Rate::numeric END INTO v_rate
    FROM QJSETUP s
    LEFT JOIN QJXRATE r ON (r.XRPeriod, r.Ccy1, r.Ccy2) = (p_rate_period, s.Ccy1, p_doc.CurrencyID);
    IF coalesce(v_rate, 0) = 0 THEN
        RAISE 'There is no exchange rate for the currency of %.', p_doc.TrNo;
    END IF;
    RETURN v_rate;
END $$;

-- The goods leave the inventory at their cost.
CREATE FUNCTION cost_entries(p_doc INTRANSHDR) RETURNS journal_entry[]
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_home Code := (SELECT Ccy1 FROM QJSETUP);
BEGIN
    RETURN ARRAY(
        SELECT (e.COAID, e.Amt, v_home, e.Amt)::journal_entry
        FROM (SELECT (SELECT GL_GroupID FROM INITEM WHERE ItemID = d.ItemID) AS GroupID,
                     sum(sale_sign(p_doc.TransCode) * round(d.Qty * d.COGSUnit, 4)) AS Cost
              FROM INTRANSDTL d WHERE d.SiteID = p_doc.SiteID AND d.Sys = p_doc.Sys GROUP BY 1) c
        LEFT JOIN INGLGROUP g ON g.ID = c.GroupID,
        LATERAL (VALUES (g.COGSCOAID, c.Cost), (g.InventoryCOAID, -c.Cost)) e (COAID, Amt));
END $$;

-- What the customer is charged, by account and in the document's currency: sales before discount, the
-- discount (both without tax), the rounding, and each tax. An advance item is owed back to the customer,
-- and a trailer that is collected for another supplier is owed to that supplier.
CREATE FUNCTION sale_charges(p_doc INTRANSHDR) RETURNS TABLE (COAID integer, Amt numeric, IsTax boolean)
LANGUAGE sql STABLE AS $$
    SELECT e.COAID, e.Amt, false
    FROM INTRANSDTL d
    LEFT JOIN INGLGROUP g ON g.ID = (SELECT GL_GroupID FROM INITEM WHERE ItemID = d.ItemID),
    LATERAL (SELECT round((d.DiscAmt + d.InvDiscAmt)
                          * CASE WHEN p_doc.TaxCalc = 'I' AND d.Taxable + d.TaxAmt <> 0
                                 THEN d.Taxable / (d.Taxable + d.TaxAmt) ELSE 1 END, 4) AS Discount) x,
    LATERAL (VALUES
        (CASE WHEN d.TrailerType = 2 AND d.ReserveID <> ''
              THEN (SELECT a.UnbilledCOAID FROM APSUPPLIER s JOIN APGLGROUP a ON a.ID = s.GL_GroupID
                    WHERE s.SuppID = d.ReserveID)
              WHEN g.X = 2
              THEN (SELECT a.AdvanceCOAID FROM ARCUSTOMER c JOIN ARGLGROUP a ON a.ID = c.GL_GroupID
                    WHERE c.CustID = p_doc.CustBillTo)
              WHEN sale_sign(p_doc.TransCode) < 0 THEN coalesce(g.SalesReturnCOAID, g.SalesCOAID)
              ELSE g.SalesCOAID END, d.Taxable + x.Discount),
        (coalesce(g.DiscountCOAID, g.SalesCOAID), -x.Discount),
        ((SELECT RoundingCOAID FROM QJENTITY WHERE EntityID = p_doc.EntityID), d.Rounding)) e (COAID, Amt)
    WHERE d.SiteID = p_doc.SiteID AND d.Sys = p_doc.Sys
    UNION ALL
    SELECT y.OutputCOAID, t.TaxAmt, true
    FROM INTRANSTAXDTL t JOIN QJTAXTYPE y USING (TypeID)
    WHERE t.SiteID = p_doc.SiteID AND t.Sys = p_doc.Sys
$$;

-- The charges are credited, tax at the tax rate and the rest at the commercial rate. Their sum waits on
-- the customer's unbilled account until the receivables module posts the invoice.
CREATE FUNCTION revenue_entries(p_doc INTRANSHDR) RETURNS journal_entry[]
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_unbilled integer := (SELECT g.UnbilledCOAID FROM ARCUSTOMER c JOIN ARGLGROUP g ON g.ID = c.GL_GroupID
                           WHERE c.CustID = p_doc.CustBillTo);
BEGIN
    RETURN ARRAY(
        WITH charges AS MATERIALIZED (
            SELECT COAID, sum(Amt) AS Amt,
                   round(sum(Amt) * posting_rate(p_doc, CASE WHEN IsTax AND p_doc.XRPeriodTax IS NOT NULL
                                                        THEN p_doc.XRPeriodTax ELSE p_doc.XRPeriod END), 4)
                       AS HomeAmt
            FROM sale_charges(p_doc) GROUP BY COAID, IsTax HAVING sum(Amt) <> 0)
        SELECT (e.COAID, e.Side * c.HomeAmt, p_doc.CurrencyID, e.Side * c.Amt)::journal_entry
        FROM charges c,
        LATERAL (VALUES (v_unbilled, sale_sign(p_doc.TransCode)),
                        (c.COAID, -sale_sign(p_doc.TransCode))) e (COAID, Side));
END $$;

-- Materials issued to a work order are not sold, so they book their cost alone.
CREATE FUNCTION sales_entries(p_doc INTRANSHDR) RETURNS journal_entry[]
LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF issues_to_work_order(p_doc.TrType) THEN
        RETURN cost_entries(p_doc);
    END IF;
    RETURN cost_entries(p_doc) || revenue_entries(p_doc);
END $$;
