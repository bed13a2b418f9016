-- The company: its currencies, sites, legal entities, accounting periods and the suite's settings row.

CREATE TABLE QJCURRENCY (
    CurrencyID  Code3 PRIMARY KEY,
    Description varchar(40) NOT NULL DEFAULT ''
);

CREATE TABLE QJCOUNTRY (
    CountryID Code2 PRIMARY KEY,
    Name_     varchar(25) NOT NULL DEFAULT ''
);

CREATE TABLE QJSITE (
    SiteID      Code10 PRIMARY KEY CHECK (SiteID <> ''),
    Description varchar(25) NOT NULL DEFAULT '',
    Address     varchar(500) NOT NULL DEFAULT '',
    City        varchar(25) NOT NULL DEFAULT '',
    Phones      varchar(25) NOT NULL DEFAULT ''
);

-- The accounts get their foreign keys with GLCOA, which in turn names its entity.
CREATE TABLE QJENTITY (
    EntityID         Code10 PRIMARY KEY CHECK (EntityID <> ''),
    Description      varchar(50) NOT NULL DEFAULT '',
    Address          varchar(500) NOT NULL DEFAULT '',
    TaxNo            varchar(25) NOT NULL DEFAULT '',
    SystemErrorCOAID integer,  -- takes an amount whose own account has not been set up
    RoundingCOAID    integer
);

-- The entities that a login may work with.
CREATE TABLE LOGINENTITIES (
    LoginID  Code12 NOT NULL REFERENCES QJLOGIN ON UPDATE CASCADE ON DELETE CASCADE,
    EntityID Code10 NOT NULL REFERENCES QJENTITY ON DELETE CASCADE,
    SiteID   Code10 REFERENCES QJSITE,  -- only at this site; empty means at every site
    PRIMARY KEY (LoginID, EntityID)
);

-- PeriodID rises with time: stock is carried from a period into those with a higher number.
CREATE TABLE QJPERIOD (
    PeriodID integer PRIMARY KEY CHECK (PeriodID BETWEEN 1 AND 9999),
    Year_    smallint NOT NULL,
    Month_   smallint NOT NULL,
    Date1    date NOT NULL,
    Date2    date NOT NULL,
    Closed   Flag NOT NULL CHECK (Closed BETWEEN 0 AND 2),  -- 1 and 2 are both closed states
    CHECK (Date1 <= Date2),
    EXCLUDE USING gist (daterange(Date1, Date2, '[]') WITH &&)
);

-- One row. An empty caption switches its extra field off; a lookup flag ties the field to its code list.
CREATE TABLE QJSETUP (
    ID          integer PRIMARY KEY CHECK (ID = 1),
    CompanyName varchar(50) NOT NULL DEFAULT '',
    Ccy1        Code3 NOT NULL REFERENCES QJCURRENCY,  -- the home currency
    Ccy2        Code3 NOT NULL REFERENCES QJCURRENCY,  -- the second currency that costs are kept in
    Column_5    varchar(1) NOT NULL DEFAULT '',        -- '2': the header's extra fields are cost centres
    Hdr1Name    varchar(25) NOT NULL DEFAULT '',
    Hdr2Name    varchar(25) NOT NULL DEFAULT '',
    Hdr3Name    varchar(25) NOT NULL DEFAULT '',
    Hdr4Name    varchar(25) NOT NULL DEFAULT '',
    Hdr5Name    varchar(25) NOT NULL DEFAULT '',       -- the header's Numeric1
    HdrDate1    varchar(25) NOT NULL DEFAULT '',       -- the header's Date1
    lookup1     Flag NOT NULL,
    lookup2     Flag NOT NULL,
    lookup3     Flag NOT NULL,
    lookup4     Flag NOT NULL,
    Dtl1Name    varchar(25) NOT NULL DEFAULT '',       -- the line's String1
    Dtl2Name    varchar(25) NOT NULL DEFAULT '',       -- the line's Numeric1
    Dtl3Name    varchar(25) NOT NULL DEFAULT '',       -- the line's String2, and so on
    Dtl4Name    varchar(25) NOT NULL DEFAULT '',
    Dtl5Name    varchar(25) NOT NULL DEFAULT '',
    DtlLookup1  Flag NOT NULL,                         -- of the line's String1, and so on
    DtlLookup2  Flag NOT NULL,
    DtlLookup3  Flag NOT NULL,
    DtlLookup4  Flag NOT NULL,
    Unique1Name varchar(25) NOT NULL DEFAULT '',       -- a serial number's two unique IDs
    Unique2Name varchar(25) NOT NULL DEFAULT '',
    Lot1Name    varchar(25) NOT NULL DEFAULT '',       -- a lot line's String1, Numeric1 and Numeric2
    Lot2Name    varchar(25) NOT NULL DEFAULT '',
    Lot3Name    varchar(25) NOT NULL DEFAULT ''
);
