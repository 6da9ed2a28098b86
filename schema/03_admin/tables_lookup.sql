-- Change counters of the lookup cache.
--
-- The program reads the counter of an object key (MENGEINH, KUNDEN, ...)
-- from the view UPDATE_STATUS and creates a missing key by inserting into
-- it. A key's counter is its start value (UPDATE_STATUS_OBJEKT.WERT) plus
-- the number of its rows in UPDATE_STATUS_AENDERUNG. The triggers of the
-- cached tables add one such row per transaction and key, so a counter
-- moves exactly when a change is committed, never returns to a value it had
-- before, and two users changing the same table never wait for one another
-- (no shared counter row is updated).

CREATE TABLE UPDATE_STATUS_OBJEKT (
  NUMMER  INTEGER NOT NULL,
  OBJEKT  VARCHAR(50) NOT NULL,
  WERT    INTEGER DEFAULT 1 NOT NULL,
  DATUM   TIMESTAMP,
  CONSTRAINT PK_UPDATE_STATUS_OBJEKT PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_UPDATE_STATUS_ID;

-- one row per transaction that changed the rows of an object's table
CREATE TABLE UPDATE_STATUS_AENDERUNG (
  NUMMER       BIGINT NOT NULL,
  OBJEKT       VARCHAR(50) NOT NULL,
  TRANSAKTION  BIGINT NOT NULL,
  DATUM        TIMESTAMP,
  CONSTRAINT PK_UPDATE_STATUS_AENDERUNG PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_UPDATE_STATUS_AENDERUNG;
