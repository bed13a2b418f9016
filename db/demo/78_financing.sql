-- A printer sold on credit to Sari Wulandari early last month, shipped and invoiced before the month was
-- closed, and the papers of the sale that the financing office keeps, with where they have been.

-- The financing office registers each applicant as a customer under the lessee numbering.
INSERT INTO ARCUSTOMER (CustID, CustName, Address, City, GroupA_ID, SalesRepID, ParentID, State, CountryID,
                        Phones, AreaID, GroupB_ID, GroupC_ID, GroupD_ID, GL_GroupID, CurrencyID, PriceID,
                        CollectorID, DeliveryMtdID, CreditLimit)
VALUES ('LJ00001', 'Sari Wulandari', 'Jl. Cempaka Putih Raya 14', 'Jakarta Pusat', 1, 'AGUS', 'LJ00001',
        'DKI Jakarta', 'ID', '0812-555-0141', 'WEST', 1, 1, 1, 'TRADE', 'IDR', 'RETAIL', 'JOKO', 'TRUCK', 5000000);
INSERT INTO ARCUSTTOPID (CustID, TOP_ID, SalesRepID) VALUES ('LJ00001', 'N30', 'AGUS');
INSERT INTO ARCUSTSALESREP VALUES ('LJ00001', 'AGUS');

INSERT INTO LS_LEGALDOCTYPE (TypeID, TypeDesc) VALUES
    ('CERT', 'Ownership certificate'),
    ('REG', 'Registration paper'),
    ('INS', 'Insurance policy');

INSERT INTO LS_DOCSTATUS (StatusID, StatusDesc) VALUES
    (1, 'Received from dealer'),
    (2, 'Kept in the safe'),
    (3, 'Lent to the customer'),
    (4, 'Handed over for good');

DO $$
DECLARE
    v_sys integer;
    v_invoice RPTRANSHDR;
    v_doc integer;
    v_sold date := (date_trunc('month', current_date) - interval '1 month')::date + 1;
    -- The last of the six monthly installments, which fall on the last day of each month from the month of sale.
    v_paid_off date := (date_trunc('month', current_date) + interval '5 months' - interval '1 day')::date;
BEGIN
    -- The installation, and the printer scanned in by its serial number, on the second day of last month.
    UPDATE QJPERIOD SET Closed = 0 WHERE PeriodID = 1;
    v_sys := pg_temp.new_document('SHD', 'LJ00001');
    UPDATE INTRANSHDR
    SET PeriodID = 1, TrDate = v_sold, XRPeriod = 1, XRPeriodTax = 101, TrTime = time '10:20',
        Expected_Dlv = v_sold, Expected_Arv = v_sold
    WHERE SiteID = 'JKT' AND Sys = v_sys;
    PERFORM pg_temp.add_line(v_sys, 'INSTALL', 1, 250000);
    PERFORM IN_ShipmentInsertLot('PRN-1005', 'JKT', v_sys, 1, 0);
    PERFORM pg_temp.number(v_sys);
    PERFORM pg_temp.approve(v_sys);
    PERFORM IN_Posting('JKT', v_sys, 'SALES', 'CLERK');
    PERFORM IN_CreateRP('JKT', v_sys, 'INV', 0, 'CLERK');
    UPDATE QJPERIOD SET Closed = 1 WHERE PeriodID = 1;
    SELECT i.* INTO v_invoice
    FROM RPTRANSHDR i
    WHERE i.Void_ = 0 AND EXISTS (SELECT FROM RPTRANSDTL d JOIN INTRANSHDR h ON h.TrNo = d.ShipmentTRNo
                                  WHERE (d.SiteID, d.Sys) = (i.SiteID, i.Sys) AND h.SiteID = 'JKT'
                                    AND h.Sys = v_sys);

    -- The ownership certificate of the printer (the invoice's second line): from the dealer three days after
    -- the sale, in the safe since the week after, until the last installment.
    INSERT INTO LS_LEGALDOCS (SiteID, Sys, DocNo, TypeID, LesseeID, FLSiteID, FLSys, FLLineNo, UserName,
                              UserAddress, DateReceived, DueDate, LeadTime, Remarks, PolRegNo)
    SELECT 'JKT', 0, 'LD-0001', 'CERT', 'LJ00001', v_invoice.SiteID, v_invoice.Sys, d.LineNo, 'Sari Wulandari',
           'Jl. Cempaka Putih Raya 14, Jakarta Pusat', v_sold + 3, v_paid_off, 30,
           'Original kept until the last installment', 'B 1234 KMJ'
    FROM RPTRANSDTL d
    WHERE (d.SiteID, d.Sys) = (v_invoice.SiteID, v_invoice.Sys) AND d.ItemID = 'PRINTER'
    RETURNING Sys INTO v_doc;
    INSERT INTO LS_LEGALDOCHIST (SiteID, Sys, LineNo, LineDate, StatusID, Remarks, LocationID) VALUES
        ('JKT', v_doc, 0, v_sold + 3, 1, 'From the dealer by courier', 'MAIN'),
        ('JKT', v_doc, 0, v_sold + 8, 2, 'Filed under the customer''s name', 'MAIN');
END $$;
