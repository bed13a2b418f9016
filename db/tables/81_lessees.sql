-- Consumer financing: the credit applicants (lessees), with everything a clerk takes from an application.

-- One row. The captions of the lessees' five free fields; an empty caption switches its field off.
CREATE TABLE LS_SETUP (
    ID      integer PRIMARY KEY CHECK (ID = 1),
    String1 varchar(15) NOT NULL DEFAULT '',
    String2 varchar(15) NOT NULL DEFAULT '',
    String3 varchar(15) NOT NULL DEFAULT '',
    String4 varchar(15) NOT NULL DEFAULT '',
    String5 varchar(15) NOT NULL DEFAULT ''
);

-- AppStatus: 1 has consumer finance, 2 shares a place and date of birth, 3 shares an ID address. An
-- applicant whose data another lessee has is set to 1 with all of them when saved.
CREATE TABLE LS_LESSEE (
    LesseeID           Code10 PRIMARY KEY CHECK (LesseeID <> ''),
    LesseeName         varchar(50) NOT NULL DEFAULT '',
    Birthplace         varchar(50) NOT NULL DEFAULT '',
    DOB                date,
    ID_Address         varchar(200) NOT NULL DEFAULT '',
    MSTATUS            varchar(1) NOT NULL DEFAULT '',  -- 'S' single, 'M' married, 'D' divorced
    SPOUSENAME         varchar(50) NOT NULL DEFAULT '',
    CUSTADDRESS        varchar(200) NOT NULL DEFAULT '',
    LENGTHOFSTAY       varchar(10) NOT NULL DEFAULT '' CHECK (LENGTHOFSTAY ~ '^[0-9]*$'),  -- years
    OWNERSHIP          smallint NOT NULL DEFAULT 0,     -- of the home: 1 own, 2 family, 3 company, 4 rent, 5 credit
    INSTALLMENTENDDATE date,
    PREVADDRESS        varchar(200) NOT NULL DEFAULT '',
    LENGTHOFSTAY2      varchar(20) NOT NULL DEFAULT '' CHECK (LENGTHOFSTAY2 ~ '^[0-9]*$'),
    VEHICLEMAKE2       varchar(20) NOT NULL DEFAULT '',
    VEHICLEMAKE3       varchar(20) NOT NULL DEFAULT '',
    VEHICLEMAKE1       varchar(20) NOT NULL DEFAULT '',
    VEHICLETYPE1       varchar(10) NOT NULL DEFAULT '',
    VEHICLETYPE2       varchar(10) NOT NULL DEFAULT '',
    VEHICLETYPE3       varchar(10) NOT NULL DEFAULT '',
    VEHICLEMODEL2      varchar(20) NOT NULL DEFAULT '',
    VEHICLEMODEL1      varchar(20) NOT NULL DEFAULT '',
    VEHICLEMODEL3      varchar(20) NOT NULL DEFAULT '',
    VEHICLEYEAR2       varchar(4) NOT NULL DEFAULT '',
    VEHICLEYEAR3       varchar(4) NOT NULL DEFAULT '',
    VEHICLEYEAR1       varchar(4) NOT NULL DEFAULT '',
    NEXTOFKIN          varchar(40) NOT NULL DEFAULT '',
    KINADDRESS         varchar(200) NOT NULL DEFAULT '',
    REFNAME            varchar(40) NOT NULL DEFAULT '',
    REFADDRESS         varchar(200) NOT NULL DEFAULT '',
    LOANPROVIDER       varchar(40) NOT NULL DEFAULT '',
    LOANTYPE           varchar(20) NOT NULL DEFAULT '',
    LOANAMTOUTS        Amount NOT NULL,
    LOANMOINST         Amount NOT NULL,
    WORKTYPE           smallint NOT NULL DEFAULT 0,     -- 1 employee, 2 business owner
    COYNAME            varchar(40) NOT NULL DEFAULT '',
    COYADDRESS         varchar(200) NOT NULL DEFAULT '',
    COYPHONE           varchar(20) NOT NULL DEFAULT '',
    COYFAX             varchar(20) NOT NULL DEFAULT '',
    COYLOB             varchar(40) NOT NULL DEFAULT '',
    COYPOSITION        varchar(25) NOT NULL DEFAULT '',
    COYREGNO           varchar(40) NOT NULL DEFAULT '',
    COYTAXREGNO        varchar(40) NOT NULL DEFAULT '',
    COYL_OF_SVC        varchar(10) NOT NULL DEFAULT '',
    BANKNAME           varchar(40) NOT NULL DEFAULT '',
    BANKACCNO          varchar(25) NOT NULL DEFAULT '',
    CREDITCARD         varchar(16) NOT NULL DEFAULT '',
    NO_OF_EMP          integer NOT NULL DEFAULT 0 CHECK (NO_OF_EMP >= 0),
    OFFICEOWNSTAT      smallint NOT NULL DEFAULT 0,     -- 1 own, 2 rent
    PREVCOMPANY        varchar(40) NOT NULL DEFAULT '',
    PREVCOYADDRESS     varchar(200) NOT NULL DEFAULT '',
    PREVCOYPHONE       varchar(20) NOT NULL DEFAULT '',
    PREVCOYFAX         varchar(20) NOT NULL DEFAULT '',
    L_OF_SVC2          varchar(10) NOT NULL DEFAULT '',
    PREVPOSITION       varchar(40) NOT NULL DEFAULT '',
    MONTHLYINCOME      Amount NOT NULL CHECK (MONTHLYINCOME >= 0),
    OTHERINCOME        Amount NOT NULL CHECK (OTHERINCOME >= 0),
    HOUSEHOLDEXP       Amount NOT NULL CHECK (HOUSEHOLDEXP >= 0),
    EDUCATIONEXP       Amount NOT NULL CHECK (EDUCATIONEXP >= 0),
    INSTALLEXP         Amount NOT NULL CHECK (INSTALLEXP >= 0),
    OTHEREXP           Amount NOT NULL CHECK (OTHEREXP >= 0),
    SPOUSEINCOME       Amount NOT NULL CHECK (SPOUSEINCOME >= 0),
    EDUCATION          smallint NOT NULL DEFAULT 0,     -- 1 none to 8 doctorate
    CUSTAREAID         Code15 REFERENCES ARAREAE,
    REFRELATION        varchar(15) NOT NULL DEFAULT '',
    REFJOBTYPE         smallint NOT NULL DEFAULT 0,     -- 1 employee, 2 business owner
    REFPOSITION        varchar(25) NOT NULL DEFAULT '',
    REFCOMPANY         varchar(25) NOT NULL DEFAULT '',
    REFCOYADDRESS      varchar(100) NOT NULL DEFAULT '',
    REFL_OF_SVC        varchar(10) NOT NULL DEFAULT '',
    STRING1            varchar(30) NOT NULL DEFAULT '',
    STRING2            varchar(30) NOT NULL DEFAULT '',
    STRING3            varchar(30) NOT NULL DEFAULT '',
    STRING4            varchar(30) NOT NULL DEFAULT '',
    STRING5            varchar(30) NOT NULL DEFAULT '',
    CURRENCYID         Code3 REFERENCES QJCURRENCY,
    PHONE              varchar(25) NOT NULL DEFAULT '',
    SiteID             Code10 REFERENCES QJSITE,
    PERSONALID         varchar(50) NOT NULL DEFAULT '',
    AppStatus          smallint NOT NULL DEFAULT 1 CHECK (AppStatus BETWEEN 0 AND 3),
    IDPOSTCODE         varchar(10) NOT NULL DEFAULT '',
    CUSTPOSTCODE       varchar(10) NOT NULL DEFAULT '',
    CREDITSTATUS       smallint NOT NULL DEFAULT 1      -- 1 normal, 2 doubtful, 3 closed, 4 higher approval
);
CREATE INDEX ON LS_LESSEE (LesseeName, LesseeID);
CREATE INDEX ON LS_LESSEE (Birthplace, DOB, AppStatus, LesseeID);
CREATE INDEX ON LS_LESSEE (DOB, LesseeID);
CREATE INDEX ON LS_LESSEE (ID_Address, LesseeID);
CREATE INDEX ON LS_LESSEE (SiteID, LesseeID);
