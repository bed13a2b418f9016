-- Items, with their units, groups and standard costs.

CREATE TABLE INUNIT (
    UnitID      Code5 PRIMARY KEY CHECK (UnitID <> ''),
    Description varchar(40) NOT NULL DEFAULT ''
);

CREATE TABLE INUNITSET (
    UnitSetID   Code5 PRIMARY KEY,
    Description varchar(40) NOT NULL DEFAULT ''
);

-- Factor counts how many of the unit make the set's common measure: BOX 1 and PCS 12 is a box of twelve.
-- The groups that kits of items are sorted into.
CREATE TABLE INKITGROUP (
    KitGroupID  Code10 PRIMARY KEY CHECK (KitGroupID <> ''),
    Description varchar(50) NOT NULL DEFAULT ''
);

CREATE TABLE INUNITSETDTL (
    UnitSetID Code5 NOT NULL REFERENCES INUNITSET ON DELETE CASCADE,
    No_       smallint NOT NULL,  -- the unit's place in drop lists
    UnitID    Code5 NOT NULL REFERENCES INUNIT,
    Factor    Amount NOT NULL CHECK (Factor >= 0),
    PRIMARY KEY (UnitSetID, UnitID),
    UNIQUE (UnitSetID, No_)
);

CREATE TABLE INITEMGROUP (
    ItemGroupID integer PRIMARY KEY,
    Description varchar(40) NOT NULL DEFAULT ''
);

-- The accounts that an item posts to.
CREATE TABLE INGLGROUP (
    ID               Code10 PRIMARY KEY,
    Description      varchar(40) NOT NULL DEFAULT '',
    X                smallint NOT NULL DEFAULT 0,  -- 0 ordinary items, 2 advance payments
    InventoryCOAID   integer REFERENCES GLCOA,
    COGSCOAID        integer REFERENCES GLCOA,
    SalesCOAID       integer REFERENCES GLCOA,
    SalesReturnCOAID integer REFERENCES GLCOA,
    DiscountCOAID    integer REFERENCES GLCOA
);

-- The entities that deal in a group's items.
CREATE TABLE INGLGROUPDTL (
    ID       Code10 NOT NULL REFERENCES INGLGROUP ON DELETE CASCADE,
    EntityID Code10 NOT NULL REFERENCES QJENTITY,
    PRIMARY KEY (ID, EntityID)
);

CREATE TABLE INITEM (
    ItemID         Code30 PRIMARY KEY CHECK (ItemID <> ''),
    Description    varchar(250) NOT NULL DEFAULT '',
    Barcode        Code30 NOT NULL DEFAULT '',
    ItemType       smallint NOT NULL DEFAULT 1,  -- 3 is a service, which has no stock
    ItemGroupID    integer NOT NULL REFERENCES INITEMGROUP,
    GL_GroupID     Code10 NOT NULL REFERENCES INGLGROUP,
    Tax_GroupID    Code10 REFERENCES INTAXGROUP,
    Blocked        Flag NOT NULL,
    Lot_           Flag NOT NULL CHECK (Lot_ BETWEEN 0 AND 2),  -- 1 lots, 2 serial numbers
    ValueMtd       Code4 NOT NULL DEFAULT 'AVG' CHECK (ValueMtd IN ('AVG', 'FIFO', 'LIFO', 'STD')),
    UnitSetID      Code5 NOT NULL REFERENCES INUNITSET,
    Inventory_Unit Code5 NOT NULL,
    Selling_Unit   Code5 NOT NULL,
    Unit2          Code5 REFERENCES INUNIT,  -- the secondary unit, which need not belong to the set
    PriceByUnit2_  Flag NOT NULL,            -- the price is per secondary unit
    Volume_        Flag NOT NULL,            -- inventory quantity = quantity x length x width x height
    Volume_Unit    Code5 REFERENCES INUNIT,
    SellingPrice   Amount NOT NULL,          -- the base price of one selling unit
    CurrencyID     Code3 NOT NULL REFERENCES QJCURRENCY,  -- of SellingPrice
    Tolerance      Percent NOT NULL,         -- by how much a shipment may exceed its order
    LocationID     Code10 REFERENCES INLOCATION,  -- the default of a new line
    Cust_ItemID    Code30 NOT NULL DEFAULT '',
    Cust_Desc      varchar(50) NOT NULL DEFAULT '',
    Supp_ItemID    Code30 NOT NULL DEFAULT '',
    Supp_Desc      varchar(50) NOT NULL DEFAULT '',
    FOREIGN KEY (UnitSetID, Inventory_Unit) REFERENCES INUNITSETDTL,
    FOREIGN KEY (UnitSetID, Selling_Unit) REFERENCES INUNITSETDTL
);
CREATE UNIQUE INDEX ON INITEM (Barcode) WHERE Barcode <> '';

-- One for each order that the item pickers offer.
CREATE INDEX ON INITEM (Barcode, ItemID);
CREATE INDEX ON INITEM ((lower(Description) COLLATE "C"), ItemID);
CREATE INDEX ON INITEM (Cust_ItemID, ItemID);
CREATE INDEX ON INITEM ((lower(Cust_Desc) COLLATE "C"), ItemID);
CREATE INDEX ON INITEM (Supp_ItemID, ItemID);
CREATE INDEX ON INITEM ((lower(Supp_Desc) COLLATE "C"), ItemID);
-- Services are few among many goods, and have pickers of their own.
CREATE INDEX ON INITEM (ItemType, ItemID);

-- The cost of one inventory unit in the home currency, until the item's next FromDate.
CREATE TABLE INSTDCOST (
    ItemID   Code30 NOT NULL REFERENCES INITEM ON DELETE CASCADE,
    FromDate date NOT NULL,
    Cost     Amount NOT NULL,
    PRIMARY KEY (ItemID, FromDate)
);
