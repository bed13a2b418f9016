-- Accounts, cost centres and taxes.

INSERT INTO GLCOA (COAID, Code, LongDesc, EntityID)
SELECT id, id::text, name, 'NSD'
FROM (VALUES
    (1100, 'Cash and bank'),
    (1200, 'Trade receivables'),
    (1210, 'Shipped, not invoiced'),
    (1300, 'Inventory of supplies'),
    (1310, 'Inventory of equipment'),
    (1400, 'Input VAT'),
    (2100, 'Trade payables'),
    (2110, 'Received, not invoiced'),
    (2200, 'Output VAT'),
    (2210, 'Luxury goods tax payable'),
    (2300, 'Advances from customers'),
    (4100, 'Sales of goods'),
    (4200, 'Sales of services'),
    (4300, 'Sales returns'),
    (4400, 'Sales discounts'),
    (5100, 'Cost of goods sold'),
    (5200, 'Stock adjustments'),
    (6100, 'Office supplies used'),
    (7100, 'Rounding differences'),
    (9999, 'Suspense')) AS accounts (id, name);

UPDATE QJENTITY SET SystemErrorCOAID = 9999, RoundingCOAID = 7100;

INSERT INTO GLCOSTCENTERNAMES VALUES (1, 'Department'), (2, 'Route');
INSERT INTO GLCOSTCENTER (CC_No, CC_ID, Description, Closed) VALUES
    (1, 'SALES', 'Sales', 0),
    (1, 'SERVICE', 'After-sales service', 0),
    (1, 'EXPORT', 'Export desk', 1),
    (2, 'NORTH', 'Northern route', 0),
    (2, 'SOUTH', 'Southern route', 0);
INSERT INTO GLCOACCDTL VALUES (6100, 1);

INSERT INTO QJTAXTYPE (TypeID, Description, Rounding, OutputCOAID, InputCOAID) VALUES
    ('PPN', 'Value-added tax', 0.01, 2200, 1400),
    ('PPNBM', 'Luxury goods tax', 1, 2210, 1400);
INSERT INTO INTAXGROUP VALUES ('VAT', 'VAT 10%'), ('LUX', 'VAT 10% and luxury tax 20%'), ('ZERO', 'VAT 0%');
INSERT INTO INTAXDETAIL (ID, TypeID, Rate) VALUES
    ('VAT', 'PPN', 10), ('LUX', 'PPN', 10), ('LUX', 'PPNBM', 20), ('ZERO', 'PPN', 0);
