-- Where stock is kept.

CREATE TABLE INWAREHOUSE (
    ID          Code10 PRIMARY KEY,
    Description varchar(50) NOT NULL DEFAULT '',
    SiteID      Code10 NOT NULL REFERENCES QJSITE,
    EntityID    Code10 NOT NULL REFERENCES QJENTITY,
    -- 1 when the locations of the warehouse may be let off the customers' credit limits
    AllowIgnoreCL Flag NOT NULL CHECK (AllowIgnoreCL IN (0, 1))
);

CREATE TABLE INLOCATION (
    LocationID   Code10 PRIMARY KEY CHECK (LocationID <> ''),
    WarehouseID  Code10 NOT NULL REFERENCES INWAREHOUSE,
    Description  varchar(50) NOT NULL DEFAULT '',
    -- 1 normal, 2 transit, 3 work in progress
    LocationType smallint NOT NULL DEFAULT 1 CHECK (LocationType BETWEEN 1 AND 3),
    QA_          Flag NOT NULL,  -- holds goods that await inspection
    AllowMinus   Flag NOT NULL,
    UseLot_      Flag NOT NULL,  -- keeps lots and serial numbers
    Blocked      Flag NOT NULL,
    Building     varchar(10) NOT NULL DEFAULT '',
    Hall         varchar(10) NOT NULL DEFAULT '',
    Aisle        varchar(10) NOT NULL DEFAULT '',
    Column_ID    varchar(10) NOT NULL DEFAULT '',
    Row_ID       varchar(10) NOT NULL DEFAULT '',
    Bin_ID       varchar(10) NOT NULL DEFAULT '',
    CapacityM3   Amount NOT NULL
);
CREATE INDEX ON INLOCATION (WarehouseID, LocationID);
