-- The history of oxygen tank gauge readings (PSI), one row per charged
-- reading. A tank's latest row (by transdate) gives its next initial reading.
CREATE TABLE IF NOT EXISTS inventory.tbcsroxygen (
    id         bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    itemid     code NOT NULL,
    tanknum    code NOT NULL,
    transdate  timestamp NOT NULL DEFAULT station.getdate(),
    initialr   numeric(18,4),
    lastr      numeric(18,4)
);

CREATE INDEX IF NOT EXISTS tbcsroxygen_tank ON inventory.tbcsroxygen (tanknum, transdate DESC);

-- A reading charged by the Post Charges window also records the admission,
-- the slip, the charge and who posted it.
ALTER TABLE inventory.tbcsroxygen ADD COLUMN IF NOT EXISTS idnum code;
ALTER TABLE inventory.tbcsroxygen ADD COLUMN IF NOT EXISTS refnum code;
ALTER TABLE inventory.tbcsroxygen ADD COLUMN IF NOT EXISTS quantity numeric(18,4);
ALTER TABLE inventory.tbcsroxygen ADD COLUMN IF NOT EXISTS amount numeric(18,4);
ALTER TABLE inventory.tbcsroxygen ADD COLUMN IF NOT EXISTS userid code;
ALTER TABLE inventory.tbcsroxygen ADD COLUMN IF NOT EXISTS stationid code;
