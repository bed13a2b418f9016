-- Suppliers, with their groups.

-- What the company calls its two levels of supplier grouping. One row.
CREATE TABLE APTABLENAMES (
    ID         integer PRIMARY KEY CHECK (ID = 1),
    GroupAName varchar(25) NOT NULL DEFAULT '',
    GroupBName varchar(25) NOT NULL DEFAULT ''
);

CREATE TABLE APSUPPLIERGROUPA (
    GroupA_ID   integer PRIMARY KEY,
    Description varchar(40) NOT NULL DEFAULT ''
);

CREATE TABLE APSUPPLIERGROUPB (
    GroupB_ID   integer PRIMARY KEY,
    Description varchar(40) NOT NULL DEFAULT ''
);

-- The accounts that a supplier posts to.
CREATE TABLE APGLGROUP (
    ID            Code10 PRIMARY KEY,
    Description   varchar(40) NOT NULL DEFAULT '',
    PayableCOAID  integer REFERENCES GLCOA,
    UnbilledCOAID integer REFERENCES GLCOA  -- received but not invoiced yet
);

-- The entities that deal with a group's suppliers.
CREATE TABLE APGLGROUPDTL (
    ID       Code10 NOT NULL REFERENCES APGLGROUP ON DELETE CASCADE,
    EntityID Code10 NOT NULL REFERENCES QJENTITY,
    PRIMARY KEY (ID, EntityID)
);

CREATE TABLE APSUPPLIER (
    SuppID         Code10 PRIMARY KEY CHECK (SuppID <> ''),
    SuppName       varchar(200) NOT NULL DEFAULT '',
    Address        varchar(500) NOT NULL DEFAULT '',
    City           varchar(25) NOT NULL DEFAULT '',
    State          varchar(25) NOT NULL DEFAULT '',
    CountryID      Code2 REFERENCES QJCOUNTRY,
    Phones         varchar(25) NOT NULL DEFAULT '',
    GroupA_ID      integer NOT NULL REFERENCES APSUPPLIERGROUPA,
    GroupB_ID      integer REFERENCES APSUPPLIERGROUPB,
    GL_GroupID     Code10 NOT NULL REFERENCES APGLGROUP,
    CurrencyID     Code3 NOT NULL REFERENCES QJCURRENCY,
    PriceGroupID   Code10 REFERENCES INPRICEID,
    DeliveryMtdID  Code10 REFERENCES QJDELIVERYMTD,
    CreditLimit    Amount NOT NULL,
    CreditStatus   smallint NOT NULL DEFAULT 1,  -- 1 normal, 2 doubtful, 3 account closed
    BlockAP_       Flag NOT NULL,                -- blocked for payables
    BlockReceive_  Flag NOT NULL,
    BlockPurchase_ Flag NOT NULL,
    IgnoreCL_      Flag NOT NULL
);
CREATE INDEX ON APSUPPLIER ((lower(SuppName) COLLATE "C"), SuppID);
