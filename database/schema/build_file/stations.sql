-- BUILD_FILE: the nursing stations by their code, with the name shown beside it.
CREATE TABLE IF NOT EXISTS build_file.tbcostation (
    stationid    code PRIMARY KEY,
    description  varchar(120) NOT NULL DEFAULT ''
);
