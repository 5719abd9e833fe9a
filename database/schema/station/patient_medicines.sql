-- STATION: the medicines the pharmacy issued to an admission, one row per
-- request, as the administration record lists them. The pharmacy request
-- windows refresh the rows before they test for medicines not yet given.
-- The order date and the quantity received from the patient are the
-- station's own (with who recorded them last); the unused or going-home
-- quantity lives on the issue's stock-card line (sequencenumber, refnum).

CREATE TABLE IF NOT EXISTS station.tbnursepatientmedicines (
    id              bigserial PRIMARY KEY,
    idnum           code NOT NULL,
    requestnum      code NOT NULL,
    itemid          code NOT NULL,
    drugname        varchar(120),
    frequency       varchar(30),
    quantity        numeric(18,4) NOT NULL DEFAULT 0,
    qtyadministered numeric(18,4) NOT NULL DEFAULT 0,
    qtyfrompatient  numeric(18,4) NOT NULL DEFAULT 0,
    orderdate       timestamp,
    updatedby       code,
    updatedon       timestamp,
    sequencenumber  bigint,
    refnum          code,
    UNIQUE (idnum, requestnum)
);

-- The dosage the nurse chose for a medicine request, and the key shared by
-- every line of one save, by which its request form finds them.
ALTER TABLE station.tbnurselogbook ADD COLUMN IF NOT EXISTS dosage code;
ALTER TABLE station.tbnurselogbook ADD COLUMN IF NOT EXISTS requestkey varchar(40);
CREATE INDEX IF NOT EXISTS tbnurselogbook_requestkey ON station.tbnurselogbook (requestkey);
