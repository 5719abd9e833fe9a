-- STATION: what the reversing line of a revoked service charge records beside
-- the posted-charge columns: the room at revocation, the receivable's AR code,
-- the patient kind, and the approving supervisor with the reason.
ALTER TABLE station.tbnurselogbook ADD COLUMN IF NOT EXISTS roomid code;
ALTER TABLE station.tbnurselogbook ADD COLUMN IF NOT EXISTS arcode code;
ALTER TABLE station.tbnurselogbook ADD COLUMN IF NOT EXISTS patienttype code;
ALTER TABLE station.tbnurselogbook ADD COLUMN IF NOT EXISTS supervisorid code;
