-- The results of the rehabilitation medicine ("PT"), nuclear medicine ("NU"),
-- pulmonary ("PA") and neurology ("NE") departments, one row per request,
-- keyed by department and request number. The departments' own systems
-- write these tables; the station only reads them.
CREATE TABLE IF NOT EXISTS station.tbdeptresult (
    id                bigserial PRIMARY KEY,
    deptcode          code NOT NULL,
    requestnum        code,
    idnum             code,
    examcode          code,
    examname          varchar(120),
    transdate         timestamp,
    resultdate        timestamp,
    doctorid          code,
    result            text,
    initialevaluation text,
    endorsement       text,
    interpretation    text,
    -- "A": an arterial blood gas result (pulmonary), the one form printed.
    formtype          varchar(5),
    -- Neurology: "A" EEG, any other the EMG and nerve conduction study.
    section           varchar(10),
    filenum           varchar(30),
    chargeslip        code
);
CREATE UNIQUE INDEX IF NOT EXISTS tbdeptresult_request ON station.tbdeptresult (deptcode, requestnum);
CREATE INDEX IF NOT EXISTS tbdeptresult_idnum ON station.tbdeptresult (idnum, deptcode);
CREATE INDEX IF NOT EXISTS tbdeptresult_filenum ON station.tbdeptresult (filenum);

-- The measured lines of a result that its print-out lists, in line order:
-- "ABG" blood gas values (item, result, unit, reference range), "EEG"
-- findings (item, finding), "NCV" nerve conduction lines (nerve, site,
-- latency, amplitude, velocity) and "EMG" needle lines (muscle, insertional
-- activity, spontaneous activity, motor unit potentials, recruitment).
CREATE TABLE IF NOT EXISTS station.tbdeptresultline (
    resultid bigint NOT NULL REFERENCES station.tbdeptresult (id) ON DELETE CASCADE,
    kind     code NOT NULL,
    lineno   integer NOT NULL,
    item     varchar(80),
    value1   varchar(200),
    value2   varchar(60),
    value3   varchar(60),
    value4   varchar(60),
    PRIMARY KEY (resultid, kind, lineno)
);
