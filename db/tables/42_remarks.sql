-- Numbered remarks on the documents of any module, and on their lines. App names the module: 'IN', 'PS'.

CREATE TABLE QJADDITIONALREMARKS (
    SiteID  Code10 NOT NULL,
    Sys     integer NOT NULL,
    App     Code2 NOT NULL,
    Number  integer NOT NULL DEFAULT 0,  -- 0 on insert takes the next
    Remarks varchar(1000) NOT NULL DEFAULT '',
    PRIMARY KEY (SiteID, Sys, App, Number)
);

CREATE TABLE QJADDITIONALREMARKSDETAIL (
    SiteID  Code10 NOT NULL,
    Sys     integer NOT NULL,
    LineNo  integer NOT NULL,
    App     Code2 NOT NULL,
    Number  integer NOT NULL DEFAULT 0,  -- 0 on insert takes the next
    Remarks varchar(1000) NOT NULL DEFAULT '',
    PRIMARY KEY (SiteID, Sys, LineNo, App, Number)
);
