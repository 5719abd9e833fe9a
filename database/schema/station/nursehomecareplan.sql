-- STATION: the home care plan of the discharge instruction sheets, one per
-- admission, replaced as a whole by each save. descriptionid is the code of
-- the prepared plan text (station.tbhcpinterpretation) the nurse started
-- from, empty when she wrote it herself; no reference, so that a plan text
-- retired later never takes a patient's plan with it.
CREATE TABLE IF NOT EXISTS station.tbnursehomecareplan (
    idnum            code PRIMARY KEY,
    patientname      text NOT NULL DEFAULT '',
    age              text NOT NULL DEFAULT '',
    plandate         timestamp,
    activitylevel    text NOT NULL DEFAULT '',
    dietinstruction  text NOT NULL DEFAULT '',
    treatment        text NOT NULL DEFAULT '',
    whattoobserve    text NOT NULL DEFAULT '',
    consideration    text NOT NULL DEFAULT '',
    descriptionid    code NOT NULL DEFAULT '',
    docname          text NOT NULL DEFAULT '',
    docdate          timestamp,
    receivedby       text NOT NULL DEFAULT '',
    receiveddate     timestamp,
    guardianname     text NOT NULL DEFAULT '',
    dischargenurse   text NOT NULL DEFAULT '',
    userid           code NOT NULL,
    transdate        timestamp NOT NULL
);
