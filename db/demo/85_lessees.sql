-- Consumer financing: applicants at both sites, and one financed printer being paid off month by month.

INSERT INTO LS_SETUP (ID, String1, String2, String3, String4, String5)
VALUES (1, 'Referred By', 'Sales Channel', '', 'Collector', 'Notes');

-- New customer IDs at Jakarta run LJ00001, LJ00002, ...; Surabaya's are LS00001, ...
INSERT INTO QJCONFIG (Key_, Scope, Qualifier, Value_) VALUES
    ('LS_CustIDPrefix', 'S', 'JKT', 'LJ'), ('LS_CustIDNextNo', 'S', 'JKT', '4'), ('LS_CustIDCL', 'S', 'JKT', '5'),
    ('LS_CustIDPrefix', 'S', 'SBY', 'LS'), ('LS_CustIDNextNo', 'S', 'SBY', '2'), ('LS_CustIDCL', 'S', 'SBY', '5');

-- Sari pays off a printer, and is a customer under her lessee ID. Dedi was born on the same day in the same town: his application waits on that.
-- Rudi shares an ID address with Sari's old one, and was cleared. Wati applied in Surabaya.
INSERT INTO LS_LESSEE (LesseeID, LesseeName, Birthplace, DOB, ID_Address, MSTATUS, SPOUSENAME, CUSTADDRESS,
                       LENGTHOFSTAY, OWNERSHIP, EDUCATION, CUSTAREAID, CURRENCYID, PHONE, SiteID, PERSONALID,
                       AppStatus, CREDITSTATUS, WORKTYPE, COYNAME, COYPOSITION, COYL_OF_SVC, MONTHLYINCOME,
                       HOUSEHOLDEXP, SPOUSEINCOME, VEHICLETYPE1, VEHICLEMAKE1, VEHICLEMODEL1, VEHICLEYEAR1,
                       REFNAME, REFRELATION, REFJOBTYPE, NEXTOFKIN, STRING1, STRING2)
VALUES
    ('LJ00001', 'Sari Wulandari', 'Bandung', '1988-04-12', 'Jl. Cempaka Putih Raya 14, Jakarta Pusat', 'M',
     'Hendra Gunawan', 'Jl. Cempaka Putih Raya 14, Jakarta Pusat', '6', 1, 6, 'WEST', 'IDR', '0812-555-0141',
     'JKT', '3171045204880003', 1, 1, 1, 'PT Sinar Abadi', 'Accountant', '8', 9500000, 3500000, 7000000,
     'Motorcycle', 'Honda', 'Vario 125', '2021', 'Lina Marlina', 'Sister', 1, 'Hendra Gunawan', 'Dealer',
     'Walk-in'),
    ('LJ00002', 'Dedi Kurniawan', 'Bandung', '1988-04-12', 'Jl. Kebon Jeruk 3, Jakarta Barat', 'S', '',
     'Jl. Kebon Jeruk 3, Jakarta Barat', '2', 4, 4, 'WEST', 'IDR', '0813-555-0177', 'JKT', '3173011204880007',
     2, 1, 2, 'Bengkel Dedi', '', '', 6000000, 2500000, 0, '', '', '', '', 'Agus Salim', 'Friend', 2, '', '',
     ''),
    ('LJ00003', 'Rudi Hartanto', 'Bogor', '1979-11-30', 'Jl. Merdeka 21, Bogor', 'D', '', 'Jl. Merdeka 21, Bogor',
     '15', 2, 5, 'WEST', 'IDR', '0811-555-0190', 'JKT', '3271053011790002', 3, 2, 1, 'CV Maju Jaya', 'Driver',
     '12', 4500000, 2000000, 0, 'Car', 'Toyota', 'Avanza', '2015', 'Yanti', 'Neighbour', 1, 'Yanti', '', ''),
    ('LS00001', 'Wati Suryani', 'Malang', '1992-07-03', 'Jl. Rungkut Asri 7, Surabaya', 'M', 'Bambang Susilo',
     'Jl. Rungkut Asri 7, Surabaya', '3', 3, 6, 'EAST', 'IDR', '0815-555-0123', 'SBY', '3578014307920004', 1, 1,
     1, 'PT Jatim Logistik', 'Admin', '4', 5500000, 2500000, 4000000, '', '', '', '', '', '', 0, '', '', '');

-- Sari pays off the printer she bought on credit early last month (serial PRN-1005, whose papers the financing
-- office keeps): six installments of 500,000 principal and 50,000 interest on the invoice that billed its
-- shipment, due on the last day of each month from the month of sale.
INSERT INTO LS_SCHEDULE (SiteID, Sys, TrNo, CFNo, AppNo, CustID)
SELECT 'JKT', 1, i.TrNo, 'CF-JKT-0001', 'APP-JKT-0001', i.CustID
FROM RPTRANSHDR i
WHERE i.Void_ = 0
  AND EXISTS (SELECT FROM RPTRANSDTL d
              JOIN INTRANSHDR h ON h.TrNo = d.ShipmentTRNo
              JOIN INTRANSLOT l ON (l.SiteID, l.Sys, l.LineNo) = (h.SiteID, h.Sys, d.ShipmentLineNo)
              WHERE (d.SiteID, d.Sys) = (i.SiteID, i.Sys) AND l.LotID = 'PRN-1005' AND l.Voided = 0);
INSERT INTO LS_INSTALLMENT (SiteID, Sys, No_, DueDate, PrincipalAmt, InterestAmt, FineAmt)
SELECT 'JKT', 1, n, (date_trunc('month', current_date) + (n - 1) * interval '1 month' - interval '1 day')::date,
       500000, 50000, CASE n WHEN 1 THEN 25000 ELSE 0 END
FROM generate_series(1, 6) AS n;
SELECT setval(pg_get_serial_sequence('ls_schedule', 'sys'), 1);

-- The first installment was paid in part before it fell due and some more late, this month, which cost a
-- fine, and 100,000 of it is still open; a payment on the second was entered on the wrong cash document,
-- which was voided.
INSERT INTO CATRHDR (SiteID, CATRSys, TrNo, ManualRef, TrDate, Void_) VALUES
    ('JKT', 1, 'CR00001', 'BCA-7781', date_trunc('month', current_date)::date - 5, 0),
    ('JKT', 2, 'CR00002', 'BCA-7790', current_date, 0),
    ('JKT', 3, 'CR00003', 'BCA-7791', current_date, 1);
SELECT setval(pg_get_serial_sequence('catrhdr', 'catrsys'), 3);
INSERT INTO CATRDTL (SiteID, CATRSys, CA_DetSys, Amount) VALUES
    ('JKT', 1, 1, 300000), ('JKT', 2, 1, 170000), ('JKT', 3, 1, 550000);
INSERT INTO RPPMTALLOCATION (SiteID, CATRSys, CA_DetSys, No_, TrNo, TrDate, Amount, DateAllocated, PrincipalAmt,
                             InterestAmt, SCHSITEID, SCHSYS, SCHNO_)
SELECT 'JKT', h.CATRSys, 1, 1, p.Payment, h.TrDate, p.Principal + p.Interest, h.TrDate, p.Principal,
       p.Interest, 'JKT', 1, p.Installment
FROM (VALUES (1, 'PMT00001', 250000, 50000, 1), (2, 'PMT00002', 150000, 0, 1),
             (3, 'PMT00003', 500000, 50000, 2)) AS p (CATRSys, Payment, Principal, Interest, Installment)
JOIN CATRHDR h ON h.SiteID = 'JKT' AND h.CATRSys = p.CATRSys;

-- The first installment's fine: 20,000 received with the late payment and confirmed, 5,000 let off.
INSERT INTO LS_RECEIPT (SiteID, Sys, TrDate, ConfirmDate, CashNo)
VALUES ('JKT', 1, current_date, current_date, 'CR00002');
SELECT setval(pg_get_serial_sequence('ls_receipt', 'sys'), 1);
INSERT INTO LS_FINEALLOCATION (SiteID, Sys, No_, Amount, Disc, SCHSITEID, SCHSYS, SCHNO)
VALUES ('JKT', 1, 1, 20000, 5000, 'JKT', 1, 1);
