-- The demo station's ordering: a laboratory profile, the specimens of the
-- listed exams, which exams cash-basis patients may still have, and the exam
-- prices for every rate code A to H.
INSERT INTO build_file.tbcolabexam (labexamid, description, isprofile, status, common, sectioncode)
VALUES ('NSP', 'NEONATAL SEPSIS PROFILE', true, 'A', 'Y', 'HE')
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcolabprofileexam (profileid, labexamid, sortorder)
VALUES ('NSP', 'CBC', 1), ('NSP', 'CRP', 2), ('NSP', 'BCS', 3)
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcolabexamspecimen (labexamid, specimencode)
VALUES ('PLT', 'D-BLD'), ('BCS', 'D-BLD'), ('NSP', 'D-BLD'), ('TSB', 'D-BLD')
ON CONFLICT DO NOTHING;
UPDATE build_file.tbcolabexam SET unrestricted = '1' WHERE labexamid IN ('CBC', 'PLT', 'TSB') AND unrestricted IS NULL;
UPDATE build_file.tbcoxrayexam SET unrestricted = '1' WHERE xrayexamid IN ('CXR', 'BGM') AND unrestricted IS NULL;
UPDATE build_file.tbcoultraexam SET unrestricted = '1' WHERE ultraexamid = 'CRUS' AND unrestricted IS NULL;
INSERT INTO build_file.tbcoratebyclass (revenueid, itemid, roomclassid, rate, hmorate)
SELECT v.revenueid, v.itemid, r.ratecode, v.rate + r.step * 25, (v.rate + r.step * 25) * 0.85
  FROM (VALUES ('LB', 'CBC', 450), ('LB', 'PLT', 250), ('LB', 'BTYP', 180), ('LB', 'CRP', 650),
               ('LB', 'BCS', 1500), ('LB', 'TSB', 420), ('LB', 'NSP', 2300), ('XR', 'CXR', 850),
               ('XR', 'BGM', 900), ('XR', 'ABD', 800), ('US', 'CRUS', 2400), ('US', 'KUB', 2100))
       v (revenueid, itemid, rate)
 CROSS JOIN (VALUES ('A', 0), ('B', 1), ('C', 2), ('D', 3), ('E', 4), ('F', 5), ('G', 6), ('H', 7))
       r (ratecode, step)
ON CONFLICT DO NOTHING;
