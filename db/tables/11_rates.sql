-- Exchange rates. Commercial and tax rate periods are both rows of QJXRPERIOD, told apart by their type.

CREATE TABLE QJXRTYPE (
    XRType      Code5 PRIMARY KEY,
    Description varchar(40) NOT NULL DEFAULT '',
    ForTax      Flag NOT NULL  -- 1: the rates that taxes are reckoned in; 0: commercial rates
);

CREATE TABLE QJXRPERIOD (
    XRPeriod integer PRIMARY KEY CHECK (XRPeriod > 0),
    Date1    date NOT NULL,
    Date2    date NOT NULL,
    XRType   Code5 NOT NULL REFERENCES QJXRTYPE,
    CHECK (Date1 <= Date2)
);
CREATE INDEX ON QJXRPERIOD (XRType, Date1);

-- One unit of Ccy2 is worth Rate units of Ccy1, the home currency, which needs a row against itself too.
CREATE TABLE QJXRATE (
    XRPeriod integer NOT NULL REFERENCES QJXRPERIOD ON DELETE CASCADE,
    Ccy1     Code3 NOT NULL REFERENCES QJCURRENCY,
    Ccy2     Code3 NOT NULL REFERENCES QJCURRENCY,
    Rate     double precision NOT NULL DEFAULT 0 CHECK (Rate >= 0),
    PRIMARY KEY (XRPeriod, Ccy1, Ccy2)
);

-- The rate at which a closed period's foreign balances were valued; the point of sale posts a shift only
-- once the period before it has one.
ALTER TABLE QJPERIOD ADD COLUMN ClosingRateID integer REFERENCES QJXRPERIOD;
