-- Purchase requests. The purchasing module writes them; one that names a shipment keeps it approved.

CREATE TABLE PRTRTYPE (
    TrType      Code5 PRIMARY KEY CHECK (TrType <> ''),
    Description varchar(40) NOT NULL DEFAULT ''
);

CREATE TABLE PRTRANSHDR (
    SiteID   Code10 NOT NULL REFERENCES QJSITE,
    Sys      integer NOT NULL,
    TrNo     Code15 NOT NULL UNIQUE,
    PeriodID integer NOT NULL REFERENCES QJPERIOD,
    Approved Flag NOT NULL,
    Void_    Flag NOT NULL,
    PRIMARY KEY (SiteID, Sys)
);

CREATE TABLE PRTRANSDTL (
    SiteID       Code10 NOT NULL,
    Sys          integer NOT NULL,
    LineNo       integer NOT NULL,
    ShipmentTRNo Code15 REFERENCES INTRANSHDR (TrNo) ON UPDATE CASCADE ON DELETE SET NULL,
    PRIMARY KEY (SiteID, Sys, LineNo),
    FOREIGN KEY (SiteID, Sys) REFERENCES PRTRANSHDR ON DELETE CASCADE
);
CREATE INDEX ON PRTRANSDTL (ShipmentTRNo);
