-- BUILD_FILE: the professional fee of an exam by room class, which the
-- clinical assessment adds to a laboratory exam's price where the site asks
-- for it (NurseClinicalAssessmentGetPF). The station only reads it.
CREATE TABLE IF NOT EXISTS build_file.tbcopfbyclass (
    itemid        code NOT NULL,
    roomclassid   code NOT NULL,
    rate          numeric(18,4),
    PRIMARY KEY (itemid, roomclassid)
);

COMMENT ON TABLE build_file.tbcopfbyclass IS
    'Professional fees of exams per room class, added to the exam''s rate by the clinical assessment.';
