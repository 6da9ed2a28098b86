-- Kinds of customer orders, offered in the order of REIHENFOLGE; the order
-- area owns the table.
CREATE TABLE AUFTRAGSTYP (
  NUMMER       INTEGER NOT NULL,
  BEZEICHNUNG  VARCHAR(50),
  REIHENFOLGE  INTEGER,
  CONSTRAINT PK_AUFTRAGSTYP PRIMARY KEY (NUMMER)
);
