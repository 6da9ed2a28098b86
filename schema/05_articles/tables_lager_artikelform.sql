-- The stock tables as far as the article form and the material list read
-- them (stock figures, reorder level, stock per location, the material
-- list's stock columns; reservations are in schema/10_disposition). The
-- stock area completes them with its columns, numbering and the triggers
-- that keep BESTAND_LAGERORT and LETZTER_BUCHUNGSSATZ.

-- stock movements: one row per booking of a part (TEILEART "A" article,
-- "M" material); LETZTER_BUCHUNGSSATZ "J" marks the last booking of a
-- location and batch, whose BESTAND_LAGERORT is the stock there
CREATE TABLE LAGERBEW (
  NUMMER                INTEGER NOT NULL,
  TEILEART              CHAR(1),
  TEILENR               VARCHAR(40),
  DATUM                 TIMESTAMP,
  MENGE                 DOUBLE PRECISION,
  WERT                  DOUBLE PRECISION,
  LAGERORTNR            INTEGER,
  BELEGNR               INTEGER,
  BELEGPOS              INTEGER,
  BELEGART              VARCHAR(1),
  BEMERKUNG             VARCHAR(200),
  BENUTZER              VARCHAR(20),
  PERSONALNR            INTEGER,
  CHARGENNUMMER         INTEGER,
  BESTAND_LAGERORT      DOUBLE PRECISION,
  LETZTER_BUCHUNGSSATZ  CHAR(1) DEFAULT 'N',
  BUCHUNGSGRUND         INTEGER,
  CONSTRAINT PK_LAGERBEW PRIMARY KEY (NUMMER)
);
