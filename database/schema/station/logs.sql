-- STATION: the nurse stations' own tables.

CREATE TABLE IF NOT EXISTS station.tbstationlogs (
    logid      bigserial PRIMARY KEY,
    idnum      code,
    transdate  timestamp NOT NULL DEFAULT station.getdate(),
    remarks    text,
    userid     code,
    hostname   varchar(128),
    stationid  code
);
CREATE INDEX IF NOT EXISTS tbstationlogs_transdate ON station.tbstationlogs (transdate);
CREATE INDEX IF NOT EXISTS tbstationlogs_idnum ON station.tbstationlogs (idnum);
