-- Point-of-sale stations, shifts and promotions.

CREATE TABLE POS_STATION (
    StationID   Code10 PRIMARY KEY,
    Description varchar(40) NOT NULL DEFAULT '',
    CustID      Code10 REFERENCES ARCUSTOMER  -- stands for the station's anonymous buyers
);

CREATE TABLE POS_SHIFT (
    ShiftID   integer PRIMARY KEY,
    ShiftDate date NOT NULL
);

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
