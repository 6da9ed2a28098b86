-- Level 2: the mark of the outside planning system holds "Aktualisieren"
-- (13 characters); databases of level 1 have VARCHAR(10) here.
ALTER TABLE KOSTENST ALTER COLUMN PLANFAUSERKZ TYPE VARCHAR(20);
ALTER TABLE PERSONAL ALTER COLUMN PLANFAUSERKZ TYPE VARCHAR(20);
