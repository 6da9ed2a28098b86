-- Operating states of the work centres; shop-floor data owns the table.
CREATE TABLE BELEGUNGSART (
  NUMMER       INTEGER NOT NULL,
  BEZEICHNUNG  VARCHAR(50),
  CONSTRAINT PK_BELEGUNGSART PRIMARY KEY (NUMMER)
);
