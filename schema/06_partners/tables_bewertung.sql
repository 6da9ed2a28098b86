-- The criteria of the supplier evaluations (purchasing keeps them), with the
-- columns the evaluation window reads.
CREATE TABLE LIEFBEWERTKRIT (
  NUMMER     INTEGER NOT NULL,
  KRITERIUM  VARCHAR(30),
  CONSTRAINT PK_LIEFBEWERTKRIT PRIMARY KEY (NUMMER)
);
