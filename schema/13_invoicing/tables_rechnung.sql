-- Customer invoices of all kinds: the head (RECHKOPF), its positions
-- (RECHPOS) and the payments booked against it (ZAHLUNG). Keys come from
-- the *_NEXTNUMMER procedures. Flags "J"/"N".
--
-- RECHGUTKZ: "R" invoice, "G" correction invoice (negative amounts), "P"
-- pro-forma invoice, "V" template invoice, "I" internal invoice.
-- ADRESSE_VERSION: 0 one line PLZ_ORT, 1 separate LAND, PLZ, ORT.
-- ZAHLUNG: payments plus cash discounts, written by the payment entry only.
CREATE TABLE RECHKOPF (
  RECHNR                    INTEGER NOT NULL,
  RECHGUTKZ                 VARCHAR(1),
  KUNDENNR                  VARCHAR(5),
  RECHADRESS                INTEGER,
  ADRESSE_VERSION           INTEGER,
  ANREDE                    VARCHAR(30),
  NAME                      VARCHAR(100),
  BEZEICHNUNG               VARCHAR(100),
  STRASSE                   VARCHAR(100),
  PLZ_ORT                   VARCHAR(100),
  LAND                      VARCHAR(3),
  PLZ                       VARCHAR(10),
  ORT                       VARCHAR(100),
  LNAME                     VARCHAR(100),
  LBEZEICH                  VARCHAR(100),
  LSTRASSE                  VARCHAR(100),
  LPLZ_ORT                  VARCHAR(100),
  LLAND                     VARCHAR(3),
  LPLZ                      VARCHAR(10),
  LORT                      VARCHAR(100),
  ANSPRECHPARTNER           VARCHAR(30),
  UST_ID                    VARCHAR(20),
  LIEFERANT                 VARCHAR(15),
  AUFTRAGNR                 INTEGER,
  BESTELLNR                 VARCHAR(50),
  PROJEKTNR                 VARCHAR(50),
  LIEFSCH                   VARCHAR(100),
  VORSPANN                  BLOB SUB_TYPE TEXT,
  NACHSPANN                 BLOB SUB_TYPE TEXT,
  BEMERKUNGINTERN           BLOB SUB_TYPE TEXT,
  NETTOSUMME                DOUBLE PRECISION,
  MWST                      DOUBLE PRECISION,
  GESAMT                    DOUBLE PRECISION,
  MWSTPROZ                  DOUBLE PRECISION,
  NETTOSUMME_FREMDWAEHRUNG  DOUBLE PRECISION,
  MWST_FREMDWAEHRUNG        DOUBLE PRECISION,
  GESAMT_FREMDWAEHRUNG      DOUBLE PRECISION,
  WAEHRUNGNR                INTEGER,
  ZAHLZIELNR                INTEGER,
  LIEFERBEDNR               INTEGER,
  VERSANDARTNR              INTEGER,
  LIEFERBED                 VARCHAR(35),
  VERSKOBEZ                 VARCHAR(50),
  VERSKOBET                 DOUBLE PRECISION,
  DRUCKDATUM                TIMESTAMP,
  ZIELDATUM                 TIMESTAMP,
  SKONTOZIEL                TIMESTAMP,
  ERLEDIGT                  CHAR(1) DEFAULT 'N',
  ZAHLUNG                   DOUBLE PRECISION,
  MAHNSTUFE                 INTEGER,
  MAHNDATUM                 TIMESTAMP,
  MAHNDATUM1                TIMESTAMP,
  MAHNDATUM2                TIMESTAMP,
  MAHNDATUM3                TIMESTAMP,
  EXPORTIERT                CHAR(1) DEFAULT 'N',
  EXPORTNR                  INTEGER,
  BEARBEITER                VARCHAR(20),
  PROFORMA_RECHNR           INTEGER,
  GUTSCHRIFT_RECHNR         INTEGER,
  STORNO                    CHAR(1) DEFAULT 'N',
  STORNO_ANWENDER           VARCHAR(50),
  STORNO_DATUM              TIMESTAMP,
  RECHNUNG_EMAIL            CHAR(1) DEFAULT 'N',
  RECHNUNG_EMAIL_ADRESSE    VARCHAR(255),
  MAILVERSAND_ID            INTEGER,
  DMS_GRUPPE_NR             INTEGER,
  CONSTRAINT PK_RECHKOPF PRIMARY KEY (RECHNR)
);

CREATE GENERATOR GEN_RECHKOPF;

-- The counter of invoice numbers (one row, ID 1): LETZTE_NR is the last
-- number handed out. RECHKOPF_NEXTNUMMER updates it in the transaction that
-- writes the invoice, so that an invoice rolled back (or its program
-- killed) gives its number back and the numbers stay without gaps.
CREATE TABLE RECHKOPF_ZAEHLER (
  ID         SMALLINT NOT NULL,
  LETZTE_NR  INTEGER DEFAULT 0 NOT NULL,
  CONSTRAINT PK_RECHKOPF_ZAEHLER PRIMARY KEY (ID)
);

-- PREISART: "A" article (carries the quantity), "P" price row, "T" text.
-- PREISMENGE: EPREIS is the price of this many units (0/empty = 1).
-- LIEFERSCHEINNR/-POS and AUFTRAGNR/AUFPOS: the delivery-note and order
-- position the row charges; BESTPOS -1 marks a shipping-cost row.
CREATE TABLE RECHPOS (
  NUMMER                   INTEGER NOT NULL,
  RECHNR                   INTEGER,
  RECHPOS                  INTEGER,
  PREISART                 VARCHAR(1),
  ARTIKELNR                VARCHAR(40),
  ARTIKELBEZ               BLOB SUB_TYPE TEXT,
  ARTIKELBEZ_FREMDSPRACHE  BLOB SUB_TYPE TEXT,
  ARTBEZMEMO               BLOB SUB_TYPE TEXT,
  KDARTIKEL                VARCHAR(20),
  BEMERKUNG                BLOB SUB_TYPE TEXT,
  RMENGE                   DOUBLE PRECISION,
  MEHNR                    INTEGER,
  EPREIS                   DOUBLE PRECISION,
  PREISMENGE               DOUBLE PRECISION,
  RABATT                   DOUBLE PRECISION,
  GPREIS                   DOUBLE PRECISION,
  MWSTPROZ                 DOUBLE PRECISION,
  MWST                     DOUBLE PRECISION,
  GPREISBRUTTO             DOUBLE PRECISION,
  MWSTNR                   INTEGER,
  MWSTFIBUCODE             VARCHAR(10),
  ERLOESKONTO              INTEGER,
  SKONTOFAEHIG             CHAR(1) DEFAULT 'J',
  SATZNR                   INTEGER,
  AUFTRAGNR                INTEGER,
  AUFPOS                   INTEGER,
  LIEFERSCHEINNR           INTEGER,
  LIEFERSCHEINPOS          INTEGER,
  BESTELLNR                VARCHAR(50),
  BESTPOS                  INTEGER,
  SN_START                 INTEGER,
  SN_ENDE                  INTEGER,
  HN_START                 INTEGER,
  HN_ENDE                  INTEGER,
  CONSTRAINT PK_RECHPOS PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_RECHPOS;

-- The positions of a delivery note, all and not charged, as far as an
-- invoice row of this transaction asked for them: the note's charged
-- state follows from them without counting its positions again for every
-- row (RECH_LIEFPOS_BERECHNET_SETZEN). Every change of a position keeps a
-- count that is there (LIEFPOS_AIUD_OFFEN); it ends with the transaction.
CREATE GLOBAL TEMPORARY TABLE LIEFKOPF_OFFENE_POS (
  LIEFSCHNR  INTEGER NOT NULL,
  ALLE       INTEGER NOT NULL,
  OFFEN      INTEGER NOT NULL,
  CONSTRAINT PK_LIEFKOPF_OFFENE_POS PRIMARY KEY (LIEFSCHNR)
) ON COMMIT DELETE ROWS;

-- One booked payment of an invoice; the paid sum of an invoice is the sum
-- of ZAHLBETRAG plus SKONTOBETRAG over its rows.
CREATE TABLE ZAHLUNG (
  NUMMER             INTEGER NOT NULL,
  RECHNR             INTEGER,
  KUNDENNR           VARCHAR(5),
  DATUM              TIMESTAMP,
  ZAHLBETRAG         DOUBLE PRECISION,
  SKONTOBETRAG       DOUBLE PRECISION DEFAULT 0,
  VERZUGSTAGE        DOUBLE PRECISION DEFAULT 0,
  VERZUGSZINSEN      DOUBLE PRECISION,
  SKONTOVERZUGSTAGE  DOUBLE PRECISION DEFAULT 0,
  DRUCKDATUM         TIMESTAMP,
  SKONTODRUCKDATUM   TIMESTAMP,
  CONSTRAINT PK_ZAHLUNG PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_ZAHLUNG;

-- the invoice that charged a checked shipping-cost row of a delivery note;
-- a later take-over of the same note passes the row by while that invoice
-- stands
ALTER TABLE LIEFERSCHEIN_VERSANDKOSTEN ADD RECHNR INTEGER;
