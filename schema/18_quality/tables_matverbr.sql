-- The value of material consumed on an order position, as far as the
-- complaint evaluation needs it: the costs of a complaint are the material
-- and the recorded times booked on the complaint order's position.
CREATE TABLE MATVERBR (
  NUMMER     INTEGER NOT NULL,
  AUFTRAGNR  INTEGER,
  POS        INTEGER,
  WERT       DOUBLE PRECISION,
  CONSTRAINT PK_MATVERBR PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_MATVERBR;
