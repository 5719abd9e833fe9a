-- Demo rows of the request entry window: the CT, heart-station,
-- physical-therapy, pulmonary and nuclear masters with their prices, the
-- prices of the laboratory, x-ray and ultrasound exams by rate letter, a
-- laboratory exam open to a quantity of 5 and one of 1, a restricted exam,
-- and MRI and wound-care other-revenue items.

INSERT INTO build_file.tbcoctexam (ctexamid, description, status, ratea, rateb, ratec, rated, ratee, ratef, rateg,
                                   rateh, unrestricted)
VALUES ('CTH', 'CT SCAN OF THE HEAD, PLAIN', 'A', 4500, 4600, 4700, 4800, 4900, 3800, 5000, 4200, 1),
       ('CTA', 'CT SCAN OF THE ABDOMEN', 'A', 6500, 6600, 6700, 6800, 6900, 5500, 7000, 6000, NULL)
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcohsexam (hsexamid, description, status, ratea, rateb, ratec, rated, ratee, ratef, rateg,
                                   rateh, unrestricted)
VALUES ('ECG', 'ELECTROCARDIOGRAM', 'A', 450, 475, 500, 525, 550, 380, 575, 420, 1),
       ('ECHO', '2D ECHOCARDIOGRAPHY', 'A', 3500, 3600, 3700, 3800, 3900, 3000, 4000, 3300, 1)
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcoptexam (ptexamid, description, status, ratea, rateb, ratec, rated, ratee, ratef, rateg,
                                   rateh, unrestricted)
VALUES ('CPT', 'CHEST PHYSIOTHERAPY', 'A', 350, 375, 400, 425, 450, 300, 475, 330, 1),
       ('ROM', 'RANGE OF MOTION EXERCISES', 'A', 300, 325, 350, 375, 400, 250, 425, 280, 1)
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcortsexam (rtsexamid, description, status, ratea, rateb, ratec, rated, ratee, ratef, rateg,
                                    rateh, unrestricted)
VALUES ('NEB', 'NEBULIZATION', 'A', 250, 260, 270, 280, 290, 200, 300, 230, 1),
       ('OXH', 'OXYGEN HOOD THERAPY', 'A', 800, 825, 850, 875, 900, 700, 925, 760, 1)
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbconuclearexam (nuclearexamid, description, status, ratea, rateb, ratec, rated, ratee, ratef,
                                        rateg, rateh, unrestricted)
VALUES ('HIDA', 'HEPATOBILIARY SCAN', 'A', 8500, 8600, 8700, 8800, 8900, 7500, 9000, 8000, NULL)
ON CONFLICT DO NOTHING;

-- The laboratory, x-ray and ultrasound prices follow the price list by class.
DO $$
DECLARE
    m text[];
BEGIN
    FOREACH m SLICE 1 IN ARRAY ARRAY[['tbcolabexam', 'labexamid', 'LB'], ['tbcoxrayexam', 'xrayexamid', 'XR'],
                                     ['tbcoultraexam', 'ultraexamid', 'US']] LOOP
        EXECUTE format(
            'UPDATE build_file.%1$I e SET ratea = p.a, rateb = p.b, ratec = p.c, rated = p.d, ratee = p.e, '
            '       ratef = p.f, rateg = p.g, rateh = p.h '
            '  FROM (SELECT itemid, '
            '               max(rate) FILTER (WHERE roomclassid = ''A'') AS a, max(rate) FILTER (WHERE roomclassid = ''B'') AS b, '
            '               max(rate) FILTER (WHERE roomclassid = ''C'') AS c, max(rate) FILTER (WHERE roomclassid = ''D'') AS d, '
            '               max(rate) FILTER (WHERE roomclassid = ''E'') AS e, max(rate) FILTER (WHERE roomclassid = ''F'') AS f, '
            '               max(rate) FILTER (WHERE roomclassid = ''G'') AS g, max(rate) FILTER (WHERE roomclassid = ''H'') AS h '
            '          FROM build_file.tbcoratebyclass WHERE revenueid = %3$L GROUP BY itemid) p '
            ' WHERE p.itemid = e.%2$I AND e.ratea IS NULL', m[1], m[2], m[3]);
    END LOOP;
END
$$;
UPDATE build_file.tbcolabexam SET labsectionid = replace(sectioncode, ' ', '') WHERE labsectionid IS NULL;

-- Capillary glucose may be ordered up to 5 times in one request, the
-- newborn screening once; blood typing is restricted for cash-basis accounts.
INSERT INTO build_file.tbcolabexam (labexamid, description, status, common, sectioncode, labsectionid, isprocedure,
                                    openquantity, maxqty, unrestricted, ratea, rateb, ratec, rated, ratee, ratef,
                                    rateg, rateh)
VALUES ('CBG', 'CAPILLARY BLOOD GLUCOSE', 'A', 'N', 'CC', 'CC', 1, 1, 5, 1, 100, 110, 120, 130, 140, 90, 150, 95)
ON CONFLICT DO NOTHING;
UPDATE build_file.tbcolabexam SET isprocedure = 1, openquantity = 1, maxqty = 1 WHERE labexamid = 'NBS';
UPDATE build_file.tbcolabexam SET ratea = 1750, rateb = 1750, ratec = 1750, rated = 1750, ratee = 1750,
                                  ratef = 1500, rateg = 1750, rateh = 1600, labsectionid = 'NBS'
 WHERE labexamid = 'NBS' AND ratea IS NULL;
UPDATE build_file.tbcolabexam SET unrestricted = 0 WHERE labexamid = 'BTYP' AND unrestricted IS NULL;

-- HMO prices by class of the heart-station and CT exams.
INSERT INTO build_file.tbcoratebyclass (revenueid, itemid, roomclassid, rate, hmorate)
SELECT v.revenueid, v.itemid, c.roomclassid, v.rate, v.rate * 0.85
  FROM (VALUES ('HS', 'ECG', 500), ('HS', 'ECHO', 3700), ('CT', 'CTH', 4700)) v (revenueid, itemid, rate)
 CROSS JOIN build_file.tbcoroomclass c
ON CONFLICT DO NOTHING;

-- Other revenues of the MRI and wound-care sections.
INSERT INTO build_file.tbcootherrevenue (otherrevenueid, description, othersectionid, sectionid, status, unrestricted,
                                         ratea, rateb, ratec, rated, ratee, ratef, rateg, rateh, ratei)
VALUES ('MRB', 'MRI OF THE BRAIN', 'MR', 'MRI', 'A', 0, 12000, 12500, 13000, 13500, 14000, 10000, 14500, 11000, 9500),
       ('WCD', 'WOUND CARE DRESSING', 'WC', 'WCR', 'A', 1, 300, 320, 340, 360, 380, 250, 400, 280, 240)
ON CONFLICT DO NOTHING;
