-- This month's sales returns besides the damaged tower chair: the second chair, sent back too and waiting
-- for approval, and a return entered for the wrong customer and voided.

DO $$
DECLARE
    v_return integer;
BEGIN
    -- The tower's second chair came back with a broken arm: entered, and waiting for Ann or Bob.
    v_return := pg_temp.new_document('SRJ', 'C002', 'SO00023');
    PERFORM requantify_line(h, 1, 1) FROM INTRANSHDR h WHERE SiteID = 'JKT' AND Sys = v_return;
    PERFORM IN_InsertFromShipment('JKT', v_return, 1, 'SO00023', 1, 1, 1, 'PCS', 0, 0, 0);
    UPDATE INTRANSDTL SET ReasonID = 1 WHERE SiteID = 'JKT' AND Sys = v_return;
    PERFORM pg_temp.number(v_return);
    PERFORM INCreate_INTransHdr_Approval('JKT', v_return, h.TrType, s.NetAmt1)
    FROM INTRANSHDR h JOIN VSUMINTRANSDTL s USING (SiteID, Sys) WHERE h.SiteID = 'JKT' AND h.Sys = v_return;

    -- Foam that Karya Office never bought: voided before anybody approved it.
    v_return := pg_temp.new_document('SRD', 'C001');
    PERFORM pg_temp.add_line(v_return, 'FOAM', 1, 400000);
    PERFORM pg_temp.number(v_return);
    PERFORM IN_Void('JKT', v_return, 'CLERK');
END $$;
