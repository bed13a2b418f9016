-- What the settings windows offer: kit groups, purchase-request types, the cash module's types and
-- contra-account lists that point-of-sale posting may use, and which warehouse may lift credit limits.

INSERT INTO INKITGROUP VALUES ('GIFT', 'Gift sets'), ('OFFICE', 'Office starter kits');

INSERT INTO PRTRTYPE VALUES ('PR', 'Purchase request'), ('PRU', 'Urgent purchase request');

UPDATE INWAREHOUSE SET AllowIgnoreCL = 1 WHERE ID = 'WH-JKT';

INSERT INTO CATRTYPE (TrType, COAID, Description, Numbering, DocType, IO, Checks_) VALUES
    ('CR', 1100, 'Cash receipt', '2', '1', 1, 0),
    ('CHQ', 1100, 'Cheques received', '2', '5', 1, 1),
    ('CD', 1100, 'Cash disbursement', '2', '2', 0, 0);

INSERT INTO CACRCONTRAACCLIST (ListID, Description, COAID, ConnType, PostAR_, AR_TransCode, FixedCOAID) VALUES
    ('RETURNS', 'Refunds of sales returns', 4300, 2, 1, 13, 1);
