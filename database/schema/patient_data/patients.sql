-- PATIENT_DATA: patients, admissions and out-patient records.

-- Patient master: one row per patient across admissions.
CREATE TABLE IF NOT EXISTS patient_data.tbmaster (
    hospnum      code PRIMARY KEY,
    lastname     varchar(60) NOT NULL,
    firstname    varchar(60) NOT NULL DEFAULT '',
    middlename   varchar(60) NOT NULL DEFAULT '',
    sex          code,
    birthdate    timestamp,
    bloodtype    varchar(10),
    housestreet  varchar(120),
    barangay     varchar(60),
    town         varchar(60),
    province     varchar(60),
    civilstatus  code,
    contactno    varchar(40)
);
CREATE INDEX IF NOT EXISTS tbmaster_lastname ON patient_data.tbmaster ((lower(lastname) COLLATE "C"));

-- In-patient admissions.
CREATE TABLE IF NOT EXISTS patient_data.tbpatient (
    idnum         code PRIMARY KEY,
    hospnum       code NOT NULL REFERENCES patient_data.tbmaster (hospnum),
    admdate       timestamp NOT NULL,
    dcrdate       timestamp,
    billingdate   timestamp,
    roomid        code,
    accountnum    code,
    accountnumii  code,
    admissiontypeid code,
    patienttype   code NOT NULL DEFAULT 'I',
    attendingdr1  code,
    attendingdr2  code,
    attendingdr3  code,
    attendingdr4  code,
    attendingdr5  code,
    attendingdr6  code,
    attendingdr7  code,
    admittingdr   code,
    referringdr   code,
    stationid     code
);
CREATE INDEX IF NOT EXISTS tbpatient_hospnum ON patient_data.tbpatient (hospnum);
CREATE INDEX IF NOT EXISTS tbpatient_roomid ON patient_data.tbpatient (roomid);

-- Admission details kept beside the admission.
CREATE TABLE IF NOT EXISTS patient_data.tbpatient2 (
    idnum          code PRIMARY KEY,
    okeydrav       boolean NOT NULL DEFAULT false,
    patientsmed    boolean NOT NULL DEFAULT false,
    packageid      code,
    transplantid   code,
    dialysisid     code,
    vip            boolean NOT NULL DEFAULT false,
    creditline     numeric(18,4),
    dietid         code
);

-- Admission history: diagnosis, complaint, precautions.
CREATE TABLE IF NOT EXISTS patient_data.tbpatienthistory (
    idnum              code PRIMARY KEY,
    admittingdiagnosis text,
    chiefcomplaint     text,
    precautions        text
);

-- Out-patient records (admission numbers ending in "B").
CREATE TABLE IF NOT EXISTS patient_data.tboutpatient (
    idnum         code PRIMARY KEY,
    hospnum       code NOT NULL REFERENCES patient_data.tbmaster (hospnum),
    admdate       timestamp NOT NULL,
    dcrdate       timestamp,
    billingdate   timestamp,
    accountnum    code,
    accountnumii  code,
    packageid     code,
    attendingdr1  code,
    stationid     code
);
CREATE INDEX IF NOT EXISTS tboutpatient_hospnum ON patient_data.tboutpatient (hospnum);

CREATE TABLE IF NOT EXISTS patient_data.tboutpatienthistory (
    idnum              code PRIMARY KEY,
    admittingdiagnosis text,
    chiefcomplaint     text,
    precautions        text
);
