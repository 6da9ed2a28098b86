-- The plan number of an operation, shown with the planned operations of a
-- production order position (written by the planning).
ALTER TABLE KOSTRES ADD FERTPLANPOSNR INTEGER;
