-- Time records name the operation they were booked on: an open operation of
-- a delivered position counts as started once one record names it.
ALTER TABLE ZEIT ADD KOSTRESNR INTEGER;
