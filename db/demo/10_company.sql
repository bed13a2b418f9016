-- The demo company: a distributor of office supplies and equipment, in Jakarta and Surabaya.

INSERT INTO QJCURRENCY VALUES ('IDR', 'Indonesian rupiah'), ('USD', 'US dollar');
INSERT INTO QJCOUNTRY VALUES ('ID', 'Indonesia'), ('SG', 'Singapore');

INSERT INTO QJSITE (SiteID, Description, Address, City, Phones) VALUES
    ('JKT', 'Jakarta head office', 'Jl. Daan Mogot No. 120', 'Jakarta', '021-555-0100'),
    ('SBY', 'Surabaya branch', 'Jl. Rungkut Industri No. 8', 'Surabaya', '031-555-0100');

INSERT INTO QJENTITY (EntityID, Description, Address, TaxNo) VALUES
    ('NSD', 'PT Nusa Sarana Distribusi', 'Jl. Daan Mogot No. 120, Jakarta', '01.234.567.8-034.000'),
    ('NSR', 'PT Nusa Sarana Ritel', 'Jl. Daan Mogot No. 122, Jakarta', '01.234.568.6-034.000');

INSERT INTO LOGINENTITIES (LoginID, EntityID) VALUES
    ('ADMIN', 'NSD'), ('ADMIN', 'NSR'), ('CLERK', 'NSD'), ('ANN', 'NSD'), ('BOB', 'NSD');

INSERT INTO QJSETUP (ID, CompanyName, Ccy1, Ccy2, Hdr1Name, Hdr2Name, Hdr3Name, Hdr4Name, Hdr5Name, HdrDate1,
                     Dtl1Name, Dtl2Name, Dtl3Name, Dtl4Name, Dtl5Name, Unique1Name, Unique2Name)
VALUES (1, 'PT Nusa Sarana Distribusi', 'IDR', 'USD',
        'Department', 'Route', 'Campaign', 'Priority', 'Weight (kg)', 'Pick-up date',
        'Colour', 'Packages', 'Packing', 'Grade', 'Warranty', 'Engine No', 'Frame No');

-- Period 1 is last month, which is closed; period 2 is this month; the rest run to the end of next year.
INSERT INTO QJPERIOD (PeriodID, Year_, Month_, Date1, Date2, Closed)
SELECT n, extract(year FROM first_day), extract(month FROM first_day),
       first_day, first_day + interval '1 month - 1 day', (n = 1)::integer
FROM generate_series(date_trunc('month', localtimestamp) - interval '1 month',
                     date_trunc('year', localtimestamp) + interval '23 months',
                     interval '1 month') WITH ORDINALITY AS months (first_day, n);

-- Each month has a commercial rate period under its own number, and a tax one under 100 more.
INSERT INTO QJXRTYPE (XRType, Description, ForTax) VALUES ('COM', 'Commercial rate', 0), ('TAX', 'Tax office rate', 1);
INSERT INTO QJXRPERIOD (XRPeriod, Date1, Date2, XRType)
SELECT PeriodID + base, Date1, Date2, XRType
FROM QJPERIOD, (VALUES (0, 'COM'), (100, 'TAX')) AS types (base, XRType);

INSERT INTO QJXRATE (XRPeriod, Ccy1, Ccy2, Rate)
SELECT XRPeriod, 'IDR', 'IDR', 1 FROM QJXRPERIOD
UNION ALL
SELECT XRPeriod, 'IDR', 'USD', CASE XRType WHEN 'COM' THEN 15000 ELSE 15500 END FROM QJXRPERIOD;
