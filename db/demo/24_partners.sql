-- Representatives, customers, suppliers, projects and the shop's till.

INSERT INTO ARSALESSPV VALUES ('HEN', 'Hendra Gunawan'), ('MAY', 'Maya Kusuma');
INSERT INTO ARSALESREP (SalesRepID, Name_, SpvID) VALUES
    ('AGUS', 'Agus Pratama', 'HEN'), ('DEWI', 'Dewi Anggraini', 'HEN'),
    ('RINA', 'Rina Hartono', 'MAY'), ('TONO', 'Tono Wibowo', 'MAY');
INSERT INTO ARSALESREPDTL SELECT SalesRepID, (SalesRepID = 'TONO')::integer FROM ARSALESREP;

INSERT INTO ARTABLENAMES VALUES (1, 'Channel', 'Size', 'Region', 'Loyalty');
INSERT INTO ARCUSTOMERGROUPA VALUES (1, 'Retailers'), (2, 'Companies'), (3, 'Export');
INSERT INTO ARCUSTOMERGROUPB VALUES (1, 'Small'), (2, 'Large');
INSERT INTO ARCUSTOMERGROUPC VALUES (1, 'Java'), (2, 'Abroad');
INSERT INTO ARCUSTOMERGROUPD VALUES (1, 'Regular'), (2, 'Gold');
INSERT INTO ARAREAE VALUES ('WEST', 'Jakarta and West Java'), ('EAST', 'East Java');
INSERT INTO ARCOLLECTOR VALUES ('JOKO', 'Joko Susilo');
INSERT INTO ARGLGROUP (ID, Description, ReceivableCOAID, UnbilledCOAID, AdvanceCOAID) VALUES
    ('TRADE', 'Trade customers', 1200, 1210, 2300), ('SHOP', 'Shop customers', 1200, 1210, 2300);
INSERT INTO ARGLGROUPDTL VALUES ('TRADE', 'NSD'), ('SHOP', 'NSR');

INSERT INTO ARCUSTOMER (CustID, CustName, Address, City, GroupA_ID, SalesRepID, ParentID, State, CountryID,
                        Phones, AreaID, GroupB_ID, GroupC_ID, GroupD_ID, GL_GroupID, CurrencyID, PriceID,
                        CollectorID, DeliveryMtdID, CreditLimit)
SELECT customers.*, id, 'DKI Jakarta', 'ID', '021-555-0' || right(id, 3), 'WEST', 1, 1, 1, 'TRADE', 'IDR',
       'RETAIL', 'JOKO', 'TRUCK', 50000000
FROM (VALUES
    ('C001', 'Toko Maju Jaya',          'Jl. Gajah Mada No. 15',    'Jakarta',   1, 'AGUS'),
    ('C002', 'PT Bumi Karya',           'Jl. Sudirman Kav. 28',     'Jakarta',   2, 'DEWI'),
    ('C003', 'PT Bumi Karya, Cakung',   'Jl. Raya Cakung No. 3',    'Jakarta',   2, 'DEWI'),
    ('C004', 'Straits Office Pte Ltd',  '18 Harbour Lane',          'Singapore', 3, 'RINA'),
    ('C005', 'CV Sinar Timur',          'Jl. Kembang Jepun No. 41', 'Surabaya',  1, 'RINA'),
    ('C006', 'Koperasi Pelita',         'Jl. Salemba Raya No. 6',   'Jakarta',   1, 'AGUS'),
    ('C007', 'Toko Lancar Abadi',       'Jl. Pasar Baru No. 77',    'Jakarta',   1, 'AGUS'),
    ('C008', 'UD Sumber Rezeki',        'Jl. Matraman No. 102',     'Jakarta',   1, 'AGUS'),
    ('C009', 'Toko Harapan Baru',       'Jl. Fatmawati No. 9',      'Jakarta',   1, 'DEWI'),
    ('C100', 'Walk-in customer',        'Jl. Daan Mogot No. 122',   'Jakarta',   1, 'AGUS')
) AS customers (id);

UPDATE ARCUSTOMER SET ParentID = 'C002', GroupB_ID = 2, GroupD_ID = 2, IgnoreCL_ = 1
WHERE CustID IN ('C002', 'C003');
UPDATE ARCUSTOMER SET State = '', CountryID = 'SG', Phones = '+65 6555 0104', AreaID = NULL, GroupC_ID = 2,
                      CurrencyID = 'USD', PriceID = 'EXPORT', DeliveryMtdID = 'SEA', ForwarderID = 'LINTAS'
WHERE CustID = 'C004';
UPDATE ARCUSTOMER SET State = 'Jawa Timur', Phones = '031-555-0105', AreaID = 'EAST' WHERE CustID = 'C005';
UPDATE ARCUSTOMER SET PriceID = 'HELD', CreditStatus = 2 WHERE CustID = 'C006';
UPDATE ARCUSTOMER SET BlockAR_ = 1, CreditStatus = 3 WHERE CustID = 'C007';
UPDATE ARCUSTOMER SET BlockSale_ = 1 WHERE CustID = 'C008';
UPDATE ARCUSTOMER SET BlockShip_ = 1 WHERE CustID = 'C009';
UPDATE ARCUSTOMER SET GL_GroupID = 'SHOP', DeliveryMtdID = 'PICKUP' WHERE CustID = 'C100';

INSERT INTO ARCUSTTOPID (CustID, TOP_ID, SalesRepID)
SELECT CustID, CASE CustID WHEN 'C100' THEN 'COD' ELSE 'N30' END, SalesRepID FROM ARCUSTOMER
UNION ALL VALUES ('C002'::Code10, 'N60', 'RINA'::Code10);
INSERT INTO ARCUSTSALESREP SELECT DISTINCT CustID, SalesRepID FROM ARCUSTTOPID;
INSERT INTO ARCUSTOMERTAXGROUP VALUES ('C004', 'ZERO');

INSERT INTO APTABLENAMES VALUES (1, 'Trade', 'Origin');
INSERT INTO APSUPPLIERGROUPA VALUES (1, 'Manufacturers'), (2, 'Carriers');
INSERT INTO APSUPPLIERGROUPB VALUES (1, 'Domestic'), (2, 'Foreign');
INSERT INTO APGLGROUP VALUES ('TRADE', 'Trade suppliers', 2100, 2110);
INSERT INTO APGLGROUPDTL VALUES ('TRADE', 'NSD');
INSERT INTO APSUPPLIER (SuppID, SuppName, Address, City, Phones, GroupA_ID, BlockReceive_,
                        GroupB_ID, CountryID, GL_GroupID, CurrencyID, CreditLimit)
SELECT *, 1, 'ID', 'TRADE', 'IDR', 200000000
FROM (VALUES
    ('S001', 'PT Kertas Lestari Indah', 'Jl. Industri Raya No. 5', 'Tangerang', '021-555-0201', 1, 0),
    ('S002', 'PT Lintas Selat Kargo',   'Jl. Enggano No. 30',      'Jakarta',   '021-555-0202', 2, 0),
    ('S003', 'CV Tinta Prima',          'Jl. Soekarno No. 210',    'Bandung',   '022-555-0203', 1, 1)
) AS suppliers;

INSERT INTO QJPROJECTSGROUP VALUES ('FITOUT', 'Office fit-outs'), ('SUPPLY', 'Supply contracts');
INSERT INTO QJPROJECTS (ProjectID, Description, GroupID, CustID, Use_Budget, Closed) VALUES
    ('P-TOWER', 'Bumi Karya tower, floors 5 to 8', 'FITOUT', 'C002', 1, 0),
    ('P-SCHOOL', 'School supplies tender', 'SUPPLY', 'C001', 0, 0),
    ('P-DONE', 'Cakung site office', 'FITOUT', 'C002', 0, 1);
INSERT INTO QJPROJECTITEMS VALUES ('P-TOWER', 'CHAIR', 20), ('P-TOWER', 'PAPER', 200),
    ('P-TOWER', 'INSTALL', 4);

INSERT INTO POS_STATION (StationID, Description, CustID) VALUES ('TILL1', 'Shop counter', 'C100');
INSERT INTO POS_SHIFT (ShiftID, ShiftDate) VALUES (1, current_date);
INSERT INTO POS_PROMO (PromoID, Description, PromoType, Active_, Start_Date, End_Date, PriceID) VALUES
    ('PENS', 'Pens at a special price', 4, 1, current_date - 7, current_date + 60, 'PROMO'),
    ('POINTS', 'Points on paper', 2, 1, current_date - 7, current_date + 60, NULL);
INSERT INTO POS_PROMOITEMPOINTS VALUES ('POINTS', 'PAPER', 2);
