-- First article inspection reports (EMPB): the head with its sample data
-- and the measurement rows. Both are marked deleted (GELOESCHT "J") before
-- they are removed; new rows are "N".

CREATE TABLE ERSTMUSTERPRUEFBERICHT_KOPF (
  NUMMER                        INTEGER NOT NULL,
  ANLAGE_DATUM                  TIMESTAMP,
  USERNR                        INTEGER,
  DMS_GRUPPE_NR                 INTEGER,
  AUFTRAGNR                     INTEGER,
  AUFTRAGPOS                    INTEGER,
  ARTIKELNR                     VARCHAR(40),
  ARTIKELBEZ                    VARCHAR(200),
  BESTELLNR                     VARCHAR(50),
  LIEFERSCHEINNR                INTEGER,
  LIEFERSCHEINPOS               INTEGER,
  LIEFERSCHEINDRUCKDATUM        TIMESTAMP,
  KUNDE_NUMMER                  INTEGER,
  KUNDE_NAME                    VARCHAR(100),
  KUNDE_BEZEICHNUNG             VARCHAR(100),
  KUNDE_STRASSE                 VARCHAR(100),
  KUNDE_PLZ_ORT                 VARCHAR(100),
  ARTIKELNR_FREMD               VARCHAR(60),
  ERSTMUSTERPRUEFBERICHT        CHAR(1),
  PRUEFBERICHT_SONSTIGE_MUSTER  CHAR(1),
  ERSTBEMUSTERUNG               CHAR(1),
  NACHBEMUSTERUNG               CHAR(1),
  NEUTEIL                       CHAR(1),
  ANLAGEN_FUNKTIONSPRUEFUNG     CHAR(1),
  ANLAGEN_MASSPRUEFUNG          CHAR(1),
  ANLAGEN_SONSTIGES             CHAR(1),
  CHARGENNR                     VARCHAR(50),
  MUSTERGEWICHT                 DOUBLE PRECISION,
  ANZAHL_MUSTER                 INTEGER,
  PRUEFVORSCHRIFT               VARCHAR(100),
  AENDERUNGSNUMMER              VARCHAR(50),
  STAND_DATUM                   TIMESTAMP,
  EMPB_VERSION                  VARCHAR(10),
  GELOESCHT                     CHAR(1) DEFAULT 'N',
  BEMERKUNG                     BLOB SUB_TYPE TEXT,
  CONSTRAINT PK_ERSTMUSTERPRUEFBERICHT_KOPF PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_EMPB_KOPF_ID;

-- the measurement rows; the audit columns are the database's
CREATE TABLE ERSTMUSTERPRUEFBERICHT_DETAILS (
  NUMMER            INTEGER NOT NULL,
  NUMMER_EMPB_KOPF  INTEGER,
  LFDNR             INTEGER,
  SOLLWERT          VARCHAR(20),
  ISTWERT           VARCHAR(20),
  BEWERTUNG_OK      CHAR(1) DEFAULT 'N',
  GELOESCHT         CHAR(1) DEFAULT 'N',
  ERSTELLT_AM       TIMESTAMP,
  ERSTELLT_VON      VARCHAR(31),
  GEANDERT_AM       TIMESTAMP,
  GEANDERT_VON      VARCHAR(31),
  GELOESCHT_AM      TIMESTAMP,
  GELOESCHT_VON     VARCHAR(31),
  CONSTRAINT PK_ERSTMUSTERPRUEFBERICHT_DET PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_EMPB_DETAILS_ID;
