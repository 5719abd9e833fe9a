-- The station's operating-room schedule requests in every status the list
-- shows, the hemodialysis unit's dialyzers, and hemodialysis requests.

DELETE FROM schedule.tborschedule_request WHERE stationid = 'DRA';
INSERT INTO schedule.tborschedule_request (requestedstart, details, idnum, hospnum, requestedby, requestdate, procedure,
                                           surgeon, anesthesiologist, stationid, remarks, status, revokedby, revokedate)
VALUES ('2026-12-18 08:00', 'NPO after midnight', '2601', 'B2601', 'N01', '2026-12-16 09:10',
        'INGUINAL HERNIORRHAPHY', 'D102', 'D104', 'DRA', NULL, NULL, NULL, NULL),
       ('2026-12-17 13:30', NULL, '2602', 'B2602', 'N02', '2026-12-15 14:00',
        'CIRCUMCISION', 'D102', 'D104', 'DRA', NULL, 'Confirmed', NULL, NULL),
       ('2026-12-19 10:00', 'Blood typing done', '2603', 'B2603', 'N01', '2026-12-16 11:45',
        'PYLOROMYOTOMY', 'D104', 'D102', 'DRA', 'with frozen section', 'CONFIRMED', NULL, NULL),
       ('2026-12-16 15:00', NULL, '2601', 'B2601', 'N03', '2026-12-14 08:20',
        'LUMBAR PUNCTURE UNDER SEDATION', 'D102', NULL, 'DRA', NULL, 'Revoked', 'N03', '2026-12-15 07:00'),
       ('2026-12-20 09:00', NULL, '2602', 'B2602', 'N02', '2026-12-16 16:30',
        'CENTRAL LINE INSERTION', 'D104', 'D102', 'DRA', NULL, 'Revoked ', 'N02', '2026-12-16 17:00');

INSERT INTO hemodialysis.tbhemodialyzer (dialyzerid, description) VALUES
    ('DZ01', '50% POLY'),
    ('DZ02', '50% POLYSULFONE LOW FLUX'),
    ('DZ03', '500 HIGH FLUX'),
    ('DZ04', 'POLYAMIDE PAEDIATRIC 0.2'),
    ('DZ05', 'CELLULOSE TRIACETATE 0.5')
ON CONFLICT DO NOTHING;

UPDATE patient_data.tbpatient2 SET patientclass = 'P' WHERE idnum = '2601';
UPDATE patient_data.tbpatient2 SET patientclass = 'S' WHERE idnum = '2602';

-- 2603 has a request still pending, so a second one is refused; 2602's was revoked.
DELETE FROM hemodialysis.tbhemo_communication WHERE idnum IN ('2601', '2602', '2603');
INSERT INTO hemodialysis.tbhemo_communication (hospnum, idnum, transdate, wardid, roomid, classification, hemodate,
                                               duration, accesstype, dialyzerid, consultant, resident, diagnosis,
                                               dialysate, heparin, others, protaminesulfate, transactiontype,
                                               patienttype, recordstatus, revokedate)
VALUES ('B2603', '2603', '2026-12-16 10:15', 'DRA', 'NICU-03', NULL, '2026-12-17 09:00', '2 hours', '2', 'DZ04',
        'D104', 'D102', 'ACUTE KIDNEY INJURY', '0', '10 units/kg', NULL, NULL, '1', 'I', NULL, NULL),
       ('B2602', '2602', '2026-12-15 08:00', 'DRA', 'NICU-02', 'S', '2026-12-15 13:00', '1 hour', '0', 'DZ01',
        'D104', NULL, 'HYPERKALEMIA', '1', NULL, NULL, NULL, '0', 'I', 'R', '2026-12-15 09:30');
