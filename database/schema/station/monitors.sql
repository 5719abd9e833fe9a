-- STATION: what the station monitors watch besides the discharge notices.

-- Laboratory results released to a station; a nurse records their receipt.
CREATE TABLE IF NOT EXISTS station.tbnurselabrelease (
    releaseid     bigserial PRIMARY KEY,
    hospnum       code,
    idnum         code NOT NULL,
    labid         code NOT NULL,
    examname      varchar(120),
    stationid     code NOT NULL,
    releasedate   timestamp NOT NULL DEFAULT station.getdate(),
    receivedby    code,
    receiveddate  timestamp
);
CREATE INDEX IF NOT EXISTS tbnurselabrelease_station ON station.tbnurselabrelease (stationid, receiveddate);
-- A release may name a long list of examinations under one laboratory id;
-- older databases held it in 120 characters.
ALTER TABLE station.tbnurselabrelease ALTER COLUMN examname TYPE text;

-- Verified results that wait to be printed at a station.
CREATE TABLE IF NOT EXISTS station.tbnurseresultautoprint (
    autoprintid   bigserial PRIMARY KEY,
    idnum         code NOT NULL,
    department    code NOT NULL,
    resultid      code NOT NULL,
    examname      varchar(120),
    stationid     code NOT NULL,
    verifieddate  timestamp NOT NULL DEFAULT station.getdate(),
    printeddate   timestamp
);
CREATE INDEX IF NOT EXISTS tbnurseresultautoprint_station ON station.tbnurseresultautoprint (stationid, printeddate);
-- An examination's name is kept whole, however long the department wrote it.
ALTER TABLE station.tbnurseresultautoprint ALTER COLUMN examname TYPE text;
