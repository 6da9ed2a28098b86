-- Booked time records of the shop floor: one row per stretch of time that a
-- person and a work centre spent on an operation, priced with the work
-- centre's hourly rate and overhead (costs in money, times in minutes).
-- KOSTENST is the work centre as text; AUFTRNR the order number as text and
-- AUFTRAGSNUMMER the same number as an integer (the database keeps both
-- equal). ERFASSART tells who wrote the row: "B" a barcode terminal, "A" the
-- automatic operating states, "M" the time record editor. Rows written
-- without a number get the next one.
CREATE TABLE ZEIT (
  ZEITNR           INTEGER NOT NULL,
  PERSNR           INTEGER,
  AUFTRNR          VARCHAR(20),
  AUFTRPOS         INTEGER,
  ARTIKELNR        VARCHAR(40),
  ERFASSDAT        TIMESTAMP,
  KOSTENST         VARCHAR(10),
  RUESTZEIT        DOUBLE PRECISION,
  FERTIGVON        TIMESTAMP,
  FERTIGBIS        TIMESTAMP,
  FERTIGZEIT       DOUBLE PRECISION,
  RUESTKOST        DOUBLE PRECISION,
  FERTIGKOST       DOUBLE PRECISION,
  MENGE            DOUBLE PRECISION,
  AUSSCHUSS_MENGE  DOUBLE PRECISION,
  ERLEDIGT         CHAR(1) DEFAULT 'N',
  ZEITART          INTEGER,
  BEMERKUNG        BLOB SUB_TYPE TEXT,
  SOLLKOSTNR       INTEGER,
  AUFTRAG_ART      CHAR(1),
  TEILEID          INTEGER,
  KOSTRESNR        INTEGER,
  LIEFERSCHEINNR   INTEGER,
  ANZABWGRUENDE    INTEGER DEFAULT 0,
  AUFTRAGSNUMMER   INTEGER,
  ERFASSART        CHAR(1),
  PLANFAUSERKZ     CHAR(1) DEFAULT 'N',
  CONSTRAINT PK_ZEIT PRIMARY KEY (ZEITNR)
);

CREATE GENERATOR GEN_ZEIT;

-- Running occupations: one person (0 for none) working a work centre in one
-- operating state since STARTZEIT, for an order position (0 when none).
-- ERSTELLUNGART "M" a terminal, "A" the automatic operating states.
CREATE TABLE KOSTZEIT (
  NUMMER            INTEGER NOT NULL,
  KOSTNR            INTEGER,
  PERSONALNR        INTEGER,
  STARTZEIT         TIMESTAMP,
  BELEGUNGSART      INTEGER,
  TEILENR           VARCHAR(40),
  AUFTRAGART        CHAR(1),
  AUFTRAGNR         INTEGER,
  AUFTRAGPOS        INTEGER,
  AUFTRAGID         INTEGER,
  SOLLKOSTNR        INTEGER,
  KOSTRESNUMMER     INTEGER,
  MEHRFACHBELEGUNG  CHAR(1) DEFAULT 'N',
  ERSTELLUNGART     CHAR(1),
  CONSTRAINT PK_KOSTZEIT PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_KOSTZEIT;

-- Occupations that were ended: who ended each (its number is that of the
-- removed KOSTZEIT row), so that a second terminal ending the same run is
-- told it was ended already, and by whom.
CREATE TABLE KOSTZEIT_ENDE (
  NUMMER      INTEGER NOT NULL,
  PERSONALNR  INTEGER,
  BENUTZER    VARCHAR(31),
  ZEITPUNKT   TIMESTAMP,
  CONSTRAINT PK_KOSTZEIT_ENDE PRIMARY KEY (NUMMER)
);

-- The calendar time rows of one end of run (all rows of a run share ID),
-- booked into ZEIT one row each.
CREATE TABLE ZEIT_KALENDER_SAETZE (
  NUMMER     INTEGER NOT NULL,
  ID         INTEGER,
  ZEITDATUM  DATE NOT NULL,
  ZEITVON    TIMESTAMP NOT NULL,
  ZEITBIS    TIMESTAMP NOT NULL,
  MINUTEN    INTEGER,
  MENGE      DOUBLE PRECISION,
  BEMERKUNG  BLOB SUB_TYPE TEXT,
  CONSTRAINT PK_ZEIT_KALENDER_SAETZE PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_ZEIT_KALENDER_SAETZE;

-- Deviations of booked from planned times with their reason; the
-- deviation rules complete the table.
CREATE TABLE ZEITABWEICHUNGEN (
  NUMMER   INTEGER NOT NULL,
  GRUNDNR  INTEGER,
  CONSTRAINT PK_ZEITABWEICHUNGEN PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_ZEITABWEICHUNGEN;
