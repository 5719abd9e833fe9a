-- The print row of one radiology result for this workstation, in the order
-- the result print-out gives the 24 values. The user (value 18) and the
-- admission (value 8) are the row's key; the caller deletes the previous
-- row of the key first.
CREATE OR REPLACE FUNCTION radiology.spradio_resultprint(
    p_patientname text, p_hospnum text, p_attendingdoctor text, p_examination text, p_civilstatus text,
    p_age text, p_sex text, p_idnum text, p_xraynum text, p_room text, p_transdate text,
    p_interpretation text, p_readingdoctor text, p_address text, p_telnum text, p_xraynum2 text,
    p_controlnum text, p_user text, p_radiologist2 text, p_remarks text, p_spare text, p_radcode text,
    p_radiologist3 text, p_radiologist4 text)
RETURNS void
LANGUAGE plpgsql AS
$$
BEGIN
    INSERT INTO radiology.tbradioresult
        (userid, admnum, patientname, hospnum, attendingdoctor, examination, civilstatus, age, sex, idnum,
         xraynum, room, transdate, interpretation, readingdoctor, address, telnum, xraynum2, controlnum,
         printuser, radiologist2, remarks, spare, radcode, radiologist3, radiologist4)
    VALUES (btrim(p_user)::code, btrim(p_idnum)::code, p_patientname, p_hospnum, p_attendingdoctor, p_examination,
            p_civilstatus, p_age, p_sex, p_idnum, p_xraynum, p_room, p_transdate, p_interpretation,
            p_readingdoctor, p_address, p_telnum, p_xraynum2, p_controlnum, p_user, p_radiologist2, p_remarks,
            p_spare, p_radcode, p_radiologist3, p_radiologist4);
END
$$;
