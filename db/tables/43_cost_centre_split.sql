-- How an adjustment's amount is split over the cost centres of its contra account.

CREATE TABLE INTRCCDTL (
    SiteID Code10 NOT NULL,
    Sys    integer NOT NULL,
    CC_No  integer NOT NULL,
    CC_ID  Code10 NOT NULL,
    Pct    numeric(7, 3) NOT NULL DEFAULT 0,
    Amount Amount NOT NULL,
    PRIMARY KEY (SiteID, Sys, CC_No, CC_ID),
    FOREIGN KEY (SiteID, Sys) REFERENCES INTRANSHDR ON DELETE CASCADE,
    FOREIGN KEY (CC_No, CC_ID) REFERENCES GLCOSTCENTER
);

-- The inspection sheets that manufacturing writes for goods received into a QA location.
CREATE TABLE MFINSPECTIONSHEET (
    SheetNo Code15 PRIMARY KEY,
    SiteID  Code10 NOT NULL,
    Sys     integer NOT NULL,
    LineNo  integer NOT NULL,
    FOREIGN KEY (SiteID, Sys, LineNo) REFERENCES INTRANSDTL ON DELETE CASCADE
);
CREATE INDEX ON MFINSPECTIONSHEET (SiteID, Sys, LineNo);
