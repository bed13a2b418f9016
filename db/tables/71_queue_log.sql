-- The queue of customers who have arrived at a site. Their work orders carry QueueNo in OrderNo.

CREATE TABLE INQUEUELOG (
    SiteID          Code10 NOT NULL REFERENCES QJSITE,
    Sys             integer NOT NULL,
    PeriodID        integer NOT NULL REFERENCES QJPERIOD,
    EntityID        Code10 REFERENCES QJENTITY,
    TrType          Code5 NOT NULL REFERENCES QJTRTYPE,
    QueueNo         Code15 UNIQUE,  -- empty for a type numbered by hand
    OurID           Code25 NOT NULL DEFAULT '',
    CustID          Code10 REFERENCES ARCUSTOMER ON UPDATE CASCADE,
    LoginID         Code12 NOT NULL DEFAULT '',  -- who queued the customer in
    EntryDate       date,
    EntryTime       time(0),
    ExpectedDate    date,  -- when a customer registered ahead is expected
    ExpectedTime    time(0),
    EndDate         date,
    EndTime         time(0),
    EndLoginID      Code12 NOT NULL DEFAULT '',  -- who queued the customer out
    ChangeExpected_ Flag NOT NULL,  -- registered ahead, with an expected arrival
    Printed         Flag NOT NULL,
    Closed          Flag NOT NULL,
    Note            varchar(1000) NOT NULL DEFAULT '',
    PRIMARY KEY (SiteID, Sys)
);
CREATE INDEX ON INQUEUELOG (OurID) WHERE Closed = 0;
CREATE INDEX ON INQUEUELOG (PeriodID, SiteID, Sys);

-- How the IDs of master records that the database creates on its own are formed: a prefix and a running
-- counter of so many digits. A table without a row gets no automatic IDs.
CREATE TABLE QJMASTERNUMBERING (
    MasterTable Code30 PRIMARY KEY,
    Prefix      Code10 NOT NULL DEFAULT '',
    Digits      smallint NOT NULL DEFAULT 5 CHECK (Digits BETWEEN 1 AND 15),
    NextNo      integer NOT NULL DEFAULT 1 CHECK (NextNo > 0)
);
