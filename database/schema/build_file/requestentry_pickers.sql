-- BUILD_FILE: the audiometry and neurology exam masters (the other
-- departments' masters come with the request entry window), each exam's price
-- per rate letter, and the nuclear master under the name and exam-id column
-- the nuclear picker reads it by. status 'A' is active.

CREATE TABLE IF NOT EXISTS build_file.tbcoaudioexam (
    audioexamid  code PRIMARY KEY,
    description  varchar(120) NOT NULL,
    status       varchar(1),
    ratea numeric(18,4), rateb numeric(18,4), ratec numeric(18,4), rated numeric(18,4),
    ratee numeric(18,4), ratef numeric(18,4), rateg numeric(18,4), rateh numeric(18,4)
);
CREATE TABLE IF NOT EXISTS build_file.tbconeuroexam (
    neuroexamid  code PRIMARY KEY,
    description  varchar(120) NOT NULL,
    status       varchar(1),
    ratea numeric(18,4), rateb numeric(18,4), ratec numeric(18,4), rated numeric(18,4),
    ratee numeric(18,4), ratef numeric(18,4), rateg numeric(18,4), rateh numeric(18,4)
);

CREATE OR REPLACE VIEW build_file.tbconucexam AS
    SELECT nuclearexamid AS nucexamid, description, status, ratea, rateb, ratec, rated, ratee, ratef, rateg, rateh,
           unrestricted
      FROM build_file.tbconuclearexam;
