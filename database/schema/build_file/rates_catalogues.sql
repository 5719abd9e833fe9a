-- BUILD_FILE: the catalogues read by the shared look-ups (exam settings,
-- specimens and profiles, prices by class, packages, revenue codes).

-- Laboratory, x-ray and ultrasound exams: the settings the ordering checks read.
-- stat: 'Y' always stat, 'N' always routine, otherwise by weekday and hour.
-- isprocedure and openquantity both 1: the exam may be ordered up to maxqty.
CREATE TABLE IF NOT EXISTS build_file.tbcolabexam (
    labexamid     code PRIMARY KEY,
    description   varchar(120) NOT NULL,
    stat          code,
    isprofile     boolean NOT NULL DEFAULT false,
    isprocedure   smallint,
    openquantity  smallint,
    maxqty        double precision
);

CREATE TABLE IF NOT EXISTS build_file.tbcoxrayexam (
    xrayexamid    code PRIMARY KEY,
    description   varchar(120) NOT NULL,
    isprocedure   smallint,
    openquantity  smallint,
    maxqty        double precision
);

CREATE TABLE IF NOT EXISTS build_file.tbcoultraexam (
    ultraexamid   code PRIMARY KEY,
    description   varchar(120) NOT NULL,
    isprocedure   smallint,
    openquantity  smallint,
    maxqty        double precision
);

CREATE TABLE IF NOT EXISTS build_file.tbcospecimen (
    specimencode  code PRIMARY KEY,
    description   varchar(60) NOT NULL
);

-- The specimens a laboratory exam may be taken from.
CREATE TABLE IF NOT EXISTS build_file.tbcolabexamspecimen (
    labexamid     code NOT NULL REFERENCES build_file.tbcolabexam (labexamid),
    specimencode  code NOT NULL REFERENCES build_file.tbcospecimen (specimencode),
    PRIMARY KEY (labexamid, specimencode)
);

-- The exams of a laboratory profile (the profile is a laboratory exam itself).
CREATE TABLE IF NOT EXISTS build_file.tbcolabprofileexam (
    profileid     code NOT NULL REFERENCES build_file.tbcolabexam (labexamid),
    labexamid     code NOT NULL REFERENCES build_file.tbcolabexam (labexamid),
    sortorder     integer NOT NULL DEFAULT 0,
    PRIMARY KEY (profileid, labexamid)
);

-- Prices of exams, services and supplies per department and rate class.
CREATE TABLE IF NOT EXISTS build_file.tbcoratebyclass (
    revenueid     code NOT NULL,
    itemid        code NOT NULL,
    roomclassid   code NOT NULL,
    rate          numeric(18,4),
    hmorate       numeric(18,4),
    PRIMARY KEY (revenueid, itemid, roomclassid)
);

-- Doctors' fees per rate class.
CREATE TABLE IF NOT EXISTS build_file.tbcodoctorrate (
    doctorid      code NOT NULL REFERENCES build_file.tbcodoctor (doctorid),
    rateclass     code NOT NULL,
    amount        numeric(18,4),
    PRIMARY KEY (doctorid, rateclass)
);

-- Doctors' bills: a doctor with an active bill (status 1) of some amount.
CREATE TABLE IF NOT EXISTS build_file.tbcodoctorbill (
    doctorid      code PRIMARY KEY REFERENCES build_file.tbcodoctor (doctorid),
    status        smallint NOT NULL DEFAULT 1,
    amount        numeric(18,4) NOT NULL DEFAULT 0
);

-- Admission packages (the package an admission is charged under) and
-- executive package codes; both are keyed by the admission's packageid.
CREATE TABLE IF NOT EXISTS build_file.tbcoadmpackage (
    packageid     code PRIMARY KEY,
    package       varchar(120) NOT NULL
);

CREATE TABLE IF NOT EXISTS build_file.tbexecpackagecode (
    packageid     code PRIMARY KEY,
    description   varchar(120) NOT NULL
);

-- Revenue (department) codes: their inventory location, whether the unit
-- price is typed in (drcr 'P') and the stock card revenue they post to.
CREATE TABLE IF NOT EXISTS build_file.tbcorevenuecode (
    revenueid           code PRIMARY KEY,
    description         varchar(120) NOT NULL DEFAULT '',
    locationid          code,
    drcr                code,
    stockcardrevenueid  code
);

-- Other revenues with their section ('NR' doctors' meals, section 'PRC' ...).
CREATE TABLE IF NOT EXISTS build_file.tbcootherrevenue (
    otherrevenueid  code PRIMARY KEY,
    description     varchar(120) NOT NULL DEFAULT '',
    othersectionid  code,
    sectionid       code
);

-- Accounts-receivable codes of a department's entry lines, by location and kind.
CREATE TABLE IF NOT EXISTS build_file.tbcoarcode (
    revenueid    code NOT NULL,
    locationid   code NOT NULL,
    kind         code NOT NULL,
    arcode       code,
    PRIMARY KEY (revenueid, locationid, kind)
);

-- The PNF list of medicines.
CREATE TABLE IF NOT EXISTS build_file.tbcopnf (
    itemid       code PRIMARY KEY,
    description  varchar(120) NOT NULL DEFAULT ''
);
