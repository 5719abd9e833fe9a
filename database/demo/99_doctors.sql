-- The doctors window: the PhilHealth baby 2621 has attending doctors 2 and 3,
-- additional doctors (attending doctors 6, 7 and 15, the last a code with no
-- doctor row), a referring doctor and dates of change. The site's ClientName
-- decides the layout: "VEPR" or "KOVERA" show the dates referred.
UPDATE patient_data.tbpatient
   SET attendingdr2 = coalesce(attendingdr2, 'D101'), attendingdr3 = coalesce(attendingdr3, 'D102'),
       referringdr = coalesce(referringdr, 'D-DR1')
 WHERE idnum = '2621';
INSERT INTO patient_data.tbpatientdoctors (idnum, position, doctorid)
SELECT '2621', v.position, v.doctorid
  FROM (VALUES (6, 'D103'), (7, 'D-DR1'), (15, 'DR-OLD9')) v(position, doctorid)
 WHERE EXISTS (SELECT 1 FROM patient_data.tbpatient WHERE idnum = '2621')
ON CONFLICT DO NOTHING;
INSERT INTO station.tbupdatedrlogs (idnum, dr2, dr3, dr6, dr17)
SELECT '2621', localtimestamp - interval '2 hours', localtimestamp - interval '2 hours',
       localtimestamp - interval '1 hour', localtimestamp - interval '3 hours'
 WHERE EXISTS (SELECT 1 FROM patient_data.tbpatient WHERE idnum = '2621')
ON CONFLICT DO NOTHING;
