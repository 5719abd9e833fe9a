-- Accounts for the receivable entry's late charges: babies discharged last
-- month (one billed and on cash basis, one already invoiced by accounts
-- receivable, one on its own account) and a billed out-patient visit.
INSERT INTO patient_data.tbmaster (hospnum, lastname, firstname, middlename, sex, birthdate, bloodtype, housestreet, barangay, town, province)
VALUES ('B2580', 'RAMIREZ', 'BABY GIRL', 'TOLENTINO', 'F', '2026-11-03 06:10', 'B+', '14 Molave St.', 'Malanday', 'Marikina', 'Metro Manila'),
       ('B2581', 'RAMIREZ', 'BABY BOY', 'TOLENTINO', 'M', '2026-11-03 06:12', 'B+', '14 Molave St.', 'Malanday', 'Marikina', 'Metro Manila'),
       ('B2582', 'SORIANO', 'MIGUEL', 'LAUREL', 'M', '2026-11-10 21:45', 'O+', '7 Acacia St.', 'Santolan', 'Pasig', 'Metro Manila')
ON CONFLICT DO NOTHING;

INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, dcrdate, billingdate, invoicedate, roomid, accountnum,
                                    attendingdr1, admittingdr, stationid)
VALUES ('2580', 'B2580', '2026-11-03 07:00', '2026-11-12 10:00', '2026-11-12 08:00', NULL, 'NICU-01', 'B2580', 'D100', 'D103', 'DRA'),
       ('2581', 'B2581', '2026-11-03 07:05', '2026-11-11 10:00', '2026-11-11 08:00', '2026-11-20 09:00', 'NICU-02', 'CO-100', 'D101', 'D103', 'DRA'),
       ('2582', 'B2582', '2026-11-10 22:30', '2026-11-18 15:00', NULL, NULL, 'NICU-03', NULL, 'D100', 'D103', 'DRA')
ON CONFLICT DO NOTHING;

INSERT INTO patient_data.tbpatient2 (idnum, okeydrav) VALUES ('2580', false), ('2581', true), ('2582', true)
ON CONFLICT DO NOTHING;

INSERT INTO patient_data.tbpatienthistory (idnum, admittingdiagnosis, chiefcomplaint)
VALUES ('2580', 'PRETERM, 34 WEEKS', 'RESPIRATORY DISTRESS'), ('2581', 'PRETERM, 34 WEEKS, TWIN B', 'POOR SUCK'),
       ('2582', 'NEONATAL JAUNDICE', 'YELLOWING OF SKIN')
ON CONFLICT DO NOTHING;

UPDATE patient_data.tboutpatient SET billingdate = admdate + interval '3 hours'
WHERE idnum = 'OP2590B' AND billingdate IS NULL;

-- Late charges priced for the receivable entry: an HMO baby discharged from
-- an intermediate-care crib (class B), a respiratory therapy service with
-- rates by letter, by class and HMO rates by class, and the receivable AR
-- codes (kind 3) of the departments charged.
INSERT INTO patient_data.tbmaster (hospnum, lastname, firstname, middlename, sex, birthdate, bloodtype)
VALUES ('B2583', 'VILLANUEVA', 'BABY GIRL', 'REYES', 'F', '2026-11-05 02:20', 'A+')
ON CONFLICT DO NOTHING;
INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, dcrdate, billingdate, invoicedate, roomid, accountnum,
                                    attendingdr1, admittingdr, stationid)
VALUES ('2583', 'B2583', '2026-11-05 03:00', '2026-11-13 10:00', '2026-11-13 08:00', NULL, 'IMC-01', 'D-HMO', 'D100',
        'D103', 'DRA')
ON CONFLICT DO NOTHING;
INSERT INTO patient_data.tbpatient2 (idnum, okeydrav) VALUES ('2583', true) ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcorevenuecode (revenueid, description, locationid, drcr, stockcardrevenueid)
VALUES ('RT', 'RESPIRATORY THERAPY', NULL, 'D', NULL)
ON CONFLICT DO NOTHING;
INSERT INTO station.tbnursechargingdept (revenueid, clinical, sortorder) VALUES ('RT', false, 9) ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcootherrevenue (otherrevenueid, description, otherrevenue, othersectionid, status, ratea,
                                         rateb, ratec, rated, ratee, ratef, rateg, rateh, ratei, unrestricted)
VALUES ('D-NEB', 'NEBULIZATION', 'NEBULIZATION', 'RT', 'A', 350, 320, 420, 300, 280, 250, 380, 300, 450, 1)
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcoratebyclass (revenueid, itemid, roomclassid, rate, hmorate)
VALUES ('RT', 'D-NEB', 'A', 350, 310), ('RT', 'D-NEB', 'B', 320, 290), ('RT', 'D-NEB', 'C', 420, 370)
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcoarcode (revenueid, locationid, kind, arcode)
VALUES ('PH', 'DRA', '3', '1135-PH'), ('CS', 'DRA', '3', '1135-CS'), ('RT', 'DRA', '3', '1135-RT'),
       ('OX', 'DRA', '3', '1135-OX')
ON CONFLICT DO NOTHING;
