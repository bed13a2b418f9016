-- Customers, with their groups, terms and representatives.

-- What the company calls its four levels of customer grouping. One row.
CREATE TABLE ARTABLENAMES (
    ID         integer PRIMARY KEY CHECK (ID = 1),
    GroupAName varchar(25) NOT NULL DEFAULT '',
    GroupBName varchar(25) NOT NULL DEFAULT '',
    GroupCName varchar(25) NOT NULL DEFAULT '',
    GroupDName varchar(25) NOT NULL DEFAULT ''
);

CREATE TABLE ARCUSTOMERGROUPA (
    GroupA_ID   integer PRIMARY KEY,
    Description varchar(40) NOT NULL DEFAULT ''
);

CREATE TABLE ARCUSTOMERGROUPB (
    GroupB_ID   integer PRIMARY KEY,
    Description varchar(40) NOT NULL DEFAULT ''
);

CREATE TABLE ARCUSTOMERGROUPC (
    GroupC_ID   integer PRIMARY KEY,
    Description varchar(40) NOT NULL DEFAULT ''
);

CREATE TABLE ARCUSTOMERGROUPD (
    GroupD_ID   integer PRIMARY KEY,
    Description varchar(40) NOT NULL DEFAULT ''
);

CREATE TABLE ARAREAE (
    AreaID      Code15 PRIMARY KEY,
    Description varchar(40) NOT NULL DEFAULT ''
);

CREATE TABLE ARCOLLECTOR (
    CollectorID Code10 PRIMARY KEY,
    Name_       varchar(25) NOT NULL DEFAULT ''
);

-- The accounts that a customer posts to.
CREATE TABLE ARGLGROUP (
    ID              Code10 PRIMARY KEY,
    Description     varchar(40) NOT NULL DEFAULT '',
    ReceivableCOAID integer REFERENCES GLCOA,
    UnbilledCOAID   integer REFERENCES GLCOA,  -- shipped but not invoiced yet
    AdvanceCOAID    integer REFERENCES GLCOA
);

-- The entities that deal with a group's customers.
CREATE TABLE ARGLGROUPDTL (
    ID       Code10 NOT NULL REFERENCES ARGLGROUP ON DELETE CASCADE,
    EntityID Code10 NOT NULL REFERENCES QJENTITY,
    PRIMARY KEY (ID, EntityID)
);

CREATE TABLE ARCUSTOMER (
    CustID        Code10 PRIMARY KEY CHECK (CustID <> ''),
    CustName      varchar(200) NOT NULL DEFAULT '',
    ParentID      Code10 REFERENCES ARCUSTOMER,  -- who is billed for this customer; may be itself
    Address       varchar(500) NOT NULL DEFAULT '',
    City          varchar(25) NOT NULL DEFAULT '',
    State         varchar(25) NOT NULL DEFAULT '',
    CountryID     Code2 REFERENCES QJCOUNTRY,
    Phones        varchar(25) NOT NULL DEFAULT '',
    TaxNo         varchar(25) NOT NULL DEFAULT '',
    AreaID        Code15 REFERENCES ARAREAE,
    GroupA_ID     integer NOT NULL REFERENCES ARCUSTOMERGROUPA,
    GroupB_ID     integer REFERENCES ARCUSTOMERGROUPB,
    GroupC_ID     integer REFERENCES ARCUSTOMERGROUPC,
    GroupD_ID     integer REFERENCES ARCUSTOMERGROUPD,
    GL_GroupID    Code10 NOT NULL REFERENCES ARGLGROUP,
    CurrencyID    Code3 NOT NULL REFERENCES QJCURRENCY,
    PriceID       Code10 REFERENCES INPRICEID,
    SalesRepID    Code10 REFERENCES ARSALESREP ON UPDATE CASCADE,
    CollectorID   Code10 REFERENCES ARCOLLECTOR,
    ForwarderID   Code10 REFERENCES QJFORWARDER,
    DeliveryMtdID Code10 REFERENCES QJDELIVERYMTD,
    FormSetID     Code10 NOT NULL DEFAULT '',  -- the customer's own printout forms
    CreditStatus  smallint NOT NULL DEFAULT 1,  -- 1 normal, 2 doubtful, 3 account closed
    CreditLimit   Amount NOT NULL,
    IgnoreCL_     Flag NOT NULL,
    BlockAR_      Flag NOT NULL,  -- may not be billed
    BlockSale_    Flag NOT NULL,
    BlockShip_    Flag NOT NULL,
    OurID         Code25 NOT NULL DEFAULT ''  -- the number on the customer's own identity card
);
CREATE INDEX ON ARCUSTOMER (ParentID, CustID);
CREATE INDEX ON ARCUSTOMER (OurID) WHERE OurID <> '';
CREATE INDEX ON ARCUSTOMER (SalesRepID);

-- One for each order that the customer pickers offer.
CREATE INDEX ON ARCUSTOMER ((lower(CustName) COLLATE "C"), CustID);
CREATE INDEX ON ARCUSTOMER ((lower(Address) COLLATE "C"), CustID);
CREATE INDEX ON ARCUSTOMER (GroupA_ID, CustID);

-- The terms that a customer may buy on, each with the representative who sells on them.
CREATE TABLE ARCUSTTOPID (
    CustID     Code10 NOT NULL REFERENCES ARCUSTOMER ON UPDATE CASCADE ON DELETE CASCADE,
    TOP_ID     Code10 NOT NULL REFERENCES QJTOPID,
    SalesRepID Code10 REFERENCES ARSALESREP ON UPDATE CASCADE,
    PRIMARY KEY (CustID, TOP_ID)
);
CREATE INDEX ON ARCUSTTOPID (SalesRepID);

CREATE TABLE ARCUSTSALESREP (
    CustID     Code10 NOT NULL REFERENCES ARCUSTOMER ON UPDATE CASCADE ON DELETE CASCADE,
    SalesRepID Code10 NOT NULL REFERENCES ARSALESREP ON UPDATE CASCADE ON DELETE CASCADE,
    PRIMARY KEY (CustID, SalesRepID)
);
CREATE INDEX ON ARCUSTSALESREP (SalesRepID);

-- The tax group that order entry proposes for a customer, such as an exporter's, in place of the item's.
CREATE TABLE ARCUSTOMERTAXGROUP (
    CustID      Code10 PRIMARY KEY REFERENCES ARCUSTOMER ON UPDATE CASCADE ON DELETE CASCADE,
    Tax_GroupID Code10 NOT NULL REFERENCES INTAXGROUP
);
