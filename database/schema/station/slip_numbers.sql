-- STATION: the charge slip numbering and the slip's print lines.
--
-- The counter row holds the next value of every slip series: the ordinary
-- charge slip, the in-patient and out-patient counters of the long format and
-- the assessment number. It has at most one row.
ALTER TABLE station.tbnurchargeslip ADD COLUMN IF NOT EXISTS ichargeslip integer NOT NULL DEFAULT 1;
ALTER TABLE station.tbnurchargeslip ADD COLUMN IF NOT EXISTS ochargeslip integer NOT NULL DEFAULT 1;
ALTER TABLE station.tbnurchargeslip ADD COLUMN IF NOT EXISTS assessnum integer NOT NULL DEFAULT 1;
CREATE UNIQUE INDEX IF NOT EXISTS tbnurchargeslip_one_row ON station.tbnurchargeslip ((true));

-- Every counter value ever handed out, so that a counter set back by the
-- charge slip number tool never hands out a value a second time, even one
-- whose save has not committed yet.
CREATE TABLE IF NOT EXISTS station.tbnurchargeslipissued (
    counter    varchar(16) NOT NULL,
    value      integer NOT NULL,
    issuedate  timestamp NOT NULL DEFAULT station.getdate(),
    hostname   varchar(128) NOT NULL DEFAULT station.host_name(),
    dbuser     varchar(128) NOT NULL DEFAULT session_user,
    PRIMARY KEY (counter, value)
);

-- The lines the next printed charge slip shows, kept per connection
-- (workstation and database user), so a station never prints or empties the
-- lines of another station saving at the same moment.
CREATE TABLE IF NOT EXISTS station.tbnurchargeprint (
    id           bigserial PRIMARY KEY,
    hostname     varchar(128) NOT NULL DEFAULT station.host_name(),
    dbuser       varchar(128) NOT NULL DEFAULT session_user,
    itemid       code,
    amount       numeric(18,4) NOT NULL DEFAULT 0,
    quantity     numeric(18,4) NOT NULL DEFAULT 0,
    revenueid    code,
    description  varchar(200)
);
CREATE INDEX IF NOT EXISTS tbnurchargeprint_connection ON station.tbnurchargeprint (hostname, dbuser);

-- A unit price changed under a supervisor's approval, one row per posted line.
CREATE TABLE IF NOT EXISTS station.tbnursesupervisortransaction (
    id            bigserial PRIMARY KEY,
    idnum         code NOT NULL,
    revenueid     code,
    itemid        code,
    supervisorid  code NOT NULL,
    refnum        code,
    remarks       varchar(200),
    oldvalue      numeric(18,4),
    newvalue      numeric(18,4),
    userid        code,
    transdate     timestamp NOT NULL DEFAULT station.getdate()
);
CREATE INDEX IF NOT EXISTS tbnursesupervisortransaction_idnum ON station.tbnursesupervisortransaction (idnum, refnum);
