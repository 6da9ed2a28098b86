-- Production orders: one head (LAUFSTM) and its positions (LAUFPOS), each
-- asking for one article in a quantity by a date, made for stock or for a
-- position of a customer order ("K") or of another production order ("F").

CREATE TABLE LAUFSTM (
  AUFTRAGNR      INTEGER NOT NULL,
  BENUTZER       VARCHAR(30),
  DATUM          TIMESTAMP,
  ZUSTAENDIG     VARCHAR(50),
  BEMERKUNG      BLOB SUB_TYPE TEXT,
  MATERIAL       CHAR(1) DEFAULT 'N',
  WERKZEUG       CHAR(1) DEFAULT 'N',
  PRUEFMITTEL    CHAR(1) DEFAULT 'N',
  DMS_GRUPPE_NR  INTEGER,
  PLANSTATUS     INTEGER DEFAULT 0,
  CONSTRAINT PK_LAUFSTM PRIMARY KEY (AUFTRAGNR)
);

CREATE GENERATOR GEN_LAUFSTM;

-- POS is the highest position of the order plus 1 and not unique by
-- construction; PLANSTATUS 0 open, 1 partly, 5 completely planned
CREATE TABLE LAUFPOS (
  NUMMER           INTEGER NOT NULL,
  AUFTRAGNR        INTEGER,
  POS              INTEGER,
  MENGE            DOUBLE PRECISION,
  MEHNR            INTEGER,
  TEILENR          VARCHAR(40),
  BEZEICHNUNG      BLOB SUB_TYPE TEXT,
  AENDERUNGSINDEX  VARCHAR(5),
  TERMIN           TIMESTAMP,
  ERLKZ            CHAR(1) DEFAULT 'N',
  FERTIGMENGE      DOUBLE PRECISION DEFAULT 0,
  INFO             BLOB SUB_TYPE TEXT,
  TEILEID          INTEGER,
  OBERAUFTRAGNR    INTEGER,
  OBERAUFTRAGPOS   INTEGER,
  OBERAUFTRAGART   VARCHAR(1),
  DRUCKDATUM       TIMESTAMP,
  PRIORITAET       INTEGER,
  PLANSTATUS       INTEGER DEFAULT 0,
  KUNDE            VARCHAR(50),
  CONSTRAINT PK_LAUFPOS PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_LAUFPOS;

-- a position whose number stock movements carry stays: deleting it would
-- give the number to the next position, and the movements with it
CREATE EXCEPTION E_LAUFPOS_LAGERBEWEGUNGEN 'Die Position kann nicht gelöscht werden, da für sie bereits Lagerbewegungen gebucht sind.';

-- work rows of the production overviews, one set per user (USERNR);
-- the overviews own the further columns
CREATE TABLE AUFPOS_KST_TMP (
  USERNR  INTEGER NOT NULL
);
