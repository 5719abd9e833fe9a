-- STATION: the admission requests of newborns entered at the station, which
-- the admitting department acts on. status 'P' pending, 'R' revoked by the
-- station, 'Y' admitted (set by the admitting department's program); any
-- other value counts as pending. The status compares exactly: 'r' is not 'R'.
-- The newborn's and the mother's names compare as codes do (letter case and
-- trailing blanks aside), so the duplicate probe finds what the nurse meant.

CREATE SEQUENCE IF NOT EXISTS station.nurse_newbornreq_seq START 1 MAXVALUE 999999;

CREATE TABLE IF NOT EXISTS station.tbnewbornregistration (
    idnum                 code PRIMARY KEY,
    admissiontype         code,
    lastname              code,
    firstname             code,
    middlename            text,
    gender                varchar(1),
    weight                numeric,
    weightunit            varchar(2),
    admissiondatetime     timestamp,
    attendingdr           code,
    admittingdr           code,
    diagnosis             text,
    nameofmother          code,
    nameoffather          text,
    validatedby           text,
    requestflag           varchar(1),
    height                text,
    length                text,
    headcircumference     text,
    motheridnum           code,
    chestcircumference    text,
    abdomencircumference  text,
    hospplan              code,
    accountnum            code,
    roomid                code,
    condition             text,
    status                varchar(1) COLLATE "C",
    createdate            timestamp NOT NULL DEFAULT station.getdate()
);

CREATE INDEX IF NOT EXISTS tbnewbornregistration_probe
    ON station.tbnewbornregistration (lastname, firstname, nameofmother);
CREATE INDEX IF NOT EXISTS tbnewbornregistration_admission
    ON station.tbnewbornregistration (admissiondatetime);
