-- Rate look-ups: room classes, station patient types and prices by class.

CREATE OR REPLACE FUNCTION station.sp_nurse_get_roomclassification(p_roomid code)
    RETURNS TABLE (roomclassid code)
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    RETURN QUERY SELECT r.roomclassid FROM build_file.tbcoroom r WHERE r.roomid = p_roomid;
END
$$;

-- The station's special patient type of an admission (isspecial).
CREATE OR REPLACE FUNCTION station.sp_nurse_get_patienttype(p_idnum code, p_patientkind code)
    RETURNS TABLE (isspecial varchar)
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    RETURN QUERY
    SELECT t.isspecial FROM station.tbnursepatienttype t
    WHERE t.idnum = p_idnum AND t.patientkind = p_patientkind;
END
$$;

-- The site's own patient type of an admission (pravino).
CREATE OR REPLACE FUNCTION station.sp_nurse_get_pravinotype(p_idnum code, p_patientkind code)
    RETURNS TABLE (pravino varchar)
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    RETURN QUERY
    SELECT t.pravino FROM station.tbnursepatienttype t
    WHERE t.idnum = p_idnum AND t.patientkind = p_patientkind;
END
$$;

CREATE OR REPLACE FUNCTION station.sp_nurse_get_doctors_rate(p_doctorid code, p_rateclass code)
    RETURNS TABLE (amount numeric)
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    RETURN QUERY
    SELECT d.amount FROM build_file.tbcodoctorrate d
    WHERE d.doctorid = p_doctorid AND d.rateclass = p_rateclass;
END
$$;

-- An item's price for a rate class in a department's price list.
CREATE OR REPLACE FUNCTION station.nurse_getratebyclass(p_revenueid code, p_itemid code, p_rateclass code)
    RETURNS TABLE (rate numeric)
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    RETURN QUERY
    SELECT r.rate FROM build_file.tbcoratebyclass r
    WHERE r.revenueid = p_revenueid AND r.itemid = p_itemid AND r.roomclassid = p_rateclass;
END
$$;

-- The same item's HMO price for the class.
CREATE OR REPLACE FUNCTION station.nurse_gethmoratebyclass(p_revenueid code, p_itemid code, p_rateclass code)
    RETURNS TABLE (hmorate numeric)
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    RETURN QUERY
    SELECT r.hmorate FROM build_file.tbcoratebyclass r
    WHERE r.revenueid = p_revenueid AND r.itemid = p_itemid AND r.roomclassid = p_rateclass;
END
$$;

-- An exam's professional fee for a room class; no row without one.
CREATE OR REPLACE FUNCTION station.nurse_getpfamountbyclass(p_itemid code, p_roomclassid code)
    RETURNS TABLE (rate numeric)
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    RETURN QUERY
    SELECT f.rate FROM build_file.tbcopfbyclass f
    WHERE f.itemid = p_itemid AND f.roomclassid = p_roomclassid;
END
$$;
