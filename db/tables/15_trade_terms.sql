-- How goods are paid for and delivered, and why they come back.

CREATE TABLE QJTOPID (
    TOP_ID      Code10 PRIMARY KEY,
    Description varchar(40) NOT NULL DEFAULT '',
    Days        smallint NOT NULL DEFAULT 0
);

CREATE TABLE QJDELIVERYMTD (
    DeliveryMtdID Code10 PRIMARY KEY,
    Description   varchar(40) NOT NULL DEFAULT ''
);

CREATE TABLE QJFORWARDER (
    ForwarderID Code10 PRIMARY KEY,
    Description varchar(40) NOT NULL DEFAULT ''
);

CREATE TABLE QJREASON (
    ReasonID    integer PRIMARY KEY CHECK (ReasonID > 0),
    Description varchar(100) NOT NULL DEFAULT '',
    Trans       smallint NOT NULL DEFAULT 0  -- 1: offered on sales returns
);
