-- The billing department's checklist of the case-rate discharge order: the
-- catalogue of items (defaultstate '0' not needed, '1' pending until the
-- nurse marks it done) and, per admission, the items that were done when the
-- order was last sent. The send replaces the admission's rows as a whole.
CREATE TABLE IF NOT EXISTS station.tbnursebillingchecklistitem (
    itemno        integer PRIMARY KEY,
    description   varchar(200) NOT NULL,
    defaultstate  char(1) NOT NULL DEFAULT '0' CHECK (defaultstate IN ('0', '1')),
    active        boolean NOT NULL DEFAULT true
);

CREATE TABLE IF NOT EXISTS station.tbnurse_billingchecklist (
    idnum      code NOT NULL,
    itemno     integer NOT NULL REFERENCES station.tbnursebillingchecklistitem (itemno),
    userid     code NOT NULL,
    transdate  timestamp NOT NULL,
    PRIMARY KEY (idnum, itemno)
);
