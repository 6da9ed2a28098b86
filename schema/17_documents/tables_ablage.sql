-- The document filing per business form and record: hard-disk folders
-- linked to a folder for one record, the folders of the print history and
-- the table of a form's records (its columns are the fields a serial letter
-- offers).

ALTER TABLE DOKUFORMULARE ADD TABELNAME VARCHAR(40);

-- a hard-disk folder linked to the folder RUBRIKNR for the record whose
-- resolved document key is DOKUID
CREATE TABLE DOKUVERZEICHNISSE (
  NUMMER    INTEGER NOT NULL,
  RUBRIKNR  INTEGER,
  DOKUID    VARCHAR(250),
  ORDNER    VARCHAR(500),
  CONSTRAINT PK_DOKUVERZEICHNISSE PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_DOKUVERZEICHNISSE;

-- the folders of the print history (RUBRIKART: the output kind, AUSGABE of
-- DOKUMENTE_RAVE)
CREATE TABLE DOKU_RAVE_RUBRIKEN (
  RUBRIKNR   INTEGER NOT NULL,
  RUBRIKBEZ  VARCHAR(40),
  RUBRIKART  VARCHAR(40),
  CONSTRAINT PK_DOKU_RAVE_RUBRIKEN PRIMARY KEY (RUBRIKNR)
);

-- the documents of one folder and record, and of a form's folders
CREATE INDEX IX_DOKUMENTE_RUBRIK_DOKUID ON DOKUMENTE (RUBRIKNR, DOKUID);
CREATE INDEX IX_DOKUMENTE_FORMULAR ON DOKUMENTE (FORMULARNR, RUBRIKNR);
