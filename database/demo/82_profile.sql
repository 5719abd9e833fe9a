-- A profile with allergies for the first NICU baby; admission 2701 keeps no
-- history row, so its first profile save creates one.
INSERT INTO patient_data.tbmasterallergies (hospnum, allergyid1, allergyid2, allergyid3, allergyid4, allergyid5, others)
VALUES ('B2601', 'M1', 'O2', '', '', '', 'LATEX')
ON CONFLICT (hospnum) DO NOTHING;

INSERT INTO station.tbnurseprofile (hospnum, idnum, ph1, ph2, ph3, ph4, fh1, fh2, fh3, fh4, psh1, psh2, psh3,
                                    briefhistory, peskin, pethorax, peextremeties, others, peothers, savedate, userid)
VALUES ('B2601', '2601', '', '', '', '', '5', '', '', '', '', '', '', 'BORN PRETERM BY CESAREAN SECTION',
        'warm, no jaundice', 'clear breath sounds, no retractions', 'full and equal pulses', 'MATERNAL SIDE', '',
        '2026-12-01 06:00', 'N01')
ON CONFLICT (hospnum, idnum) DO NOTHING;
