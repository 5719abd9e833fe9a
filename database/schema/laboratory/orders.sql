-- LABORATORY: the request form of the laboratory orders of one save, filled
-- per user and printed by the station; and the reference numbers of the
-- laboratory's requests.

CREATE TABLE IF NOT EXISTS laboratory.tblabrequestform (
    id           bigserial PRIMARY KEY,
    sourcetype   code,
    examid       code NOT NULL,
    specimenid   code,
    userid       code NOT NULL,
    sectionid    code,
    requestedby  code,
    stat         code,
    accountnum   code,
    requestnum   code,
    doctorid     code,
    requestdate  timestamp,
    encodedby    code
);
CREATE INDEX IF NOT EXISTS tblabrequestform_userid ON laboratory.tblabrequestform (userid);

CREATE SEQUENCE IF NOT EXISTS laboratory.lab_referencenum_seq START 500001;
