-- Just enough to sign in, for a company that starts without the demo. The supervisor's login exists already.

INSERT INTO QJCURRENCY (CurrencyID, Description) VALUES ('IDR', 'Indonesian rupiah');
INSERT INTO QJSITE (SiteID, Description) VALUES ('MAIN', 'Head office');
INSERT INTO QJENTITY (EntityID, Description) VALUES ('MAIN', 'Our company');
INSERT INTO LOGINENTITIES (LoginID, EntityID) SELECT LoginID, 'MAIN' FROM QJLOGIN;
INSERT INTO QJSETUP (ID, CompanyName, Ccy1, Ccy2) VALUES (1, 'Our company', 'IDR', 'IDR');

INSERT INTO QJPERIOD (PeriodID, Year_, Month_, Date1, Date2)
SELECT n, extract(year FROM first_day), n, first_day, first_day + interval '1 month - 1 day'
FROM generate_series(1, 12) AS n, make_date(extract(year FROM current_date)::integer, n, 1) AS first_day;
