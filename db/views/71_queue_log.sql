-- The work orders of the customer queue, as queue-out lists them: open until their work is closed.
CREATE VIEW VQUEUEWORKORDER AS
SELECT SiteID, Sys, TrNo, OrderNo, CloseSQ,
       (CASE CloseSQ WHEN 2 THEN 'Close' ELSE 'Open' END)::varchar(5) AS Status
FROM PSTRANSHDR
WHERE TransCode = 54 OR OrderNo <> '';
COMMENT ON VIEW VQUEUEWORKORDER IS 'Key: SiteID, Sys';
