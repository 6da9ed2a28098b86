-- Level 6: a report document's file is a path of any length; databases of
-- older levels have VARCHAR(100) here.
ALTER TABLE DOKUMENTE_RAVE ALTER DATEINAME TYPE VARCHAR(1000);
