-- The demo company's people. The program gives them the supervisor's password at first start.

INSERT INTO QJLOGIN (LoginID, Name_, UserLevel, AllRights) VALUES
    ('ADMIN', 'System Supervisor', 3, 1),
    ('CLERK', 'Citra Lestari', 1, 1),
    ('ANN', 'Ann Wijaya', 2, 1),
    ('BOB', 'Bob Santoso', 2, 1)
ON CONFLICT (LoginID) DO NOTHING;

-- The company's people sign in at any workstation: what each of them prefers, such as the type a new
-- shipment starts with, stays with the login rather than with the workstation.
INSERT INTO QJCONFIG (Key_, Value_) VALUES ('KVL_UserLimited', '1');

-- Each clerk starts a new shipment with the type of the documents that they enter most.
INSERT INTO QJPRESERVED (UserID, Module, Preserved, Value_) VALUES
    ('CLERK', 'IN', 'Glo:INTrType', 'SHP'),
    ('ANN', 'IN', 'Glo:INTrType', 'SHD'),
    ('BOB', 'IN', 'Glo:INTrType', 'SHD')
ON CONFLICT DO NOTHING;
