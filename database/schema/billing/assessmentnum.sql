-- BILLING: the assessment counter. Its one row holds the next number; the
-- pharmacy transcription notes take theirs from it ("AS" and the value),
-- advancing it inside the save's own transaction.
CREATE TABLE IF NOT EXISTS billing.tbassessmentnum (
    assessmentnum  bigint NOT NULL DEFAULT 1
);
CREATE UNIQUE INDEX IF NOT EXISTS tbassessmentnum_one_row ON billing.tbassessmentnum ((true));
