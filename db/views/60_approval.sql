-- The approval scheme, the same for inventory documents ('IN') and load sheets ('ILS').

CREATE VIEW VAPPROVAL AS
SELECT 'IN'::Code5 AS App, SiteID, Sys, ApproverNo, ApproverID, GroupNo, Approved, SetPK
FROM INTRANSHDRAPPROVAL
UNION ALL
SELECT 'ILS'::Code5, SiteID, Sys, ApproverNo, ApproverID, GroupNo, Approved, SetPK
FROM INLOADSHEETAPPROVAL;
COMMENT ON VIEW VAPPROVAL IS 'Key: App, SiteID, Sys, ApproverNo';

-- Whether each group of a document's approvers has given enough approvals. Where the set does not work
-- by groups, all approvers form group 0.
CREATE VIEW VAPPROVALGROUP AS
SELECT a.App, a.SiteID, a.Sys,
       CASE WHEN s.GroupApproval <> 0 THEN a.GroupNo ELSE 0 END AS GroupNo,
       count(*) FILTER (WHERE a.Approved = 1)
           >= least(count(*), max(greatest(s.Minimum, 1)) FILTER (WHERE s.Partial_ = 1)) AS Satisfied
FROM VAPPROVAL a
JOIN QJAPPROVALSETDTL s ON s.PK = a.SetPK
GROUP BY 1, 2, 3, 4;
COMMENT ON VIEW VAPPROVALGROUP IS 'Key: App, SiteID, Sys, GroupNo';
