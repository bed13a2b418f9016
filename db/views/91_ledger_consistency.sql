-- What must always hold of approvals, journals, invoices and numbers. Each view is empty when it does.

-- Point-of-sale documents arrive approved, without approvers.
CREATE VIEW broken_approval AS
SELECT format('%s has Approved = %s, against its approval rows', TrNo, Approved) AS problem
FROM INTRANSHDR
WHERE POS_ = 0 AND Approved <> approval_complete(SiteID, Sys, 'IN');

CREATE VIEW broken_document_state AS
SELECT format('%s is void, or not approved, and yet posted or invoiced', TrNo) AS problem
FROM INTRANSHDR
WHERE (Void_ <> 0 OR Approved <> 1) AND (Posted <> 0 OR is_invoiced(TrNo));

CREATE VIEW broken_journal_balance AS
SELECT format('The journal of %s is out by %s', h.SourceNo, sum(d.Debit - d.Credit)) AS problem
FROM GLTRHDR h JOIN GLTRDTL d USING (JournalID)
GROUP BY h.JournalID
HAVING sum(d.Debit - d.Credit) <> 0;

CREATE VIEW broken_invoice_link AS
SELECT format('%s names the invoice "%s", but is billed by "%s"', h.TrNo, h.InvoiceNo, b.Invoices) AS problem
FROM INTRANSHDR h
FULL JOIN (SELECT d.ShipmentTRNo, string_agg(DISTINCT i.TrNo::text, ', ')::Code AS Invoices
           FROM RPTRANSHDR i JOIN RPTRANSDTL d USING (SiteID, Sys)
           WHERE i.Void_ = 0 GROUP BY d.ShipmentTRNo) b ON b.ShipmentTRNo = h.TrNo
WHERE coalesce(h.InvoiceNo, '') <> coalesce(b.Invoices, '')
  -- A transfer's InvoiceNo names the cost simulation whose plan it carries out, never an invoice.
  AND coalesce(h.TransCode, 0) <> 20
  AND NOT EXISTS (SELECT FROM RPTRANSHDR WHERE TrNo = h.InvoiceNo AND Void_ <> 0);

CREATE VIEW broken_invoice_total AS
SELECT format('The invoice %s does not agree with its lines and advances', i.TrNo) AS problem
FROM RPTRANSHDR i
WHERE (i.NetAmt, i.AdvanceAmt, i.DueAmt) IS DISTINCT FROM
      ((SELECT sum(NetAmt) FROM RPTRANSDTL WHERE SiteID = i.SiteID AND Sys = i.Sys),
       (SELECT coalesce(sum(Amount), 0) FROM RPADVANCEALLOC WHERE SiteID = i.SiteID AND Sys = i.Sys),
       sale_sign(i.TransCode) * i.NetAmt - i.AdvanceAmt);

CREATE VIEW broken_advance AS
SELECT format('The advance %s is overdrawn by %s', TrNo, -Unused) AS problem
FROM VRPADVANCE WHERE Unused < 0;

-- Each table has its own unique key. Invoices are left out, because one may take its document's number.
CREATE VIEW broken_numbering AS
SELECT format('The number %s is used twice', TrNo) AS problem
FROM (SELECT TrNo FROM INTRANSHDR
      UNION ALL SELECT SheetNo FROM INLOADSHEET
      UNION ALL SELECT QueueNo FROM INQUEUELOG) numbers
WHERE TrNo IS NOT NULL
GROUP BY TrNo HAVING count(*) > 1;
