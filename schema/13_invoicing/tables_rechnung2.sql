-- Changes of the exported mark of an invoice made by hand in the invoice
-- window: old and new value, the user and the time.
CREATE TABLE RECHKOPF_EXPORT_PROTOKOLL (
  NUMMER     INTEGER NOT NULL,
  RECHNR     INTEGER,
  ALT        CHAR(1),
  NEU        CHAR(1),
  ANWENDER   VARCHAR(50),
  DATUMZEIT  TIMESTAMP,
  CONSTRAINT PK_RECHKOPF_EXPORT_PROTOKOLL PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_RECHKOPF_EXPORT_PROTOKOLL;
