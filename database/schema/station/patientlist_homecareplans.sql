-- STATION: prepared home care plan texts of the discharge instruction sheets,
-- per station. status 1 active, 0 inactive.
CREATE TABLE IF NOT EXISTS station.tbhcpinterpretation (
    code             code PRIMARY KEY,
    stationid        code NOT NULL,
    description      varchar(200) NOT NULL,
    status           smallint NOT NULL DEFAULT 1,
    activitylevel    text,
    dietinstruction  text,
    treatment        text,
    whattoobserve    text,
    consideration    text
);
CREATE INDEX IF NOT EXISTS tbhcpinterpretation_station
    ON station.tbhcpinterpretation (stationid, (lower(description) COLLATE "C"));
