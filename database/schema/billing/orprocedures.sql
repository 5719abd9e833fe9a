-- The procedures the operating room posted to an admission, as billing keeps
-- them: the RVS code with its description and unit value points, the day of
-- the operation, the fees and the case rate billing put it under. A line that
-- billing cancelled has record status 'X'; every other line stands posted.
CREATE TABLE IF NOT EXISTS billing.tbbillorprocedure (
    lineid           bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    idnum            code NOT NULL,
    rvscode          code,
    description      varchar(500),
    ruvpoints        varchar(20),
    operationdate    timestamp,
    hospitalfee      numeric(18,4),
    professionalfee  numeric(18,4),
    caserate         varchar(120),
    recordstatus     code
);
CREATE INDEX IF NOT EXISTS tbbillorprocedure_idnum ON billing.tbbillorprocedure (idnum);
