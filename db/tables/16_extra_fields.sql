-- The code lists of the extra fields, and the kinds of document that each extra field applies to.

CREATE TABLE QJHEADER1 (
    ID          Code80 PRIMARY KEY,
    Description varchar(255) NOT NULL DEFAULT '',
    Blocked     Flag NOT NULL
);

CREATE TABLE QJHEADER2 (
    ID          Code80 PRIMARY KEY,
    Description varchar(255) NOT NULL DEFAULT '',
    Blocked     Flag NOT NULL
);

CREATE TABLE QJHEADER3 (
    ID          Code80 PRIMARY KEY,
    Description varchar(255) NOT NULL DEFAULT '',
    Blocked     Flag NOT NULL
);

CREATE TABLE QJHEADER4 (
    ID          Code80 PRIMARY KEY,
    Description varchar(255) NOT NULL DEFAULT '',
    Blocked     Flag NOT NULL
);

CREATE TABLE QJDETAIL1 (
    ID          Code80 PRIMARY KEY,
    Description varchar(255) NOT NULL DEFAULT '',
    Blocked     Flag NOT NULL
);

CREATE TABLE QJDETAIL2 (
    ID          Code80 PRIMARY KEY,
    Description varchar(255) NOT NULL DEFAULT '',
    Blocked     Flag NOT NULL
);

CREATE TABLE QJDETAIL3 (
    ID          Code80 PRIMARY KEY,
    Description varchar(255) NOT NULL DEFAULT '',
    Blocked     Flag NOT NULL
);

CREATE TABLE QJDETAIL4 (
    ID          Code80 PRIMARY KEY,
    Description varchar(255) NOT NULL DEFAULT '',
    Blocked     Flag NOT NULL
);

CREATE TABLE QJHEADERTRANSACTION (
    ID        Code10 NOT NULL,  -- 'HT1' to 'HT4' are String1 to String4, 'NHT' is Numeric1, 'DHT' Date1
    Transcode Code50 NOT NULL,  -- the kind, in words: 'Shipment', 'Sales Return'
    PRIMARY KEY (ID, Transcode)
);

CREATE TABLE QJDETAILTRANSACTION (
    ID        Code10 NOT NULL,  -- 'DT1', 'DT3', 'DT4' and 'DT5' are String1 to String4, 'NDT' is Numeric1
    Transcode Code50 NOT NULL,
    PRIMARY KEY (ID, Transcode)
);
