-- The sales-return list's prints: the return note with its reprint caption, the goods taken back into
-- stock, the shipments that each line returns, the lots and serial numbers, and the summary, each also
-- printed in batches from a right click on its button. A document's own print names the return by site
-- and system number; a batch print gets each chosen document's number and finds it in the working period.

INSERT INTO QJREPORT (ReportID, ReportFile, Caption) VALUES
    ('3500006', 'return_note.rpt', 'Print'),
    ('3500006R', '', 'Reprint'),
    ('3500007', 'returned_goods.rpt', 'Goods Back'),
    ('3500008', 'returned_shipments.rpt', 'Shipments'),
    ('3500009', 'return_lots.rpt', 'Lots'),
    ('3500010', 'return_summary.rpt', 'Summary'),
    ('3510026', 'return_note.rpt', 'Print'),
    ('3510027', 'returned_goods.rpt', 'Goods Back'),
    ('3510028', 'returned_shipments.rpt', 'Shipments'),
    ('3510029', 'return_lots.rpt', 'Lots'),
    ('3510030', 'return_summary.rpt', 'Summary');

INSERT INTO QJ_PRINTBUTTONPARAMETER (ReportID, ParamName, DataType, Kind, ParamValue)
SELECT ReportID, ParamName, DataType, Kind, ParamValue
FROM unnest('{3500006,3500007,3500008,3500009,3500010}'::text[]) AS ReportID,
     (VALUES ('PrintedBy', 'String', 'S', 'CurrentLogin'),
             ('SiteID', 'String', 'E', 'INT4:SiteID'),
             ('Sys', 'Number', 'E', 'INT4:Sys')) AS parameter (ParamName, DataType, Kind, ParamValue)
UNION ALL
SELECT ReportID, ParamName, DataType, Kind, ParamValue
FROM unnest('{3510026,3510027,3510028,3510029,3510030}'::text[]) AS ReportID,
     (VALUES ('PrintedBy', 'String', 'S', 'CurrentLogin'),
             ('TrNo', 'String', 'E', 'QJB:TrNo'),
             ('Period', 'Number', 'S', 'CurrentPeriod')) AS parameter (ParamName, DataType, Kind, ParamValue);
