-- The operating rooms' day view: three rooms, a day from 07:00 over 12 hours
-- in 30-minute steps, and bookings on several days of the demo month.

DELETE FROM schedule.tborbooking;
DELETE FROM schedule.tborapplication;
INSERT INTO schedule.tborroom (roomname, sortorder) VALUES
    ('OR 1 - MAJOR', 1), ('OR 2 - MAJOR', 2), ('OR 3 - MINOR', 3)
ON CONFLICT (roomname) DO UPDATE SET sortorder = EXCLUDED.sortorder;
INSERT INTO schedule.tborapplication (starttime, daylength, scheduleincrement) VALUES ('2026-12-01 07:00', 720, 30);

INSERT INTO schedule.tborbooking (roomname, starttime, length, description, categoryname) VALUES
    ('OR 1 - MAJOR', '2026-12-15 08:00', 120, 'PYLOROMYOTOMY - DR. LACSON', 'Elective'),
    ('OR 3 - MINOR', '2026-12-15 13:00', 60, 'CIRCUMCISION', NULL),
    ('OR 1 - MAJOR', '2026-12-16 07:30', 90, 'INGUINAL HERNIORRHAPHY', 'Elective'),
    ('OR 2 - MAJOR', '2026-12-16 10:00', 180, 'TRACHEOESOPHAGEAL FISTULA REPAIR', 'Emergency'),
    ('OR 1 - MAJOR', '2026-12-17 09:00', 150, 'GASTROSCHISIS CLOSURE', 'Emergency'),
    ('OR 2 - MAJOR', '2026-12-17 13:30', 90, 'VP SHUNT INSERTION', 'Elective'),
    ('OR 3 - MINOR', '2026-12-17 08:00', 45, 'CENTRAL LINE INSERTION', NULL),
    ('OR 3 - MINOR', '2026-12-17 15:00', 30, 'LUMBAR PUNCTURE UNDER SEDATION', NULL),
    ('OR 2 - MAJOR', '2026-12-18 08:30', 120, 'ANORECTOPLASTY', 'Elective'),
    ('OR 1 - MAJOR', '2026-12-21 11:00', 60, 'COLOSTOMY CLOSURE', 'Elective'),
    ('OR 3 - MINOR', '2026-12-22 14:00', 30, 'FRENOTOMY', NULL);

-- The operating room's procedures that a request may name.
INSERT INTO build_file.tbcootherrevenue (otherrevenueid, description, othersectionid, sectionid, status)
VALUES ('ORP01', 'PYLOROMYOTOMY', 'OR', 'ORS', 'A'), ('ORP02', 'INGUINAL HERNIORRHAPHY', 'OR', 'ORS', 'A'),
       ('ORP03', 'CIRCUMCISION', 'OR', 'ORS', 'A'), ('ORP04', 'VP SHUNT INSERTION', 'OR', 'ORS', 'A')
ON CONFLICT DO NOTHING;
