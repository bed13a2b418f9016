-- The documents of a customer's and a supplier's account by date, as their statements list them.

-- What the customer was billed (a credit note as a credit) and what the customer paid ahead.
CREATE VIEW VARSTATEMENT AS
SELECT CustID, TrDate, TrNo, 'Invoice'::varchar(10) AS Kind, CurrencyID,
       greatest(DueAmt, 0)::Amount AS Debit, greatest(-DueAmt, 0)::Amount AS Credit
FROM RPTRANSHDR WHERE Void_ = 0
UNION ALL
SELECT CustID, TrDate, TrNo, 'Advance', CurrencyID, 0, Amount FROM RPADVANCE;
COMMENT ON VIEW VARSTATEMENT IS 'Key: Kind, TrNo';

-- What the supplier delivered (a return as a debit), once posted, and what was paid to the supplier ahead.
CREATE VIEW VAPSTATEMENT AS
SELECT SuppID, TrDate, TrNo, CASE TransCode WHEN 1 THEN 'Receiving' ELSE 'Return' END::varchar(10) AS Kind,
       CurrencyID, CASE TransCode WHEN 2 THEN NetAmt ELSE 0 END::Amount AS Debit,
       CASE TransCode WHEN 1 THEN NetAmt ELSE 0 END::Amount AS Credit
FROM INTRANSHDR WHERE TransCode IN (1, 2) AND Posted = 1 AND Void_ = 0 AND SuppID IS NOT NULL
UNION ALL
SELECT SuppID, TrDate, TrNo, 'Advance', CurrencyID, Amount, 0 FROM APADVANCE;
COMMENT ON VIEW VAPSTATEMENT IS 'Key: Kind, TrNo';
