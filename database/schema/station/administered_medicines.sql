-- STATION: the medication administration record. One row per dose given,
-- numbered by the server, against the medicine's request (requestnum) and,
-- when the nurse picked one, the request of the transaction (transrequestnum).
-- The date and time administered are the nurse's; the date entered is the
-- server's.
CREATE TABLE IF NOT EXISTS station.tbnurse_administeredmedicines (
    transnum          bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    idnum             code NOT NULL,
    drugid            code NOT NULL,
    requestnum        code NOT NULL,
    transrequestnum   code,
    quantity          numeric NOT NULL CHECK (quantity > 0),
    dateadministered  timestamp NOT NULL,
    dateentered       timestamp NOT NULL DEFAULT station.getdate(),
    userid            code NOT NULL,
    nurseid           code NOT NULL,
    remarks           text,
    hostname          varchar(128) NOT NULL DEFAULT station.host_name()
);
CREATE INDEX IF NOT EXISTS tbnurse_administeredmedicines_medicine
    ON station.tbnurse_administeredmedicines (idnum, drugid, requestnum);

-- Advanced quantity entries: a dose given as an amount of a unit, stored with
-- the administration it became (transno). Per admission and drug the newest
-- row carries the unit, the posted amount and the amount left to the next entry.
CREATE TABLE IF NOT EXISTS station.tbadvmedicineqty (
    id                  bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    idnum               code NOT NULL,
    drugid              code NOT NULL,
    drugname            varchar(120),
    unit                varchar(60) NOT NULL,
    postedamount        numeric,
    currentamount       numeric NOT NULL CHECK (currentamount > 0),
    amountadministered  numeric NOT NULL CHECK (amountadministered >= 0),
    nurseid             code NOT NULL,
    transdate           timestamp NOT NULL DEFAULT station.getdate(),
    hostname            varchar(128) NOT NULL DEFAULT station.host_name(),
    transno             bigint NOT NULL REFERENCES station.tbnurse_administeredmedicines (transnum)
);
CREATE INDEX IF NOT EXISTS tbadvmedicineqty_drug ON station.tbadvmedicineqty (idnum, drugid, transdate);
