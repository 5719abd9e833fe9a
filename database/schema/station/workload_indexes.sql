-- The discharge notice monitor counts the notices not cleared yet; the
-- month's station reports read the log book by request and process date.
DROP INDEX IF EXISTS station.tbnursedischargenotice_open;
CREATE INDEX IF NOT EXISTS tbnursedischargenotice_uncleared ON station.tbnursedischargenotice (idnum)
    WHERE cleardate IS NULL;
CREATE INDEX IF NOT EXISTS tbnurselogbook_requestdate ON station.tbnurselogbook (requestdate);
CREATE INDEX IF NOT EXISTS tbnurselogbook_processed ON station.tbnurselogbook (stationid, processdate)
    WHERE recordstatus = 'X'::code;
-- The laboratory and verified-results monitors read a station's open rows
-- in the order the alert lists them, from indexes that hold only those.
CREATE INDEX IF NOT EXISTS tbnurselabrelease_station_open
    ON station.tbnurselabrelease (stationid, releasedate, releaseid) WHERE receiveddate IS NULL;
CREATE INDEX IF NOT EXISTS tbnurseresultautoprint_station_open
    ON station.tbnurseresultautoprint (stationid, verifieddate, autoprintid) WHERE printeddate IS NULL;

-- The chart lists an admission's pending requests from the rows not yet acted on.
CREATE INDEX IF NOT EXISTS tbnurselogbook_pending ON station.tbnurselogbook (idnum)
    WHERE coalesce(recordstatus, '') = '';
