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

-- The professional fees saved with an admission's case-rate discharge order:
-- one row a doctor of its grid, ordernumber the grid row he stood in, casetype
-- '1' the first case rate's doctors, '2' the second's, empty or Null the
-- other doctors. A doctor entered by name only has doctorid '0' and his name
-- as typed, of any length. The order's save replaces the admission's rows as
-- a whole.
CREATE TABLE IF NOT EXISTS station.tbnurseproffees (
    lineid       bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    idnum        code NOT NULL,
    doctorid     code,
    doctorname   text,
    pf           numeric(18,4),
    ordernumber  integer,
    casetype     code
);
CREATE INDEX IF NOT EXISTS tbnurseproffees_idnum ON station.tbnurseproffees (idnum);
ALTER TABLE station.tbnurseproffees ALTER COLUMN doctorname TYPE text;
