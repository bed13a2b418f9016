-- Point-of-sale stations, shifts and promotions.

-- A station's two transaction types are those its sales and its returns are entered under; a type that
-- serves as its own invoice type must be one that the receivables module can bill.
CREATE TABLE POS_STATION (
    StationID     Code10 PRIMARY KEY,
    Description   varchar(50) NOT NULL DEFAULT '',
    CustID        Code10 REFERENCES ARCUSTOMER,  -- stands for the station's anonymous buyers
    SalesInvType  Code5 NOT NULL DEFAULT '',
    ReturnInvType Code5 NOT NULL DEFAULT ''
);

CREATE TABLE POS_SHIFT (
    ShiftID   integer PRIMARY KEY,
    ShiftDate date NOT NULL
);

CREATE TABLE POS_CASHIER (
    CashierID   Code10 PRIMARY KEY,
    CashierName varchar(50) NOT NULL DEFAULT ''
);

-- One row for each shift opened at a station; the back office posts a shift once it has been closed.
-- The cashier need not be on file: the till keeps its own list.
CREATE TABLE POS_STATIONBAL (
    StationID Code10 NOT NULL REFERENCES POS_STATION ON UPDATE CASCADE,
    ShiftID   integer NOT NULL,
    CashierID Code10 NOT NULL DEFAULT '',
    Closed_   Flag NOT NULL,
    PRIMARY KEY (StationID, ShiftID)
);
CREATE INDEX ON POS_STATIONBAL (ShiftID);

CREATE TABLE POS_PROMO (
    PromoID     Code10 PRIMARY KEY,
    Description varchar(40) NOT NULL DEFAULT '',
    PromoType   smallint NOT NULL,  -- 2 points, 4 special prices
    Active_     Flag NOT NULL,
    Start_Date  date NOT NULL,
    End_Date    date NOT NULL,
    PriceID     Code10 REFERENCES INPRICEID  -- the special prices
);

CREATE TABLE POS_PROMOITEMPOINTS (
    PromoID Code10 NOT NULL REFERENCES POS_PROMO ON DELETE CASCADE,
    ItemID  Code30 NOT NULL REFERENCES INITEM ON DELETE CASCADE,
    Points  Amount NOT NULL,  -- for each unit sold
    PRIMARY KEY (PromoID, ItemID)
);
