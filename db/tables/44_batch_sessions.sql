-- The sales-order lines offered to one run of the shipment-creation window, under the run's session
-- number. A run first stores a placeholder row (order "0", line 0), so that a window opening later takes a
-- higher number; the placeholder is never listed, marked or counted.
CREATE TABLE SOTOSHIP (
    SessionID  integer NOT NULL,
    SONo       Code15 NOT NULL,
    LineNo     integer NOT NULL,
    SODate     date,
    CustBillTo Code10 NOT NULL DEFAULT '',
    CustSellTo Code10 NOT NULL DEFAULT '',
    CurrencyID Code3 NOT NULL DEFAULT '',
    ProjectID  Code10 NOT NULL DEFAULT '',
    TaxCalc    Code1 NOT NULL DEFAULT '',
    TOP_ID     Code10 NOT NULL DEFAULT '',
    ItemID     Code30 NOT NULL DEFAULT '',
    LocationID Code10 NOT NULL DEFAULT '',
    QT         Amount NOT NULL,              -- what was open when the line was offered, in UnitID
    UnitID     Code5 NOT NULL DEFAULT '',
    UnitPrice  Amount NOT NULL,
    Selected   Flag NOT NULL,                -- 1: to be shipped
    SalesRepID Code10 NOT NULL DEFAULT '',
    CustTaxTo  Code10 NOT NULL DEFAULT '',
    CustShipTo Code10 NOT NULL DEFAULT '',
    PRIMARY KEY (SessionID, SONo, LineNo)
);
-- A run's marked lines are counted and shipped many times while the session holds thousands of lines.
CREATE INDEX ON SOTOSHIP (SessionID) WHERE Selected = 1 AND LineNo <> 0;

-- An order line that a batch ships, and the shipment of the batch that it goes into.
CREATE TYPE batch_pick AS (Doc integer, OrderNo Code, OrderLineNo integer, Take numeric);
