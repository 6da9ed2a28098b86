-- Level 3: a complaint's reason is the GRUNDNR of its reason (a number);
-- databases of an earlier level hold it as text, whose whole numbers are kept.
ALTER TABLE REKLAMATION ALTER COLUMN GRUND TYPE INTEGER;
