-- The take-home medications of an admission's discharge sheet, one row per
-- medication as the nurse typed it (texts untrimmed). The serial key keeps
-- the order in which the rows were saved, which is the order they are shown.
CREATE TABLE IF NOT EXISTS station.tbnursedischargemedications (
    id        bigserial PRIMARY KEY,
    idnum     code NOT NULL,
    drug      varchar(200),
    dose      varchar(20),
    frequency varchar(50),
    duration  varchar(50),
    timea     varchar(20),
    timeb     varchar(20),
    timec     varchar(20),
    remarks   text,
    transdate timestamp,
    userid    code
);
CREATE INDEX IF NOT EXISTS tbnursedischargemedications_idnum
    ON station.tbnursedischargemedications (idnum, id);
