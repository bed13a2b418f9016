-- The cash module's accounts, types and contra-account lists, and the cash documents with which the point
-- of sale settles its sales and returns.

CREATE TABLE CACASHACCOUNTS (
    COAID       integer PRIMARY KEY REFERENCES GLCOA,
    Description varchar(40) NOT NULL DEFAULT ''
);

CREATE TABLE CATRTYPE (
    TrType      Code5 PRIMARY KEY CHECK (TrType <> ''),
    Description varchar(40) NOT NULL DEFAULT '',
    COAID       integer REFERENCES CACASHACCOUNTS,  -- the cash or bank account that it moves
    Numbering   Code1 NOT NULL DEFAULT '2' CHECK (Numbering IN ('1', '2', '3', '4', '5')),  -- as in QJTRTYPE
    Digits      smallint NOT NULL DEFAULT 5 CHECK (Digits BETWEEN 0 AND 15),
    DocType     Code1 NOT NULL DEFAULT '1',  -- '1' receipt, '2' disbursement, '5' cheque receipt
    IO          Flag NOT NULL,               -- 1 money in, 0 money out
    Checks_     Flag NOT NULL,
    system_     Flag NOT NULL
);
CREATE INDEX ON CATRTYPE (COAID);

-- An account that cash documents may book against instead of a customer's or supplier's.
CREATE TABLE CACRCONTRAACCLIST (
    ListID       Code10 PRIMARY KEY CHECK (ListID <> ''),
    Description  varchar(50) NOT NULL DEFAULT '',
    COAID        integer REFERENCES GLCOA,
    ConnType     smallint NOT NULL DEFAULT 0,  -- 2: to the receivables
    PostAR_      Flag NOT NULL,
    PostAP_      Flag NOT NULL,
    PmtAlloc_    Flag NOT NULL,
    AR_TransCode smallint NOT NULL DEFAULT 0,
    FixedCOAID   Flag NOT NULL,
    Blocked_     Flag NOT NULL
);

-- The payment taken at the till for a point-of-sale document, or the refund paid out for a return.
CREATE TABLE CATRANSHDR (
    TrNo       Code15 PRIMARY KEY,
    TrType     Code5 NOT NULL REFERENCES CATRTYPE,
    SiteID     Code10 NOT NULL REFERENCES QJSITE,
    TrDate     date NOT NULL,
    PeriodID   integer NOT NULL REFERENCES QJPERIOD,
    EntityID   Code10 REFERENCES QJENTITY,
    CustID     Code10 NOT NULL REFERENCES ARCUSTOMER,
    COAID      integer NOT NULL REFERENCES CACASHACCOUNTS,
    CurrencyID Code3 NOT NULL REFERENCES QJCURRENCY,
    Amount     Amount NOT NULL CHECK (Amount >= 0),
    IO         Flag NOT NULL,
    SourceNo   Code15 NOT NULL UNIQUE REFERENCES INTRANSHDR (TrNo) ON UPDATE CASCADE,
    InvoiceNo  Code15 NOT NULL DEFAULT '',
    Posted     Flag NOT NULL,  -- its journal is written
    CreatedBy  Code12 NOT NULL DEFAULT ''
);
