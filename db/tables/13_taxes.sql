-- Taxes. An item names a tax group, which charges one or more tax types.

CREATE TABLE QJTAXTYPE (
    TypeID      Code10 PRIMARY KEY,
    Description varchar(40) NOT NULL DEFAULT '',
    Rounding    Amount NOT NULL CHECK (Rounding >= 0),  -- the tax is a multiple of this; 0 keeps four places
    OutputCOAID integer REFERENCES GLCOA,               -- tax charged on sales
    InputCOAID  integer REFERENCES GLCOA                -- tax paid on purchases
);

CREATE TABLE INTAXGROUP (
    ID          Code10 PRIMARY KEY,
    Description varchar(40) NOT NULL DEFAULT ''
);

CREATE TABLE INTAXDETAIL (
    ID     Code10 NOT NULL REFERENCES INTAXGROUP ON DELETE CASCADE,
    TypeID Code10 NOT NULL REFERENCES QJTAXTYPE,
    Rate   Percent NOT NULL,
    PRIMARY KEY (ID, TypeID)
);
