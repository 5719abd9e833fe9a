-- BUILD_FILE: the hospital's master files.

-- Employees. The sign-on names a database role; the employee row says who
-- that is and where they may work.
CREATE TABLE IF NOT EXISTS build_file.tbcoemployee (
    employeeid  code PRIMARY KEY,
    loginname   name NOT NULL UNIQUE,
    lastname    varchar(60) NOT NULL,
    firstname   varchar(60) NOT NULL DEFAULT '',
    middlename  varchar(60) NOT NULL DEFAULT '',
    initial     varchar(10) NOT NULL DEFAULT '',
    station     code,
    position    varchar(60),
    active      boolean NOT NULL DEFAULT true
);

-- The departments an employee may work in.
CREATE TABLE IF NOT EXISTS build_file.tbcoemployeedepartment (
    employeeid  code NOT NULL REFERENCES build_file.tbcoemployee (employeeid),
    deptcode    code NOT NULL,
    PRIMARY KEY (employeeid, deptcode)
);

CREATE TABLE IF NOT EXISTS build_file.tbcoroomclass (
    roomclassid  code PRIMARY KEY,
    description  varchar(60) NOT NULL,
    rate         numeric(18,4) NOT NULL DEFAULT 0
);

CREATE TABLE IF NOT EXISTS build_file.tbcoroom (
    roomid       code PRIMARY KEY,
    roomclassid  code NOT NULL REFERENCES build_file.tbcoroomclass (roomclassid),
    stationid    code,
    rate         numeric(18,4),
    description  varchar(60)
);

CREATE TABLE IF NOT EXISTS build_file.tbcocompany (
    accountnum  code PRIMARY KEY,
    company     varchar(120) NOT NULL,
    class       code
);

CREATE TABLE IF NOT EXISTS build_file.tbcodoctor (
    doctorid    code PRIMARY KEY,
    lastname    varchar(60) NOT NULL,
    firstname   varchar(60) NOT NULL DEFAULT '',
    middlename  varchar(60) NOT NULL DEFAULT '',
    specialty   varchar(60)
);
