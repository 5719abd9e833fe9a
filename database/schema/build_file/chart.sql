-- BUILD_FILE: the master files the patient chart's header reads.

CREATE TABLE IF NOT EXISTS build_file.tbcocivilstatus (
    civilstatus  code PRIMARY KEY,
    description  varchar(60) NOT NULL
);

-- How a patient came to be admitted (walk-in, referral, born in the hospital ...).
CREATE TABLE IF NOT EXISTS build_file.tbcohowadmitted (
    howadmittedid  code PRIMARY KEY,
    description    varchar(60) NOT NULL
);

CREATE TABLE IF NOT EXISTS build_file.tbcodiet (
    dietid  code PRIMARY KEY,
    diet    varchar(120) NOT NULL
);
