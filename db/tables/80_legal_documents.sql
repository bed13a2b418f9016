-- Consumer financing: the legal papers of a financed sale.

-- The kinds of paper and the states a paper goes through: code lists that the financing office keeps.
CREATE TABLE LS_LEGALDOCTYPE (
    TypeID   Code5 PRIMARY KEY CHECK (TypeID <> ''),
    TypeDesc varchar(25) NOT NULL DEFAULT ''
);

CREATE TABLE LS_DOCSTATUS (
    StatusID   integer PRIMARY KEY,
    StatusDesc varchar(25) NOT NULL DEFAULT ''
);

-- One legal document of an invoiced sale: the invoice line it belongs to, the end user as the paper names
-- them, and when it came in and must be renewed. The sold unit's lot is found again from the invoice line.
-- A new document is numbered within its site when it is stored with Sys 0.
CREATE TABLE LS_LEGALDOCS (
    SiteID       Code10 NOT NULL REFERENCES QJSITE,
    Sys          integer NOT NULL,
    DocNo        varchar(50) NOT NULL DEFAULT '',
    TypeID       Code5 NOT NULL DEFAULT '',
    LesseeID     Code30 NOT NULL DEFAULT '',
    FLSiteID     Code10 NOT NULL DEFAULT '',   -- the invoice (RPTRANSHDR); empty while none is chosen
    FLSys        integer NOT NULL DEFAULT 0,
    FLLineNo     integer NOT NULL DEFAULT 0,   -- its line; 0 while none is chosen
    UserName     varchar(40) NOT NULL DEFAULT '',
    UserAddress  varchar(120) NOT NULL DEFAULT '',
    DateReceived date,
    DueDate      date,
    LeadTime     integer NOT NULL DEFAULT 0,
    Remarks      varchar(500) NOT NULL DEFAULT '',
    PolRegNo     varchar(15) NOT NULL DEFAULT '',
    Printed      Flag NOT NULL,
    PRIMARY KEY (SiteID, Sys)
);
-- A number is the document's over all sites; two clerks who save the same one at once are kept apart here.
CREATE UNIQUE INDEX LS_DocNo ON LS_LEGALDOCS (DocNo) WHERE DocNo <> '';
CREATE INDEX ON LS_LEGALDOCS (FLSiteID, FLSys);

-- The status history of one legal document: on which date it reached which status, and at which stock
-- location the paper then lies. The lines go with their document. A new line stored with LineNo 0 follows
-- the document's last one.
CREATE TABLE LS_LEGALDOCHIST (
    SiteID     Code10 NOT NULL,
    Sys        integer NOT NULL,
    LineNo     integer NOT NULL,
    LineDate   date,
    StatusID   integer NOT NULL DEFAULT 0,
    Remarks    varchar(100) NOT NULL DEFAULT '',
    LocationID Code10 REFERENCES INLOCATION,
    PRIMARY KEY (SiteID, Sys, LineNo),
    FOREIGN KEY (SiteID, Sys) REFERENCES LS_LEGALDOCS ON DELETE CASCADE
);
