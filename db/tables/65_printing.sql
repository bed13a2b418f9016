-- Customers' own printout forms, and the documents of a batch print.

-- The report file that a print button uses, in place of its own, for the customers of a form set.
CREATE TABLE QJFORM (
    FormSetID  Code10 NOT NULL,
    EntityID   Code10 NOT NULL REFERENCES QJENTITY,
    TrType     Code5 NOT NULL REFERENCES QJTRTYPE ON DELETE CASCADE,
    PrintKind  smallint NOT NULL,
    ReportFile varchar(255) NOT NULL DEFAULT '',
    PRIMARY KEY (FormSetID, EntityID, TrType, PrintKind)
);

CREATE TABLE QJBATCHPRINT (
    SessionID  integer NOT NULL,
    TrNo       Code15 NOT NULL,
    ReportFile varchar(255) NOT NULL DEFAULT '',  -- '-': the customer's printout form is missing
    PRIMARY KEY (SessionID, TrNo)
);
