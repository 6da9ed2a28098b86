-- The stock journal: one row per stock movement, written by the booking
-- routine of the stock module. The running stock columns (BESTAND,
-- BESTAND_LAGERORT, LETZTER_BUCHUNGSSATZ) are kept by the triggers of
-- triggers_lager.sql; the program never writes them.

-- one row per booking of a part (TEILEART "A" article, "M" material);
-- MENGE signed (receipt above 0, issue below 0); LAGERORTNR and
-- CHARGENNUMMER 0 when none; BESTAND the stock of the part over all
-- locations after this movement, BESTAND_LAGERORT the stock at this
-- location and batch; LETZTER_BUCHUNGSSATZ "J" on the latest movement
-- (by DATUM, then NUMMER) of each part, location and batch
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
  MATBEZEICHNUNG        VARCHAR(30),
  MATWERKSTOFF          VARCHAR(100),
  MATFORMAT             VARCHAR(30),
  CHARGE                VARCHAR(50),
  BEWERTUNG_GRAD        DOUBLE PRECISION,
  BESTAND               DOUBLE PRECISION,
  CONSTRAINT PK_LAGERBEW PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_LAGERBEW;

-- One row per part that was ever booked: the booking routine updates its
-- part's row first, so bookings of one part run one after the other (the
-- negative-stock check and the insert see the same stock).
CREATE TABLE LAGERBEW_SPERRE (
  TEILEART   CHAR(1) NOT NULL,
  TEILENR    VARCHAR(40) NOT NULL,
  ZAEHLER    INTEGER DEFAULT 0,
  CONSTRAINT PK_LAGERBEW_SPERRE PRIMARY KEY (TEILEART, TEILENR)
);
