-- Customer delivery notes: the head (LIEFKOPF), its positions (LIEFPOS) and
-- its shipping-cost rows (LIEFERSCHEIN_VERSANDKOSTEN). Keys come from the
-- *_NEXTNUMMER procedures. Flags "J"/"N". The delivered quantity of an
-- order position (AUFPOS.LIEFMENGE, LIEFERKZ) follows the LIEFPOS rows
-- through the triggers of this folder; a delivery note books no stock
-- (the order's stock booking issues the goods).

-- TYP: the delivery-note type (the settings' delivery-note types)
CREATE TABLE LIEFKOPF (
  LIEFSCHNR              INTEGER NOT NULL,
  KUNDENR                VARCHAR(5),
  AUFTRAGNR              INTEGER,
  BESTELLNR              VARCHAR(50),
  PROJEKTNR              VARCHAR(50),
  LIEFERANT              VARCHAR(15),
  UST_ID                 VARCHAR(20),
  ANREDE                 VARCHAR(30),
  NAME                   VARCHAR(100),
  BEZEICHNUNG            VARCHAR(100),
  STRASSE                VARCHAR(100),
  PLZ_ORT                VARCHAR(100),
  LAND                   VARCHAR(3),
  PLZ                    VARCHAR(10),
  ORT                    VARCHAR(100),
  ADRESSE_VERSION        SMALLINT DEFAULT 0,
  LIEFERADRESSENR        INTEGER,
  RNAME                  VARCHAR(100),
  RBEZEICHNG             VARCHAR(100),
  RSTRASSE               VARCHAR(100),
  RPLZ_ORT               VARCHAR(100),
  RLAND                  VARCHAR(3),
  RPLZ                   VARCHAR(10),
  RORT                   VARCHAR(100),
  VERSANDARTNR           INTEGER DEFAULT 0,
  LIEFERBEDNR            INTEGER DEFAULT 0,
  VORSPANN               BLOB SUB_TYPE TEXT,
  NACHSPANN              BLOB SUB_TYPE TEXT,
  BEMERKUNGINTERN        BLOB SUB_TYPE TEXT,
  BEARBEITER             VARCHAR(20),
  GEWICHT                DOUBLE PRECISION,
  DRUCKDATUM             TIMESTAMP,
  VERSANDDATUM           TIMESTAMP,
  BERECHNET              CHAR(1) DEFAULT 'N',
  DMS_GRUPPE_NR          INTEGER,
  SPEDITION_NUMMER       INTEGER,
  KUNDENANSPRECHPARTNER  VARCHAR(100),
  TYP                    VARCHAR(10),
  SY_ERSTELLT_AM         TIMESTAMP,
  SY_ERSTELLT_VON        VARCHAR(31),
  SY_GEAENDERT_AM        TIMESTAMP,
  SY_GEAENDERT_VON       VARCHAR(31),
  CONSTRAINT PK_LIEFKOPF PRIMARY KEY (LIEFSCHNR)
);

CREATE GENERATOR GEN_LIEFKOPF;

-- AUFTRAGNR/POS: the order position delivered (empty for a free article);
-- GRUPPENR: the pallet note a position came from
CREATE TABLE LIEFPOS (
  NUMMER                   INTEGER NOT NULL,
  LIEFERSCHEINNR           INTEGER,
  LIEFERSCHEINPOS          INTEGER,
  AUFTRAGNR                INTEGER,
  POS                      INTEGER,
  BESTPOS                  INTEGER,
  BESTELLNR                VARCHAR(50),
  ARTIKELNR                VARCHAR(40),
  ARTIKELBEZ               BLOB SUB_TYPE TEXT,
  ARTIKELBEZ_FREMDSPRACHE  BLOB SUB_TYPE TEXT,
  ARTIKELBEZEICHNUNG       VARCHAR(200),
  AENDERINDEX              VARCHAR(5),
  LMENGE                   DOUBLE PRECISION,
  MEHNR                    INTEGER,
  GEWICHT                  DOUBLE PRECISION,
  LAGERBESTAND             DOUBLE PRECISION,
  BERECHNET                CHAR(1) DEFAULT 'N',
  POS_KZ                   CHAR(1),
  GRUPPENR                 INTEGER,
  SKONTOFAEHIG             CHAR(1) DEFAULT 'N',
  SN_START                 INTEGER,
  SN_ENDE                  INTEGER,
  HN_START                 INTEGER,
  HN_ENDE                  INTEGER,
  BARCODE_BILD             BLOB SUB_TYPE 0,
  TEILEID                  INTEGER,
  KDARTIKEL                VARCHAR(40),
  SY_ERSTELLT_AM           TIMESTAMP,
  SY_ERSTELLT_VON          VARCHAR(31),
  SY_GEAENDERT_AM          TIMESTAMP,
  SY_GEAENDERT_VON         VARCHAR(31),
  CONSTRAINT PK_LIEFPOS PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_LIEFPOS;

-- GEPRUEFT "J": taken into the invoice
CREATE TABLE LIEFERSCHEIN_VERSANDKOSTEN (
  NUMMER            INTEGER NOT NULL,
  LIEFERSCHEINNR    INTEGER,
  VERSANDKOSTENPOS  INTEGER,
  ARTIKELNR         VARCHAR(40),
  MENGE             DOUBLE PRECISION DEFAULT 1,
  VERSANDKOSTEN     DOUBLE PRECISION DEFAULT 0,
  GEPRUEFT          CHAR(1) DEFAULT 'N',
  BEMERKUNG         BLOB SUB_TYPE TEXT,
  ANWENDER          VARCHAR(30),
  LETZTE_AENDERUNG  TIMESTAMP,
  CONSTRAINT PK_LIEFERSCHEIN_VERSANDKOSTEN PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_LIEFERSCHEIN_VERSANDKOSTEN;
