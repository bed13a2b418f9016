-- The promotions under which a point-of-sale document was priced.

CREATE TABLE POS_SALESPROMO (
    SiteID  Code10 NOT NULL,
    Sys     integer NOT NULL,
    PromoID Code10 NOT NULL REFERENCES POS_PROMO,
    PRIMARY KEY (SiteID, Sys, PromoID),
    FOREIGN KEY (SiteID, Sys) REFERENCES INTRANSHDR ON DELETE CASCADE
);
