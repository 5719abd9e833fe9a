-- Demo rows of the chart's diet posting: the diets' own remarks, two diets
-- the kitchen prepares for the nursery, and the remarks of the current diets
-- of the first NICU babies.

INSERT INTO build_file.tbcodiet (dietid, diet, remarks) VALUES
    ('SOY', 'SOY-BASED INFANT FORMULA 20 KCAL/OZ', 'lactose intolerance; 30 ml every 3 hours'),
    ('PTF24', 'PRETERM FORMULA 24 KCAL/OZ', 'by OGT if the suck is weak')
ON CONFLICT DO NOTHING;
UPDATE build_file.tbcodiet d SET remarks = v.remarks
  FROM (VALUES ('BF', 'on demand, at least every 3 hours'),
               ('BM', 'on demand, at least every 3 hours'),
               ('EBM-OGT', 'expressed breast milk; formula if none is expressed'),
               ('NPO', 'IV fluids as ordered'),
               ('F20', 'warm to room temperature'),
               ('MF', 'as ordered by the neonatologist')) v (dietid, remarks)
 WHERE d.dietid = v.dietid AND d.remarks IS NULL;
UPDATE patient_data.tbpatient2 p2 SET dietremarks = d.remarks
  FROM build_file.tbcodiet d
 WHERE d.dietid = p2.dietid AND p2.dietremarks IS NULL AND p2.idnum IN ('2601', '2602', '2603');
