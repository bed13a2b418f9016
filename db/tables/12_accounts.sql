-- The chart of accounts and the cost centres.

CREATE TABLE GLCOA (
    COAID    integer PRIMARY KEY CHECK (COAID > 0),
    Code     Code100 NOT NULL UNIQUE,
    LongDesc varchar(100) NOT NULL DEFAULT '',
    EntityID Code10 REFERENCES QJENTITY
);

ALTER TABLE QJENTITY
    ADD FOREIGN KEY (SystemErrorCOAID) REFERENCES GLCOA,
    ADD FOREIGN KEY (RoundingCOAID) REFERENCES GLCOA;

-- The cost-centre groups.
CREATE TABLE GLCOSTCENTERNAMES (
    No_         integer PRIMARY KEY,
    Description varchar(25) NOT NULL DEFAULT ''
);

CREATE TABLE GLCOSTCENTER (
    CC_No       integer NOT NULL REFERENCES GLCOSTCENTERNAMES,
    CC_ID       Code10 NOT NULL,
    Description varchar(40) NOT NULL DEFAULT '',
    Closed      Flag NOT NULL,
    PRIMARY KEY (CC_No, CC_ID)
);

-- The cost-centre groups over which an account's amounts must be split.
CREATE TABLE GLCOACCDTL (
    COA_ID integer NOT NULL REFERENCES GLCOA ON DELETE CASCADE,
    CC_No  integer NOT NULL REFERENCES GLCOSTCENTERNAMES,
    PRIMARY KEY (COA_ID, CC_No)
);
