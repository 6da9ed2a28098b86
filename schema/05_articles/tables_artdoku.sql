-- Tables the article's drawings, statistics and pickers read that belong to
-- later areas, with the columns used here: delivery-note positions (the
-- delivery statistics), pre-calculation articles (the pre-calculation
-- picker); the number generator of the filed documents.

-- positions of delivery notes to customers (head LIEFKOPF.LIEFSCHNR)
CREATE TABLE LIEFPOS (
  NUMMER          INTEGER NOT NULL,
  LIEFERSCHEINNR  INTEGER,
  ARTIKELNR       VARCHAR(40),
  LMENGE          DOUBLE PRECISION,
  AUFTRAGNR       INTEGER,
  POS             INTEGER,
  CONSTRAINT PK_LIEFPOS PRIMARY KEY (NUMMER)
);

-- pre-calculation articles; KALKART above 0 a lump-sum calculation
CREATE TABLE VKARTIKEL (
  NUMMER             INTEGER NOT NULL,
  ARTIKELNR          VARCHAR(40),
  ARTIKELBEZ         VARCHAR(2000),
  TYP                VARCHAR(3),
  MEHNR              INTEGER,
  ARTKUNDE           VARCHAR(5),
  ARTIKELGRUPPENR    INTEGER,
  KALKULATIONFERTIG  CHAR(1) DEFAULT 'N',
  KALKART            INTEGER DEFAULT 0,
  CONSTRAINT PK_VKARTIKEL PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_DOKUMENTE;
