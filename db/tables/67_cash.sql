-- What the cash module keeps that point-of-sale posting draws on: its document types and the lists of
-- contra accounts that a cash document may book against.

CREATE TABLE CATRTYPE (
    TrType      Code5 PRIMARY KEY CHECK (TrType <> ''),
    COAID       integer REFERENCES GLCOA,  -- the cash or bank account
    Description varchar(40) NOT NULL DEFAULT '',
    Numbering   Code1 NOT NULL DEFAULT '2' CHECK (Numbering IN ('1', '2', '3', '4', '5')),  -- as in QJTRTYPE
    DocType     Code1 NOT NULL DEFAULT '1',  -- 1 receipt, 2 disbursement, 5 cheques received
    IO          smallint NOT NULL DEFAULT 1 CHECK (IO IN (0, 1)),  -- 1 money in, 0 money out
    Checks_     Flag NOT NULL,
    System_     Flag NOT NULL
);

CREATE TABLE CACRCONTRAACCLIST (
    ListID      Code10 PRIMARY KEY CHECK (ListID <> ''),
    Description varchar(50) NOT NULL DEFAULT '',
    COAID       integer REFERENCES GLCOA,
    ConnType    smallint NOT NULL DEFAULT 0,
    PostAR_     Flag NOT NULL,
    PostAP_     Flag NOT NULL,
    PmtAlloc_   Flag NOT NULL,
    AR_TransCode smallint NOT NULL DEFAULT 0,
    FixedCOAID  Flag NOT NULL,
    Blocked_    Flag NOT NULL
);
