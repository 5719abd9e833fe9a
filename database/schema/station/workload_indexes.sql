-- The discharge notice monitor counts the notices not cleared yet; the
-- month's station reports read the log book by request and process date.
CREATE INDEX IF NOT EXISTS tbnursedischargenotice_open ON station.tbnursedischargenotice (idnum)
    WHERE recordstatus <> 'C'::code;
CREATE INDEX IF NOT EXISTS tbnurselogbook_requestdate ON station.tbnurselogbook (requestdate);
CREATE INDEX IF NOT EXISTS tbnurselogbook_processed ON station.tbnurselogbook (stationid, processdate)
    WHERE recordstatus = 'X'::code;
