-- What the payables module keeps that this one shows beside a supplier.

-- What the company has paid a supplier ahead on a purchase order. The payables module writes it.
CREATE TABLE APADVANCE (
    TrNo       Code15 PRIMARY KEY,
    TrDate     date NOT NULL,
    SuppID     Code10 NOT NULL REFERENCES APSUPPLIER,
    OrderNo    Code15 NOT NULL REFERENCES PSTRANSHDR (TrNo) ON UPDATE CASCADE,
    CurrencyID Code3 NOT NULL REFERENCES QJCURRENCY,
    Amount     Amount NOT NULL CHECK (Amount > 0)
);
CREATE INDEX ON APADVANCE (SuppID, TrNo);
