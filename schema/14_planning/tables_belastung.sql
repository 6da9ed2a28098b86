-- The print rows of the work-centre load evaluation: the detail rows of one
-- print run, written before and deleted after it.
CREATE TABLE DRUCK_KOSTST_BELAST (
  DRUCKID                   INTEGER NOT NULL,
  KOSTENSTELLENNUMMER       INTEGER,
  KOSTENSTELLENBEZEICHNUNG  VARCHAR(100),
  ARBEITSGANG               BLOB SUB_TYPE TEXT,
  RUESTZEIT                 INTEGER,
  FERTIGUNGSZEIT            INTEGER,
  TERMIN                    TIMESTAMP,
  AUFTRAGSNUMMER            INTEGER,
  AUFTRAGSPOSITION          INTEGER,
  TEILENUMMER               VARCHAR(40),
  TEILEBEZEICHNUNG          VARCHAR(200),
  MENGE                     INTEGER,
  AUSSCHUSSMENGE            INTEGER,
  PRIORITAET                INTEGER,
  ISTZEIT                   DOUBLE PRECISION
);

CREATE INDEX IX_DRUCK_KOSTST_BELAST_ID ON DRUCK_KOSTST_BELAST (DRUCKID);
