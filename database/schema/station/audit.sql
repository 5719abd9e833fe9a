-- STATION: what the database itself checks before it accepts an audited write.

-- Employees that the access-code check accepted, per database session. The
-- settings save and the station log accept an employee other than the one
-- signed on only when a row here says that the employee signed in on the spot
-- in this session. Only the check procedure (running as its owner) writes it.
-- A session is its server process and that process's start, so a later
-- session that happens to get the same process id inherits nothing.
CREATE TABLE IF NOT EXISTS station.tbnursesessionvalidations (
    validationid  bigserial PRIMARY KEY,
    backendpid    integer NOT NULL,
    backendstart  timestamptz,
    employeeid    code NOT NULL,
    dblogin       name NOT NULL,
    validatedon   timestamp NOT NULL
);
CREATE INDEX IF NOT EXISTS tbnursesessionvalidations_session
    ON station.tbnursesessionvalidations (backendpid, validatedon);

-- The transaction types of the user logs report: which station-log rows make
-- each type, by the text their remarks begin with (compared exactly). The
-- report reads this table only; see Reports/README.md.
CREATE TABLE IF NOT EXISTS station.tbnurseuserlogtypes (
    typecode      char(1) PRIMARY KEY,
    description   varchar(60) NOT NULL,
    remarkprefix  varchar(100) NOT NULL
);
INSERT INTO station.tbnurseuserlogtypes (typecode, description, remarkprefix) VALUES
    ('A', 'Cancel Request', 'REVOKED REQUEST: '),
    ('B', 'Change Diet', 'OLDDIET:'),
    ('C', 'Change Height and Weight', 'OLDH:'),
    ('D', 'Edit Patient Profile', 'UPDATE PATIENT PROFILE: '),
    ('E', 'Revoke Discharge Order', 'REVOKED DISCHARGE ORDER: '),
    ('F', 'Send Request', 'SEND REQUEST: '),
    ('G', 'New Born Entry', 'NEW BORN ENTRY: '),
    ('H', 'Revoke New Born Admission Request', 'REVOKED NEW BORN ADMISSION REQUEST: ')
ON CONFLICT (typecode) DO UPDATE SET description = excluded.description, remarkprefix = excluded.remarkprefix;
