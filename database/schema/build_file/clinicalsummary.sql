-- BUILD_FILE: the code tables behind the patient's personal information.

CREATE TABLE IF NOT EXISTS build_file.tbconationality (
    nationalityid  code PRIMARY KEY,
    description    varchar(60) NOT NULL
);

CREATE TABLE IF NOT EXISTS build_file.tbcoreligion (
    religionid   code PRIMARY KEY,
    description  varchar(60) NOT NULL
);
