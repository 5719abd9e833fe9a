-- STATION: the posted-charge lines of the Post Charges window.
--
-- A service line is a log-book row with record status 'X' whose referencenum
-- is the charge slip it was posted under; a stock line is a stock-card row
-- (inventory schema). Both carry the station, the poster, a package id and a
-- dosage, and have a bill line under the same reference number. A revocation
-- is a line of its own with negative quantity and amount.
ALTER TABLE station.tbnurselogbook ADD COLUMN IF NOT EXISTS referencenum code;
ALTER TABLE station.tbnurselogbook ADD COLUMN IF NOT EXISTS packageid code;
ALTER TABLE station.tbnurselogbook ADD COLUMN IF NOT EXISTS dosageid code;
CREATE INDEX IF NOT EXISTS tbnurselogbook_charges ON station.tbnurselogbook (idnum, stationid)
    WHERE recordstatus = 'X';
CREATE INDEX IF NOT EXISTS tbnurselogbook_referencenum ON station.tbnurselogbook (referencenum);

-- One row per oxygen tank of an admission; status 1 while it is open. The
-- charge posting opens one under its slip; the pipe oxygen dialog switches the
-- pipe on and off through station.sp_openclosetank, without a slip.
CREATE TABLE IF NOT EXISTS station.tbopenclosetank (
    id           bigserial PRIMARY KEY,
    idnum        code NOT NULL,
    refnum       code,
    status       smallint NOT NULL DEFAULT 1,
    quantity     numeric(18,4) NOT NULL DEFAULT 0,
    amount       numeric(18,4) NOT NULL DEFAULT 0,
    itemid       code,
    stationid    code,
    openingtime  timestamp NOT NULL DEFAULT station.getdate(),
    closeby      code,
    closingtime  timestamp
);
ALTER TABLE station.tbopenclosetank ALTER COLUMN refnum DROP NOT NULL;
ALTER TABLE station.tbopenclosetank ADD COLUMN IF NOT EXISTS hospnum code;
ALTER TABLE station.tbopenclosetank ADD COLUMN IF NOT EXISTS openby code;
CREATE INDEX IF NOT EXISTS tbopenclosetank_idnum ON station.tbopenclosetank (idnum, refnum, status);
CREATE INDEX IF NOT EXISTS tbopenclosetank_open ON station.tbopenclosetank (idnum) WHERE status = 1;

-- Items of a package that a posting left out, recorded under its slip.
CREATE TABLE IF NOT EXISTS station.tbnursepackageitemsunused (
    id          bigserial PRIMARY KEY,
    idnum       code NOT NULL,
    packageid   code,
    itemid      code,
    revenueid   code,
    quantity    numeric(18,4) NOT NULL DEFAULT 0,
    unitprice   numeric(18,4) NOT NULL DEFAULT 0,
    locationid  code,
    userid      code,
    refnum      code NOT NULL,
    savedate    timestamp NOT NULL DEFAULT station.getdate()
);
CREATE INDEX IF NOT EXISTS tbnursepackageitemsunused_idnum ON station.tbnursepackageitemsunused (idnum, refnum);
