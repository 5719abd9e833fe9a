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

-- Late charges already posted through the receivable entry (slips of the
-- ordinary series): for the billed baby 2580 a medicine, a package item, a
-- respiratory therapy service and an ampicillin revoked the next day (its
-- credit and bill adjustment beside it); for the billed out-patient visit
-- OP2590B a medicine and a service, billed in the out-patient bill.
INSERT INTO inventory.tbinvstock (locationid, itemid, onhand, sellingprice, averagecost)
VALUES ('DRAVM', 'D-VITK', 30, 45, 30), ('DRAVM', 'D-ERYO', 12, 120, 90), ('DRAVM', 'D-GENT', 2, 85, 60),
       ('DRAVS', 'D-DIAP', 200, 20, 12), ('DRAVS', 'D-SYR1', 3, 33, 20)
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcoarcode (revenueid, locationid, kind, arcode)
VALUES ('RT', 'ICU', '2', '1136-RT'), ('PH', 'ICU', '2', '1136-PH')
ON CONFLICT DO NOTHING;

DO $$
BEGIN
    IF EXISTS (SELECT 1 FROM inventory.tbinvstockcard WHERE refnum IN ('C5101Ñ', 'C5102Ñ', 'C5103Ñ')) THEN
        RETURN;
    END IF;
    INSERT INTO inventory.tbinvstockcard (idnum, hospnum, refnum, locationid, itemid, revenueid, quantity, amount,
                                          transdate, stationid, userid, packageid, dosageid, roomid, chargetype,
                                          recordstatus, patienttype)
    VALUES ('2580', 'B2580', 'C5101Ñ', '20', '0012', 'PH', -1, 85.5, '2026-11-20 09:10', 'DRA', 'N01', '', 'OD',
            'NICU-01', 'PH', NULL, 'I'),
           ('2580', 'B2580', 'C5101Ñ', 'DRAVM', 'D-VITK', 'FM', -1, 45, '2026-11-20 09:10', 'DRA', 'N01', 'NB01', 'OD',
            'NICU-01', 'PH', NULL, 'I'),
           ('2580', 'B2580', 'C5102Ñ', '20', '12', 'PH', -2, 240, '2026-11-20 14:00', 'DRA', 'N02', '', 'Q6',
            'NICU-01', 'PH', NULL, 'I'),
           ('2580', 'B2580', 'C5102Ñ', '20', '12', 'PH', 2, -240, '2026-11-21 08:15', 'DRA', 'N01', '', 'Q6',
            'NICU-01', 'PH', 'D', 'I'),
           ('OP2590B', 'B2590', 'C5103Ñ', '20', '0012', 'PH', -1, 85.5, '2026-12-14 12:40', 'DRA', 'N02', '', 'OD',
            'ER/OPD', 'PH', NULL, 'O');
    INSERT INTO billing.tbbilldailybill (idnum, refnum, revenueid, itemid, quantity, amount, transdate, userid,
                                         stationid)
    VALUES ('2580', 'C5101Ñ', 'PH', '0012', 1, 85.5, '2026-11-20 09:10', 'N01', 'DRA'),
           ('2580', 'C5101Ñ', 'FM', 'D-VITK', 1, 45, '2026-11-20 09:10', 'N01', 'DRA'),
           ('2580', 'C5101Ñ', 'RT', 'D-NEB', 1, 350, '2026-11-20 09:10', 'N01', 'DRA'),
           ('2580', 'C5102Ñ', 'PH', '12', 2, 240, '2026-11-20 14:00', 'N02', 'DRA'),
           ('2580', 'C5102Ñ', 'PH', '12', -2, -240, '2026-11-21 08:15', 'N01', 'DRA');
    INSERT INTO billing.tbbillopdailyout (idnum, refnum, revenueid, itemid, quantity, amount, transdate, userid)
    VALUES ('OP2590B', 'C5103Ñ', 'PH', '0012', 1, 85.5, '2026-12-14 12:40', 'N02'),
           ('OP2590B', 'C5103Ñ', 'RT', 'D-NEB', 1, 350, '2026-12-14 12:40', 'N02');
    INSERT INTO station.tbnurselogbook (requestnum, idnum, hospnum, revenueid, itemid, description, quantity, amount,
                                        recordstatus, requestdate, stationid, userid, referencenum, roomid, arcode,
                                        patienttype)
    VALUES ('C5101Ñ', '2580', 'B2580', 'RT', 'D-NEB', 'NEBULIZATION', 1, 350, 'X', '2026-11-20 09:10', 'DRA', 'N01',
            'C5101Ñ', 'NICU-01', '1135-RT', 'I'),
           ('C5103Ñ', 'OP2590B', 'B2590', 'RT', 'D-NEB', 'NEBULIZATION', 1, 350, 'X', '2026-12-14 12:40', 'DRA',
            'N02', 'C5103Ñ', 'ER/OPD', '1135-RT', 'O');
    INSERT INTO station.tbbilladjustinfo (idnum, revenueid, itemid, amount, supervisorid, quantity, requestnum, remarks)
    VALUES ('2580', 'PH', '12', -240, NULL, -2, 'C5102Ñ', 'WRONG PATIENT');
END
$$;

-- A billed baby whose newborn care package was tagged at admission: its
-- items are partly in stock (gentamicin short, one syringe set left), so the
-- receivable entry's package list brings some in and records the rest as
-- unused under the charge slip.
INSERT INTO patient_data.tbmaster (hospnum, lastname, firstname, middlename, sex, birthdate, bloodtype)
VALUES ('B2584', 'DE GUZMAN', 'BABY BOY', 'ESPIRITU', 'M', '2026-11-06 11:40', 'O+')
ON CONFLICT DO NOTHING;
INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, dcrdate, billingdate, invoicedate, roomid, accountnum,
                                    attendingdr1, admittingdr, stationid)
VALUES ('2584', 'B2584', '2026-11-06 12:10', '2026-11-10 10:00', '2026-11-10 08:00', NULL, 'NICU-02', 'B2584', 'D101',
        'D103', 'DRA')
ON CONFLICT DO NOTHING;
INSERT INTO patient_data.tbpatient2 (idnum, okeydrav, packageid) VALUES ('2584', true, 'NB01') ON CONFLICT DO NOTHING;
UPDATE patient_data.tbpatient SET latecharges = 1 WHERE idnum IN ('2580', '2583', '2584') AND latecharges IS NULL;
