-- STATION: the nurse stations' own tables.

-- The station log: append-only, written only through sp_Save_Station_Logs.

CREATE TABLE IF NOT EXISTS station.tbstationlogs (
    logid      bigserial PRIMARY KEY,
    idnum      code,
    transdate  timestamp NOT NULL DEFAULT station.getdate(),
    remarks    text,
    userid     code,
    hostname   varchar(128),
    stationid  code,
    -- The database account that wrote the row, beside the user it names.
    dblogin    name
);
ALTER TABLE station.tbstationlogs ADD COLUMN IF NOT EXISTS dblogin name;
CREATE INDEX IF NOT EXISTS tbstationlogs_transdate ON station.tbstationlogs (transdate);
CREATE INDEX IF NOT EXISTS tbstationlogs_idnum ON station.tbstationlogs (idnum);
