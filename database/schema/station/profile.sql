-- The patient's allergies (one row per patient, shared by every admission),
-- the nurse profile of an admission and the history texts the profile edits.
CREATE TABLE IF NOT EXISTS patient_data.tbmasterallergies (
    hospnum    code PRIMARY KEY,
    allergyid1 text,
    allergyid2 text,
    allergyid3 text,
    allergyid4 text,
    allergyid5 text,
    others     text
);

CREATE TABLE IF NOT EXISTS station.tbnurseprofile (
    hospnum        code NOT NULL,
    idnum          code NOT NULL,
    ph1            text,
    ph2            text,
    ph3            text,
    ph4            text,
    fh1            text,
    fh2            text,
    fh3            text,
    fh4            text,
    psh1           text,
    psh2           text,
    psh3           text,
    briefhistory   text,
    peskin         text,
    peheadneck     text,
    pethorax       text,
    peabdomen      text,
    peextremeties  text,
    pelympnodes    text,
    pegenitalia    text,
    perectal       text,
    peneurological text,
    peothers       text,
    others         text,
    savedate       timestamp,
    userid         code,
    PRIMARY KEY (hospnum, idnum)
);

ALTER TABLE patient_data.tbpatienthistory ADD COLUMN IF NOT EXISTS briefhistory text;
ALTER TABLE patient_data.tbpatienthistory ADD COLUMN IF NOT EXISTS physicalexamination text;
