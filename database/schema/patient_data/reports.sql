-- PATIENT_DATA: work tables of the census and the data sheet, filled per
-- workstation (station.host_name()) by their procedures.

-- The station's census by day of a month (sp_Adm_CensusByStation).
CREATE TABLE IF NOT EXISTS patient_data.tbadmcensusbystation (
    id           bigserial PRIMARY KEY,
    hostname     varchar(128) NOT NULL DEFAULT station.host_name(),
    stationid    code NOT NULL,
    censusdate   date NOT NULL,
    previous     integer NOT NULL,
    admitted     integer NOT NULL,
    discharged   integer NOT NULL,
    remaining    integer NOT NULL
);
CREATE INDEX IF NOT EXISTS tbadmcensusbystation_host ON patient_data.tbadmcensusbystation (hostname);

-- One admission's data sheet (sp_Adm_PatientData).
CREATE TABLE IF NOT EXISTS patient_data.tbadmpatientdata (
    id             bigserial PRIMARY KEY,
    hostname       varchar(128) NOT NULL DEFAULT station.host_name(),
    idnum          code NOT NULL,
    hospnum        code,
    lastname       varchar(60),
    firstname      varchar(60),
    middlename     varchar(60),
    sex            varchar(10),
    birthdate      timestamp,
    bloodtype      varchar(10),
    address        varchar(300),
    admdate        timestamp,
    dcrdate        timestamp,
    roomid         code,
    roomclass      varchar(60),
    accountnum     code,
    company        varchar(120),
    attendingdr    varchar(200),
    admittingdr    varchar(200),
    diagnosis      text,
    complaint      text,
    precautions    text,
    preparedon     timestamp NOT NULL DEFAULT station.getdate()
);
CREATE INDEX IF NOT EXISTS tbadmpatientdata_host ON patient_data.tbadmpatientdata (hostname, idnum);
