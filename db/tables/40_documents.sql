-- Inventory documents: shipments, sales returns and the other kinds that move stock, with their lines.

CREATE TABLE INTRANSHDR (
    SiteID         Code10 NOT NULL REFERENCES QJSITE,
    Sys            integer NOT NULL DEFAULT 0,  -- 0 on insert draws the site's next
    PeriodID       integer NOT NULL REFERENCES QJPERIOD,
    EntityID       Code10 REFERENCES QJENTITY,
    XRPeriod       integer REFERENCES QJXRPERIOD,
    TrNo           Code15 UNIQUE CHECK (TrNo <> ''),  -- temporary while it begins with ':'
    TrManualRef    varchar(25) NOT NULL DEFAULT '',
    TrManualRef2   varchar(25) NOT NULL DEFAULT '',
    TrDate         date,
    TrTime         time(0),
    TrType         Code5 REFERENCES QJTRTYPE,
    -- 1 receiving, 2 purchase return, 3 shipment, 4 sales return, 5 debit and 6 credit adjustment,
    -- 7 conversion, 20 transfer
    TransCode      smallint NOT NULL,
    ProjectID      Code10 REFERENCES QJPROJECTS,
    Expected_Dlv   date,
    Expected_Arv   date,
    SuppID         Code10 REFERENCES APSUPPLIER,
    CustBillTo     Code10 REFERENCES ARCUSTOMER,
    CustSellTo     Code10 REFERENCES ARCUSTOMER,
    CustShipTo     Code10 REFERENCES ARCUSTOMER,
    CustTaxTo      Code10 REFERENCES ARCUSTOMER,
    TOP_ID         Code10 REFERENCES QJTOPID,
    TOP_days       smallint NOT NULL DEFAULT 0,
    TaxCalc        Code1 NOT NULL DEFAULT 'N',  -- prices 'E'xclude or 'I'nclude tax, or there is 'N'one
    TaxInvoiceNo   Code25 NOT NULL DEFAULT '',
    TaxInvoiceDate date,
    TaxSubmitDate  date,
    SalesRepID     Code10 REFERENCES ARSALESREP ON UPDATE CASCADE,
    DlvMtdID       Code10 REFERENCES QJDELIVERYMTD,
    ShipToNote     varchar(500) NOT NULL DEFAULT '',
    HeaderNote     varchar(500) NOT NULL DEFAULT '',
    FooterNote     varchar(500) NOT NULL DEFAULT '',
    CreatedBy      Code12 NOT NULL DEFAULT '',
    ChangedBy      Code12 NOT NULL DEFAULT '',
    EntryDate      date,     -- when the header was first stored, by the server's clock
    EntryTime      time(0),
    Approved       Flag NOT NULL,
    XRPeriodTax    integer REFERENCES QJXRPERIOD,
    CurrencyID     Code3 REFERENCES QJCURRENCY,
    Posted         Flag NOT NULL,
    PriceID        Code10 REFERENCES INPRICEID,
    DiscPct_       Flag NOT NULL,  -- the invoice discount is the five percentages; DiscAmt is its amount
    DiscPct        Percent NOT NULL,
    DiscPct2       Percent NOT NULL,
    DiscPct3       Percent NOT NULL,
    DiscPct4       Percent NOT NULL,
    DiscPct5       Percent NOT NULL,
    DiscAmt        Amount NOT NULL,
    -- An adjustment's contra account. A shipment downloads its order while this is 0, a return while it is 1.
    CounterCOAID   integer NOT NULL DEFAULT 0,
    LocationID     Code10 REFERENCES INLOCATION,  -- a transfer's source and destination
    LocationID2    Code10 REFERENCES INLOCATION,
    ManualCalc_    Flag NOT NULL,
    InvoiceNo      Code15 NOT NULL DEFAULT '',
    OrderNo        Code15 NOT NULL DEFAULT '',
    Printed        smallint NOT NULL DEFAULT 0,   -- how many times
    Void_          Flag NOT NULL,
    String1        Code80 NOT NULL DEFAULT '',
    String2        Code80 NOT NULL DEFAULT '',
    String3        Code80 NOT NULL DEFAULT '',
    String4        Code80 NOT NULL DEFAULT '',
    Numeric1       double precision NOT NULL DEFAULT 0,
    UsePLComp      Flag NOT NULL,  -- a cost simulation prices its components from PriceID and TOP_ID
    UsePLReceipt   Flag NOT NULL,  -- and its products from the next two
    PriceIDReceipt Code10 NOT NULL DEFAULT '',
    TOP_ID2        Code10 NOT NULL DEFAULT '',
    INVDISCCHANGED Flag NOT NULL,  -- the invoice discount was set by hand
    NetAmt         Amount NOT NULL,
    ControlTotal   Amount NOT NULL,
    POS_           Flag NOT NULL,
    POS_StationID  Code10 NOT NULL DEFAULT '',
    POS_ShiftID    integer NOT NULL DEFAULT 0,
    POS_CashierID  Code10 NOT NULL DEFAULT '',
    RO_            Flag NOT NULL,  -- a transfer that fills a replenishment order
    Mf             Flag NOT NULL,  -- made by manufacturing, which approves it there
    MfRet          Flag NOT NULL,  -- a return to manufacturing, likewise
    EntryDone_     Flag NOT NULL,
    Date1          date,
    PRIMARY KEY (SiteID, Sys)
) WITH (fillfactor = 90);
-- The document lists: one period and kind, by date; a document not yet dated sorts first, as lists sort it.
CREATE INDEX ON INTRANSHDR (PeriodID, TransCode, (coalesce(TrDate, '0001-01-01'::date)), SiteID, Sys);
-- The other orders that the document lists offer, each as the list sorts it, so that its first page is read
-- through an index rather than by sorting the period.
CREATE INDEX ON INTRANSHDR (PeriodID, TransCode, (coalesce(TrNo, '')), SiteID, Sys);
CREATE INDEX ON INTRANSHDR (PeriodID, TransCode, (coalesce(EntityID, '')), SiteID, Sys);
CREATE INDEX ON INTRANSHDR (PeriodID, TransCode, SiteID, Sys);
CREATE INDEX ON INTRANSHDR (PeriodID, TransCode, (lower(TrManualRef) COLLATE "C"), SiteID, Sys);
CREATE INDEX ON INTRANSHDR (PeriodID, TransCode, (coalesce(CurrencyID, '')), SiteID, Sys);
CREATE INDEX ON INTRANSHDR (PeriodID, TransCode, OrderNo, SiteID, Sys);
CREATE INDEX ON INTRANSHDR (PeriodID, TransCode, InvoiceNo, SiteID, Sys);
CREATE INDEX ON INTRANSHDR (PeriodID, TransCode, (coalesce(ProjectID, '')), SiteID, Sys);
CREATE INDEX ON INTRANSHDR (CustSellTo);
-- A list by the bill-to customer's name walks the customers in that order and takes each one's documents of
-- the period and kind from here, by site and number as the list breaks ties; the reference's own checks
-- use it too.
CREATE INDEX ON INTRANSHDR (CustBillTo, PeriodID, TransCode, SiteID, Sys);
CREATE INDEX ON INTRANSHDR (SalesRepID);
-- The documents of a point-of-sale shift, which the back office counts and posts together.
CREATE INDEX ON INTRANSHDR (POS_StationID, POS_ShiftID) WHERE POS_ = 1;

-- The last Sys that each site has given to the documents of a table.
CREATE TABLE QJSYSCOUNTER (
    TableName Code30 NOT NULL,
    SiteID    Code10 NOT NULL REFERENCES QJSITE,
    LastSys   integer NOT NULL,
    PRIMARY KEY (TableName, SiteID)
);

CREATE SEQUENCE temporary_numbers;

CREATE TABLE INTRANSDTL (
    SiteID       Code10 NOT NULL,
    Sys          integer NOT NULL,
    LineNo       integer NOT NULL DEFAULT 0,   -- 0 on insert takes the document's next
    -- The header's, except: 7 conversion in, 8 conversion out, 21 transfer out, 22 transfer in.
    TransCode    smallint NOT NULL DEFAULT 0,
    ItemID       Code30 REFERENCES INITEM,
    Barcode      Code30 NOT NULL DEFAULT '',
    PeriodID     integer NOT NULL DEFAULT 0,
    LocationID   Code10 REFERENCES INLOCATION,
    LocationID2  Code10 NOT NULL DEFAULT '',   -- where a transfer goes, or where a return was shipped from
    ProjectID    Code10 NOT NULL DEFAULT '',
    QT           Amount NOT NULL,              -- in UnitID
    UnitID       Code5 NOT NULL DEFAULT '',
    Qty          Amount NOT NULL,              -- in the inventory unit
    Qty2         Amount NOT NULL,              -- in the secondary unit
    Description  varchar(1000) NOT NULL DEFAULT '',
    Remarks      varchar(100) NOT NULL DEFAULT '',
    Length_      Amount NOT NULL,
    Width_       Amount NOT NULL,
    Height       Amount NOT NULL,
    Diameter     Amount NOT NULL,
    UnitPrice    Amount NOT NULL,
    DiscPct_     Flag NOT NULL,
    DiscPct      Percent NOT NULL,
    DiscPct2     Percent NOT NULL,
    DiscPct3     Percent NOT NULL,
    DiscPct4     Percent NOT NULL,
    DiscPct5     Percent NOT NULL,
    GrossAmt     Amount NOT NULL,
    DiscAmt      Amount NOT NULL,
    Taxable      Amount NOT NULL,
    TaxAmt       Amount NOT NULL,
    Rounding     Amount NOT NULL,
    NetAmt       Amount NOT NULL,
    PromoPoints  Amount NOT NULL,
    Qty2_Inv     Amount NOT NULL,              -- the control quantity that the lots should come to
    OrderNo      Code15 NOT NULL DEFAULT '',
    OrderLineNo  integer NOT NULL DEFAULT 0,
    InvDiscAmt   Amount NOT NULL,              -- the line's share of the invoice discount
    COGSUnit     Amount NOT NULL,              -- the cost of one inventory unit in the home currency
    COGSUnit2    Amount NOT NULL,              -- and in the second currency
    LineType     Code1 NOT NULL DEFAULT 'N',   -- 'N'ormal or 'T'railer
    MinusStock_  Flag NOT NULL,
    NewLot_      Flag NOT NULL,                -- a return that brings in lots the item never had
    ReasonID     integer REFERENCES QJREASON,
    String1      Code80 NOT NULL DEFAULT '',
    Numeric1     double precision NOT NULL DEFAULT 0,
    ShippingUnit Code5 NOT NULL DEFAULT '',
    ShippingQty  Amount NOT NULL,
    TrailerType  smallint NOT NULL DEFAULT 0,
    ReserveID    Code10 NOT NULL DEFAULT '',
    InvSchNo     integer NOT NULL DEFAULT 0,   -- the order's instalment that the line bills
    ROTNo        Code15 NOT NULL DEFAULT '',   -- the delivery order
    ROTLineNo    integer NOT NULL DEFAULT 0,
    PriceLock_   Flag NOT NULL,
    String2      Code80 NOT NULL DEFAULT '',
    String3      Code80 NOT NULL DEFAULT '',
    String4      Code80 NOT NULL DEFAULT '',
    Changed_by   Code12 NOT NULL DEFAULT '',
    Voided       Flag NOT NULL,                -- the header's Void_: the line no longer counts
    Minus_       Flag NOT NULL,                -- its cost was taken from stock below zero: recalculate first
    PRIMARY KEY (SiteID, Sys, LineNo),
    FOREIGN KEY (SiteID, Sys) REFERENCES INTRANSHDR ON DELETE CASCADE
) WITH (fillfactor = 90);
CREATE INDEX ON INTRANSDTL (ItemID);
CREATE INDEX ON INTRANSDTL (OrderNo, OrderLineNo);
CREATE INDEX ON INTRANSDTL (ROTNo, ROTLineNo) WHERE ROTLineNo <> 0;

CREATE TABLE INTRANSTAXDTL (
    SiteID Code10 NOT NULL,
    Sys    integer NOT NULL,
    LineNo integer NOT NULL,
    TypeID Code10 NOT NULL REFERENCES QJTAXTYPE,
    TaxAmt Amount NOT NULL,
    PRIMARY KEY (SiteID, Sys, LineNo, TypeID),
    FOREIGN KEY (SiteID, Sys, LineNo) REFERENCES INTRANSDTL ON DELETE CASCADE
);

-- The shipment lines that a return line gives back; for a purchase return, the receiving lines.
CREATE TABLE INRETURNDTL (
    SiteID         Code10 NOT NULL,
    Sys            integer NOT NULL,
    LineNo         integer NOT NULL,
    ShipmentNo     Code15 NOT NULL,
    ShipmentLineNo integer NOT NULL,
    QT             Amount NOT NULL,  -- in the return line's unit
    Qty            Amount NOT NULL,
    COGSUnit       Amount NOT NULL,
    COGSUnit2      Amount NOT NULL,
    PRIMARY KEY (SiteID, Sys, LineNo, ShipmentNo, ShipmentLineNo),
    FOREIGN KEY (SiteID, Sys, LineNo) REFERENCES INTRANSDTL ON DELETE CASCADE
);
CREATE INDEX ON INRETURNDTL (ShipmentNo, ShipmentLineNo);

-- Order lines that may be shipped in part when their stock falls short, where others are skipped.
CREATE TABLE LOG_INTRANSNEGSTOCK (
    OrderNo     Code15 NOT NULL,
    OrderLineNo integer NOT NULL,
    PRIMARY KEY (OrderNo, OrderLineNo)
);

-- What is still to be shipped is little among all the order lines that there have been.
CREATE INDEX ON PSTRANSDTL (SiteID, Sys) WHERE QtyShipped < Qty;
CREATE INDEX ON PSTRANSDTL (ItemID, LocationID) WHERE QtyShipped < Qty;
