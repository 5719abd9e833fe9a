-- The PhilHealth clinical record (CF4) entries.

-- Creates or replaces the admission's entries. The user must be the one
-- signed on or one validated in this session, so that no workstation records
-- another's user; the texts are stored as given (Null as empty).
CREATE OR REPLACE FUNCTION station.nurse_save_cf4(p_idnum text, p_chiefcomplaint text, p_presentillness text,
                                                  p_admissionexam text, p_wardcourse text,
                                                  p_treatmentoutcome text, p_userid text, p_stationid text)
    RETURNS void
    LANGUAGE plpgsql VOLATILE AS
$$
DECLARE
    v_idnum code := btrim(coalesce(p_idnum, ''))::code;
    v_user code := btrim(coalesce(p_userid, ''))::code;
BEGIN
    IF v_idnum = '' THEN
        RAISE EXCEPTION 'No admission number was given for the CF4 entries.';
    END IF;
    IF v_user = '' OR NOT station.nurse_is_session_employee(v_user) THEN
        RAISE EXCEPTION 'The user % is not validated on this workstation.', v_user;
    END IF;
    INSERT INTO station.tbnursecf4 AS c (idnum, chiefcomplaint, presentillness, admissionexam, wardcourse,
                                         treatmentoutcome, userid, stationid, savedate)
    VALUES (v_idnum, coalesce(p_chiefcomplaint, ''), coalesce(p_presentillness, ''), coalesce(p_admissionexam, ''),
            coalesce(p_wardcourse, ''), coalesce(p_treatmentoutcome, ''), v_user,
            nullif(btrim(coalesce(p_stationid, '')), ''), station.getdate())
    ON CONFLICT (idnum) DO UPDATE
        SET chiefcomplaint = excluded.chiefcomplaint, presentillness = excluded.presentillness,
            admissionexam = excluded.admissionexam, wardcourse = excluded.wardcourse,
            treatmentoutcome = excluded.treatmentoutcome, userid = excluded.userid,
            stationid = excluded.stationid, savedate = excluded.savedate;
END
$$;
