-- The document archive's side in the main database: the archive groups of
-- business records (a master group per kind and its element groups) and the
-- registers (tabs) the archive window shows per kind of group. The documents
-- themselves live in the archive's own database.

-- archive groups; a global master group of a kind carries the kind's key
-- (for example "ARTIKEL_STAMM") in DMS_GRUPPEN_KZ
CREATE TABLE DMS_STAMM_GRUPPEN (
  NUMMER          INTEGER NOT NULL,
  DMS_GRUPPE_NR   INTEGER NOT NULL,
  DMS_GRUPPEN_KZ  VARCHAR(50),
  BEZEICHNUNG     VARCHAR(100),
  ERSTELLT_AM     TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
  CONSTRAINT PK_DMS_STAMM_GRUPPEN PRIMARY KEY (NUMMER)
);

-- the element groups of a master group (both by archive group number)
CREATE TABLE DMS_ELEMENTE_GRUPPEN (
  NUMMER              INTEGER NOT NULL,
  STAMM_GRUPPEN_NR    INTEGER NOT NULL,
  ELEMENT_GRUPPEN_NR  INTEGER NOT NULL,
  REIHENFOLGE         INTEGER DEFAULT 0,
  ERSTELLT_AM         TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
  CONSTRAINT PK_DMS_ELEMENTE_GRUPPEN PRIMARY KEY (NUMMER)
);

-- the registers of the archive window per kind of group (-1: every kind)
CREATE TABLE DMS_CONF_GT_REGISTER (
  NUMMER                           INTEGER NOT NULL,
  REIHENFOLGE                      INTEGER DEFAULT 0,
  DMS_GRUPPEN_TYP_NR               INTEGER DEFAULT -1,
  NUMMER_DOK_TYP                   INTEGER,
  REGISTER_BEZ                     VARCHAR(50),
  INFO                             VARCHAR(250),
  FUNKTION_NAME                    VARCHAR(100),
  REGISTER_TYP                     INTEGER DEFAULT 0,
  ZEICHNUNG_ARTIKELSTAMM_REGISTER  CHAR(1) DEFAULT 'N',
  DRUCKEN_FA                       CHAR(1) DEFAULT 'N',
  NUMMER_REPORTOBJEKT              INTEGER,
  SY_GELOESCHT                     CHAR(1) DEFAULT 'N',
  CONSTRAINT PK_DMS_CONF_GT_REGISTER PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_DMS_STAMM_GRUPPEN_ID;
CREATE GENERATOR GEN_DMS_ELEMENTE_GRUPPEN_ID;
CREATE GENERATOR GEN_DMS_CONF_GT_REGISTER_ID;
