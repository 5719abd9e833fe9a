-- STATION: the station tables read by the shared look-ups and checks.

-- The station's request log book: one row per requested exam or item.
-- recordstatus '' pending (not yet charged), 'X' processed, 'R' revoked.
CREATE TABLE IF NOT EXISTS station.tbnurselogbook (
    logid            bigserial PRIMARY KEY,
    requestnum       code NOT NULL,
    idnum            code NOT NULL,
    revenueid        code NOT NULL,
    itemid           code NOT NULL,
    description      varchar(120),
    quantity         numeric(18,4) NOT NULL DEFAULT 1,
    qtyadministered  numeric(18,4) NOT NULL DEFAULT 0,
    amount           numeric(18,4) NOT NULL DEFAULT 0,
    recordstatus     code DEFAULT '',
    requestdate      timestamp NOT NULL DEFAULT station.getdate(),
    stationid        code,
    userid           code,
    processby        code,
    processdate      timestamp,
    revokeby         code,
    revokedate       timestamp
);
CREATE INDEX IF NOT EXISTS tbnurselogbook_idnum ON station.tbnurselogbook (idnum, itemid);
CREATE INDEX IF NOT EXISTS tbnurselogbook_requestnum ON station.tbnurselogbook (requestnum);

-- Special patient types kept by the station: isspecial (1 or '9' charged at
-- class F) and the site's own pravino type (1 or 'JC').
CREATE TABLE IF NOT EXISTS station.tbnursepatienttype (
    idnum        code NOT NULL,
    patientkind  code NOT NULL,
    isspecial    varchar(5),
    pravino      varchar(5),
    PRIMARY KEY (idnum, patientkind)
);

-- Departments that cleared an admission for discharge.
CREATE TABLE IF NOT EXISTS station.tbnurseclearance (
    idnum        code NOT NULL,
    deptcode     code NOT NULL,
    cleardate    timestamp,
    clearedby    code,
    PRIMARY KEY (idnum, deptcode)
);

-- Rooms that an admission keeps besides the one it occupies.
-- recordstatus 'A' active; the closing statuses are in maintained_rooms.sql.
CREATE TABLE IF NOT EXISTS station.tbnursemaintainedroom (
    id           bigserial PRIMARY KEY,
    idnum        code NOT NULL,
    roomid       code NOT NULL,
    recordstatus code NOT NULL DEFAULT 'A',
    startdate    timestamp NOT NULL DEFAULT station.getdate()
);
CREATE INDEX IF NOT EXISTS tbnursemaintainedroom_idnum ON station.tbnursemaintainedroom (idnum);

-- Discharge notices of the station, one per admission. recordstatus 'S' saved
-- by the case-rate order, not sent; 'F' final notice sent by the station; 'P'
-- processed by billing; 'R' held by billing (nothing can be sent or revoked);
-- 'Y' the processing sheet forwarded to billing. A cleared notice keeps its
-- status and has its cleardate.
CREATE TABLE IF NOT EXISTS station.tbnursedischargenotice (
    noticeid     bigserial PRIMARY KEY,
    idnum        code NOT NULL,
    recordstatus code NOT NULL DEFAULT 'P',
    noticedate   timestamp NOT NULL DEFAULT station.getdate(),
    userid       code,
    remarks      text
);
-- The discharge order's contents and the clearing of the notice.
ALTER TABLE station.tbnursedischargenotice
    ADD COLUMN IF NOT EXISTS ordereddate    timestamp,
    ADD COLUMN IF NOT EXISTS billupto       timestamp,
    ADD COLUMN IF NOT EXISTS operationdate  timestamp,
    ADD COLUMN IF NOT EXISTS procedures     text,
    ADD COLUMN IF NOT EXISTS finaldiagnosis text,
    ADD COLUMN IF NOT EXISTS medicalfees    text,
    ADD COLUMN IF NOT EXISTS patientname    text,
    ADD COLUMN IF NOT EXISTS patienttype    code,
    ADD COLUMN IF NOT EXISTS stationid      code,
    ADD COLUMN IF NOT EXISTS cleardate      timestamp,
    ADD COLUMN IF NOT EXISTS clearedby      code,
    ADD COLUMN IF NOT EXISTS clearremarks   text;
DROP INDEX IF EXISTS station.tbnursedischargenotice_idnum;
CREATE UNIQUE INDEX IF NOT EXISTS tbnursedischargenotice_one ON station.tbnursedischargenotice (idnum);
-- Notices cleared under the older status 'C' keep it and are dated cleared at their notice.
UPDATE station.tbnursedischargenotice SET cleardate = noticedate WHERE recordstatus = 'C' AND cleardate IS NULL;

-- Room transfer requests. recordstatus 'P' pending, 'X' done, 'C' cancelled.
CREATE TABLE IF NOT EXISTS station.tbroomtransferrequest (
    requestid    bigserial PRIMARY KEY,
    idnum        code NOT NULL,
    roomid       code,
    recordstatus code NOT NULL DEFAULT 'P',
    requestdate  timestamp NOT NULL DEFAULT station.getdate(),
    userid       code
);
CREATE INDEX IF NOT EXISTS tbroomtransferrequest_idnum ON station.tbroomtransferrequest (idnum);

-- The charge slip counter: the number the next slip takes.
CREATE TABLE IF NOT EXISTS station.tbnurchargeslip (
    chargeslip   integer NOT NULL DEFAULT 1
);

-- What the request lists show beside the log book's own columns: the
-- department's remarks and when and by whom a result was released.
ALTER TABLE station.tbnurselogbook ADD COLUMN IF NOT EXISTS remarks text;
ALTER TABLE station.tbnurselogbook ADD COLUMN IF NOT EXISTS resultdate timestamp;
ALTER TABLE station.tbnurselogbook ADD COLUMN IF NOT EXISTS resultby code;
