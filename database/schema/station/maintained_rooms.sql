-- STATION: the maintained room keeps its station and the rate it was kept
-- at, and who closed it and when. recordstatus 'A' open, 'C' cancelled,
-- 'D' closed by the discharge, 'R' closed by a room transfer.

ALTER TABLE station.tbnursemaintainedroom ADD COLUMN IF NOT EXISTS stationid code;
ALTER TABLE station.tbnursemaintainedroom ADD COLUMN IF NOT EXISTS roomrate numeric(18,4);
ALTER TABLE station.tbnursemaintainedroom ADD COLUMN IF NOT EXISTS closedby code;
ALTER TABLE station.tbnursemaintainedroom ADD COLUMN IF NOT EXISTS closedate timestamp;
-- Who replaced the maintained room last, and when.
ALTER TABLE station.tbnursemaintainedroom ADD COLUMN IF NOT EXISTS changedby code;
ALTER TABLE station.tbnursemaintainedroom ADD COLUMN IF NOT EXISTS changedate timestamp;
