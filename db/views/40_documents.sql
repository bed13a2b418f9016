-- Document lines and their sums.

-- GrossAmt - DiscRnd + TaxAmt is NetAmt where prices exclude tax; Taxable + TaxAmt + Rounding always is.
-- NetAmt1 and NetAmt2 are in the company's two currencies. A transfer counts its outgoing lines only.
CREATE VIEW VSUMINTRANSDTL AS
SELECT h.SiteID, h.Sys, t.COGS1::Amount, t.COGS2::Amount, t.GrossAmt::Amount, t.DiscAmt::Amount,
       t.Taxable::Amount, t.TaxAmt::Amount, t.Rounding::Amount, t.InvDiscAmt::Amount,
       (t.DiscAmt + t.InvDiscAmt - t.Rounding)::Amount AS DiscRnd,
       t.NetAmt::Amount,
       convert_currency(h.XRPeriod, h.CurrencyID, s.Ccy1, t.NetAmt)::Amount AS NetAmt1,
       convert_currency(h.XRPeriod, h.CurrencyID, s.Ccy2, t.NetAmt)::Amount AS NetAmt2,
       t.ControlTotal::Amount
FROM INTRANSHDR h
JOIN QJSETUP s ON s.ID = 1
CROSS JOIN LATERAL (
    SELECT sum(round(d.Qty * d.COGSUnit, 4)) AS COGS1, sum(round(d.Qty * d.COGSUnit2, 4)) AS COGS2,
           sum(d.GrossAmt) AS GrossAmt, sum(d.DiscAmt) AS DiscAmt, sum(d.Taxable) AS Taxable,
           sum(d.TaxAmt) AS TaxAmt, sum(d.Rounding) AS Rounding, sum(d.InvDiscAmt) AS InvDiscAmt,
           sum(d.NetAmt) AS NetAmt, sum(d.QT) AS ControlTotal
    FROM INTRANSDTL d WHERE d.SiteID = h.SiteID AND d.Sys = h.Sys AND d.TransCode <> 22
    HAVING count(*) > 0) t;
COMMENT ON VIEW VSUMINTRANSDTL IS 'Key: SiteID, Sys';

CREATE VIEW VSUMINTRANSLOT AS
SELECT SiteID, Sys, LineNo, sum(Qty)::Amount AS Qty FROM INTRANSLOT GROUP BY SiteID, Sys, LineNo;
COMMENT ON VIEW VSUMINTRANSLOT IS 'Key: SiteID, Sys, LineNo';

-- The quantity that a line is priced by, and its unit.
CREATE VIEW VINTRANSDTLQTYCALC AS
SELECT d.SiteID, d.Sys, d.LineNo,
       price_quantity(i.PriceByUnit2_, i.Volume_, d.QT, d.Qty, d.Qty2)::Amount AS QtyCalc,
       coalesce(CASE WHEN i.PriceByUnit2_ = 1 THEN i.Unit2 WHEN i.Volume_ = 1 THEN i.Inventory_Unit END,
                d.UnitID)::Code5 AS UnitCalc
FROM INTRANSDTL d LEFT JOIN INITEM i USING (ItemID);
COMMENT ON VIEW VINTRANSDTLQTYCALC IS 'Key: SiteID, Sys, LineNo';

-- The shipped lines that a return may be linked to.
CREATE VIEW VSHIPMENT AS
SELECT h.TrNo AS TRNo, d.LineNo, h.SiteID, h.Sys, h.EntityID, h.PeriodID, h.CustSellTo, h.TrDate AS TRDate,
       d.ItemID, d.LocationID, d.QT, d.UnitID, d.Qty, d.COGSUnit, d.COGSUnit2, d.OrderNo, d.OrderLineNo
FROM INTRANSHDR h JOIN INTRANSDTL d USING (SiteID, Sys)
-- A shipment still being entered has no number of its own yet, and nothing can be returned from it: a
-- return linked to its temporary number would lose the link once it is saved.
WHERE h.TransCode = 3 AND h.Void_ = 0 AND h.TrNo IS NOT NULL AND h.TrNo <> '' AND h.TrNo NOT LIKE ':%'
  AND d.Qty <> 0;
COMMENT ON VIEW VSHIPMENT IS 'Key: TRNo, LineNo';

-- What documents have taken of orders; a return counts negative.
CREATE VIEW VPS_IN AS
SELECT d.SiteID, d.Sys, d.LineNo, coalesce(h.TrNo, '')::Code15 AS TrNo, d.TransCode, d.OrderNo,
       d.OrderLineNo, d.ItemID, (CASE WHEN d.TransCode IN (2, 4) THEN -d.Qty ELSE d.Qty END)::Amount AS Qty
FROM INTRANSDTL d JOIN INTRANSHDR h USING (SiteID, Sys)
WHERE d.OrderLineNo <> 0 AND d.Voided = 0;
COMMENT ON VIEW VPS_IN IS 'Key: SiteID, Sys, LineNo';

-- The cost-centre numbers over which an account's amounts are split.
CREATE VIEW VCCDTL AS
SELECT d.COA_ID AS coaid, d.CC_No AS cc_no, n.Description::varchar(25) AS description
FROM GLCOACCDTL d JOIN GLCOSTCENTERNAMES n ON n.No_ = d.CC_No;
COMMENT ON VIEW VCCDTL IS 'Key: coaid, cc_no';

-- A document's split over each cost-centre number: what its rows add up to.
CREATE VIEW VSUMINTRCCDTL AS
SELECT SiteID, Sys, CC_No, sum(Pct)::numeric(7, 3) AS TotalPct, sum(Amount)::Amount AS TotalAmount
FROM INTRCCDTL GROUP BY SiteID, Sys, CC_No;
COMMENT ON VIEW VSUMINTRCCDTL IS 'Key: SiteID, Sys, CC_No';
