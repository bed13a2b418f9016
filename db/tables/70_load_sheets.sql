-- Load sheets: the shipments that one vehicle takes out on one day.

CREATE TABLE INLOADSHEET (
    SiteID      Code10 NOT NULL REFERENCES QJSITE,
    Sys         integer NOT NULL,
    PeriodID    integer NOT NULL REFERENCES QJPERIOD,
    TrDate      date,
    TrTime      time(0),
    TrType      Code5 REFERENCES QJTRTYPE,
    SheetNo     Code15 UNIQUE,
    ManualRef   varchar(20) NOT NULL DEFAULT '',
    DispatchID  Code10,
    VehicleID   Code10,
    DriverID    Code10,
    AssistantID Code10,
    Remarks     varchar(1000) NOT NULL DEFAULT '',
    Printed     Flag NOT NULL,
    Approved    Flag NOT NULL,
    Confirmed   Flag NOT NULL,
    Void_       Flag NOT NULL,
    CreatedBy   Code12 NOT NULL DEFAULT '',
    ChangedBy   Code12 NOT NULL DEFAULT '',
    PRIMARY KEY (SiteID, Sys)
);

CREATE TABLE INLOADSHEETDTL (
    SiteID          Code10 NOT NULL,
    Sys             integer NOT NULL,
    LineNo          smallint NOT NULL,
    ShipmentNo      Code15 REFERENCES INTRANSHDR (TrNo) ON UPDATE CASCADE,
    Status          smallint NOT NULL DEFAULT 1,  -- 1 in delivery, 2 delivered, 3 cancelled, 4 partly
    LastChangedDate date,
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
