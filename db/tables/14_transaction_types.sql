-- Transaction types: the company's own kinds of document, each of which shapes the form that enters it.

CREATE TABLE QJTRTYPE (
    TrType          Code5 PRIMARY KEY CHECK (TrType <> ''),
    Description     varchar(40) NOT NULL DEFAULT '',
    TransCode       smallint NOT NULL,
    SiteID          Code10 NOT NULL REFERENCES QJSITE,
    EntityID        Code10 REFERENCES QJENTITY,
    -- '1' by hand, '2' one running counter, '3' per period, '4' per year and month, '5' per year
    Numbering       Code1 NOT NULL DEFAULT '2' CHECK (Numbering IN ('1', '2', '3', '4', '5')),
    Digits          smallint NOT NULL DEFAULT 5 CHECK (Digits BETWEEN 0 AND 15),  -- of the counter
    UseOrder        Flag NOT NULL CHECK (UseOrder BETWEEN 0 AND 2),  -- 1 sales orders, 2 delivery orders
    MultipleOrder   Flag NOT NULL,
    UseWorkOrder_   Flag NOT NULL,
    UseProject      Flag NOT NULL,
    UseDropShipment Flag NOT NULL,
    UsePriceList    Flag NOT NULL,
    Budget_         Flag NOT NULL,  -- a conversion type that is a cost simulation with a budget
    AutoInvoice     Flag NOT NULL,
    InvoiceTrType   Code5,          -- the receivables type of the automatic invoice
    InvoiceAsTrType Flag NOT NULL,  -- the invoice takes this type's own code instead
    TaxCalc         Code1 NOT NULL DEFAULT 'N' CHECK (TaxCalc IN ('E', 'I', 'N')),  -- of a new document
    XRType          Code5 REFERENCES QJXRTYPE,  -- the commercial rates
    XRTypeTax       Code5 REFERENCES QJXRTYPE,
    ApprovalSetID   Code10,
    NoAdvanceAlloc  Flag NOT NULL   -- its invoices never take the advances paid on the order
);

CREATE TABLE QJTRTYPEUSERS (
    TrType  Code5 NOT NULL REFERENCES QJTRTYPE ON DELETE CASCADE,
    LoginID Code12 NOT NULL REFERENCES QJLOGIN ON UPDATE CASCADE ON DELETE CASCADE,
    PRIMARY KEY (TrType, LoginID)
);

-- The types for which an entity issues tax invoices.
CREATE TABLE QJ_INTAXINVOICESET (
    EntityID Code10 NOT NULL REFERENCES QJENTITY,
    TrType   Code5 NOT NULL REFERENCES QJTRTYPE ON DELETE CASCADE,
    PRIMARY KEY (EntityID, TrType)
);
