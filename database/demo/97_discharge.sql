-- Discharge and transfer: a pediatric ward beside the neonatal ICU, rooms of
-- both at rates of their own, the station and rate of the demo maintained
-- room, and a referring doctor and the procedures done on one admission.
-- The companies of class "S" (CO-300, D-EMP) are in the station's rows.
INSERT INTO build_file.tbcostation (stationid, description)
VALUES ('DRA', 'NEONATAL ICU'), ('PED', 'PEDIATRIC WARD')
ON CONFLICT DO NOTHING;

INSERT INTO build_file.tbcoroom (roomid, roomclassid, stationid, rate, description)
VALUES ('NICU-09', 'A', 'DRA', 4750, 'NICU-09'), ('IMC-07', 'B', 'DRA', 3350.25, 'IMC-07'),
       ('PED-301', 'W', 'PED', 1350.50, 'PED-301'), ('PED-302', 'P', 'PED', 2950.75, 'PED-302'),
       ('PED-305', 'W', 'PED', 1500.50, 'PED-305')
ON CONFLICT DO NOTHING;

UPDATE station.tbnursemaintainedroom m
   SET stationid = r.stationid, roomrate = coalesce(r.rate, 1800)
  FROM build_file.tbcoroom r
 WHERE m.idnum = 'D-1001' AND r.roomid = m.roomid AND m.stationid IS NULL;

UPDATE patient_data.tbpatient SET referringdr = 'D102' WHERE idnum = 'D-1001' AND referringdr IS NULL;
UPDATE patient_data.tbpatienthistory
   SET procedures = 'SURFACTANT ADMINISTRATION; UMBILICAL VENOUS CATHETERIZATION'
 WHERE idnum = 'D-1001' AND procedures IS NULL;
