-- The schema and the column types that every table is written in.

CREATE SCHEMA DBA;
CREATE EXTENSION IF NOT EXISTS citext SCHEMA public;
SET search_path = DBA, public;
-- Routines are loaded before the views that they read; plpgsql_check verifies them afterwards.
SET check_function_bodies = off;

-- Codes match whatever their letter case, and sort by their lower-case bytes on every server.
CREATE DOMAIN Code AS citext COLLATE "C";

DO $$
DECLARE
    width integer;
BEGIN
    FOREACH width IN ARRAY ARRAY[1, 2, 3, 4, 5, 10, 12, 15, 20, 25, 30, 40, 50, 80, 100] LOOP
        EXECUTE format('CREATE DOMAIN Code%s AS citext COLLATE "C" CHECK (length(VALUE) <= %1$s)', width);
    END LOOP;
END $$;

CREATE DOMAIN Amount AS numeric(19, 4) DEFAULT 0;  -- money and quantities
CREATE DOMAIN Percent AS numeric(7, 4) DEFAULT 0;
CREATE DOMAIN Flag AS smallint DEFAULT 0;

CREATE TABLE SchemaVersion (
    Version integer PRIMARY KEY
);
INSERT INTO SchemaVersion VALUES (1);
