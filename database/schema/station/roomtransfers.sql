-- A room transfer request keeps the room the patient left and, once carried
-- out, when the patient moved.
ALTER TABLE station.tbroomtransferrequest ADD COLUMN IF NOT EXISTS fromroomid code;
ALTER TABLE station.tbroomtransferrequest ADD COLUMN IF NOT EXISTS transferdate timestamp;
