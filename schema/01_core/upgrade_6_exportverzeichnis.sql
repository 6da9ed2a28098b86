-- Level 6: an output preset's export folder is a path of any length the
-- user picks; databases of older levels have VARCHAR(100) here.
ALTER TABLE REPORTLISTE ALTER EXPORTVERZEICHNIS TYPE VARCHAR(1000);
