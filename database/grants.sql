-- Applied after every schema and procedure file: the workstation's group role
-- may use the ten schemas, read and write their tables, use their counters
-- and call their procedures. Objects that must stay hidden from users revoke
-- their privileges again in a file under private/, applied after this one.
DO $$
DECLARE
    s text;
BEGIN
    FOREACH s IN ARRAY ARRAY['station', 'patient_data', 'build_file', 'inventory', 'billing',
                             'medicare', 'radiology', 'laboratory', 'schedule', 'hemodialysis']
    LOOP
        EXECUTE format('GRANT USAGE ON SCHEMA %I TO nurse_station', s);
        EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %I TO nurse_station', s);
        EXECUTE format('GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA %I TO nurse_station', s);
        EXECUTE format('GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA %I TO nurse_station', s);
    END LOOP;
END
$$;
GRANT USAGE ON SCHEMA public TO nurse_station;
