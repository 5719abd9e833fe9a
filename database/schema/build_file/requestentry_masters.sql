-- BUILD_FILE: the exam and other-revenue masters the code search reads for
-- the request entry window: each exam's price per rate letter (RateA to
-- RateH, other revenue up to RateI) and whether a cash-basis account may have
-- it (unrestricted: 0 or null restricted). status 'A' is active.

-- The CT, heart-station, physical-therapy, pulmonary (respiratory therapy)
-- and nuclear exams, each keyed by its own exam code.
DO $$
DECLARE
    m text[];
BEGIN
    FOREACH m SLICE 1 IN ARRAY ARRAY[['tbcoctexam', 'ctexamid'], ['tbcohsexam', 'hsexamid'],
                                     ['tbcoptexam', 'ptexamid'], ['tbcortsexam', 'rtsexamid'],
                                     ['tbconuclearexam', 'nuclearexamid']] LOOP
        EXECUTE format('CREATE TABLE IF NOT EXISTS build_file.%I ('
                       '%I code PRIMARY KEY, description varchar(120) NOT NULL, status varchar(1), '
                       'ratea numeric(18,4), rateb numeric(18,4), ratec numeric(18,4), rated numeric(18,4), '
                       'ratee numeric(18,4), ratef numeric(18,4), rateg numeric(18,4), rateh numeric(18,4), '
                       'unrestricted smallint)', m[1], m[2]);
    END LOOP;
END
$$;

-- Prices of the laboratory, x-ray and ultrasound exams, the laboratory
-- section that runs an exam, and the other revenues' prices and status.
DO $$
DECLARE
    t text;
    r text;
BEGIN
    FOREACH t IN ARRAY ARRAY['tbcolabexam', 'tbcoxrayexam', 'tbcoultraexam', 'tbcootherrevenue'] LOOP
        FOREACH r IN ARRAY ARRAY['ratea', 'rateb', 'ratec', 'rated', 'ratee', 'ratef', 'rateg', 'rateh'] LOOP
            EXECUTE format('ALTER TABLE build_file.%I ADD COLUMN IF NOT EXISTS %I numeric(18,4)', t, r);
        END LOOP;
    END LOOP;
END
$$;
ALTER TABLE build_file.tbcootherrevenue ADD COLUMN IF NOT EXISTS ratei numeric(18,4);
ALTER TABLE build_file.tbcootherrevenue ADD COLUMN IF NOT EXISTS status varchar(1);
ALTER TABLE build_file.tbcolabexam ADD COLUMN IF NOT EXISTS labsectionid varchar(10);

-- Begins-with searches of the names.
CREATE INDEX IF NOT EXISTS tbcoctexam_name ON build_file.tbcoctexam ((lower(description) COLLATE "C"));
CREATE INDEX IF NOT EXISTS tbcohsexam_name ON build_file.tbcohsexam ((lower(description) COLLATE "C"));
CREATE INDEX IF NOT EXISTS tbcoptexam_name ON build_file.tbcoptexam ((lower(description) COLLATE "C"));
CREATE INDEX IF NOT EXISTS tbcortsexam_name ON build_file.tbcortsexam ((lower(description) COLLATE "C"));
CREATE INDEX IF NOT EXISTS tbconuclearexam_name ON build_file.tbconuclearexam ((lower(description) COLLATE "C"));
CREATE INDEX IF NOT EXISTS tbcolabexam_name ON build_file.tbcolabexam ((lower(description) COLLATE "C"));
CREATE INDEX IF NOT EXISTS tbcoxrayexam_name ON build_file.tbcoxrayexam ((lower(description) COLLATE "C"));
CREATE INDEX IF NOT EXISTS tbcoultraexam_name ON build_file.tbcoultraexam ((lower(description) COLLATE "C"));
CREATE INDEX IF NOT EXISTS tbcootherrevenue_name ON build_file.tbcootherrevenue ((lower(description) COLLATE "C"));
