-- LABORATORY: released results as the station prints and receives them.
-- sectionid: 'CH' chemistry, 'HE' hematology, 'IS' immuno/serology,
-- 'MB' microbiology, 'MS' microscopy. A result is received by the station
-- once receivedate is set.
CREATE TABLE IF NOT EXISTS laboratory.tblabresult (
    resultid      bigserial PRIMARY KEY,
    idnum         code NOT NULL,
    requestnum    code,
    sectionid     code NOT NULL,
    examid        code NOT NULL,
    examname      varchar(120) NOT NULL,
    result        text,
    unit          varchar(30),
    normalvalues  varchar(60),
    flag          code,
    sortorder     integer NOT NULL DEFAULT 0,
    resultdate    timestamp,
    medtech       varchar(90),
    pathologist   varchar(90),
    releasedate   timestamp,
    stationid     code,
    receivedate   timestamp,
    receivedby    code
);
CREATE INDEX IF NOT EXISTS tblabresult_idnum ON laboratory.tblabresult (idnum, sectionid);
CREATE INDEX IF NOT EXISTS tblabresult_received ON laboratory.tblabresult (stationid, receivedate);
-- A result may be a long text (a microscopy description); older databases
-- held it in 120 characters.
ALTER TABLE laboratory.tblabresult ALTER COLUMN result TYPE text;
-- The result's charge slip: the reference number that the chart's order save
-- drew for the laboratory order (station.tbnursecommunicationfile.referencenum).
ALTER TABLE laboratory.tblabresult ADD COLUMN IF NOT EXISTS referencenum code;
CREATE INDEX IF NOT EXISTS tblabresult_referencenum ON laboratory.tblabresult (referencenum);
