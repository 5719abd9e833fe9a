-- STATION: the lines the next printed assessment slip shows, kept per
-- connection (workstation and database user) like the charge slip's, so a
-- station never prints or empties the lines of another station saving at
-- the same moment.
CREATE TABLE IF NOT EXISTS station.tbnurassessprint (
    id           bigserial PRIMARY KEY,
    hostname     varchar(128) NOT NULL DEFAULT station.host_name(),
    dbuser       varchar(128) NOT NULL DEFAULT session_user,
    refnum       code,
    deptcode     code,
    itemid       code,
    description  varchar(200),
    quantity     numeric(18,4) NOT NULL DEFAULT 0,
    amount       numeric(18,4) NOT NULL DEFAULT 0,
    remarks      text
);
CREATE INDEX IF NOT EXISTS tbnurassessprint_connection ON station.tbnurassessprint (hostname, dbuser);
