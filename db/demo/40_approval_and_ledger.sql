-- Who approves, the batches that journals go into, and the invoice types.

INSERT INTO QJAPPROVALSET (AppSetID, Description, Valid_) VALUES
    ('SALES', 'Shipments and sales returns', 1),
    ('STOCK', 'Other stock movements', 1);

-- Either approver may pass a sale of up to five million; a larger one needs Ann and then Bob.
INSERT INTO QJAPPROVALSETDTL (AppSetID, Amount, Sequential, Partial_, Minimum) VALUES
    ('SALES', 5000000, 0, 1, 1),
    ('SALES', 999999999999999, 1, 0, 0),
    ('STOCK', 999999999999999, 0, 1, 1);
INSERT INTO QJAPPROVER (SetPK, ApproverNo, ApproverID)
SELECT PK, approvers.* FROM QJAPPROVALSETDTL, (VALUES (1, 'ANN'), (2, 'BOB')) AS approvers;

UPDATE QJTRTYPE SET ApprovalSetID = CASE WHEN sale_sign(TransCode) IS NULL THEN 'STOCK' ELSE 'SALES' END;

INSERT INTO GLBATCH (BatchID, Description) VALUES ('SALES', 'Sales journals'), ('STOCK', 'Stock journals');
INSERT INTO GLBATCHUSERS (BatchID, LoginID) SELECT BatchID, LoginID FROM GLBATCH, QJLOGIN;

INSERT INTO RPTRTYPE (TrType, Description, TransCode, UseProject, Numbering, EntityID, SiteID, DC, XRType) VALUES
    ('INV', 'Sales invoice',       3, 0, '5', 'NSD', 'JKT', 'D', 'COM'),
    ('INJ', 'Project invoice',     3, 1, '5', 'NSD', 'JKT', 'D', 'COM'),
    ('CRN', 'Credit note',         4, 0, '5', 'NSD', 'JKT', 'C', 'COM'),
    ('CRJ', 'Project credit note', 4, 1, '5', 'NSD', 'JKT', 'C', 'COM'),
    ('ARD', 'Debit adjustment',   13, 0, '5', 'NSD', 'JKT', 'D', 'COM'),
    ('ARC', 'Credit adjustment',  34, 0, '5', 'NSD', 'JKT', 'C', 'COM');
INSERT INTO RPTRTYPEUSERS (TrType, LoginID) SELECT TrType, LoginID FROM RPTRTYPE, QJLOGIN;
UPDATE QJTRTYPE SET InvoiceTrType = 'INV' WHERE AutoInvoice = 1;

INSERT INTO RPADVANCE (TrNo, TrDate, CustID, OrderNo, CurrencyID, Amount) VALUES
    ('ADV00001', current_date - 6, 'C002', 'SO00022', 'IDR', 200000),
    ('ADV00002', current_date - 5, 'C002', 'SO00004', 'IDR', 250000);
