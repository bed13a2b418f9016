-- Consumer financing: the legal papers of a financed sale.

-- The status history of one legal document: on which date it reached which status, and at which stock
-- location the paper then lies.
CREATE TABLE LS_LEGALDOCHIST (
    SiteID     Code10 NOT NULL,
    Sys        integer NOT NULL,
    LineNo     integer NOT NULL,
    LineDate   date,
    StatusID   integer NOT NULL DEFAULT 0,
    Remarks    varchar(100) NOT NULL DEFAULT '',
    LocationID Code10 REFERENCES INLOCATION,
    PRIMARY KEY (SiteID, Sys, LineNo)
);
