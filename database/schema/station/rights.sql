-- STATION: user rights, the rights catalogue, standard credit-memo remarks
-- and the validation dialogs' secrets.

-- The rights of an employee: right codes each preceded by a pipe, "|1|3|22".
-- Users read it; it is written only through spNurse_SaveUserRights.
CREATE TABLE IF NOT EXISTS station.tbnurseuserrights (
    employeeid      code PRIMARY KEY,
    employeerights  text,
    updatedby       code,
    updatedon       timestamp
);

-- The catalogue of rights offered by the user-rights window (status 'A').
CREATE TABLE IF NOT EXISTS station.tbnurseusersettings (
    itemid       varchar(10) PRIMARY KEY,
    description  varchar(100) NOT NULL,
    status       char(1) NOT NULL DEFAULT 'A'
);

-- The rights the program checks.
INSERT INTO station.tbnurseusersettings (itemid, description) VALUES
    ('1',  'Request Exams, Medicines and Supplies'),
    ('2',  'Cancel Requested Exams'),
    ('3',  'Post Charges'),
    ('4',  'Discharge Patients'),
    ('5',  'Transfer Room of Patient'),
    ('6',  'Post New Diet / Send Discharge Order'),
    ('9',  'Cash Assessment Entry'),
    ('10', 'View Results'),
    ('11', 'Update Patient Profile'),
    ('12', 'Schedule Operation'),
    ('13', 'Receivable Entry'),
    ('16', 'Print Result Reports'),
    ('17', 'Print Statement of Account'),
    ('18', 'Detailed Income Report'),
    ('19', 'View Statement of Account'),
    ('20', 'Charge Slip Setting'),
    ('21', 'Summary Income Report'),
    ('22', 'Revoke Charges and Assessments'),
    ('28', 'Program Settings'),
    ('29', 'Supervisory Rights'),
    ('38', 'Revoke Packages')
ON CONFLICT (itemid) DO NOTHING;

-- Standard credit-memo remarks, offered by the remarks picker by type.
CREATE TABLE IF NOT EXISTS station.tbnursecmremarks (
    remarkid    serial PRIMARY KEY,
    remarktype  smallint NOT NULL,
    remarks     varchar(200) NOT NULL,
    status      char(1) NOT NULL DEFAULT 'A'
);
CREATE INDEX IF NOT EXISTS tbnursecmremarks_type ON station.tbnursecmremarks (remarktype);

-- Hidden from the users (see private/rights.sql) --------------------------

-- Access codes of the validation dialogs: only a salted slow hash
-- (crypt(encoded, gen_salt('bf'))) of the encoded code the program sends.
CREATE TABLE IF NOT EXISTS station.tbnurseaccesscodes (
    employeeid  code PRIMARY KEY REFERENCES build_file.tbcoemployee (employeeid),
    codehash    text NOT NULL,
    changedon   timestamp NOT NULL DEFAULT station.getdate()
);

-- Site settings of the access-code dialogs, one row per setting:
--   AccessCodeCipherKey     the cipher key, 13 upper-case letters
--   AccessCodeCipherOffset  the cipher's initial offset, 16..255 (decimal)
--   UserRightsAccessCode    crypt() hash of the access-code window's code
CREATE TABLE IF NOT EXISTS station.tbnursesecuresettings (
    setting  code PRIMARY KEY,
    value    text NOT NULL
);
