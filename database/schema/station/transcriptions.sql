-- STATION: the pharmacy transcription notes, one row per medicine line. The
-- lines of one save share their transcription number (assessnum). A line is
-- pending until the pharmacy records its order number (ornum) or the station
-- revokes it.
CREATE TABLE IF NOT EXISTS station.tbnursetranscriptionnote (
    transnum     bigserial PRIMARY KEY,
    hospnum      code,
    idnum        code NOT NULL,
    patienttype  code,
    itemid       code NOT NULL,
    amount       numeric(18,4) NOT NULL DEFAULT 0,
    quantity     varchar(20),
    dosage       code,
    sectionid    varchar(10),
    requestdate  timestamp NOT NULL,
    revenueid    code,
    doctorid     code,
    reserved     varchar(10),
    userid       code,
    remarks      varchar(60),
    description  varchar(100),
    stationid    code,
    transcribed  code,
    isgeneric    code,
    assessnum    code,
    roomid       code,
    dbuser       varchar(128) NOT NULL DEFAULT session_user,
    ornum        code,
    ordate       timestamp,
    revokedate   timestamp,
    revokedby    varchar(128)
);
CREATE INDEX IF NOT EXISTS tbnursetranscriptionnote_idnum ON station.tbnursetranscriptionnote (idnum, assessnum);
