-- The documents of one batch-print run, each with the report file that it is printed with.

CREATE TABLE QJBATCHPRINT (
    SessionID  integer NOT NULL,
    TrNo       Code15 NOT NULL,
    ReportFile varchar(255) NOT NULL DEFAULT '',  -- '-': the customer's printout form is missing
    PRIMARY KEY (SessionID, TrNo)
);
