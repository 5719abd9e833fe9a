-- The oxygen tanks of the admissions: a row per tank opened, status 1 while
-- open. Opened and closed by station.sp_openclosetank (the charge posting's
-- tank item and the pipe oxygen dialog) and closed by the Post Charges
-- window's Close Tank and revocation.
CREATE TABLE IF NOT EXISTS station.tbopenclosetank (
    id           bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    idnum        code NOT NULL,
    refnum       code,
    status       smallint NOT NULL DEFAULT 1,
    quantity     text,
    amount       text,
    openingtime  timestamp,
    closeby      code,
    closingtime  timestamp
);

-- The columns the opening procedure fills besides those the windows read.
ALTER TABLE station.tbopenclosetank ADD COLUMN IF NOT EXISTS hospnum code;
ALTER TABLE station.tbopenclosetank ADD COLUMN IF NOT EXISTS itemid code;
ALTER TABLE station.tbopenclosetank ADD COLUMN IF NOT EXISTS stationid code;
ALTER TABLE station.tbopenclosetank ADD COLUMN IF NOT EXISTS openby code;

CREATE INDEX IF NOT EXISTS tbopenclosetank_open ON station.tbopenclosetank (idnum) WHERE status = 1;
