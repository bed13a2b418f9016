-- What was in the warehouses before the first document: last month's opening stock.

INSERT INTO INOPENINGSTOCK (ItemID, LocationID, PeriodID, Qty, COGSUnit, COGSUnit2, LotID, Expired,
                            UniqueID1, UniqueID2, IncomingDate)
SELECT item, location, 1, qty, cost, round(cost / 15000.0, 4), coalesce(lot, ''), expires, '', '', received
FROM (VALUES
    ('PEN',     'MAIN', 600, 3000,    NULL,        NULL::date,                   NULL::date),
    ('PEN',     'SBY',  120, 3100,    NULL,        NULL,                         NULL),
    ('PEN',     'YARD',  10, 3000,    NULL,        NULL,                         NULL),
    ('PAPER',   'MAIN', 100, 40000,   NULL,        NULL,                         current_date - 60),
    ('PAPER',   'MAIN', 100, 42000,   NULL,        NULL,                         current_date - 40),
    ('STAPLER', 'MAIN',  50, 20000,   NULL,        NULL,                         NULL),
    ('TAPE',    'MAIN', 120, 6000,    NULL,        NULL,                         current_date - 50),
    ('TAPE',    'MAIN', 120, 6500,    NULL,        NULL,                         current_date - 35),
    ('INK',     'MAIN',  24, 60000,   'INK-2401',  current_date + 180,           NULL),
    ('INK',     'MAIN',  12, 62000,   'INK-2402',  current_date + 365,           NULL),
    ('CHAIR',   'MAIN',  10, 1200000, NULL,        NULL,                         NULL),
    ('FILM',    'MAIN',  40, 15000,   NULL,        NULL,                         NULL),
    ('FOAM',    'MAIN',   6, 250000,  NULL,        NULL,                         NULL)
) AS stock (item, location, qty, cost, lot, expires, received);

-- Printers are kept by serial number, each with its engine and frame numbers.
INSERT INTO INOPENINGSTOCK (ItemID, LocationID, PeriodID, Qty, COGSUnit, COGSUnit2, LotID, UniqueID1,
                            UniqueID2)
SELECT 'PRINTER', 'MAIN', 1, 1, 2000000, round(2000000 / 15000.0, 4), 'PRN-' || n, 'E-' || (7000 + n),
       'F-' || (9000 + n)
FROM generate_series(1001, 1006) AS n;
