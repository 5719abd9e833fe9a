-- The demo station's patient list: most babies are charged on account, a few
-- are on cash basis, two accounts are billed (one of them also on cash
-- basis, which the list shows as billed), one baby went home yesterday and
-- one is on the way out. The codes the pickers list (hospitals, vessels,
-- admission types), the station's home care plans and the procedures done in
-- the delivery room complete it.

-- Charged on account unless named as cash basis here.
UPDATE patient_data.tbpatient2 SET okeydrav = (idnum NOT IN ('2604', '2611', '2618', '2616'))
WHERE idnum IN ('2601', '2602', '2603', '2604', '2605', '2606', '2607', '2608', '2609', '2610', '2611',
                '2612', '2613', '2614', '2615', '2616', '2617', '2618', '2619', '2620',
                '2701', '2702', '2703', '2704', '2705', '2706');

-- Billed accounts.
UPDATE patient_data.tbpatient SET billingdate = admdate + interval '9 days 6 hours'
WHERE idnum IN ('2608', '2616') AND billingdate IS NULL;

-- Discharged yesterday morning (still listed for late print-outs).
UPDATE patient_data.tbpatient
SET billingdate = coalesce(billingdate, date_trunc('day', localtimestamp) - interval '1 day' + interval '8 hours'),
    dcrdate = date_trunc('day', localtimestamp) - interval '1 day' + interval '11 hours'
WHERE idnum = '2615' AND dcrdate IS NULL;

-- A pending room transfer at the admitting department.
INSERT INTO station.tbroomtransferrequest (idnum, roomid, recordstatus, requestdate)
SELECT '2612', 'NUR-07', 'P', '2026-12-16 07:30'
WHERE NOT EXISTS (SELECT 1 FROM station.tbroomtransferrequest WHERE idnum = '2612');

INSERT INTO build_file.tbcohospital (hospitalid, hospitalname, address) VALUES
    ('H01', 'EAST AVENUE MEDICAL CENTER', 'East Avenue, Quezon City'),
    ('H02', 'PHILIPPINE CHILDREN''S MEDICAL CENTER', 'Quezon Avenue, Quezon City'),
    ('H03', 'PHILIPPINE HEART CENTER', 'East Avenue, Quezon City'),
    ('H04', 'ST. LUKE''S MEDICAL CENTER', 'E. Rodriguez Sr. Avenue, Quezon City'),
    ('H05', 'AMANG RODRIGUEZ MEMORIAL MEDICAL CENTER', 'Sumulong Highway, Marikina'),
    ('H06', 'RIZAL MEDICAL CENTER', 'Shaw Boulevard, Pasig')
ON CONFLICT DO NOTHING;

INSERT INTO build_file.tbcovessel (vesselcode, vesselname) VALUES
    ('V01', 'MV PACIFIC DAWN'), ('V02', 'MV PACIFIC STAR'), ('V03', 'MT LUZON SPIRIT'), ('V04', 'MV VISAYAS PRIDE')
ON CONFLICT DO NOTHING;

INSERT INTO build_file.tbcoadmissiontype (admissiontypeid, description) VALUES
    ('NB', 'NEWBORN'), ('NBP', 'NEWBORN, PATHOLOGIC'), ('TI', 'TRANSFER IN'), ('RA', 'REGULAR ADMISSION'),
    ('ER', 'EMERGENCY ADMISSION')
ON CONFLICT DO NOTHING;

INSERT INTO station.tbhcpinterpretation (code, stationid, description, status, activitylevel, dietinstruction,
                                         treatment, whattoobserve, consideration) VALUES
    ('HCP01', 'DRA', 'NEONATAL JAUNDICE', 1, 'Expose to early morning sunlight for 15 minutes daily.',
     'Breastfeed every 2 to 3 hours, at least 8 times a day.', 'No medicines unless prescribed.',
     'Yellowing spreading to the legs, poor feeding, fewer wet diapers.', 'Follow-up bilirubin test in 2 days.'),
    ('HCP02', 'DRA', 'NEWBORN CARE, ROUTINE', 1, 'Keep baby warm; room-in with mother.',
     'Exclusive breastfeeding on demand.', 'Cord care with clean dry gauze.',
     'Fever, bleeding or foul smell at the cord, difficulty breathing.', 'Newborn screening results at the first check-up.'),
    ('HCP03', 'DRA', 'NEWBORN CARE, PRETERM', 1, 'Kangaroo mother care at least 4 hours a day.',
     'Expressed breast milk by cup every 2 hours.', 'Multivitamin drops once a day.',
     'Apnea, blue lips, cold skin, poor weight gain.', 'Eye screening for retinopathy at 4 weeks.'),
    ('HCP04', 'DRA', 'NEONATAL SEPSIS, COMPLETED ANTIBIOTICS', 1, 'Limit visitors; wash hands before handling.',
     'Breastfeed on demand.', 'Finish the oral antibiotics as prescribed.',
     'Fever, lethargy, poor suck, convulsions.', 'Follow-up at the clinic in one week.'),
    ('HCP05', 'DRA', 'NEONATAL JAUNDICE (OLD TEXT)', 0, 'Sunlight exposure.', 'Breastfeed.', 'None.',
     'Yellowing.', 'Follow-up.'),
    ('HCP06', 'OBW', 'NEWBORN CARE, MOTHER''S GUIDE', 1, 'Rest.', 'Breastfeed.', 'None.', 'Fever.', 'Check-up.')
ON CONFLICT DO NOTHING;

-- Procedures done in the delivery room.
INSERT INTO station.tbnurselogbook (requestnum, idnum, revenueid, itemid, description, quantity, recordstatus,
                                    requestdate, stationid, userid, processby, processdate)
SELECT v.requestnum, v.idnum, 'DR', v.itemid, v.description, 1, 'X', v.done, 'DRA', 'N01', 'N01', v.done
FROM (VALUES ('DR-0001', '2601', 'DR-RES', 'NEONATAL RESUSCITATION', timestamp '2026-12-01 03:10'),
             ('DR-0002', '2601', 'DR-UVC', 'UMBILICAL VENOUS CATHETER INSERTION', timestamp '2026-12-01 04:30'),
             ('DR-0003', '2603', 'DR-INT', 'ENDOTRACHEAL INTUBATION', timestamp '2026-12-12 13:40'),
             ('DR-0004', '2608', 'DR-SUC', 'TRACHEAL SUCTIONING FOR MECONIUM', timestamp '2026-12-02 14:25'))
     v(requestnum, idnum, itemid, description, done)
WHERE NOT EXISTS (SELECT 1 FROM station.tbnurselogbook l WHERE l.requestnum = v.requestnum);
