-- PATIENT_DATA: the discharge result and disposition codes with their texts,
-- as the station discharge list's combo boxes offer them. status 1 = offered.
-- The codes are the ones the discharge option buttons store.
CREATE TABLE IF NOT EXISTS patient_data.tbadmresult (
    resultid code PRIMARY KEY,
    result   varchar(50) NOT NULL,
    status   smallint NOT NULL DEFAULT 1
);

CREATE TABLE IF NOT EXISTS patient_data.tbadmdisposition (
    dispositionid code PRIMARY KEY,
    disposition   varchar(50) NOT NULL,
    status        smallint NOT NULL DEFAULT 1
);

INSERT INTO patient_data.tbadmresult (resultid, result, status)
VALUES ('1', 'Recovered', 1), ('2', 'Improved', 1), ('3', 'Unimproved', 1), ('4', 'Died', 1),
       ('5', 'Diagnosis Only', 1)
ON CONFLICT DO NOTHING;

INSERT INTO patient_data.tbadmdisposition (dispositionid, disposition, status)
VALUES ('1', 'Discharged', 1), ('2', 'Transferred', 1), ('3', 'Absconded', 1), ('4', 'Autopsied', 1),
       ('5', 'DAMA/HAMA', 1), ('6', 'HPR', 1)
ON CONFLICT DO NOTHING;
