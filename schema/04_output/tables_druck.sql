-- Printing: the records of one print run, the output history and the forms
-- it is kept for.

-- Records of print runs: a form writes the keys of the records to print
-- under a print id (GET_DRUCKID); the report projects select their rows
-- with "... in (select DATENSATZNR from TEMP_DRUCK where DRUCKID = :iDRUCKID)".
-- ANGELEGT lets a later selection of the same user remove rows that a
-- crashed program run left behind.
CREATE TABLE TEMP_DRUCK (
  NUMMER                INTEGER NOT NULL,
  DRUCKID               INTEGER,
  USERNAME              VARCHAR(40),
  REPORTDATEI           VARCHAR(40),
  REPORT                VARCHAR(60),
  DATENSATZNR           INTEGER,
  PRUEFPROTOKOLLNUMMER  INTEGER,
  ARTIKELNUMMER         VARCHAR(40),
  ANGELEGT              TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
  CONSTRAINT PK_TEMP_DRUCK PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_TEMP_DRUCK;
CREATE GENERATOR GEN_DRUCKID;

-- The output history: one row per printed, filed, mailed or faxed document
-- of a record (form number of DOKUFORMULARE and the record's key).
CREATE TABLE DOKUMENTE_RAVE (
  NUMMER       INTEGER NOT NULL,
  FORMULARNR   INTEGER,
  SATZID       VARCHAR(40),
  DATEINAME    VARCHAR(1000),
  AUSGABE      VARCHAR(40),
  BEARBEITER   VARCHAR(40),
  DATUMABLAGE  TIMESTAMP,
  EMAIL        VARCHAR(100),
  DATEIART     VARCHAR(10),
  DOKUMENT     BLOB SUB_TYPE TEXT,
  CONSTRAINT PK_DOKUMENTE_RAVE PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_DOKUMENTE_RAVE;

-- The business forms under which documents and the output history are kept
-- (the settings of the document filing maintain the rows).
CREATE TABLE DOKUFORMULARE (
  NUMMER             INTEGER NOT NULL,
  FORMULARCLASSNAME  VARCHAR(100) NOT NULL,
  FORMULARBEZ        VARCHAR(100),
  DEFAULTIDKZ        VARCHAR(10),
  CONSTRAINT PK_DOKUFORMULARE PRIMARY KEY (NUMMER)
);
