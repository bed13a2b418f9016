-- The delivery fleet and one load sheet of today: the north round's truck takes two posted shipments.

INSERT INTO INUNIT VALUES ('LTR', 'Litre');
INSERT INTO INUNITSET VALUES ('CAP', 'Loading volumes');
INSERT INTO INUNITSETDTL (UnitSetID, No_, UnitID, Factor) VALUES ('CAP', 1, 'M3', 1), ('CAP', 2, 'LTR', 1000);
INSERT INTO QJCONFIG (Key_, Value_) VALUES ('IN_VolumeUnitSet', 'CAP');

INSERT INTO INITEMVOLUME (ItemID, Volume, UnitID) VALUES
    ('PEN', 0.05, 'LTR'), ('PAPER', 5, 'LTR'), ('STAPLER', 0.5, 'LTR'), ('TAPE', 0.3, 'LTR'),
    ('INK', 0.2, 'LTR'), ('PRINTER', 60, 'LTR'), ('CHAIR', 0.35, 'M3'), ('FILM', 1, 'LTR'), ('FOAM', 1, 'M3');

INSERT INTO QJVEHICLE (VehicleID, Description, Capacity, CapUnit) VALUES
    ('B9001', 'Box truck, 4 tonnes', 12, 'M3'),
    ('B9002', 'Pick-up', 2.5, 'M3'),
    ('B9003', 'Motorcycle', 0.1, 'M3');
-- Hari no longer drives for the company.
INSERT INTO QJEMPLOYEE (EmployeeID, Name_, Status) VALUES
    ('EKO', 'Eko Prasetyo', 0), ('JOKO', 'Joko Susilo', 0), ('BUDI', 'Budi Hartono', 0),
    ('ADI', 'Adi Nugroho', 0), ('HARI', 'Hari Gunawan', 1);
INSERT INTO QJDISPATCH (DispatchID, Description, VehicleID, DriverID, AssistantID) VALUES
    ('NORTH', 'North Jakarta round', 'B9001', 'EKO', 'JOKO'),
    ('SOUTH', 'South Jakarta round', 'B9002', 'BUDI', 'ADI');
INSERT INTO ARCUSTOMERDISPATCH (CustID, DispatchID) VALUES
    ('C001', 'NORTH'), ('C002', 'NORTH'), ('C003', 'NORTH'), ('C004', 'SOUTH'), ('C006', 'SOUTH'),
    ('LJ00001', 'NORTH');

-- Load sheets are approved by Ann and then Bob.
INSERT INTO QJAPPROVALSET (AppSetID, Description, Valid_) VALUES ('LOADS', 'Load sheets', 1);
INSERT INTO QJAPPROVALSETDTL (AppSetID, Amount, Sequential, Partial_, Minimum)
VALUES ('LOADS', 999999999999999, 1, 0, 0);
INSERT INTO QJAPPROVER (SetPK, ApproverNo, ApproverID)
SELECT PK, approvers.* FROM QJAPPROVALSETDTL, (VALUES (1, 'ANN'), (2, 'BOB')) AS approvers
WHERE AppSetID = 'LOADS';

INSERT INTO QJTRTYPE (TrType, Description, TransCode, Numbering, SiteID, EntityID, ApprovalSetID) VALUES
    ('LS', 'Load sheet', 60, '2', 'JKT', 'NSD', 'LOADS'),
    ('LSH', 'Load sheet numbered by hand', 60, '1', 'JKT', 'NSD', 'LOADS'),
    ('LSS', 'Surabaya load sheet', 60, '2', 'SBY', 'NSD', 'LOADS');
INSERT INTO QJTRTYPEUSERS (TrType, LoginID) SELECT TrType, LoginID FROM QJTRTYPE, QJLOGIN WHERE TransCode = 60;

INSERT INTO INLOADSHEET (SiteID, PeriodID, TrDate, TrTime, TrType, SheetNo, ManualRef, DispatchID, VehicleID,
                         DriverID, AssistantID, CreatedBy)
VALUES ('JKT', 2, current_date, '07:30', 'LS', next_document_number('LS', 2), 'Morning round', 'NORTH', 'B9001',
        'EKO', 'JOKO', 'CLERK');
INSERT INTO INLOADSHEETDTL (SiteID, Sys, ShipmentNo)
SELECT s.SiteID, s.Sys, h.TrNo FROM INLOADSHEET s, INTRANSHDR h
WHERE h.TrNo IN ('SHD00001', 'SHJ00001') ORDER BY h.TrNo DESC;
SELECT INCreate_INLoadSheet_Approval(SiteID, Sys, TrType, 0) FROM INLOADSHEET;

-- The load sheet's prints: the sheet itself with its reprint caption, and four others of the same sheet.
INSERT INTO QJREPORT (ReportID, ReportFile, Caption) VALUES
    ('3500011', 'load_sheet.rpt', 'Print'),
    ('3500011R', '', 'Reprint'),
    ('3500012', 'load_sheet_goods.rpt', 'Goods List'),
    ('3500013', 'load_sheet_receipts.rpt', 'Receipts'),
    ('3500014', 'load_sheet_deliveries.rpt', 'Deliveries'),
    ('3500015', 'load_sheet_day.rpt', 'Day Sheets');
INSERT INTO QJ_PRINTBUTTONPARAMETER (ReportID, ParamName, DataType, Kind, ParamValue)
SELECT ReportID, ParamName, DataType, Kind, ParamValue
FROM unnest('{3500011,3500012,3500013,3500014,3500015}'::text[]) AS ReportID,
     (VALUES ('PrintedBy', 'String', 'S', 'CurrentLogin'),
             ('SiteID', 'String', 'E', 'INLS:SiteID'),
             ('Sys', 'Number', 'E', 'INLS:Sys')) AS parameter (ParamName, DataType, Kind, ParamValue);
