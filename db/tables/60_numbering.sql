-- The running counters behind document numbers.

CREATE TABLE QJNUMBERING (
    TrType    Code5 NOT NULL,              -- an inventory type or an invoice type
    PeriodKey Code4 NOT NULL DEFAULT '',   -- the period's part of the number; empty for one running counter
    Counter   integer NOT NULL DEFAULT 1,  -- what the next number takes
    PRIMARY KEY (TrType, PeriodKey)
);
