-- Drawings of a production-papers print run: one row per drawing of a
-- marked position, keyed by the run's print id (DRUCKID), so that two runs
-- of one user never clear each other's rows. The rows live only while the
-- run prints.
CREATE TABLE TEMP_DRUCK_ZEICHNUNG (
  NUMMER       INTEGER NOT NULL,
  DRUCKID      INTEGER,
  USERNR       INTEGER,
  FERTAUFNR    INTEGER,
  TEILENR      VARCHAR(40),
  TEILEBEZ     BLOB SUB_TYPE TEXT,
  ZEICHNUNG    VARCHAR(400),
  REPORTDATEI  VARCHAR(100),
  REPORTNAME   VARCHAR(100),
  CONSTRAINT PK_TEMP_DRUCK_ZEICHNUNG PRIMARY KEY (NUMMER)
);
CREATE GENERATOR GEN_TEMP_DRUCK_ZEICHNUNG;
