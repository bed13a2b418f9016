-- Resolving print buttons, and counting prints.

-- The report file of an identifier; '' when there is none.
CREATE FUNCTION QJ_CallReportID(p_report Code) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT ReportFile FROM QJREPORT WHERE ReportID = p_report), '')
$$;

-- The caption of a print button; '' when the identifier has none.
CREATE FUNCTION QJ_LabelReportID(p_report Code) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT Caption FROM QJREPORT WHERE ReportID = p_report), '')
$$;

-- What the preview may do with a document: 0 print it, 2 only show it. The permission number says which
-- print asks: 2, a document's own print, needs the document approved and not void; 3, its other prints,
-- need it not void. A document that cannot be found may only be shown. Other numbers ask nothing. Module
-- 'INLS' finds a load sheet by its sheet number, any other an inventory document by its number.
CREATE FUNCTION QJ_PermissionReportID(p_report Code, p_number Code, p_module Code, p_permission integer)
RETURNS integer LANGUAGE sql STABLE AS $$
    SELECT CASE
        WHEN p_permission NOT IN (2, 3) THEN 0
        WHEN h.Approved IS NULL OR h.Void_ <> 0 THEN 2
        WHEN p_permission = 2 AND h.Approved <> 1 THEN 2
        ELSE 0
    END
    FROM (SELECT 1) one
    LEFT JOIN (SELECT Approved, Void_ FROM INTRANSHDR WHERE TrNo = p_number AND p_module <> 'INLS'
               UNION ALL
               SELECT Approved, Void_ FROM INLOADSHEET WHERE SheetNo = p_number AND p_module = 'INLS') h ON true
$$;

-- Counts one print on a document of the module; answers how many documents were counted. The counter
-- stops at its largest value rather than failing the print.
CREATE FUNCTION count_print(p_module Code, p_site Code, p_sys integer) RETURNS integer
LANGUAGE sql AS $$
    WITH counted AS (
        UPDATE INTRANSHDR SET Printed = least(Printed + 1, 32767)
        WHERE p_module = 'IN' AND SiteID = p_site AND Sys = p_sys
        RETURNING 1
    ), sheets AS (
        UPDATE INLOADSHEET SET Printed = least(Printed + 1, 32767)
        WHERE p_module = 'INLS' AND SiteID = p_site AND Sys = p_sys
        RETURNING 1
    )
    SELECT ((SELECT count(*) FROM counted) + (SELECT count(*) FROM sheets))::integer
$$;
