-- Consumer financing: the sites a login may serve lessees at, and what each installment and fine has left.

-- A login works at the sites of its entities; an entity given without a site is worked at every site.
CREATE VIEW LOGINSITES AS
SELECT DISTINCT e.LoginID, s.SiteID
FROM LOGINENTITIES e JOIN QJSITE s ON e.SiteID IS NULL OR s.SiteID = e.SiteID;
COMMENT ON VIEW LOGINSITES IS 'Key: LoginID, SiteID';

-- Each installment with what it was scheduled at, what live cash documents have paid of it, and what
-- is still open, in all and split into principal and interest.
CREATE VIEW VLS_OUTSTANDING AS
SELECT i.SiteID, i.Sys, s.TrNo, s.CFNo::varchar(25) AS TrManualRef, s.AppNo::varchar(25) AS TrManualRef2, i.No_,
       i.DueDate, (i.PrincipalAmt + i.InterestAmt)::Amount AS Amount, i.PrincipalAmt, i.InterestAmt,
       (p.Principal + p.Interest)::Amount AS AmountPaid, p.Principal::Amount AS PrincipalPaid,
       p.Interest::Amount AS InterestPaid,
       (i.PrincipalAmt + i.InterestAmt - p.Principal - p.Interest)::Amount AS AmtDiscrepancy,
       (i.PrincipalAmt - p.Principal)::Amount AS PrincDiscrepancy,
       (i.InterestAmt - p.Interest)::Amount AS IntDiscrepancy, s.CustID
FROM LS_INSTALLMENT i
JOIN LS_SCHEDULE s USING (SiteID, Sys)
CROSS JOIN LATERAL (
    SELECT coalesce(sum(a.PrincipalAmt), 0) AS Principal, coalesce(sum(a.InterestAmt), 0) AS Interest
    FROM RPPMTALLOCATION a JOIN CATRHDR h USING (SiteID, CATRSys)
    WHERE (a.SCHSITEID, a.SCHSYS, a.SCHNO_) = (i.SiteID, i.Sys, i.No_) AND h.Void_ = 0) p;
COMMENT ON VIEW VLS_OUTSTANDING IS 'Key: SiteID, Sys, No_';

-- Each installment that was fined, with what receipts have let off, received and (once confirmed) paid
-- of the fine, and what is still open of it.
CREATE VIEW VLS_FINEOUTSTANDING AS
SELECT i.SiteID AS SchSiteID, i.Sys AS SchSys, i.No_ AS SchNo, s.CFNo, i.DueDate,
       i.FineAmt, f.Disc::Amount AS FineDisc, f.Received::Amount AS FineReceipt, f.Paid::Amount AS FinePaid,
       (i.FineAmt - f.Disc - f.Paid)::Amount AS FineDiscrepancy, s.CustID
FROM LS_INSTALLMENT i
JOIN LS_SCHEDULE s USING (SiteID, Sys)
CROSS JOIN LATERAL (
    SELECT coalesce(sum(a.Disc), 0) AS Disc, coalesce(sum(a.Amount), 0) AS Received,
           coalesce(sum(a.Amount) FILTER (WHERE r.ConfirmDate IS NOT NULL), 0) AS Paid, count(*) AS Allocations
    FROM LS_FINEALLOCATION a JOIN LS_RECEIPT r USING (SiteID, Sys)
    WHERE (a.SCHSITEID, a.SCHSYS, a.SCHNO) = (i.SiteID, i.Sys, i.No_)) f
WHERE i.FineAmt <> 0 OR f.Allocations > 0;
COMMENT ON VIEW VLS_FINEOUTSTANDING IS 'Key: SchSiteID, SchSys, SchNo';
