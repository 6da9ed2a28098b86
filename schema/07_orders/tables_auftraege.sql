-- Customer orders: the head AUFSTAMM and its positions AUFPOS, complaints,
-- the change log of position dates and the work table of the order chart.
-- Flags are "J"/"N"; the kind of an order is the text AUFTRAGTYP, mirrored
-- by the kind flags of head and positions.

-- order head; the number from AUFSTAMM_NEXTAUFTRAGNR
CREATE TABLE AUFSTAMM (
  AUFTRAGNR                  INTEGER NOT NULL,
  KUNDENUM                   VARCHAR(5),
  AUFTRAGTYP                 VARCHAR(50),
  BESTDATUM                  TIMESTAMP,
  BESTELLNR                  VARCHAR(50),
  RAKZ                       CHAR(1),
  ABRUFAUF                   CHAR(1),
  REPARATUR                  CHAR(1),
  KANBAN                     CHAR(1),
  ERSTMUSTER                 CHAR(1),
  LAGERAUF                   CHAR(1),
  LIEFERPLANAUFTRAG          CHAR(1),
  REKLAMATION                CHAR(1),
  VERTRETERNR                INTEGER,
  NAME                       VARCHAR(100),
  NETTOSUMME                 DOUBLE PRECISION,
  PROJEKTNR                  VARCHAR(50),
  BEARBEITER                 VARCHAR(20),
  ZUSTAENDIG                 VARCHAR(20),
  ZUSTAENDIG_AV              INTEGER,
  ZUSTAENDIG_FERTIGUNG       INTEGER,
  BEZEICHNUNG                VARCHAR(100),
  STRASSE                    VARCHAR(100),
  PLZ_ORT                    VARCHAR(100),
  LAND                       VARCHAR(3),
  PLZ                        VARCHAR(10),
  ORT                        VARCHAR(100),
  ADRESSE_VERSION            SMALLINT,
  BRIEF_ANREDE               VARCHAR(100),
  BESTELLER                  VARCHAR(40),
  LIEFADNR                   INTEGER,
  LIEFAD_ANREDE              VARCHAR(30),
  LIEFAD_NAME                VARCHAR(100),
  LIEFAD_BEZEICHNUNG         VARCHAR(100),
  LIEFAD_STRASSE             VARCHAR(100),
  LIEFAD_PLZ_ORT             VARCHAR(100),
  LIEFAD_LAND                VARCHAR(3),
  LIEFAD_PLZ                 VARCHAR(10),
  LIEFAD_ORT                 VARCHAR(100),
  RECHADRESS                 INTEGER,
  ZAHLZIELNR                 INTEGER,
  LIEFERBEDNR                INTEGER,
  VERSANDARTNR               INTEGER,
  VERSANDTERMIN              VARCHAR(60),
  KOMPLETTLIEFERUNG          CHAR(1),
  WAEHRUNGNR                 INTEGER,
  BEMERKUNG                  BLOB SUB_TYPE TEXT,
  AUFBESTDAT                 TIMESTAMP,
  AUFBESTSTATUS              INTEGER,
  AUFBESTVORSPANN            BLOB SUB_TYPE TEXT,
  AUFBESTNACHSPANN           BLOB SUB_TYPE TEXT,
  RALAUFZEITVON              TIMESTAMP,
  RALAUFZEITBIS              TIMESTAMP,
  RAAUFTRAGNR                INTEGER,
  RAHAUFNR                   VARCHAR(5),
  REKLAMATION_VON_AUFTRAGNR  INTEGER,
  TEMP                       INTEGER,
  PLANSTATUS                 INTEGER,
  DMS_GRUPPE_NR              INTEGER,
  TARV_VORGANGID_STR         VARCHAR(50),
  CONSTRAINT PK_AUFSTAMM PRIMARY KEY (AUFTRAGNR)
);

CREATE GENERATOR GEN_AUFSTAMM;

-- order positions: one or more lines per position number AUFPOS (PREISART
-- "A" article line, "P" price line, "T" text line); NUMMER from
-- AUFPOS_NEXTNUMMER; LIEFERKZ is kept by the database
CREATE TABLE AUFPOS (
  NUMMER                          INTEGER NOT NULL,
  AUFTRAGNR                       INTEGER,
  AUFPOS                          INTEGER,
  KUNDENNR                        VARCHAR(5),
  ARTIKELNR                       VARCHAR(40),
  ARTIKELBEZ                      BLOB SUB_TYPE TEXT,
  AENDERINDEX                     VARCHAR(5),
  BMENGE                          DOUBLE PRECISION,
  TERMIN                          DATE,
  EINZELPREIS                     DOUBLE PRECISION,
  PREISMENGE                      DOUBLE PRECISION,
  RABATT                          DOUBLE PRECISION,
  SUMME                           DOUBLE PRECISION,
  BESTELLWERT                     DOUBLE PRECISION,
  RAAUFTRAGNR                     INTEGER,
  REKLAMATION                     CHAR(1),
  DECKUNG_DURCH_LAGERAUFTRAG      CHAR(1),
  ZUTEILUNGSMENGE                 DOUBLE PRECISION,
  LIEFMENGE                       DOUBLE PRECISION,
  LIEFDATUM                       DATE,
  LIEFERKZ                        CHAR(1) DEFAULT 'N',
  RECHKZ                          CHAR(1) DEFAULT 'N',
  TYP                             VARCHAR(20),
  PREISART                        CHAR(1),
  ARTIKELBEZ_FREMDSPRACHE         BLOB SUB_TYPE TEXT,
  MEHNR                           INTEGER,
  INTERNERTERMIN                  DATE,
  RECHNUNGSWERT                   DOUBLE PRECISION,
  SKONTOFAEHIG                    CHAR(1),
  PREISSATZNR                     INTEGER,
  MWSTNR                          INTEGER,
  MWSTPROZENT                     DOUBLE PRECISION,
  MWSTFIBUCODE                    VARCHAR(10),
  WERTART                         VARCHAR(10),
  BEMERKUNG                       BLOB SUB_TYPE TEXT,
  PRODUKTIONSBEMERKUNG            BLOB SUB_TYPE TEXT,
  BESTELLNR                       VARCHAR(50),
  BESTPOS                         INTEGER,
  PROJEKTNR                       VARCHAR(50),
  ANGEBOTNR                       INTEGER,
  ANGEBOTPOS                      INTEGER,
  RAAUFPOS                        INTEGER,
  RAKZ                            CHAR(1),
  KANBAN                          CHAR(1),
  REPARATUR                       CHAR(1),
  LAGERAUF                        CHAR(1),
  REKLA_AUFTRAGNR                 INTEGER,
  REKLA_AUFTRAGPOS                INTEGER,
  DISPONIERT                      CHAR(1),
  TEILEID                         INTEGER,
  ERSTAUFTRAG                     CHAR(1),
  SERIENNR_START                  INTEGER,
  SERIENNUMMER                    INTEGER,
  PLANFAUSERKZ                    VARCHAR(10),
  PLANSTATUS                      INTEGER,
  PLANTERMIN                      DATE,
  PLANDIFFTAGETERMIN              INTEGER,
  MIN_START_TERMIN                DATE,
  STARTTERMIN_ERSTER_ARBEITSGANG  DATE,
  ENDETERMIN_LETZTER_ARBEITSGANG  DATE,
  FERTIGUNG_BEGINDATUM            DATE,
  FERTIGUNG_ERSTESDATUM           DATE,
  FERTIGUNG_LETZTESDATUM          DATE,
  ARTIKELBEZCHAR                  VARCHAR(200),
  CONSTRAINT PK_AUFPOS PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_AUFPOS;

-- complaints about an order position (ORIGINALAUFTRAGNR, ORIGINALPOS),
-- answered by the complaint order AUFTRAGNR, POS
CREATE TABLE REKLAMATION (
  NUMMER                  INTEGER NOT NULL,
  AUFTRAGNR               INTEGER,
  POS                     INTEGER,
  DATUM                   TIMESTAMP,
  ORIGINALAUFTRAGNR       INTEGER,
  ORIGINALPOS             INTEGER,
  GRUND                   INTEGER,
  PROBLEM                 BLOB SUB_TYPE TEXT,
  URSACHE                 BLOB SUB_TYPE TEXT,
  SOFORTMASSNAHMEN        BLOB SUB_TYPE TEXT,
  MASSNAHMEN              BLOB SUB_TYPE TEXT,
  LANGFRISTIGEMASSNAHMEN  BLOB SUB_TYPE TEXT,
  BENUTZER                VARCHAR(20),
  DATEINAME               VARCHAR(255),
  CONSTRAINT PK_REKLAMATION PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_REKLAMATION;

-- changes of the due dates of order positions (null: the date was empty)
CREATE TABLE AUFPOS_PROTOKOLL_AENDERUNGEN (
  NUMMER              INTEGER NOT NULL,
  AUFTRAGNR           INTEGER,
  AUFTRAGPOS          INTEGER,
  GEAENDERT_AM        TIMESTAMP,
  GEAENDERT_VON       VARCHAR(20),
  GRUND               VARCHAR(200),
  TERMIN_ALT          DATE,
  TERMIN_NEU          DATE,
  INTERNERTERMIN_ALT  DATE,
  INTERNERTERMIN_NEU  DATE,
  CONSTRAINT PK_AUFPOS_PROTOKOLL_AENDERUNGEN PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_AUFPOS_PROT_AEND;

-- per-user rows of the order-overview chart
CREATE TABLE TMP_AUFTRAGUEBERSICHT (
  NUMMER       INTEGER NOT NULL,
  BENUTZER     VARCHAR(20),
  BESTDATUM    TIMESTAMP,
  BESTELLWERT  DOUBLE PRECISION,
  CONSTRAINT PK_TMP_AUFTRAGUEBERSICHT PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_TMP_AUFTRAGUEBERSICHT;
