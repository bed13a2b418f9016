-- Price lists: their dated versions, quantity breaks and invoice-discount brackets.

CREATE TABLE INPRICEID (
    PriceID     Code10 PRIMARY KEY CHECK (PriceID <> ''),
    Description varchar(40) NOT NULL DEFAULT ''
);

CREATE TABLE INPRICEMASTER (
    PriceID   Code10 NOT NULL REFERENCES INPRICEID ON DELETE CASCADE,
    VersionNo integer NOT NULL CHECK (VersionNo > 0),
    SP        Code1 NOT NULL DEFAULT 'S' CHECK (SP IN ('S', 'P')),  -- sales or purchase prices
    Hold_     Flag NOT NULL,
    FromDate  date NOT NULL,
    ToDate    date NOT NULL,
    PRIMARY KEY (PriceID, VersionNo),
    CHECK (FromDate <= ToDate)
);

CREATE TABLE INPRICELIST (
    PriceID    Code10 NOT NULL,
    TOP_ID     Code10 NOT NULL REFERENCES QJTOPID,
    ItemID     Code30 NOT NULL REFERENCES INITEM ON DELETE CASCADE,
    UnitID     Code5 NOT NULL REFERENCES INUNIT,
    Qty        Amount NOT NULL,  -- the break: the row holds from this quantity on
    VersionNo  integer NOT NULL,
    UnitPrice  Amount NOT NULL,
    CurrencyID Code3 NOT NULL REFERENCES QJCURRENCY,
    DiscPct_   Flag NOT NULL,    -- the discount is the five percentages, not DiscAmt
    DiscPct    Percent NOT NULL,
    DiscPct2   Percent NOT NULL,
    DiscPct3   Percent NOT NULL,
    DiscPct4   Percent NOT NULL,
    DiscPct5   Percent NOT NULL,
    DiscAmt    Amount NOT NULL,  -- for each unit
    PRIMARY KEY (PriceID, TOP_ID, ItemID, UnitID, Qty, VersionNo),
    FOREIGN KEY (PriceID, VersionNo) REFERENCES INPRICEMASTER ON DELETE CASCADE
);
CREATE INDEX ON INPRICELIST (ItemID);

-- The discount on a whole document whose lines, less their own discounts, come to Amount or more.
CREATE TABLE ININVOICEDISCOUNT (
    PriceID  Code10 NOT NULL REFERENCES INPRICEID ON DELETE CASCADE,
    TOP_ID   Code10 NOT NULL REFERENCES QJTOPID,
    Amount   Amount NOT NULL,
    DiscPct_ Flag NOT NULL,
    DiscPct  Percent NOT NULL,
    DiscPct2 Percent NOT NULL,
    DiscPct3 Percent NOT NULL,
    DiscPct4 Percent NOT NULL,
    DiscPct5 Percent NOT NULL,
    DiscAmt  Amount NOT NULL,
    PRIMARY KEY (PriceID, TOP_ID, Amount)
);
