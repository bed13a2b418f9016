-- Stock by period.

-- INSTOCK with a row for every period from the first movement on. BegQty + InQty - OutQty is EndQty.
CREATE VIEW VSTOCKBYPERIOD AS
SELECT s.ItemID, s.LocationID, s.LotID, p.PeriodID,
       (s.EndQty - CASE WHEN s.PeriodID = p.PeriodID THEN s.InQty - s.OutQty ELSE 0 END)::Amount AS BegQty,
       (CASE WHEN s.PeriodID = p.PeriodID THEN s.InQty ELSE 0 END)::Amount AS InQty,
       (CASE WHEN s.PeriodID = p.PeriodID THEN s.OutQty ELSE 0 END)::Amount AS OutQty,
       s.EndQty
FROM INSTOCK s JOIN QJPERIOD p ON p.PeriodID >= s.PeriodID
WHERE NOT EXISTS (SELECT FROM INSTOCK later
                  WHERE later.ItemID = s.ItemID AND later.LocationID = s.LocationID AND later.LotID = s.LotID
                    AND later.PeriodID > s.PeriodID AND later.PeriodID <= p.PeriodID
                  OFFSET 0);  -- stays one index probe, and out of the join order of the lists that read this
COMMENT ON VIEW VSTOCKBYPERIOD IS 'Key: ItemID, LocationID, LotID, PeriodID';

CREATE VIEW INITEMBALANCE AS
SELECT ItemID, LocationID, PeriodID, BegQty, InQty, OutQty FROM VSTOCKBYPERIOD WHERE LotID = '';
COMMENT ON VIEW INITEMBALANCE IS 'Key: ItemID, LocationID, PeriodID';

CREATE VIEW VINITEMBALANCE AS
SELECT ItemID, LocationID, PeriodID, EndQty FROM VSTOCKBYPERIOD WHERE LotID = '';
COMMENT ON VIEW VINITEMBALANCE IS 'Key: ItemID, LocationID, PeriodID';

CREATE VIEW INLOT AS
SELECT ItemID, s.PeriodID, LocationID, LotID, s.BegQty, s.InQty, s.OutQty,
       l.Expired, l.LastQCDate, l.UniqueID1, l.UniqueID2, l.ManualRef
FROM VSTOCKBYPERIOD s JOIN INLOTINFO l USING (ItemID, LocationID, LotID);
COMMENT ON VIEW INLOT IS 'Key: ItemID, PeriodID, LocationID, LotID';

CREATE VIEW VINLOT AS
SELECT ItemID, s.PeriodID, LocationID, LotID, s.EndQty, l.Expired, l.IncomingDate AS IncomingDate_Date
FROM VSTOCKBYPERIOD s JOIN INLOTINFO l USING (ItemID, LocationID, LotID);
COMMENT ON VIEW VINLOT IS 'Key: ItemID, PeriodID, LocationID, LotID';

-- The next four have a row for every item balance.

CREATE VIEW VSTOCKINHAND AS
SELECT b.PeriodID, b.ItemID, b.LocationID, b.EndQty AS QtyOnHand,
       (SELECT min(l.Expired) FROM VINLOT l
        WHERE l.ItemID = b.ItemID AND l.LocationID = b.LocationID AND l.PeriodID = b.PeriodID
          AND l.EndQty > 0) AS EarliestExpired
FROM VINITEMBALANCE b;
COMMENT ON VIEW VSTOCKINHAND IS 'Key: PeriodID, ItemID, LocationID';

CREATE VIEW VSO_AVAILABLE AS
SELECT b.PeriodID, b.ItemID, b.LocationID, b.EndQty AS QtyOnHand,
       quantity_on_order(52, b.ItemID, b.LocationID)::Amount AS QtyInOrder,
       (b.EndQty - quantity_on_order(52, b.ItemID, b.LocationID))::Amount AS QtyAvailable,
       (SELECT i.Inventory_Unit FROM INITEM i WHERE i.ItemID = b.ItemID) AS QtyUnit
FROM VINITEMBALANCE b;
COMMENT ON VIEW VSO_AVAILABLE IS 'Key: PeriodID, ItemID, LocationID';

CREATE VIEW VPO_AVAILABLE AS
SELECT PeriodID, ItemID, LocationID, quantity_on_order(51, ItemID, LocationID)::Amount AS QtyInOrder
FROM VINITEMBALANCE;
COMMENT ON VIEW VPO_AVAILABLE IS 'Key: PeriodID, ItemID, LocationID';

CREATE VIEW VSTOCKNET AS
SELECT PeriodID, ItemID, LocationID,
       (QtyAvailable + quantity_on_order(51, ItemID, LocationID))::Amount AS NetStock
FROM VSO_AVAILABLE;
COMMENT ON VIEW VSTOCKNET IS 'Key: PeriodID, ItemID, LocationID';
