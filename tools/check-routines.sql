-- Fails when plpgsql_check finds a fault in a routine, or an SQL routine does not fit the schema.
BEGIN;
CREATE EXTENSION plpgsql_check SCHEMA public;

DO $$
DECLARE
    v_faults text;
    v_definition text;
BEGIN
    SELECT string_agg(format('%s line %s: %s', c.functionid, c.lineno, c.message), E'\n') INTO v_faults
      FROM pg_proc p
      JOIN pg_language l ON l.oid = p.prolang AND l.lanname = 'plpgsql'
      LEFT JOIN pg_trigger t ON t.tgfoid = p.oid
     CROSS JOIN plpgsql_check_function_tb(p.oid, coalesce(t.tgrelid, 0), fatal_errors => false,
                extra_warnings => false, oldtable => t.tgoldtable, newtable => t.tgnewtable) c
     WHERE p.pronamespace = 'DBA'::regnamespace;
    IF v_faults IS NOT NULL THEN
        RAISE '%', v_faults;
    END IF;

    FOR v_definition IN
        SELECT pg_get_functiondef(p.oid)
          FROM pg_proc p JOIN pg_language l ON l.oid = p.prolang AND l.lanname = 'sql'
         WHERE p.pronamespace = 'DBA'::regnamespace
    LOOP
        EXECUTE v_definition;
    END LOOP;
END $$;
ROLLBACK;
