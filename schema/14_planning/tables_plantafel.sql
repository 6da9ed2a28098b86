-- The editing right of a module: one row per module for the whole site,
-- STATUS_BEARBEITUNG "J" while one planner holds it, with the holder's
-- login, workstation address and the time it was taken. Taken only from
-- "N" by one statement, so two workstations can never both hold it.
CREATE TABLE MODULE_RECHTE (
  NUMMER                    INTEGER NOT NULL,
  MODUL_NAME                VARCHAR(50) NOT NULL,
  IP_ADRESSE                VARCHAR(45),
  STATUS_BEARBEITUNG        CHAR(1) DEFAULT 'N' NOT NULL,
  STATUS_BEARBEITUNG_DATUM  TIMESTAMP,
  MITARBEITER               VARCHAR(30),
  CONSTRAINT PK_MODULE_RECHTE PRIMARY KEY (NUMMER),
  CONSTRAINT UK_MODULE_RECHTE_MODUL UNIQUE (MODUL_NAME)
);

CREATE GENERATOR GEN_MODULE_RECHTE;

-- Operations taken off the planning board, as they stood then.
CREATE TABLE PLANTAFEL_PROTOKOLL (
  NUMMER        INTEGER NOT NULL,
  DATUM         TIMESTAMP,
  TEILENUMMER   VARCHAR(40),
  TEILEID       INTEGER,
  KOSTRESNR     INTEGER,
  ARBGANG       BLOB SUB_TYPE TEXT,
  AUFTRAGNR     INTEGER,
  AUFTRAGPOS    INTEGER,
  KOSTENSTELLE  INTEGER,
  TERMIN        TIMESTAMP,
  STARTTERMIN   TIMESTAMP,
  ERLEDIGT      CHAR(1),
  ANWENDER      VARCHAR(30),
  QUELLE        VARCHAR(20),
  CONSTRAINT PK_PLANTAFEL_PROTOKOLL PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_PLANTAFEL_PROTOKOLL;

-- the board writes back an operation that is no longer there
CREATE EXCEPTION E_PLANTAFEL_ARBEITSGANG 'Der Arbeitsgang ist nicht mehr vorhanden.';
