-- What the payables module has recorded for the demo suppliers.

INSERT INTO APADVANCE (TrNo, TrDate, SuppID, OrderNo, CurrencyID, Amount) VALUES
    ('APA00001', current_date - 4, 'S001', 'PO00001', 'IDR', 1500000);
