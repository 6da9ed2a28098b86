-- The heads of the overall disposition work plans of order positions, as
-- the production papers read them (does a position have one); the
-- planning area completes the table.
CREATE TABLE KOSTRES_GESAMT_KOPF (
  NUMMER              INTEGER NOT NULL,
  NUMMER_ARBEITSPLAN  INTEGER,
  AUFTRAGNR           INTEGER,
  AUFTRAGPOS          INTEGER,
  CONSTRAINT PK_KOSTRES_GESAMT_KOPF PRIMARY KEY (NUMMER)
);
