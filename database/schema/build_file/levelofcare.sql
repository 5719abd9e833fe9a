-- Levels of nursing care a station assigns to its patients.
CREATE TABLE IF NOT EXISTS build_file.tbcolevelofcare (
    levelofcareid  code PRIMARY KEY,
    description    varchar(60) NOT NULL,
    sortorder      smallint NOT NULL DEFAULT 0
);
