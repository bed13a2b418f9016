-- Transaction types, open to every login. Approval sets and invoice types are attached with those tables.

INSERT INTO QJTRTYPE (TrType, Description, TransCode, Numbering, UseOrder, MultipleOrder,
                      SiteID, EntityID, TaxCalc, XRType, XRTypeTax)
SELECT *, 'JKT', 'NSD', 'E', 'COM', 'TAX'
FROM (VALUES
    ('SHP',  'Shipment from a sales order',     3, '4', 1, 0),
    ('SHD',  'Direct shipment',                 3, '2', 0, 0),
    ('SHM',  'Shipment from several orders',    3, '2', 1, 1),
    ('SHL',  'Shipment at list prices',         3, '2', 0, 0),
    ('SHH',  'Shipment numbered by hand',       3, '1', 0, 0),
    ('SHA',  'Shipment invoiced at posting',    3, '2', 0, 0),
    ('SHJ',  'Project shipment from an order',  3, '2', 1, 0),
    ('SMJ',  'Project shipment of several orders', 3, '2', 1, 1),
    ('SHK',  'Direct project shipment',         3, '2', 0, 0),
    ('SHO',  'Shipment from a delivery order',  3, '2', 2, 0),
    ('SHW',  'Shipment for a work order',       3, '2', 0, 0),
    ('SHX',  'Drop shipment',                   3, '2', 1, 0),
    ('SHS',  'Surabaya shipment',               3, '5', 1, 0),
    ('SRT',  'Return against a sales order',    4, '4', 1, 0),
    ('SRD',  'Direct sales return',             4, '2', 0, 0),
    ('SRM',  'Return against several orders',   4, '2', 1, 1),
    ('SRJ',  'Project return against an order', 4, '2', 1, 0),
    ('RCV',  'Receiving',                       1, '2', 0, 0),
    ('RCP',  'Receiving from a purchase order', 1, '2', 1, 0),
    ('RCX',  'Drop-shipment receiving',         1, '2', 1, 0),
    ('PRT',  'Return to supplier',              2, '2', 0, 0),
    ('ADI',  'Debit adjustment',                5, '2', 0, 0),
    ('ADO',  'Credit adjustment',               6, '2', 0, 0),
    ('CNV',  'Item conversion',                 7, '2', 0, 0),
    ('SIM',  'Cost simulation',                 7, '2', 0, 0),
    ('TRF',  'Location transfer',              20, '2', 0, 0),
    ('PO',   'Purchase order',                 51, '2', 0, 0),
    ('POX',  'Drop-shipment purchase order',   51, '2', 0, 0),
    ('SO',   'Sales order',                    52, '2', 0, 0),
    ('SOJ',  'Project sales order',            52, '2', 0, 0),
    ('SOX',  'Drop-shipment sales order',      52, '2', 0, 0),
    ('SOS',  'Surabaya sales order',           52, '2', 0, 0),
    ('SOW',  'Web sales order at list prices', 52, '2', 0, 0),
    ('WO',   'Work order',                     54, '2', 0, 0),
    ('DO',   'Delivery order',                 55, '2', 1, 0)) AS types;

UPDATE QJTRTYPE SET UsePriceList = 1 WHERE TrType IN ('SHL', 'SOW');
UPDATE QJTRTYPE SET AutoInvoice = 1 WHERE TrType = 'SHA';
UPDATE QJTRTYPE SET UseProject = 1 WHERE TrType IN ('SHJ', 'SHK', 'SMJ', 'SRJ', 'SOJ');
UPDATE QJTRTYPE SET UseWorkOrder_ = 1 WHERE TrType = 'SHW';
UPDATE QJTRTYPE SET UseDropShipment = 1 WHERE TrType IN ('SHX', 'SOX', 'POX', 'RCX');
UPDATE QJTRTYPE SET SiteID = 'SBY' WHERE TrType IN ('SHS', 'SOS');
UPDATE QJTRTYPE SET Budget_ = 1 WHERE TrType = 'SIM';
UPDATE QJTRTYPE SET TaxCalc = 'N' WHERE TransCode IN (5, 6, 7, 20);

INSERT INTO QJTRTYPEUSERS SELECT TrType, LoginID FROM QJTRTYPE, QJLOGIN;
