-- Projects and their budgets.

CREATE TABLE QJPROJECTSGROUP (
    GroupID     Code10 PRIMARY KEY,
    Description varchar(25) NOT NULL DEFAULT ''
);

CREATE TABLE QJPROJECTS (
    ProjectID   Code10 PRIMARY KEY CHECK (ProjectID <> ''),
    Description varchar(50) NOT NULL DEFAULT '',
    GroupID     Code10 REFERENCES QJPROJECTSGROUP,
    CustID      Code10 REFERENCES ARCUSTOMER,
    Use_Budget  Flag NOT NULL,  -- lines may only take the items of QJPROJECTITEMS
    Closed      Flag NOT NULL
);

CREATE TABLE QJPROJECTITEMS (
    ProjectID Code10 NOT NULL REFERENCES QJPROJECTS ON DELETE CASCADE,
    ItemID    Code30 NOT NULL REFERENCES INITEM,
    Qty       Amount NOT NULL,  -- budgeted, in the inventory unit
    PRIMARY KEY (ProjectID, ItemID)
);
CREATE INDEX ON QJPROJECTITEMS (ItemID);
