-- The lots and serial numbers that document lines move, and the numbering of new ones.

CREATE TABLE INTRANSLOT (
    SiteID     Code10 NOT NULL,
    Sys        integer NOT NULL,
    LineNo     integer NOT NULL,
    LotID      Code30 NOT NULL CHECK (LotID <> ''),
    QT         Amount NOT NULL,              -- in UnitID
    LocationID Code10 NOT NULL DEFAULT '',   -- this and the next three are the line's
    PeriodID   integer NOT NULL DEFAULT 0,
    ItemID     Code30 NOT NULL DEFAULT '',
    TransCode  smallint NOT NULL DEFAULT 0,  -- 0 on insert takes all four from the line
    Expired    date,
    UniqueID1  Code30 NOT NULL DEFAULT '',
    UniqueID2  Code30 NOT NULL DEFAULT '',
    UnitID     Code5 NOT NULL DEFAULT '',
    Qty        Amount NOT NULL,              -- in the inventory unit
    ManualRef  varchar(25) NOT NULL DEFAULT '',
    Remarks    varchar(80) NOT NULL DEFAULT '',
    OrderRefNo Code15 NOT NULL DEFAULT '',
    String1    varchar(80) NOT NULL DEFAULT '',
    Numeric1   double precision NOT NULL DEFAULT 0,
    Numeric2   double precision NOT NULL DEFAULT 0,
    Voided     Flag NOT NULL,                -- the header's Void_: the lot line no longer counts
    PRIMARY KEY (SiteID, Sys, LineNo, LotID),
    FOREIGN KEY (SiteID, Sys, LineNo) REFERENCES INTRANSDTL ON DELETE CASCADE
);
CREATE INDEX ON INTRANSLOT (ItemID, LotID);

CREATE TABLE INTRANSLOTDTL (
    SiteID Code10 NOT NULL,
    Sys    integer NOT NULL,
    LineNo integer NOT NULL,
    LotID  Code30 NOT NULL,
    DtlID  Code30 NOT NULL,
    Qty    Amount NOT NULL,
    Qty2   Amount NOT NULL,
    PRIMARY KEY (SiteID, Sys, LineNo, LotID, DtlID),
    FOREIGN KEY (SiteID, Sys, LineNo, LotID) REFERENCES INTRANSLOT ON UPDATE CASCADE ON DELETE CASCADE
);

-- One row. A new lot ID is Prefix, the document's date in DateFormat, and a counter of Digits digits.
CREATE TABLE INLOTAUTONUMBER (
    ID                integer PRIMARY KEY CHECK (ID = 1),
    Apply2Receiving_  Flag NOT NULL,
    Apply2Conversion_ Flag NOT NULL,
    Prefix            varchar(10) NOT NULL DEFAULT '',  -- '{site}' and '{entity}' stand for the document's
    DateFormat        varchar(10) NOT NULL DEFAULT '',  -- a pattern of to_char, such as 'YYMM'
    Digits            smallint NOT NULL DEFAULT 0 CHECK (Digits BETWEEN 0 AND 10),
    RecExpDateNum     integer NOT NULL DEFAULT 0,       -- a received lot expires after this many
    RecExpUnit        smallint NOT NULL DEFAULT 0       -- 0 years, 1 months or 2 days
);

-- The last number given after each beginning of a lot ID.
CREATE TABLE INLOTCOUNTER (
    Stem       Code30 PRIMARY KEY,
    LastNumber integer NOT NULL
);
