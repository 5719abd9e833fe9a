-- STATION: what the chart's save of exam orders writes beside the log book:
-- the order's values in the log book, the communication file the departments
-- read, the STAT laboratory requests and department charging worksheets of
-- the saving user, and the bill adjustments of a STAT bypass.

-- The order's values as the nurse entered them.
ALTER TABLE station.tbnurselogbook ADD COLUMN IF NOT EXISTS hospnum code;
ALTER TABLE station.tbnurselogbook ADD COLUMN IF NOT EXISTS chargetype code;
ALTER TABLE station.tbnurselogbook ADD COLUMN IF NOT EXISTS sectionid code;
ALTER TABLE station.tbnurselogbook ADD COLUMN IF NOT EXISTS doctorid code;
ALTER TABLE station.tbnurselogbook ADD COLUMN IF NOT EXISTS doctorname varchar(120);
ALTER TABLE station.tbnurselogbook ADD COLUMN IF NOT EXISTS stat code;
ALTER TABLE station.tbnurselogbook ADD COLUMN IF NOT EXISTS specimenid code;
ALTER TABLE station.tbnurselogbook ADD COLUMN IF NOT EXISTS transplantid code;
ALTER TABLE station.tbnurselogbook ADD COLUMN IF NOT EXISTS dialysisid code;
ALTER TABLE station.tbnurselogbook ADD COLUMN IF NOT EXISTS ampickup smallint NOT NULL DEFAULT 0;
ALTER TABLE station.tbnurselogbook ADD COLUMN IF NOT EXISTS portable smallint NOT NULL DEFAULT 0;
ALTER TABLE station.tbnurselogbook ADD COLUMN IF NOT EXISTS reason text;
ALTER TABLE station.tbnurselogbook ADD COLUMN IF NOT EXISTS readerid code;
ALTER TABLE station.tbnurselogbook ADD COLUMN IF NOT EXISTS scheduledate timestamp;
ALTER TABLE station.tbnurselogbook ADD COLUMN IF NOT EXISTS dblogin text;

-- Request numbers of the log book: one per order, drawn by the database.
CREATE SEQUENCE IF NOT EXISTS station.nurse_requestnum_seq START 100001;

-- What the departments read of each order. recordstatus '' pending, 'X'
-- processed, 'R' revoked; referencenum is the laboratory's request reference;
-- printgroup ties the laboratory requests of one save for the form's reprint;
-- charged is set once the department charged the order directly.
CREATE TABLE IF NOT EXISTS station.tbnursecommunicationfile (
    id            bigserial PRIMARY KEY,
    logid         bigint REFERENCES station.tbnurselogbook (logid) ON DELETE CASCADE,
    requestnum    code NOT NULL,
    idnum         code NOT NULL,
    revenueid     code NOT NULL,
    itemid        code NOT NULL,
    sectionid     code,
    specimenid    code,
    stat          code,
    quantity      numeric(18,4) NOT NULL DEFAULT 1,
    amount        numeric(18,4) NOT NULL DEFAULT 0,
    recordstatus  code DEFAULT '',
    requestdate   timestamp NOT NULL DEFAULT station.getdate(),
    userid        code,
    stationid     code,
    referencenum  code,
    printgroup    varchar(200),
    charged       boolean NOT NULL DEFAULT false
);
CREATE INDEX IF NOT EXISTS tbnursecommunicationfile_idnum
    ON station.tbnursecommunicationfile (idnum, revenueid, itemid);
CREATE INDEX IF NOT EXISTS tbnursecommunicationfile_requestnum ON station.tbnursecommunicationfile (requestnum);
-- The dose of a pharmacy request as the nurse typed it (apostrophes stored
-- as backquotes), on the request and on its log-book line.
ALTER TABLE station.tbnursecommunicationfile ADD COLUMN IF NOT EXISTS frequency text;
ALTER TABLE station.tbnurselogbook ADD COLUMN IF NOT EXISTS frequency text;

-- The saving user's laboratory orders with their priority.
CREATE TABLE IF NOT EXISTS station.tbnurse_statrequest (
    id           bigserial PRIMARY KEY,
    userid       code NOT NULL,
    examid       code NOT NULL,
    specimenid   code,
    sectionid    code,
    stat         code,
    stationid    code,
    requestdate  timestamp
);
CREATE INDEX IF NOT EXISTS tbnurse_statrequest_userid ON station.tbnurse_statrequest (userid);

-- What the saving user's last save charged directly, department by department.
CREATE TABLE IF NOT EXISTS station.tbnurse_departmentcharging (
    id           bigserial PRIMARY KEY,
    userid       code NOT NULL,
    idnum        code NOT NULL,
    revenueid    code NOT NULL,
    itemid       code NOT NULL,
    requestnum   code,
    quantity     numeric(18,4) NOT NULL DEFAULT 1,
    amount       numeric(18,4) NOT NULL DEFAULT 0,
    chargedate   timestamp NOT NULL DEFAULT station.getdate()
);
CREATE INDEX IF NOT EXISTS tbnurse_departmentcharging_userid ON station.tbnurse_departmentcharging (userid);

-- Orders a supervisor let bypass the cash-basis condition as STAT requests.
CREATE TABLE IF NOT EXISTS station.tbbilladjustinfo (
    id            bigserial PRIMARY KEY,
    idnum         code NOT NULL,
    revenueid     code,
    itemid        code,
    amount        numeric(18,4) NOT NULL DEFAULT 0,
    supervisorid  code,
    quantity      numeric(18,4) NOT NULL DEFAULT 1,
    requestnum    code,
    remarks       text,
    transdate     timestamp NOT NULL DEFAULT station.getdate(),
    dblogin       text
);
CREATE INDEX IF NOT EXISTS tbbilladjustinfo_idnum ON station.tbbilladjustinfo (idnum);
