-- This month's sales returns besides the damaged tower chair: one entered for the wrong customer and
-- voided.

DO $$
DECLARE
    v_return integer;
BEGIN
    -- Foam that Karya Office never bought: voided before anybody approved it.
    v_return := pg_temp.new_document('SRD', 'C001');
    PERFORM pg_temp.add_line(v_return, 'FOAM', 1, 400000);
    PERFORM pg_temp.number(v_return);
    PERFORM IN_Void('JKT', v_return, 'CLERK');
END $$;
