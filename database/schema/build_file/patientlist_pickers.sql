-- BUILD_FILE: the short coded tables that the code search dialog picks from.

-- Hospitals a patient may be transferred to.
CREATE TABLE IF NOT EXISTS build_file.tbcohospital (
    hospitalid    code PRIMARY KEY,
    hospitalname  varchar(120) NOT NULL,
    address       varchar(200)
);
CREATE INDEX IF NOT EXISTS tbcohospital_name ON build_file.tbcohospital ((lower(hospitalname) COLLATE "C"));

-- Vessels (ships) of seafarer patients.
CREATE TABLE IF NOT EXISTS build_file.tbcovessel (
    vesselcode  code PRIMARY KEY,
    vesselname  varchar(120) NOT NULL
);
CREATE INDEX IF NOT EXISTS tbcovessel_name ON build_file.tbcovessel ((lower(vesselname) COLLATE "C"));

-- Admission types (the admission's admissiontypeid).
CREATE TABLE IF NOT EXISTS build_file.tbcoadmissiontype (
    admissiontypeid  code PRIMARY KEY,
    description      varchar(80) NOT NULL
);
