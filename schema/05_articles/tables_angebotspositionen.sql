-- Quotation positions, as far as the article's quotation page reads them.
-- The quotations area completes the table.
CREATE TABLE ANGEBOTPOS (
  NUMMER           INTEGER NOT NULL,
  ANGEBOTNR        INTEGER,
  POS              INTEGER,
  ARTIKELNR        VARCHAR(40),
  BMENGE           DOUBLE PRECISION,
  EINZELPREIS      DOUBLE PRECISION,
  PREISART         VARCHAR(20),
  RABATT           DOUBLE PRECISION,
  AUFTRAGERHALTEN  CHAR(1) DEFAULT 'N',
  BEMERKUNG        BLOB SUB_TYPE TEXT,
  CONSTRAINT PK_ANGEBOTPOS PRIMARY KEY (NUMMER)
);
