-- A room transfer request keeps the room the patient left and, once carried
-- out, when the patient moved.
ALTER TABLE station.tbroomtransferrequest ADD COLUMN IF NOT EXISTS fromroomid code;
ALTER TABLE station.tbroomtransferrequest ADD COLUMN IF NOT EXISTS transferdate timestamp;
-- The rate the move was made at (halved for an additional bed), the notice
-- flag the station sent ("1" a direct move, "0" a request) and the station
-- that moved the patient.
ALTER TABLE station.tbroomtransferrequest ADD COLUMN IF NOT EXISTS roomrate numeric(18,4);
ALTER TABLE station.tbroomtransferrequest ADD COLUMN IF NOT EXISTS noticeflag code;
ALTER TABLE station.tbroomtransferrequest ADD COLUMN IF NOT EXISTS stationid code;
