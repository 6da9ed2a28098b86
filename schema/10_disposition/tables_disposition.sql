-- Disposition of order positions: the parts tree of a position
-- (STUECKFERT), stock reservations (LAGERRES) and requisitions
-- (ANFORDERUNG). Owning order kind OBERAUFART "K" customer order, "F"
-- production order; flags "J"/"N". Inserts without NUMMER get one from
-- the table's generator.

-- one node of the production parts tree of an order position; AUFTRAGNR
-- and AUFPOS on the root only, OBERTEILEID 0 on the root
CREATE TABLE STUECKFERT (
  NUMMER           INTEGER NOT NULL,
  AUFTRAGNR        INTEGER,
  AUFPOS           INTEGER,
  OBERTEILEID      INTEGER,
  TEILENR          VARCHAR(40),
  TEILEART         CHAR(1),
  MENGE            DOUBLE PRECISION,
  BEDARF           DOUBLE PRECISION,
  ZUTEILUNGSMENGE  DOUBLE PRECISION,
  FERTIGUNGSMENGE  DOUBLE PRECISION,
  TERMIN           TIMESTAMP,
  VORLAUFTAGE      INTEGER,
  STPOS            INTEGER,
  DISPONIERT       CHAR(1) DEFAULT 'N',
  CONSTRAINT PK_STUECKFERT PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_STUECKFERT;

-- stock reservations of order positions and production orders; the
-- snapshot columns hold the stock figures at the moment of reservation
CREATE TABLE LAGERRES (
  NUMMER              INTEGER NOT NULL,
  TEILENR             VARCHAR(40),
  TEILEART            CHAR(1),
  RESERVIERUNGSMENGE  DOUBLE PRECISION,
  ERLEDIGT            CHAR(1) DEFAULT 'N',
  TERMIN              TIMESTAMP,
  OBERAUFNR           INTEGER,
  OBERAUFPOS          INTEGER,
  OBERAUFART          CHAR(1),
  TEILEID             INTEGER,
  DATUM               TIMESTAMP,
  BENUTZER            VARCHAR(20),
  LAGERBESTAND        DOUBLE PRECISION,
  MINDESTBESTAND      DOUBLE PRECISION,
  RESERVIERUNGGESAMT  DOUBLE PRECISION,
  IN_FERTIGUNG        DOUBLE PRECISION,
  BESTELLT_GESAMT     DOUBLE PRECISION,
  MENGE               DOUBLE PRECISION,
  FERTIGUNGSMENGE     DOUBLE PRECISION,
  BEZEICHNUNG         VARCHAR(200),
  WERT_EINZELN        DOUBLE PRECISION,
  WERT_GESAMT         DOUBLE PRECISION,
  CONSTRAINT PK_LAGERRES PRIMARY KEY (NUMMER)
);

CREATE GENERATOR LAGERRES_NUMMER;

-- requisitions: the order position that raised one (OBERAUF...), the
-- production order (UNTERAUF..., -1 when none) or purchase order
-- (BESTELLNR, BESTPOS) that took it over
CREATE TABLE ANFORDERUNG (
  NUMMER              INTEGER NOT NULL,
  OBERAUFNR           INTEGER,
  OBERAUFPOS          INTEGER,
  OBERAUFART          CHAR(1),
  TEILEID             INTEGER,
  TEILEART            CHAR(1),
  TEILENR             VARCHAR(40),
  MENGE               DOUBLE PRECISION,
  MEHNR               INTEGER,
  TERMIN              TIMESTAMP,
  DATUM               TIMESTAMP,
  BENUTZER            VARCHAR(20),
  ERLEDIGT            CHAR(1) DEFAULT 'N',
  UNTERAUFNR          INTEGER,
  UNTERAUFPOS         INTEGER,
  BESTELLNR           INTEGER,
  BESTPOS             INTEGER,
  ERLEDIGT_LIEFERUNG  CHAR(1) DEFAULT 'N',
  FERTIG_GELIEFERT    CHAR(1),
  RESNUMMER           INTEGER,
  BEMERKUNG           BLOB SUB_TYPE TEXT,
  CONSTRAINT PK_ANFORDERUNG PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_ANFORDERUNG;

-- operations of a parts-tree node: the node's work plan within this order,
-- scheduled backwards from the date the node is needed; times in minutes
-- (FZEIT for the whole quantity)
CREATE TABLE KOSTRES (
  NUMMER            INTEGER NOT NULL,
  TEILEID           INTEGER,
  AGPOS             INTEGER,
  KOSTST            INTEGER,
  ARBGANG           BLOB SUB_TYPE TEXT,
  RZEIT             DOUBLE PRECISION,
  FZEIT             DOUBLE PRECISION,
  STARTTERMIN       TIMESTAMP,
  TERMIN            TIMESTAMP,
  ERLEDIGT          CHAR(1) DEFAULT 'N',
  ERLEDIGT_DATUM    TIMESTAMP,
  PROGWERKZEUG      VARCHAR(100),
  TOPSAUFTRAG       INTEGER,
  DATUM             TIMESTAMP,
  BENUTZER          VARCHAR(20),
  EINGEPLANT        CHAR(1) DEFAULT 'N',
  CONSTRAINT PK_KOSTRES PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_KOSTRES;

-- a parts tree that contains its own article, or is deeper than any real
-- bill of materials, is not built
CREATE EXCEPTION E_TEILEBAUM 'Die Stückliste enthält einen Zyklus oder ist zu tief verschachtelt.';
