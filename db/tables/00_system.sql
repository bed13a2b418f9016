-- Logins, their rights, and the suite's settings.

CREATE TABLE QJLOGIN (
    LoginID       Code12 PRIMARY KEY CHECK (LoginID <> ''),
    Name_         varchar(50) NOT NULL DEFAULT '',
    PasswordHash  varchar(128) NOT NULL DEFAULT '',  -- salted Argon2id; empty means "cannot sign in"
    UserLevel     smallint NOT NULL DEFAULT 1 CHECK (UserLevel BETWEEN 1 AND 3),  -- 3 is a supervisor
    UserGroup     Code20 NOT NULL DEFAULT '',
    AllRights     Flag NOT NULL,  -- every right that does not restrict, unless QJLOGINRIGHT says otherwise
    SiteID1       Code10 NOT NULL DEFAULT '0',  -- the ranges that the login sees, both ends included
    SiteID2       Code10 NOT NULL DEFAULT 'zzzzzzzzzz',
    Entity1       Code10 NOT NULL DEFAULT '0',
    Entity2       Code10 NOT NULL DEFAULT 'zzzzzzzzzz',
    FromItemGroup integer NOT NULL DEFAULT 0,  -- until the user's own settings say otherwise
    ToItemGroup   integer NOT NULL DEFAULT 999999999,
    FromCustGroup integer NOT NULL DEFAULT 0,
    ToCustGroup   integer NOT NULL DEFAULT 999999999,
    RoundingLimit Percent NOT NULL DEFAULT 1 CHECK (RoundingLimit >= 0),  -- of a line's amount
    StationID     Code10 NOT NULL DEFAULT ''  -- the point-of-sale station of a cashier
);

-- The rights that windows have registered, offered to the supervisor for granting.
CREATE TABLE QJACCESSRIGHT (
    AccessName Code50 NOT NULL,
    RightName  Code50 NOT NULL,
    RightNo    smallint NOT NULL DEFAULT 0,
    PRIMARY KEY (AccessName, RightName)
);

CREATE TABLE QJLOGINRIGHT (
    LoginID    Code12 NOT NULL REFERENCES QJLOGIN ON UPDATE CASCADE ON DELETE CASCADE,
    AccessName Code50 NOT NULL,
    RightName  Code50 NOT NULL,
    Granted    Flag NOT NULL,
    PRIMARY KEY (LoginID, AccessName, RightName)
);

-- Scope and Qualifier are 'G' and 'G' for the whole suite, 'S' and a SiteID for one site.
CREATE TABLE QJCONFIG (
    Key_      Code100 NOT NULL,
    Scope     Code1 NOT NULL DEFAULT 'G',
    Qualifier Code10 NOT NULL DEFAULT 'G',
    Value_    varchar(1000) NOT NULL DEFAULT '',
    PRIMARY KEY (Key_, Scope, Qualifier)
);

-- The settings of each login; Preserved is a setting's key.
CREATE TABLE QJPRESERVED (
    UserID    Code12 NOT NULL REFERENCES QJLOGIN ON UPDATE CASCADE ON DELETE CASCADE,
    Module    Code5 NOT NULL,
    Preserved Code100 NOT NULL,
    Value_    varchar(2000) NOT NULL DEFAULT '',
    PRIMARY KEY (UserID, Module, Preserved)
);

-- When each login last opened and closed each document list.
CREATE TABLE QJWINDOWUSE (
    LoginID       Code12 NOT NULL REFERENCES QJLOGIN ON UPDATE CASCADE ON DELETE CASCADE,
    ProcedureName Code50 NOT NULL,
    OpenedDate    date,
    OpenedTime    time,
    ClosedDate    date,  -- empty while the list is open
    ClosedTime    time,
    PRIMARY KEY (LoginID, ProcedureName)
);
