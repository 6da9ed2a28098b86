-- Time records name the operation they were booked on: an open operation of
-- a delivered position counts as started once one record names it.
ALTER TABLE ZEIT ADD KOSTRESNR INTEGER;

-- Packing times of a delivery note: the time records booked on the note
-- and their set-up and production costs.
ALTER TABLE ZEIT ADD LIEFERSCHEINNR INTEGER;
ALTER TABLE ZEIT ADD FERTIGZEIT DOUBLE PRECISION;
ALTER TABLE ZEIT ADD RUESTKOST DOUBLE PRECISION;
ALTER TABLE ZEIT ADD FERTIGKOST DOUBLE PRECISION;
