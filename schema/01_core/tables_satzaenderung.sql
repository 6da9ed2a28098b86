-- The last change of a record of the tables the windows edit: table, key
-- (as text), the login that changed it and when. Written by the tables'
-- triggers; a save that meets a newer change than the one it read tells
-- the user who made it and when.

CREATE TABLE SATZAENDERUNG (
  TABELLE        VARCHAR(31) NOT NULL,
  SCHLUESSEL     VARCHAR(100) NOT NULL,
  GEAENDERT_VON  VARCHAR(63),
  GEAENDERT_AM   TIMESTAMP,
  CONSTRAINT PK_SATZAENDERUNG PRIMARY KEY (TABELLE, SCHLUESSEL)
);
