-- Advances, with what invoices have left of them.

CREATE VIEW VRPADVANCE AS
SELECT a.TrNo, a.TrDate, a.CustID, a.OrderNo, a.CurrencyID, a.Amount,
       (a.Amount - (SELECT coalesce(sum(u.Amount), 0)
                    FROM RPADVANCEALLOC u JOIN RPTRANSHDR i USING (SiteID, Sys)
                    WHERE u.AdvanceNo = a.TrNo AND i.Void_ = 0))::Amount AS Unused
FROM RPADVANCE a;
COMMENT ON VIEW VRPADVANCE IS 'Key: TrNo';
