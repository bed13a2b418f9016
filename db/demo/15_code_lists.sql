-- Terms, delivery methods, return reasons and the extra fields' code lists.

INSERT INTO QJTOPID VALUES ('COD', 'Cash on delivery', 0), ('N30', 'Net 30 days', 30),
    ('N60', 'Net 60 days', 60);
INSERT INTO QJDELIVERYMTD VALUES ('TRUCK', 'Our own truck'), ('COURIER', 'Courier'),
    ('PICKUP', 'Collected by the customer'), ('SEA', 'Sea freight');
INSERT INTO QJFORWARDER VALUES ('LINTAS', 'PT Lintas Selat Kargo');
INSERT INTO QJREASON VALUES (1, 'Damaged in transit', 1), (2, 'Wrong item delivered', 1),
    (3, 'Past its expiry date', 1), (4, 'Failed our inspection', 2);

INSERT INTO QJHEADER1 VALUES ('SALES', 'Sales', 0), ('SERVICE', 'After-sales service', 0),
    ('EXPORT', 'Export desk', 1);
INSERT INTO QJHEADER2 VALUES ('NORTH', 'Northern route', 0), ('SOUTH', 'Southern route', 0),
    ('ISLANDS', 'Island route', 1);
INSERT INTO QJHEADER3 VALUES ('SCHOOL', 'Back to school', 0), ('YEAREND', 'Year-end sale', 0),
    ('OPENING', 'Branch opening', 1);
INSERT INTO QJHEADER4 VALUES ('NORMAL', 'Within three days', 0), ('URGENT', 'Same day', 0),
    ('NIGHT', 'Overnight', 1);
INSERT INTO QJDETAIL1 VALUES ('BLACK', 'Black', 0), ('BLUE', 'Blue', 0), ('GREEN', 'Green', 1);
INSERT INTO QJDETAIL2 VALUES ('CARTON', 'In cartons', 0), ('PALLET', 'On a pallet', 0),
    ('CRATE', 'In a wooden crate', 1);
INSERT INTO QJDETAIL3 VALUES ('A', 'First grade', 0), ('B', 'Second grade', 0), ('C', 'Rejects', 1);
INSERT INTO QJDETAIL4 VALUES ('1Y', 'One year', 0), ('3Y', 'Three years', 0), ('5Y', 'Five years', 1);

INSERT INTO QJHEADERTRANSACTION
SELECT * FROM unnest('{HT1,HT2,HT3,HT4,NHT,DHT}'::Code[]) AS field,
              unnest('{Shipment,Sales Return}'::Code[]) AS kind;
INSERT INTO QJDETAILTRANSACTION
SELECT * FROM unnest('{DT1,DT3,DT4,DT5,NDT}'::Code[]) AS field,
              unnest('{Shipment,Sales Return}'::Code[]) AS kind;

-- The colour of a line is one of its list's, which keeps the company's reports by colour clean.
UPDATE QJSETUP SET DtlLookup1 = 1 WHERE ID = 1;
