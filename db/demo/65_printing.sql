-- The shipment list's prints: the delivery note with its reprint caption, the packing list, the picking
-- slip, the goods-issue note and the summary, each also printed in batches from a right click on its
-- button. A document's own print names the shipment by site and system number; a batch print gets each
-- chosen document's number and finds it in the working period.

INSERT INTO QJREPORT (ReportID, ReportFile, Caption) VALUES
    ('3500001', 'delivery_note.rpt', 'Print'),
    ('3500001R', '', 'Reprint'),
    ('3500002', 'packing_list.rpt', 'Packing List'),
    ('3500003', 'picking_slip.rpt', 'Picking Slip'),
    ('3500004', 'goods_issue.rpt', 'Goods Issue'),
    ('3500005', 'shipment_summary.rpt', 'Summary'),
    ('3510021', 'delivery_note.rpt', 'Print'),
    ('3510022', 'packing_list.rpt', 'Packing List'),
    ('3510023', 'picking_slip.rpt', 'Picking Slip'),
    ('3510024', 'goods_issue.rpt', 'Goods Issue'),
    ('3510025', 'shipment_summary.rpt', 'Summary');

INSERT INTO QJ_PRINTBUTTONPARAMETER (ReportID, ParamName, DataType, Kind, ParamValue)
SELECT ReportID, ParamName, DataType, Kind, ParamValue
FROM unnest('{3500001,3500002,3500003,3500004,3500005}'::text[]) AS ReportID,
     (VALUES ('PrintedBy', 'String', 'S', 'CurrentLogin'),
             ('SiteID', 'String', 'E', 'INT4:SiteID'),
             ('Sys', 'Number', 'E', 'INT4:Sys')) AS parameter (ParamName, DataType, Kind, ParamValue)
UNION ALL
SELECT ReportID, ParamName, DataType, Kind, ParamValue
FROM unnest('{3510021,3510022,3510023,3510024,3510025}'::text[]) AS ReportID,
     (VALUES ('PrintedBy', 'String', 'S', 'CurrentLogin'),
             ('TrNo', 'String', 'E', 'QJB:TrNo'),
             ('Period', 'Number', 'S', 'CurrentPeriod')) AS parameter (ParamName, DataType, Kind, ParamValue);
