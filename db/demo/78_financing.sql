-- A printer sold on credit to Toko Maju Jaya: the invoiced shipment, and the papers of the sale that the
-- financing office keeps, with where they have been.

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
BEGIN
    -- The installation, and the printer scanned in by its serial number.
    v_sys := pg_temp.new_document('SHD', 'C001');
    PERFORM pg_temp.add_line(v_sys, 'INSTALL', 1, 250000);
    PERFORM IN_ShipmentInsertLot('PRN-1005', 'JKT', v_sys, 1, 0);
    PERFORM pg_temp.number(v_sys);
    PERFORM pg_temp.approve(v_sys);
    PERFORM IN_Posting('JKT', v_sys, 'SALES', 'CLERK');
    PERFORM IN_CreateRP('JKT', v_sys, 'INV', 0, 'CLERK');
    SELECT i.* INTO v_invoice
    FROM RPTRANSHDR i
    WHERE i.Void_ = 0 AND EXISTS (SELECT FROM RPTRANSDTL d JOIN INTRANSHDR h ON h.TrNo = d.ShipmentTRNo
                                  WHERE (d.SiteID, d.Sys) = (i.SiteID, i.Sys) AND h.SiteID = 'JKT'
                                    AND h.Sys = v_sys);

    -- The ownership certificate of the printer (the invoice's second line), in the safe since yesterday.
    INSERT INTO LS_LEGALDOCS (SiteID, Sys, DocNo, TypeID, LesseeID, FLSiteID, FLSys, FLLineNo, UserName,
                              UserAddress, DateReceived, DueDate, LeadTime, Remarks, PolRegNo)
    SELECT 'JKT', 0, 'LD-0001', 'CERT', 'C001', v_invoice.SiteID, v_invoice.Sys, d.LineNo, 'Hendra Wijaya',
           'Jl. Kebon Jeruk No. 7, Jakarta Barat', current_date - 3, current_date + 362, 30,
           'Original kept until the last installment', 'B 1234 KMJ'
    FROM RPTRANSDTL d
    WHERE (d.SiteID, d.Sys) = (v_invoice.SiteID, v_invoice.Sys) AND d.ItemID = 'PRINTER'
    RETURNING Sys INTO v_doc;
    INSERT INTO LS_LEGALDOCHIST (SiteID, Sys, LineNo, LineDate, StatusID, Remarks, LocationID) VALUES
        ('JKT', v_doc, 0, current_date - 3, 1, 'From the dealer by courier', 'MAIN'),
        ('JKT', v_doc, 0, current_date - 1, 2, 'Filed under the customer''s name', 'MAIN');
END $$;
