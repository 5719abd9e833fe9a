-- The ten databases of the hospital are schemas of one database. This file
-- creates them, the group roles of the workstation's users and the code type.
--
-- Codes (admission and hospital numbers, employee, room, exam and item codes)
-- compare as the hospital's server compared them: letter case and trailing
-- blanks do not matter, so 'abc' = 'ABC ' but 'abc' <> 'ab'. The domain
-- public.code is a blank-padded character type (trailing blanks are not
-- significant) with a case-insensitive ICU collation. Columns and procedure
-- arguments that hold codes are of type code. Texts compared as text (names,
-- remarks) keep the ordinary exact comparison.
--
-- A begins-with search cannot use LIKE on a nondeterministic collation; it is
-- written lower(col) COLLATE "C" LIKE lower(value) || '%' with the value's
-- %, _ and \ escaped (see public.like_prefix).

DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'nurse_station') THEN
        CREATE ROLE nurse_station NOLOGIN;
    END IF;
    -- The employees who may change other employees' user rights.
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'nurse_rights_admin') THEN
        CREATE ROLE nurse_rights_admin NOLOGIN;
    END IF;
END
$$;

CREATE EXTENSION IF NOT EXISTS pgcrypto;

DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_collation WHERE collname = 'ci' AND collnamespace = 'public'::regnamespace) THEN
        CREATE COLLATION public.ci (provider = icu, locale = 'und-u-ks-level2', deterministic = false);
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_type WHERE typname = 'code' AND typnamespace = 'public'::regnamespace) THEN
        CREATE DOMAIN public.code AS bpchar COLLATE public.ci;
    END IF;
END
$$;

CREATE SCHEMA IF NOT EXISTS station;
CREATE SCHEMA IF NOT EXISTS patient_data;
CREATE SCHEMA IF NOT EXISTS build_file;
CREATE SCHEMA IF NOT EXISTS inventory;
CREATE SCHEMA IF NOT EXISTS billing;
CREATE SCHEMA IF NOT EXISTS medicare;
CREATE SCHEMA IF NOT EXISTS radiology;
CREATE SCHEMA IF NOT EXISTS laboratory;
CREATE SCHEMA IF NOT EXISTS schedule;
CREATE SCHEMA IF NOT EXISTS hemodialysis;

-- Upgrade steps: a change of stored data that a new version needs in a
-- database loaded by an older one runs once. Each step is a block in a
-- schema file that does its work only while its name is missing here and
-- records the name in the same transaction (the loader runs in one). The
-- users' group role cannot reach this table.
CREATE TABLE IF NOT EXISTS public.nurse_schema_upgrades (
    name     text PRIMARY KEY,
    applied  timestamp NOT NULL DEFAULT localtimestamp
);

COMMENT ON DOMAIN public.code IS
    'Code text: compares without regard to letter case and trailing blanks.';

-- The pattern for a begins-with search of a code or name: lower case, with
-- the LIKE wildcards of the typed value escaped.
CREATE OR REPLACE FUNCTION public.like_prefix(value text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT replace(replace(replace(lower(coalesce(value, '')), '\', '\\'), '%', '\%'), '_', '\_') || '%' $$;

-- The pattern for a contains search: the typed value as it stands (blanks
-- included), lower case, its wildcards escaped as above.
CREATE OR REPLACE FUNCTION public.like_contains(value text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
$$ SELECT '%' || replace(replace(replace(lower(coalesce(value, '')), '\', '\\'), '%', '\%'), '_', '\_') || '%' $$;

-- The server's date and time in the hospital's local time (GETDATE() of the
-- hospital's server). Every procedure and the workstation's server date read
-- it, so a test database can pin the time by replacing this one function.
CREATE OR REPLACE FUNCTION station.getdate() RETURNS timestamp
    LANGUAGE sql STABLE AS
$$ SELECT date_trunc('milliseconds', statement_timestamp())::timestamp $$;

-- The workstation's name (Host_Name()): the client sets application_name to it.
CREATE OR REPLACE FUNCTION station.host_name() RETURNS text
    LANGUAGE sql STABLE AS
$$ SELECT current_setting('application_name') $$;
