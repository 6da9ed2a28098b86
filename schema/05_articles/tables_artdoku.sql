-- Tables the article's drawings, statistics and pickers read that belong to
-- later areas, with the columns used here: delivery-note positions (the
-- delivery statistics); the number generator of the filed documents.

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

-- (the pre-calculation articles the picker reads are declared with the
-- pre-calculation in schema/08_quotations)

CREATE GENERATOR GEN_DOKUMENTE;
