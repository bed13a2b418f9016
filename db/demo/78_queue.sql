-- The customer queue at Jakarta: two queue types, customers known by their identity cards, the clerks'
-- template for customers who come for the first time, and this month's arrivals.

INSERT INTO QJTRTYPE (TrType, Description, TransCode, Numbering, Digits, SiteID, EntityID, TaxCalc, XRType,
                      XRTypeTax)
VALUES ('QIN', 'Customer queue', 70, '2', 4, 'JKT', 'NSD', 'N', 'COM', 'TAX'),
       ('QHD', 'Queue numbered by hand', 70, '1', 4, 'JKT', 'NSD', 'N', 'COM', 'TAX'),
       ('QSB', 'Surabaya queue', 70, '2', 4, 'SBY', 'NSD', 'N', 'COM', 'TAX');
INSERT INTO QJTRTYPEUSERS SELECT TrType, LoginID FROM QJTRTYPE, QJLOGIN WHERE TransCode = 70;

UPDATE ARCUSTOMER SET OurID = ids.OurID
FROM (VALUES ('C001', '3171-0001'), ('C002', '3171-0002'), ('C003', '3171-0003'), ('C004', '3171-0004'),
             ('C005', '3578-0005'), ('C100', '3171-0100')) AS ids (CustID, OurID)
WHERE ARCUSTOMER.CustID = ids.CustID::Code;

-- A customer who comes for the first time is filed under the next of these IDs.
INSERT INTO QJMASTERNUMBERING VALUES ('ARCustomer', 'Q', 5, 1);
INSERT INTO QJPRESERVED (UserID, Module, Preserved, Value_)
SELECT login, 'AR', key, value
FROM unnest('{ADMIN,CLERK}'::text[]) AS login,
     (VALUES ('CustTpl:AreaID', 'WEST'), ('CustTpl:GroupA_ID', '1'), ('CustTpl:GroupB_ID', '1'),
             ('CustTpl:GroupC_ID', '1'), ('CustTpl:GroupD_ID', '1'), ('CustTpl:GL_GroupID', 'TRADE'))
         AS template (key, value);

INSERT INTO QJREPORT (ReportID, ReportFile, Caption) VALUES
    ('4500012', 'queue_ticket.rpt', 'Print Ticket'),
    ('4500012R', '', 'Reprint');
INSERT INTO QJ_PRINTBUTTONPARAMETER (ReportID, ParamName, DataType, Kind, ParamValue) VALUES
    ('4500012', 'SiteID', 'String', 'E', 'INQ:SiteID'),
    ('4500012', 'Sys', 'Number', 'E', 'INQ:Sys');

-- This morning: C001 waits for a work order, C002's is done, C003 has been served and left, and C005 is
-- expected in the afternoon. Last month's queue is closed.
SELECT IN_InsertQueueLog('JKT', 'NSD', 'QIN', next_document_number('QIN', 2), ourid::Code, custid::Code, '',
                         (current_date + at)::text, 'CLERK', note, (current_date + expected)::text, ahead)
FROM (VALUES ('3171-0001', 'C001', '08:05'::time, '08:05'::time, 0, 'Printer set-up'),
             ('3171-0002', 'C002', '08:20', '08:20', 0, ''),
             ('3171-0003', 'C003', '08:30', '08:30', 0, ''),
             ('3578-0005', 'C005', '07:00', '15:00', 1, 'Collects the chairs')) AS arrivals
     (ourid, custid, at, expected, ahead, note)
ORDER BY at;
INSERT INTO INQUEUELOG (SiteID, Sys, PeriodID, EntityID, TrType, QueueNo, OurID, CustID, EntryDate, EntryTime,
                        EndDate, EndTime, Printed, Closed)
SELECT 'JKT', 100, 1, 'NSD', 'QIN', 'QIN-0412', '3171-0004', 'C004', Date1 + 3, '09:00', Date1 + 3, '11:30', 1, 1
FROM QJPERIOD WHERE PeriodID = 1;
UPDATE INQUEUELOG SET Printed = 1 WHERE OurID IN ('3171-0001', '3171-0003');
SELECT IN_CloseQueueLog('3171-0003', (current_date + '09:10'::time)::text, 'CLERK');

-- The work orders opened under the queue numbers of C001 and C002.
INSERT INTO PSTRANSHDR (Sys, TrNo, TrType, CustSellTo, CustBillTo, CustShipTo, CustTaxTo, TransCode, SiteID,
                        EntityID, TrDate, CurrencyID, Approved, OrderNo, CloseSQ)
SELECT (SELECT max(Sys) FROM PSTRANSHDR WHERE SiteID = 'JKT') + row_number() OVER (ORDER BY number), number,
       'WO', q.CustID, q.CustID, q.CustID, q.CustID, 54, 'JKT', 'NSD', current_date, 'IDR', 1, q.QueueNo,
       work.done
FROM (VALUES ('WO00002', '3171-0001', 0), ('WO00003', '3171-0002', 2), ('WO00004', '3171-0002', 1))
         AS work (number, ourid, done)
JOIN INQUEUELOG q ON q.OurID = work.ourid::Code AND q.Closed = 0;
