-- The shipment list's delivery note and its reprint caption.

INSERT INTO QJREPORT (ReportID, ReportFile, Caption) VALUES
    ('3500001', 'delivery_note.rpt', 'Print'),
    ('3500001R', '', 'Reprint');

INSERT INTO QJ_PRINTBUTTONPARAMETER (ReportID, ParamName, DataType, Kind, ParamValue) VALUES
    ('3500001', 'PrintedBy', 'String', 'S', 'CurrentLogin'),
    ('3500001', 'SiteID', 'String', 'E', 'INT4:SiteID'),
    ('3500001', 'Sys', 'Number', 'E', 'INT4:Sys');
