-- Demo station: the cipher, the user-rights window's access code
-- ("DEMORIGHTS"), access codes and rights of the demo employees, and the
-- standard credit-memo remarks. Rows for employees that are not loaded are
-- skipped.
INSERT INTO station.tbnursesecuresettings (setting, value) VALUES
    ('AccessCodeCipherKey', 'MKQZTRBWLDHNV'),
    ('AccessCodeCipherOffset', '167'),
    ('UserRightsAccessCode', public.crypt('DEMORIGHTS', public.gen_salt('bf')))
ON CONFLICT (setting) DO UPDATE SET value = excluded.value;

SELECT station.nurse_set_accesscode(e.employeeid, v.accesscode)
  FROM (VALUES ('N01', 'alpha1'), ('N02', 'bravo2'), ('N03', 'charlie3'), ('N04', 'delta4'),
               ('N05', 'echo5')) v (employeeid, accesscode)
  JOIN build_file.tbcoemployee e ON e.employeeid = v.employeeid;

-- N01 is the head nurse (every right, supervisor); N02 and N03 are staff
-- nurses; N04 may only request and view; N05 has no rights.
INSERT INTO station.tbnurseuserrights (employeeid, employeerights, updatedby, updatedon)
SELECT v.employeeid, v.rights, 'N01', station.getdate()
  FROM (VALUES ('N01', '|1|2|3|4|5|6|9|10|11|12|13|16|17|18|19|20|21|22|28|29|38'),
               ('N02', '|1|2|3|4|5|6|9|10|11|12|16|17|19|22'),
               ('N03', '|1|3|6|10|11|16|19'),
               ('N04', '|1|10'),
               ('N05', '')) v (employeeid, rights)
 WHERE EXISTS (SELECT 1 FROM build_file.tbcoemployee e WHERE e.employeeid = v.employeeid)
ON CONFLICT (employeeid) DO NOTHING;

INSERT INTO station.tbnursecmremarks (remarktype, remarks)
SELECT 6, r FROM (VALUES ('WRONG ENTRY'), ('DOUBLE ENTRY'), ('PATIENT REFUSED'), ('ORDER CANCELLED BY DOCTOR'),
                         ('PATIENT DISCHARGED'), ('ITEM NOT AVAILABLE')) v (r)
 WHERE NOT EXISTS (SELECT 1 FROM station.tbnursecmremarks WHERE remarktype = 6);
