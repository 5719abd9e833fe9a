-- The insurer's case-rate tables: packages, the ICD-10 codes and RVS
-- procedures that carry a package, the RVS code list and the actual claims.
-- They are kept up to date outside the workstation, which only reads them.
-- Amounts are exact (numeric), so a package's shares never pass through
-- binary floating point.

-- One row per package. A package paid at half as second case rate carries
-- CaseRatePercentage 50 and the hospital's and the doctors' percentages of
-- its amount; isAllowSecondCR 1 lets it be claimed as second case rate.
CREATE TABLE IF NOT EXISTS medicare.tbmedpackage (
    packageid           code PRIMARY KEY,
    package             varchar(250),
    amount              numeric(18,4),
    pf                  numeric(18,4),
    hcipercentage       numeric,
    pfpercentage        numeric,
    caseratepercentage  numeric,
    isallowsecondcr     smallint
);

-- The ICD-10 codes with a case rate; Status '1' marks an active row. A code
-- may appear more than once (an old row kept beside its successor).
CREATE TABLE IF NOT EXISTS medicare.tbmed_medicalcaserates (
    icdcode      code NOT NULL,
    packageid    code,
    description  varchar(500),
    status       code
);
CREATE INDEX IF NOT EXISTS tbmed_medicalcaserates_icdcode ON medicare.tbmed_medicalcaserates (icdcode);

-- The procedures with a case rate, by RVS code.
CREATE TABLE IF NOT EXISTS medicare.tbmed_procedures (
    rvscode      code NOT NULL,
    packageid    code,
    description  varchar(500)
);
CREATE INDEX IF NOT EXISTS tbmed_procedures_rvscode ON medicare.tbmed_procedures (rvscode);

-- The RVS code list: description and unit (relative value points) of each code.
CREATE TABLE IF NOT EXISTS medicare.tbmedrvs (
    node_key     code PRIMARY KEY,
    description  varchar(500),
    unit         varchar(20)
);

-- The claims filed for an admission.
CREATE TABLE IF NOT EXISTS medicare.tbmedactual (
    claimid          bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    idnum            code NOT NULL,
    claimnumber      varchar(30),
    hospitalclaim    numeric(18,4),
    professionalclaim numeric(18,4),
    datefiled        timestamp
);
CREATE INDEX IF NOT EXISTS tbmedactual_idnum ON medicare.tbmedactual (idnum);
