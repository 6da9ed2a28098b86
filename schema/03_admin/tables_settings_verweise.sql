-- Tables of other business areas that the settings pages count or update
-- (delivery notes, articles, suppliers, filed documents, batch documents,
-- the work plans of pre-calculation articles, languages), with the columns
-- those pages use. Their areas own them and complete them with the rest.

-- delivery notes to customers (LIEFKOPF, TYP the delivery-note type):
-- declared with the document heads of the partners area
-- (schema/06_partners/tables_belege.sql)

-- articles (ARTIKEL.TYP, the article type): declared with the basic data

-- suppliers (LIEFERST, names shown by the barcode assignments): declared
-- by the partners area

-- documents filed under a form and rubric of the document filing
CREATE TABLE DOKUMENTE (
  NUMMER       INTEGER NOT NULL,
  FORMULARNR   INTEGER,
  RUBRIKNR     INTEGER,
  TYP          VARCHAR(10),
  DOKUARTNR    INTEGER,
  POS          INTEGER,
  DOKUBEZ      VARCHAR(100),
  DOKUID       VARCHAR(250),
  DATEINAME    VARCHAR(255),
  DATEIPFAD    VARCHAR(255),
  BEARBEITER   VARCHAR(40),
  DATUMABLAGE  TIMESTAMP,
  -- the articles' drawings: SATZID the article number under DOKUID "Artikel"
  SATZID                VARCHAR(40),
  HINWEISTEXT           BLOB SUB_TYPE TEXT,
  AENDINDEX             VARCHAR(5),
  DMS_DOKUMENT_NR       INTEGER,
  DRUCKEN_FA            CHAR(1) DEFAULT 'N',
  DRUCKEN_BESTELLUNG    CHAR(1) DEFAULT 'N',
  REPORTDATEI           VARCHAR(250),
  REPORTNAME            VARCHAR(50),
  REPORT_OBJEKT_NUMMER  INTEGER,
  NUMMER_DOK_TYP        INTEGER,
  SY_ERSTELLT_AM        TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
  SY_GEAENDERT_AM       TIMESTAMP,
  SY_GELOESCHT          CHAR(1) DEFAULT 'N',
  CONSTRAINT PK_DOKUMENTE PRIMARY KEY (NUMMER)
);

-- documents of a batch, each of a batch document class
CREATE TABLE CHARGEN_DOKUMENTE (
  NUMMER              INTEGER NOT NULL,
  DOKUMENT_KLASSE_NR  INTEGER,
  CONSTRAINT PK_CHARGEN_DOKUMENTE PRIMARY KEY (NUMMER)
);

-- (the operations of pre-calculation articles, VKARBEIT, whose EZEIT the
-- time-unit switch converts, are declared in schema/08_quotations)

-- languages (the default language of the settings): declared with the basic data
