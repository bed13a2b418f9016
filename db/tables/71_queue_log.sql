-- The queue of customers who have arrived at a site. Their work orders carry QueueNo in OrderNo.

CREATE TABLE INQUEUELOG (
    SiteID          Code10 NOT NULL REFERENCES QJSITE,
    Sys             integer NOT NULL,
    PeriodID        integer NOT NULL REFERENCES QJPERIOD,
    EntityID        Code10 REFERENCES QJENTITY,
    TrType          Code5 NOT NULL REFERENCES QJTRTYPE,
    QueueNo         Code15 UNIQUE,
    OurID           Code25 NOT NULL DEFAULT '',
    EntryDate       date,
    EntryTime       time(0),
    EndDate         date,
    EndTime         time(0),
    ChangeExpected_ Flag NOT NULL,  -- registered ahead, with an expected arrival
    Printed         Flag NOT NULL,
    Closed          Flag NOT NULL,
    Note            varchar(1000) NOT NULL DEFAULT '',
    PRIMARY KEY (SiteID, Sys)
);
CREATE INDEX ON INQUEUELOG (OurID);
