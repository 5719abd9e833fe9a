-- The billing checklist's catalogue for the case-rate discharge order's
-- tests: items 4 and 5 pending by default, a quote and a percent sign in two
-- descriptions, and an inactive item 7 that never shows.
INSERT INTO station.tbnursebillingchecklistitem (itemno, description, defaultstate, active)
VALUES (1, 'PHILHEALTH MEMBER DATA RECORD', '0', true),
       (2, 'PATIENT''S ID', '0', true),
       (3, 'CLAIM FORM 2', '0', true),
       (4, 'PROOF OF 100% PAYMENT', '1', true),
       (5, 'CF4 CLINICAL RECORD', '1', true),
       (6, 'BIRTH CERTIFICATE WORKSHEET', '0', true),
       (7, 'OLD ITEM NO LONGER ASKED', '1', false)
ON CONFLICT (itemno) DO NOTHING;
