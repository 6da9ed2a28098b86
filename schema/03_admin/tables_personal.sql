-- Employees; the personnel area owns the table (its window and dialog
-- write these columns).
CREATE TABLE PERSONAL (
  NR               INTEGER NOT NULL,
  PERSNR           INTEGER,
  NACHNAME         VARCHAR(100),
  VORNAME          VARCHAR(100),
  FUNKTNR          VARCHAR(5),
  ABTNR            VARCHAR(5),
  STRASSE          VARCHAR(100),
  PLZORT           VARCHAR(100),
  TEL              VARCHAR(20),
  FAX              VARCHAR(20),
  MOBIL            VARCHAR(100),
  EMAIL            VARCHAR(100),
  BEMERK           BLOB SUB_TYPE TEXT,
  LOHNGEH          DOUBLE PRECISION,
  GEBURTSDATUM     DATE,
  EINTRITTSDATUM   DATE,
  AUSTRITTSDATUM   DATE,
  KENNZEICHEN      VARCHAR(4),
  AKTIV            CHAR(1) DEFAULT 'J',
  DMS_GRUPPE_NR    INTEGER,
  SPRACHE_FREMD_1  VARCHAR(5),
  SPRACHE_FREMD_2  VARCHAR(5),
  CONSTRAINT PK_PERSONAL PRIMARY KEY (NR)
);
