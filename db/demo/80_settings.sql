-- What the settings windows offer: kit groups, purchase-request types, and which warehouse may lift
-- credit limits.

INSERT INTO INKITGROUP VALUES ('GIFT', 'Gift sets'), ('OFFICE', 'Office starter kits');

INSERT INTO PRTRTYPE VALUES ('PR', 'Purchase request'), ('PRU', 'Urgent purchase request');

UPDATE INWAREHOUSE SET AllowIgnoreCL = 1 WHERE ID = 'WH-JKT';

-- The cash module's types and contra-account lists come with the point of sale's demo.
