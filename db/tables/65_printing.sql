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

-- Where batch prints take their session numbers, so that two runs never draw the same one.
CREATE SEQUENCE batch_print_sessions MAXVALUE 900000000 CYCLE;

-- What a print button prints: its report file and its caption. A reprint caption has an identifier of its
-- own, the print's followed by 'R'.
CREATE TABLE QJREPORT (
    ReportID   Code10 PRIMARY KEY,
    ReportFile varchar(255) NOT NULL DEFAULT '',  -- under the program's reports folder, or a full path
    Caption    varchar(255) NOT NULL DEFAULT ''
);

-- How each parameter of a report identifier gets its value. Kind 'S' names a value of the sign-in
-- ('CurrentSite', 'CurrentLogin', 'CurrentPeriod', 'CurrentEntity', 'StartDate', 'EndDate', 'Today'),
-- 'E' holds an expression over the names that the printing window binds, 'U' a literal. DataType 'Date'
-- or 'String'; any other text means a number.
CREATE TABLE QJ_PRINTBUTTONPARAMETER (
    ReportID   Code10 NOT NULL REFERENCES QJREPORT ON DELETE CASCADE,
    ParamName  varchar(20) NOT NULL,
    DataType   varchar(10) NOT NULL DEFAULT 'String',
    Kind       varchar(1) NOT NULL,
    ParamValue text NOT NULL DEFAULT '',
    CONSTRAINT FK_QJ_PRINTBUTTONREPORTFILE PRIMARY KEY (ReportID, ParamName)
);
