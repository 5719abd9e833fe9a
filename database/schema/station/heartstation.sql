-- STATION: the heart station's results, one row per examination, keyed by
-- the request number. The heart station's own system writes them; the
-- station only reads them. A package request has a row of its own (no form
-- type letter) and each member examination a row naming the package in
-- packagerequest. Columns are added only when missing, so the heart
-- station may extend the table.
CREATE TABLE IF NOT EXISTS station.tbhsresult (requestnum code PRIMARY KEY);

ALTER TABLE station.tbhsresult ADD COLUMN IF NOT EXISTS idnum code;
ALTER TABLE station.tbhsresult ADD COLUMN IF NOT EXISTS hsexamid code;         -- build_file.tbcohsexam
ALTER TABLE station.tbhsresult ADD COLUMN IF NOT EXISTS formtype varchar(1);   -- the form: "A" to "M", "N", "T"
ALTER TABLE station.tbhsresult ADD COLUMN IF NOT EXISTS packagerequest code;   -- the package a member belongs to
ALTER TABLE station.tbhsresult ADD COLUMN IF NOT EXISTS examdate timestamp;
ALTER TABLE station.tbhsresult ADD COLUMN IF NOT EXISTS resultdate timestamp;
ALTER TABLE station.tbhsresult ADD COLUMN IF NOT EXISTS attendingid code;      -- build_file.tbcodoctor
ALTER TABLE station.tbhsresult ADD COLUMN IF NOT EXISTS cardiologistid code;   -- build_file.tbcodoctor
-- The ECG form's fields.
ALTER TABLE station.tbhsresult ADD COLUMN IF NOT EXISTS rhythm varchar(60);
ALTER TABLE station.tbhsresult ADD COLUMN IF NOT EXISTS atrial varchar(30);
ALTER TABLE station.tbhsresult ADD COLUMN IF NOT EXISTS ventric varchar(30);
ALTER TABLE station.tbhsresult ADD COLUMN IF NOT EXISTS pwave varchar(60);
ALTER TABLE station.tbhsresult ADD COLUMN IF NOT EXISTS pr_inter varchar(30);
ALTER TABLE station.tbhsresult ADD COLUMN IF NOT EXISTS qrs varchar(30);
ALTER TABLE station.tbhsresult ADD COLUMN IF NOT EXISTS st_seg varchar(60);
ALTER TABLE station.tbhsresult ADD COLUMN IF NOT EXISTS twave varchar(60);
ALTER TABLE station.tbhsresult ADD COLUMN IF NOT EXISTS qt_inter varchar(30);
ALTER TABLE station.tbhsresult ADD COLUMN IF NOT EXISTS interpret text;        -- every form's interpretation
ALTER TABLE station.tbhsresult ADD COLUMN IF NOT EXISTS examtime varchar(30);
ALTER TABLE station.tbhsresult ADD COLUMN IF NOT EXISTS residentid code;
ALTER TABLE station.tbhsresult ADD COLUMN IF NOT EXISTS bp varchar(30);
ALTER TABLE station.tbhsresult ADD COLUMN IF NOT EXISTS wt varchar(30);
-- The pulmonary form's fields.
ALTER TABLE station.tbhsresult ADD COLUMN IF NOT EXISTS transtime varchar(30);
ALTER TABLE station.tbhsresult ADD COLUMN IF NOT EXISTS height varchar(30);
ALTER TABLE station.tbhsresult ADD COLUMN IF NOT EXISTS result text;
-- The measurements and findings of the scans (the first part of a two-part form).
ALTER TABLE station.tbhsresult ADD COLUMN IF NOT EXISTS findings text;

CREATE INDEX IF NOT EXISTS tbhsresult_idnum ON station.tbhsresult (idnum);
CREATE INDEX IF NOT EXISTS tbhsresult_package ON station.tbhsresult (packagerequest);

-- The report rows the double-click on the heart station list writes for an
-- ECG or a pulmonary result: one row per workstation, replaced by its next.
CREATE TABLE IF NOT EXISTS station.tbhsecgreport (
    id           bigserial PRIMARY KEY,
    hostname     varchar(128) NOT NULL DEFAULT station.host_name(),
    rhythm       text,
    atrial       text,
    ventric      text,
    pwave        text,
    pr_inter     text,
    qrs          text,
    st_seg       text,
    twave        text,
    qt_inter     text,
    interpret    text,
    patientname  text,
    idnum        text,
    age          text,
    resultdate   text,
    examtime     text,
    room         text,
    attending    text,
    cardiologist text,
    residentid   text,
    bp           text,
    wt           text
);
CREATE INDEX IF NOT EXISTS tbhsecgreport_host ON station.tbhsecgreport (hostname);

CREATE TABLE IF NOT EXISTS station.tbhspulmoreport (
    id           bigserial PRIMARY KEY,
    hostname     varchar(128) NOT NULL DEFAULT station.host_name(),
    patientname  text,
    age          text,
    other        text,
    room         text,
    sex          text,
    attending    text,
    transtime    text,
    height       text,
    resultdate   text,
    result       text,
    cardiologist text,
    idnum        text
);
CREATE INDEX IF NOT EXISTS tbhspulmoreport_host ON station.tbhspulmoreport (hostname);
