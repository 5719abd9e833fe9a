-- Records a newborn's admission request for the admitting department and
-- answers its new number ("NB" and six digits). The arguments are the entry
-- window's texts in its order; the room (24) and the further value (25) come
-- only where the station's parameters send them. The mother must still be
-- admitted: a baby is never linked to a discharged or unknown admission.
CREATE OR REPLACE FUNCTION station.sp_save_newborn_baby(
    p_admissiontype text, p_lastname text, p_firstname text, p_middlename text, p_gender text, p_weight text,
    p_admissiondatetime text, p_attendingdr text, p_admittingdr text, p_diagnosis text, p_nameofmother text,
    p_nameoffather text, p_validatedby text, p_requestflag text, p_weightunit text, p_height text, p_length text,
    p_headcircumference text, p_motheridnum text, p_chestcircumference text, p_abdomencircumference text,
    p_hospplan text, p_accountnum text, p_roomid text DEFAULT NULL, p_condition text DEFAULT NULL)
    RETURNS text
    LANGUAGE plpgsql VOLATILE AS
$$
DECLARE
    v_idnum text;
    v_mother text := btrim(coalesce(p_motheridnum, ''));
BEGIN
    IF NOT EXISTS (SELECT 1 FROM patient_data.tbpatient
                   WHERE idnum = v_mother::code AND dcrdate IS NULL) THEN
        RAISE EXCEPTION 'The mother''s admission % is not a current admission.', v_mother
            USING ERRCODE = 'foreign_key_violation';
    END IF;
    v_idnum := 'NB' || lpad(nextval('station.nurse_newbornreq_seq')::text, 6, '0');
    INSERT INTO station.tbnewbornregistration
        (idnum, admissiontype, lastname, firstname, middlename, gender, weight, weightunit, admissiondatetime,
         attendingdr, admittingdr, diagnosis, nameofmother, nameoffather, validatedby, requestflag, height, length,
         headcircumference, motheridnum, chestcircumference, abdomencircumference, hospplan, accountnum, roomid,
         condition, status)
    VALUES (v_idnum, p_admissiontype, p_lastname, p_firstname, p_middlename, p_gender,
            nullif(btrim(coalesce(p_weight, '')), '')::numeric, nullif(p_weightunit, ''),
            station.nurse_parse_datetime(p_admissiondatetime), p_attendingdr, p_admittingdr, p_diagnosis,
            p_nameofmother, p_nameoffather, p_validatedby, p_requestflag, p_height, p_length, p_headcircumference,
            v_mother, p_chestcircumference, p_abdomencircumference, p_hospplan, p_accountnum, p_roomid, p_condition,
            'P');
    RETURN v_idnum;
END
$$;
