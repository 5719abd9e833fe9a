-- Test fixture: the cipher of the test station, access codes of the test
-- employees (N01 "ana123", C01 "ben456"), the user-rights window's access
-- code ("RIGHTS2026") and a few standard credit-memo remarks.
INSERT INTO station.tbnursesecuresettings (setting, value) VALUES
    ('AccessCodeCipherKey', 'TESTCIPHERKEY'),
    ('AccessCodeCipherOffset', '90'),
    ('UserRightsAccessCode', public.crypt('RIGHTS2026', public.gen_salt('bf')))
ON CONFLICT (setting) DO UPDATE SET value = excluded.value;

SELECT station.nurse_set_accesscode(v.employeeid, v.accesscode)
  FROM (VALUES ('N01', 'ana123'), ('C01', 'ben456')) v (employeeid, accesscode)
  JOIN build_file.tbcoemployee e ON e.employeeid = v.employeeid;

INSERT INTO station.tbnursecmremarks (remarktype, remarks)
SELECT 6, r FROM (VALUES ('WRONG ENTRY'), ('DOUBLE ENTRY'), ('PATIENT REFUSED')) v (r)
 WHERE NOT EXISTS (SELECT 1 FROM station.tbnursecmremarks WHERE remarktype = 6);
INSERT INTO station.tbnursecmremarks (remarktype, remarks)
SELECT 2, 'OTHER DEPARTMENT REMARK'
 WHERE NOT EXISTS (SELECT 1 FROM station.tbnursecmremarks WHERE remarktype = 2);
