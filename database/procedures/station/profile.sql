-- The patient's allergies and the admission's nurse profile: each call
-- creates the row when it is missing and replaces it otherwise.

CREATE OR REPLACE FUNCTION station.nurse_save_allergy(
    p_hospnum text, p_allergy1 text, p_allergy2 text, p_allergy3 text, p_allergy4 text, p_allergy5 text,
    p_others text)
    RETURNS void
    LANGUAGE plpgsql AS
$$
BEGIN
    INSERT INTO patient_data.tbmasterallergies AS a
           (hospnum, allergyid1, allergyid2, allergyid3, allergyid4, allergyid5, others)
    VALUES (btrim(p_hospnum), p_allergy1, p_allergy2, p_allergy3, p_allergy4, p_allergy5, p_others)
    ON CONFLICT (hospnum) DO UPDATE
       SET allergyid1 = excluded.allergyid1, allergyid2 = excluded.allergyid2, allergyid3 = excluded.allergyid3,
           allergyid4 = excluded.allergyid4, allergyid5 = excluded.allergyid5, others = excluded.others;
END
$$;

-- Argument 24 is the save's local date and time as "mm/dd/yyyy hh:mm:ss AM/PM".
CREATE OR REPLACE FUNCTION station.nurse_save_profile(
    p_hospnum text, p_idnum text, p_briefhistory text, p_skin text, p_headneck text, p_thorax text,
    p_abdomen text, p_extremeties text, p_lympnodes text, p_genitalia text, p_rectal text, p_neurological text,
    p_ph1 text, p_ph2 text, p_ph3 text, p_ph4 text, p_psh1 text, p_psh2 text, p_psh3 text,
    p_fh1 text, p_fh2 text, p_fh3 text, p_fh4 text, p_savedate text, p_userid text, p_others text,
    p_peothers text)
    RETURNS void
    LANGUAGE plpgsql AS
$$
BEGIN
    INSERT INTO station.tbnurseprofile AS p
           (hospnum, idnum, briefhistory, peskin, peheadneck, pethorax, peabdomen, peextremeties, pelympnodes,
            pegenitalia, perectal, peneurological, ph1, ph2, ph3, ph4, psh1, psh2, psh3, fh1, fh2, fh3, fh4,
            savedate, userid, others, peothers)
    VALUES (btrim(p_hospnum), btrim(p_idnum), p_briefhistory, p_skin, p_headneck, p_thorax, p_abdomen,
            p_extremeties, p_lympnodes, p_genitalia, p_rectal, p_neurological, p_ph1, p_ph2, p_ph3, p_ph4,
            p_psh1, p_psh2, p_psh3, p_fh1, p_fh2, p_fh3, p_fh4, station.nurse_parse_datetime(p_savedate),
            btrim(p_userid), p_others, p_peothers)
    ON CONFLICT (hospnum, idnum) DO UPDATE
       SET briefhistory = excluded.briefhistory, peskin = excluded.peskin, peheadneck = excluded.peheadneck,
           pethorax = excluded.pethorax, peabdomen = excluded.peabdomen, peextremeties = excluded.peextremeties,
           pelympnodes = excluded.pelympnodes, pegenitalia = excluded.pegenitalia, perectal = excluded.perectal,
           peneurological = excluded.peneurological, ph1 = excluded.ph1, ph2 = excluded.ph2, ph3 = excluded.ph3,
           ph4 = excluded.ph4, psh1 = excluded.psh1, psh2 = excluded.psh2, psh3 = excluded.psh3,
           fh1 = excluded.fh1, fh2 = excluded.fh2, fh3 = excluded.fh3, fh4 = excluded.fh4,
           savedate = excluded.savedate, userid = excluded.userid, others = excluded.others,
           peothers = excluded.peothers;
END
$$;
