-- The time records booked on a parts-tree node and who booked them, as the
-- disposition lists them; shop-floor data owns the rest of the table.
ALTER TABLE ZEIT ADD TEILEID INTEGER;
ALTER TABLE ZEIT ADD PERSNR INTEGER;
