-- STATION: the nursing station's settings. Flags may be Null (other programs
-- of the hospital write these tables); a Null reads as not set.

-- Station-wide switches. The workstation reads the first row by key order;
-- the program settings window writes its two columns into every row.
CREATE TABLE IF NOT EXISTS station.tbnursing_settings (
    nursingsettingsid             serial PRIMARY KEY,
    dravnopreprinted              boolean DEFAULT false,
    validateunusedmedclearance    boolean DEFAULT false,
    isallownewbornentry           boolean DEFAULT false,
    showprecautions               boolean DEFAULT false,
    dordercaserate                boolean DEFAULT false,
    admmedsadvqty                 boolean DEFAULT false,
    noroomtransfer                boolean DEFAULT false,
    norequestingafterfinalnotice  boolean DEFAULT false,
    printphcsrequest              boolean DEFAULT false,
    appenddrugdesccharge          boolean DEFAULT false,
    assessmentmaxitems            smallint DEFAULT 0,
    nurseresultdispositiononly    boolean DEFAULT false,
    phiconeday                    boolean DEFAULT false,
    autobillingdate               boolean DEFAULT false,
    editvsbyauthor                boolean DEFAULT false,
    vsallowinc                    boolean DEFAULT false,
    alloweditdeletevitalsigns     boolean DEFAULT false,
    -- Not loaded into the site settings: the newborn entry and the discharge
    -- list read them directly when they need them.
    isbdayserverdatetime          boolean DEFAULT false,
    isallowshownewresult          boolean DEFAULT false
);

-- The station's key and value parameters. Only rows of status '1' load. A key
-- may occur in several rows; they apply in key order (nursesetupid), so for a
-- text or number the last non-empty value wins. Keys and values compare
-- exactly (case and blanks count), hence plain text types.
CREATE TABLE IF NOT EXISTS station.tbnursesetup (
    nursesetupid  serial PRIMARY KEY,
    field         varchar(100) NOT NULL,
    value         varchar(500),
    status        varchar(10) NOT NULL DEFAULT '1'
);
CREATE INDEX IF NOT EXISTS tbnursesetup_status ON station.tbnursesetup (status, nursesetupid);
