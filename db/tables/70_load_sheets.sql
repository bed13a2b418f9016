-- Load sheets: the shipments that one vehicle takes out on one day.

-- The suite's delivery fleet: vehicles, the employees who drive and assist, and the dispatches (rounds)
-- that pair a vehicle with its crew. Neighbouring modules keep them; load sheets read them.
CREATE TABLE QJVEHICLE (
    VehicleID   Code10 PRIMARY KEY CHECK (VehicleID <> ''),
    Description varchar(40) NOT NULL DEFAULT '',
    Capacity    double precision NOT NULL DEFAULT 0,
    CapUnit     Code10 NOT NULL DEFAULT ''  -- a volume unit of the items' unit sets
);

CREATE TABLE QJEMPLOYEE (
    EmployeeID Code10 PRIMARY KEY CHECK (EmployeeID <> ''),
    Name_      varchar(40) NOT NULL DEFAULT '',
    Status     Flag NOT NULL  -- 1: off the road, may neither drive nor assist
);

CREATE TABLE QJDISPATCH (
    DispatchID  Code10 PRIMARY KEY CHECK (DispatchID <> ''),
    Description varchar(25) NOT NULL DEFAULT '',
    VehicleID   Code10 REFERENCES QJVEHICLE,
    DriverID    Code10 REFERENCES QJEMPLOYEE,
    AssistantID Code10 REFERENCES QJEMPLOYEE
);

-- The round that delivers to a ship-to customer; its shipments are loaded on that dispatch's sheets.
CREATE TABLE ARCUSTOMERDISPATCH (
    CustID     Code10 PRIMARY KEY REFERENCES ARCUSTOMER ON UPDATE CASCADE ON DELETE CASCADE,
    DispatchID Code10 NOT NULL REFERENCES QJDISPATCH ON UPDATE CASCADE
);
CREATE INDEX ON ARCUSTOMERDISPATCH (DispatchID, CustID);

-- The room that one inventory unit of an item takes on a vehicle, in a volume unit of the item's unit set.
CREATE TABLE INITEMVOLUME (
    ItemID Code30 PRIMARY KEY REFERENCES INITEM ON UPDATE CASCADE ON DELETE CASCADE,
    Volume Amount NOT NULL CHECK (Volume >= 0),
    UnitID Code5 NOT NULL REFERENCES INUNIT
);

CREATE TABLE INLOADSHEET (
    SiteID      Code10 NOT NULL REFERENCES QJSITE,
    Sys         integer NOT NULL DEFAULT 0,  -- 0 on insert draws the site's next
    PeriodID    integer NOT NULL REFERENCES QJPERIOD,
    TrDate      date,
    TrTime      time(0),
    TrType      Code5 REFERENCES QJTRTYPE,
    SheetNo     Code15 UNIQUE,
    ManualRef   varchar(20) NOT NULL DEFAULT '',
    DispatchID  Code10 REFERENCES QJDISPATCH,
    VehicleID   Code10 REFERENCES QJVEHICLE,
    DriverID    Code10 REFERENCES QJEMPLOYEE,
    AssistantID Code10 REFERENCES QJEMPLOYEE,
    Remarks     varchar(1000) NOT NULL DEFAULT '',
    Printed     Flag NOT NULL,
    Approved    Flag NOT NULL,
    Confirmed   Flag NOT NULL,
    Void_       Flag NOT NULL,
    CreatedBy   Code12 NOT NULL DEFAULT '',
    ChangedBy   Code12 NOT NULL DEFAULT '',
    PRIMARY KEY (SiteID, Sys)
);
-- What the occupancy tests ask: the sheets of a day that hold a vehicle or an employee.
CREATE INDEX ON INLOADSHEET (TrDate, VehicleID);

CREATE TABLE INLOADSHEETDTL (
    SiteID          Code10 NOT NULL,
    Sys             integer NOT NULL,
    LineNo          smallint NOT NULL DEFAULT 0,  -- 0 on insert takes the sheet's next
    ShipmentNo      Code15 REFERENCES INTRANSHDR (TrNo) ON UPDATE CASCADE,
    Status          smallint NOT NULL DEFAULT 1,  -- 1 in delivery, 2 delivered, 3 cancelled, 4 partly
    LastChangedDate date,  -- when the status last changed, set by the database
    LastChangedTime time(0),
    PRIMARY KEY (SiteID, Sys, LineNo),
    FOREIGN KEY (SiteID, Sys) REFERENCES INLOADSHEET ON DELETE CASCADE
);
CREATE INDEX ON INLOADSHEETDTL (ShipmentNo);

CREATE TABLE INLOADSHEETAPPROVAL (
    LIKE INTRANSHDRAPPROVAL INCLUDING ALL,
    FOREIGN KEY (SiteID, Sys) REFERENCES INLOADSHEET ON DELETE CASCADE,
    FOREIGN KEY (ApproverID) REFERENCES QJLOGIN ON UPDATE CASCADE,
    FOREIGN KEY (SetPK) REFERENCES QJAPPROVALSETDTL
);

-- A round's shipments are found through their ship-to customers.
CREATE INDEX ON INTRANSHDR (CustShipTo) WHERE TransCode = 3;
