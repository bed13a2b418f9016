-- The invoice-schedule lines offered to one run of the window that makes shipments or receivings of them,
-- under the run's session number. A run first stores a placeholder row (schedule 0 of no order), so that a
-- window opening later takes a higher number; the placeholder is never listed, marked or counted.
CREATE TABLE TEMP_PSINVOICESCH (
    Session_  integer NOT NULL,
    SiteID    Code10 NOT NULL,
    Sys       integer NOT NULL,               -- the order's
    No_       integer NOT NULL,               -- the order's instalment; 0 in the placeholder
    TRNo      Code15 NOT NULL DEFAULT '',     -- the order
    TRDate    date,
    ItemID    Code30 NOT NULL DEFAULT '',     -- what bills the instalment
    Amount    Amount NOT NULL,
    DueDate   date,                           -- the clerk may move it before the document is made
    ProjectID Code10 NOT NULL DEFAULT '',
    Process_  Flag NOT NULL,                  -- 1: to be made into a document
    PRIMARY KEY (Session_, SiteID, Sys, No_)
);
CREATE INDEX ON TEMP_PSINVOICESCH (Session_, TRNo, No_);
