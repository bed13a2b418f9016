-- The prints of the extra fields' code lists: one report serves the header's four lists, told which by
-- its List parameter, and another prints the lines' four lists together.

INSERT INTO QJREPORT (ReportID, ReportFile, Caption) VALUES
    ('3510016', 'header_code_list.rpt', 'Print'),
    ('3510017', 'header_code_list.rpt', 'Print'),
    ('3510018', 'header_code_list.rpt', 'Print'),
    ('3510019', 'header_code_list.rpt', 'Print'),
    ('3510020', 'detail_code_lists.rpt', 'Print');

INSERT INTO QJ_PRINTBUTTONPARAMETER (ReportID, ParamName, DataType, Kind, ParamValue) VALUES
    ('3510016', 'List', 'Number', 'U', '1'),
    ('3510017', 'List', 'Number', 'U', '2'),
    ('3510018', 'List', 'Number', 'U', '3'),
    ('3510019', 'List', 'Number', 'U', '4'),
    ('3510016', 'PrintedBy', 'String', 'S', 'CurrentLogin'),
    ('3510017', 'PrintedBy', 'String', 'S', 'CurrentLogin'),
    ('3510018', 'PrintedBy', 'String', 'S', 'CurrentLogin'),
    ('3510019', 'PrintedBy', 'String', 'S', 'CurrentLogin'),
    ('3510020', 'PrintedBy', 'String', 'S', 'CurrentLogin');
