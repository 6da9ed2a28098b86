-- The document archive's own database: the document classes, one row per
-- filed document (and version), its index data and the archive's users.
-- Documents are filed by the archive service from the inbox; the program
-- reads them.

-- the level of this database's schema, as in the main database
CREATE TABLE UPDATEPROTOKOLL (
  NUMMER        INTEGER NOT NULL,
  DATUMZEIT     TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
  TAETIGKEITNR  INTEGER NOT NULL,
  VERSIONSNR    VARCHAR(30),
  TAETIGKEIT    VARCHAR(250),
  CONSTRAINT PK_UPDATEPROTOKOLL PRIMARY KEY (NUMMER)
);
CREATE GENERATOR GEN_UPDATEPROTOKOLL;

-- the archive's users: whoever filed or deleted a document
CREATE TABLE USER_NAME (
  NUMMER  INTEGER NOT NULL,
  NAME    VARCHAR(40) NOT NULL,
  CONSTRAINT PK_USER_NAME PRIMARY KEY (NUMMER)
);
CREATE GENERATOR GEN_USER_NAME;

-- document classes; KUERZEL is the abbreviation a report names
-- (REPORTOBJEKTE.DOKUMENTE_TYP_KLASSE), DATEI_NAME_VORGABE the start of the
-- file name of a printed document, SUB_DIR the folder of its files below the
-- archive folder (empty: the class number)
CREATE TABLE DOKUMENTE_TYP (
  NUMMER                 INTEGER NOT NULL,
  NAME                   VARCHAR(50) NOT NULL,
  KUERZEL                VARCHAR(20),
  DATEI_NAME_VORGABE     VARCHAR(100),
  SYSTEM_TYP             CHAR(1) DEFAULT 'N',
  BESCHREIBUNG           VARCHAR(1000),
  CTRL_DUPLIKATE_DELETE  CHAR(1) DEFAULT 'N',
  ARCHIVIERUNGSDAUER     INTEGER DEFAULT 0,
  REVISIONSSICHER        CHAR(1) DEFAULT 'N',
  DOKUMENT_NAME_MASKE    VARCHAR(100),
  EXTENSION_LIST         VARCHAR(1000),
  EXPORT_ZEICHNUNG       CHAR(1) DEFAULT 'N',
  SUB_DIR                VARCHAR(100),
  CONSTRAINT PK_DOKUMENTE_TYP PRIMARY KEY (NUMMER)
);

-- one row per filed document version; NUMMER is the archive document number
-- the client drew for its hand-over
CREATE TABLE DOKUMENTE (
  NUMMER                     INTEGER NOT NULL,
  NUMMER_DOK_TYP             INTEGER,
  DOK_NR_DUPLIKAT_CHECK      VARCHAR(100),
  DOK_GRUPPE_NUMMER          INTEGER,
  VORGANG_ID                 INTEGER,
  DOK_NAME                   VARCHAR(250),
  DOK_EXTENSION              VARCHAR(20),
  ERSTELLT_AM                TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
  ERSTELLT_VON_USER_NUMMER   INTEGER,
  DOK_CREATE_TIME            TIMESTAMP,
  DOK_ZEIT_WERT              TIMESTAMP,
  DOK_SIZE                   BIGINT,
  DOK_SUB_DIR                VARCHAR(100),
  ARCH_NAME                  VARCHAR(300),
  VERSION_STAMM_NUMMER       INTEGER,
  VERSION_VORGAENGER_NUMMER  INTEGER,
  VERSION_ZAEHLER            INTEGER DEFAULT 0,
  VERSION_INFO               VARCHAR(2000),
  VERSION_AKTUELL            CHAR(1) DEFAULT 'J',
  GELOESCHT                  CHAR(1) DEFAULT 'N',
  GELOESCHT_AM               TIMESTAMP,
  GELOESCHT_VON_USER_NUMMER  INTEGER,
  SUB_DOKUMENT               CHAR(1) DEFAULT 'N',
  SUB_HAUPT_DOKUMENT_NR      INTEGER,
  AENDERUNGSINDEX            VARCHAR(20),
  CONSTRAINT PK_DOKUMENTE PRIMARY KEY (NUMMER)
);
-- numbers of the copies the service makes (far above the client's numbers)
CREATE GENERATOR GEN_DOKUMENTE_KOPIE;
ALTER SEQUENCE GEN_DOKUMENTE_KOPIE RESTART WITH 1000000000;

-- index data: a key word (BEZEICHNER empty) or an identifier and its value
CREATE TABLE DOKUMENTE_INDEX (
  NUMMER            INTEGER NOT NULL,
  NUMMER_DOKUMENTE  INTEGER NOT NULL,
  BEZEICHNER        VARCHAR(100),
  WORT              VARCHAR(250),
  CONSTRAINT PK_DOKUMENTE_INDEX PRIMARY KEY (NUMMER)
);
CREATE GENERATOR GEN_DOKUMENTE_INDEX;

-- check-outs: one row per document a user took out for reading ("L") or
-- writing ("S"); GELOESCHT "N" while it is open. The copy lies in
-- CHECKOUT_DOKUMENT_DIR/CHECKOUT_DOKUMENT_NAME; a write check-out that was
-- handed back for a new version is CHECKIN_ANGEMELDET "J" until the archive
-- service files the version.
CREATE TABLE DOKUMENTE_CHECKOUT (
  NUMMER                       INTEGER NOT NULL,
  NUMMER_DOKUMENTE             INTEGER NOT NULL,
  USER_NAME                    VARCHAR(40) NOT NULL,
  CHECKOUT_ART                 CHAR(1) NOT NULL,
  CHECKOUT_ZEITPUNKT           TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
  DOK_LAST_WRITE_TIME          TIMESTAMP,
  DMS_DOK_SUB_DIR              VARCHAR(100),
  DMS_DOKUMENT_NAME            VARCHAR(250),
  CHECKOUT_DOKUMENT_DIR        VARCHAR(500),
  CHECKOUT_DOKUMENT_NAME       VARCHAR(250),
  DOK_EXTENSION                VARCHAR(20),
  VERSION_INFO                 VARCHAR(2000),
  DMS_VERSION_ZAEHLER          INTEGER,
  CHECKOUT_DOKUMENT_LOCAL_DIR  VARCHAR(1000),
  CHECKIN_ANGEMELDET           CHAR(1) DEFAULT 'N',
  CHECKIN_ZEITPUNKT            TIMESTAMP,
  CHECKIN_VERWORFEN            CHAR(1) DEFAULT 'N',
  GELOESCHT                    CHAR(1) DEFAULT 'N',
  CONSTRAINT PK_DOKUMENTE_CHECKOUT PRIMARY KEY (NUMMER)
);
CREATE GENERATOR GEN_DOKUMENTE_CHECKOUT;
