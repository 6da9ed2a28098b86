-- The e-mail dispatch orders of the communication area and their log, with
-- just the columns the invoice window reads for its dispatch log; the
-- communication area completes both tables.
CREATE TABLE MAILVERSAND (
  NUMMER          INTEGER NOT NULL,
  EMAIL_NUMMER    INTEGER,
  BELEGNUMMER     INTEGER,
  MAILVERSAND_ID  INTEGER,
  CONSTRAINT PK_MAILVERSAND PRIMARY KEY (NUMMER)
);

CREATE TABLE MAILVERSAND_PROTOKOLL (
  NUMMER              INTEGER NOT NULL,
  NUMMER_MAILVERSAND  INTEGER,
  PROTOKOLL           BLOB SUB_TYPE TEXT,
  VERSENDET           CHAR(1),
  VERSANDDATUM        TIMESTAMP,
  CONSTRAINT PK_MAILVERSAND_PROTOKOLL PRIMARY KEY (NUMMER)
);
