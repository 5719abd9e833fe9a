-- The diagnosis and procedure lines saved with an admission's case-rate
-- discharge order: CaseType '1' first case rate, '2' second, empty none.
-- The order's save replaces the admission's lines as a whole.
CREATE TABLE IF NOT EXISTS station.tbpxicdrvs (
    lineid          bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    idnum           code NOT NULL,
    icd             code,
    icddescription  varchar(500),
    rvs             code,
    rvsdescription  varchar(500),
    casetype        code
);
CREATE INDEX IF NOT EXISTS tbpxicdrvs_idnum ON station.tbpxicdrvs (idnum);

-- The insurer's sub-descriptions of a diagnosis code, offered in "order" as
-- the final diagnosis's description. The column's name is a reserved word.
CREATE TABLE IF NOT EXISTS station.tbphicsubdesc (
    code     code NOT NULL,
    subdesc  varchar(500) NOT NULL,
    "order"  integer NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS tbphicsubdesc_code ON station.tbphicsubdesc (code, "order");
