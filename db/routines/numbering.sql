-- Document numbers: the type's code, a key for the period, and a running counter.

-- The period's part of a number, by the type's numbering method.
CREATE FUNCTION numbering_key(p_method Code, p_period integer) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_period QJPERIOD;
BEGIN
    IF p_method = '2' THEN
        RETURN '';
    ELSIF p_method = '3' THEN
        RETURN to_char(p_period, 'FM0000');
    END IF;
    SELECT * INTO v_period FROM QJPERIOD WHERE PeriodID = p_period;
    IF NOT FOUND THEN
        RAISE no_data_found USING MESSAGE = format('Period record:%s not found', p_period);
    ELSIF p_method = '4' THEN
        RETURN to_char(v_period.Year_ % 100, 'FM00') || to_char(v_period.Month_, 'FM00');
    END IF;
    RETURN lpad(v_period.Year_::text, 4);
END $$;

-- The number for a counter, cut to 15 characters. A counter that has outgrown its digits is widened while
-- the number has room. NULL when the cut would repeat the number of an earlier counter.
CREATE FUNCTION spell_number(p_prefix text, p_digits integer, p_counter integer) RETURNS Code
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    v_width CONSTANT integer := 15;
    v_whole text := p_prefix || lpad(p_counter::text, greatest(p_digits, length(p_counter::text)), '0');
    v_lost text := substr(v_whole, v_width + 1);
BEGIN
    IF v_lost = '' OR p_counter = 1 OR (length(p_counter::text) <= p_digits AND v_lost ~ '^0+$') THEN
        RETURN left(v_whole, v_width);
    END IF;
    RETURN NULL;
END $$;

-- Whether a document, invoice, till payment, load sheet or queue entry already carries this number, which a
-- drawn or hand-given number must not repeat.
CREATE FUNCTION number_in_use(p_number Code) RETURNS boolean
LANGUAGE plpgsql AS $$
BEGIN
    RETURN EXISTS (SELECT FROM INTRANSHDR WHERE TrNo = p_number)
        OR EXISTS (SELECT FROM RPTRANSHDR WHERE TrNo = p_number)
        OR EXISTS (SELECT FROM CATRANSHDR WHERE TrNo = p_number)
        OR EXISTS (SELECT FROM INLOADSHEET WHERE SheetNo = p_number)
        OR EXISTS (SELECT FROM INQUEUELOG WHERE QueueNo = p_number);
END $$;

-- Draws the next number of a type in one atomic step, passing over numbers that were given by hand.
-- NULL for a type that is numbered by hand. The counter stays locked until the transaction ends.
CREATE FUNCTION draw_number(p_type Code, p_method Code, p_digits integer, p_period integer) RETURNS Code
LANGUAGE plpgsql AS $$
DECLARE
    v_key text;
    v_number Code;
BEGIN
    IF p_method NOT IN ('2', '3', '4', '5') THEN
        RETURN NULL;
    END IF;
    v_key := numbering_key(p_method, p_period);
    LOOP
        INSERT INTO QJNUMBERING AS n (TrType, PeriodKey, Counter) VALUES (p_type, v_key, 2)
        ON CONFLICT (TrType, PeriodKey) DO UPDATE SET Counter = n.Counter + 1
        RETURNING spell_number(p_type || v_key, p_digits, n.Counter - 1) INTO v_number;
        IF v_number IS NULL THEN
            RAISE 'Type % has run out of numbers of 15 characters.', p_type;
        END IF;
        EXIT WHEN NOT number_in_use(v_number);
    END LOOP;
    RETURN v_number;
END $$;

-- The next number of a transaction type; NULL when the type is unknown or numbered by hand.
CREATE FUNCTION next_document_number(p_type Code, p_period integer) RETURNS Code
LANGUAGE plpgsql AS $$
BEGIN
    RETURN (SELECT draw_number(TrType, Numbering, Digits, p_period) FROM QJTRTYPE WHERE TrType = p_type);
END $$;
