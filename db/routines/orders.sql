-- What document lines take of their orders.

-- What the open orders of one kind still hold of an item at a location. Drop-shipments pass no location.
CREATE FUNCTION quantity_on_order(p_kind integer, p_item Code, p_location Code) RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN (SELECT coalesce(sum(QtyOutStanding), 0) FROM VSO_OUTSTANDING
            WHERE ItemID = p_item AND LocationID = p_location AND TransCode = p_kind AND UseDropShipment = 0);
END $$;
