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
