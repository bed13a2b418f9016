-- The shop counter's back office. Today's first shift at TILL1 is closed and waits to be posted: the film
-- roll sold earlier, and deliveries and installations paid at the counter (services, so that the stock
-- stays as it was): two sales, one that the cashier left unapproved, and a delivery refunded. The kiosk's
-- till, TILL2, is still in its shift. The point-of-sale defaults bill the sales with INV, credit
-- the returns with CRN, and settle both in cash.

INSERT INTO POS_CASHIER (CashierID, CashierName) VALUES ('CLERK', 'Citra Lestari'), ('RUDI', 'Rudi Hartono');
UPDATE POS_STATION SET SalesInvType = 'SHD', ReturnInvType = 'SRD' WHERE StationID = 'TILL1';
INSERT INTO POS_STATION (StationID, Description, CustID, SalesInvType, ReturnInvType)
VALUES ('TILL2', 'Kiosk in the lobby', 'C100', 'SHD', 'SRD');
INSERT INTO POS_STATIONBAL (StationID, ShiftID, CashierID, Closed_) VALUES
    ('TILL1', 1, 'CLERK', 1),
    ('TILL2', 1, 'RUDI', 0);

-- Last month has been closed at its own commercial rate.
UPDATE QJPERIOD SET ClosingRateID = 1 WHERE PeriodID = 1;

INSERT INTO CACASHACCOUNTS (COAID, Description) VALUES (1100, 'Cash and bank');
INSERT INTO CATRTYPE (TrType, Description, COAID, Numbering, DocType, IO, Checks_) VALUES
    ('CR', 'Cash receipt',      1100, '2', '1', 1, 0),
    ('CQ', 'Cheque receipt',    1100, '2', '5', 1, 1),
    ('CD', 'Cash disbursement', 1100, '2', '2', 0, 0);
INSERT INTO CACRCONTRAACCLIST (ListID, Description, COAID, ConnType, PostAR_, AR_TransCode, FixedCOAID) VALUES
    ('RETURNS', 'Refunds of returned goods', 4300, 2, 1, 13, 1);

INSERT INTO QJCONFIG (Key_, Value_) VALUES
    ('POS_SalesInvoiceType', 'INV'), ('POS_ReturnInvoiceType', 'CRN'),
    ('POS_CreditAdjType', 'ARC'), ('POS_DebitAdjType', 'ARD'),
    ('POS_CAReceiptType', 'CR'), ('POS_CAChecksType', 'CQ'), ('POS_CADisbursType', 'CD'),
    ('POS_ReturnContraAcc', 'RETURNS');

-- A document rung up at the till, numbered by the till itself. The till approves it, without approvers,
-- once the payment is confirmed.
CREATE FUNCTION pg_temp.till_document(p_type text, p_number text) RETURNS integer
LANGUAGE plpgsql AS $f$
DECLARE
    v_sys integer := pg_temp.new_document(p_type, 'C100');
BEGIN
    UPDATE INTRANSHDR SET POS_ = 1, POS_StationID = 'TILL1', POS_ShiftID = 1, POS_CashierID = 'CLERK',
                          TrNo = p_number, TOP_ID = 'COD', TOP_days = 0
    WHERE SiteID = 'JKT' AND Sys = v_sys;
    RETURN v_sys;
END $f$;

DO $$
DECLARE
    v_sys integer;
BEGIN
    v_sys := pg_temp.till_document('SHD', 'TILL1-0001');
    PERFORM pg_temp.add_line(v_sys, 'FREIGHT', 1, 100000);
    PERFORM pg_temp.add_line(v_sys, 'INSTALL', 1, 250000);

    v_sys := pg_temp.till_document('SHD', 'TILL1-0002');
    PERFORM pg_temp.add_line(v_sys, 'FREIGHT', 2, 100000);

    -- Rung up and then left: the cashier never confirmed the payment.
    v_sys := pg_temp.till_document('SHD', 'TILL1-0003');
    PERFORM pg_temp.add_line(v_sys, 'INSTALL', 1, 250000);

    -- One of the deliveries of the second sale, called off and refunded.
    v_sys := pg_temp.till_document('SRD', 'TILL1-0004');
    PERFORM pg_temp.add_line(v_sys, 'FREIGHT', 1, 100000);
END $$;

UPDATE INTRANSHDR SET Approved = 1 WHERE POS_ShiftID = 1 AND TrNo IN ('TILL1-0001', 'TILL1-0002', 'TILL1-0004');
