-- Orders. The order module writes them; this one only moves a line's shipped and returned quantities.

CREATE TABLE PSTRANSHDR (
    SiteID       Code10 NOT NULL REFERENCES QJSITE,
    Sys          integer NOT NULL,
    TrNo         Code15 NOT NULL UNIQUE CHECK (TrNo <> ''),
    -- 50 replenishment, 51 purchase, 52 sales, 54 work and 55 delivery order
    TransCode    smallint NOT NULL,
    TrType       Code5 NOT NULL REFERENCES QJTRTYPE,
    TrDate       date NOT NULL,
    EntityID     Code10 NOT NULL REFERENCES QJENTITY,
    TrManualRef  varchar(25) NOT NULL DEFAULT '',
    TrManualRef2 varchar(25) NOT NULL DEFAULT '',
    ProjectID    Code10 REFERENCES QJPROJECTS,
    SuppID       Code10 REFERENCES APSUPPLIER,
    CustBillTo   Code10 REFERENCES ARCUSTOMER,
    CustSellTo   Code10 REFERENCES ARCUSTOMER,
    CustShipTo   Code10 REFERENCES ARCUSTOMER,
    CustTaxTo    Code10 REFERENCES ARCUSTOMER,
    SalesRepID   Code10 REFERENCES ARSALESREP ON UPDATE CASCADE,
    TOP_ID       Code10 REFERENCES QJTOPID,
    TOP_days     smallint NOT NULL DEFAULT 0,
    TaxCalc      Code1 NOT NULL DEFAULT 'N' CHECK (TaxCalc IN ('E', 'I', 'N')),
    CurrencyID   Code3 NOT NULL REFERENCES QJCURRENCY,
    PriceID      Code10 REFERENCES INPRICEID,
    DlvMtdID     Code10 REFERENCES QJDELIVERYMTD,
    Expected_Dlv date,
    Expected_Arv date,
    ShipToNote   varchar(500) NOT NULL DEFAULT '',
    HeaderNote   varchar(500) NOT NULL DEFAULT '',
    FooterNote   varchar(500) NOT NULL DEFAULT '',
    DiscPct_     Flag NOT NULL,  -- the invoice discount is the five percentages; DiscAmt is its amount
    DiscPct      Percent NOT NULL,
    DiscPct2     Percent NOT NULL,
    DiscPct3     Percent NOT NULL,
    DiscPct4     Percent NOT NULL,
    DiscPct5     Percent NOT NULL,
    DiscAmt      Amount NOT NULL,
    NetAmt       Amount NOT NULL,
    Bonus_       Flag NOT NULL,  -- not 0: the order earned a bonus; 3: that bonus is a gift
    Approved     Flag NOT NULL,  -- only an approved order may be shipped
    Closed       Flag NOT NULL,  -- what is left of it has been written off
    Void_        Flag NOT NULL,
    OrderNo      Code15 NOT NULL DEFAULT '',  -- a work order's number in the customer queue
    CloseSQ      Flag NOT NULL,               -- the work for that queue entry is done
    String1      Code80 NOT NULL DEFAULT '',
    String2      Code80 NOT NULL DEFAULT '',
    String3      Code80 NOT NULL DEFAULT '',
    String4      Code80 NOT NULL DEFAULT '',
    Numeric1     double precision NOT NULL DEFAULT 0,
    Date1        date,
    PRIMARY KEY (SiteID, Sys)
);
CREATE INDEX ON PSTRANSHDR (TrDate, SiteID, Sys);
CREATE INDEX ON PSTRANSHDR (CustBillTo);
CREATE INDEX ON PSTRANSHDR (CustSellTo);
CREATE INDEX ON PSTRANSHDR (SuppID) WHERE SuppID IS NOT NULL;
CREATE INDEX ON PSTRANSHDR (OrderNo);

CREATE TABLE PSTRANSDTL (
    SiteID      Code10 NOT NULL,
    Sys         integer NOT NULL,
    LineNo      integer NOT NULL CHECK (LineNo > 0),
    TransCode   smallint NOT NULL,
    LineType    Code1 NOT NULL DEFAULT 'N' CHECK (LineType IN ('N', 'T')),  -- normal or trailer
    ItemID      Code30 NOT NULL REFERENCES INITEM,
    LocationID  Code10 REFERENCES INLOCATION,
    Description varchar(1000) NOT NULL DEFAULT '',
    Remarks     varchar(100) NOT NULL DEFAULT '',
    QT          Amount NOT NULL,  -- ordered, in UnitID
    UnitID      Code5 NOT NULL REFERENCES INUNIT,
    Qty         Amount NOT NULL,  -- ordered, in the inventory unit
    Qty2        Amount NOT NULL,  -- ordered, in the secondary unit
    QtyShipped  Amount NOT NULL,  -- in the inventory unit, kept by the lines that draw on this one
    QtyReturned Amount NOT NULL,  -- likewise
    Length_     Amount NOT NULL,
    Width_      Amount NOT NULL,
    Height      Amount NOT NULL,
    Diameter    Amount NOT NULL,
    UnitPrice   Amount NOT NULL,
    PriceLock_  Flag NOT NULL,    -- a shipment may not change the price
    DiscPct_    Flag NOT NULL,
    DiscPct     Percent NOT NULL,
    DiscPct2    Percent NOT NULL,
    DiscPct3    Percent NOT NULL,
    DiscPct4    Percent NOT NULL,
    DiscPct5    Percent NOT NULL,
    GrossAmt    Amount NOT NULL,
    DiscAmt     Amount NOT NULL,
    InvDiscAmt  Amount NOT NULL,  -- the line's share of the order's invoice discount
    Tax_GroupID Code10 REFERENCES INTAXGROUP,  -- as agreed in the order; empty means the item's
    TaxAmt      Amount NOT NULL,
    Rounding    Amount NOT NULL,
    NetAmt      Amount NOT NULL,
    OrderNo     Code15 NOT NULL DEFAULT '',  -- the sales-order line that a delivery-order line serves
    OrderLineNo integer NOT NULL DEFAULT 0,
    String1     Code80 NOT NULL DEFAULT '',
    String2     Code80 NOT NULL DEFAULT '',
    String3     Code80 NOT NULL DEFAULT '',
    String4     Code80 NOT NULL DEFAULT '',
    Numeric1    double precision NOT NULL DEFAULT 0,
    PRIMARY KEY (SiteID, Sys, LineNo),
    FOREIGN KEY (SiteID, Sys) REFERENCES PSTRANSHDR ON DELETE CASCADE
);
CREATE INDEX ON PSTRANSDTL (ItemID, LocationID);
CREATE INDEX ON PSTRANSDTL (OrderNo, OrderLineNo) WHERE OrderLineNo <> 0;

-- The lots or serial numbers that an order line asks for.
CREATE TABLE PSTRANSLOT (
    SiteID Code10 NOT NULL,
    Sys    integer NOT NULL,
    LineNo integer NOT NULL,
    LotID  Code30 NOT NULL,
    Qty    Amount NOT NULL,  -- in the inventory unit
    PRIMARY KEY (SiteID, Sys, LineNo, LotID),
    FOREIGN KEY (SiteID, Sys, LineNo) REFERENCES PSTRANSDTL ON DELETE CASCADE
);

-- The instalments in which an order is billed.
CREATE TABLE PSINVOICESCH (
    SiteID  Code10 NOT NULL,
    Sys     integer NOT NULL,
    No_     integer NOT NULL CHECK (No_ > 0),
    DueDate date NOT NULL,
    Amount  Amount NOT NULL,
    ItemID  Code30 REFERENCES INITEM,  -- the service that bills it; none: it is billed by hand
    PRIMARY KEY (SiteID, Sys, No_),
    FOREIGN KEY (SiteID, Sys) REFERENCES PSTRANSHDR ON DELETE CASCADE
);
