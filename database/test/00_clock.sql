-- Test databases only: a session may pin the server's time with
--   SELECT set_config('nurse.pinned_now', '2026-12-14 16:09:00', false)
-- and clear it with an empty value.
CREATE OR REPLACE FUNCTION station.getdate() RETURNS timestamp
    LANGUAGE sql STABLE AS
$$ SELECT coalesce(nullif(current_setting('nurse.pinned_now', true), '')::timestamp,
                   date_trunc('milliseconds', statement_timestamp())::timestamp) $$;
