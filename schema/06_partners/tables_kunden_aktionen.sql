-- The kinds and states of actions as the customer form's action list reads
-- them (name by number); the communication area completes the tables.
CREATE TABLE AKTIONSARTEN (
  NUMMER       INTEGER NOT NULL,
  BEZEICHNUNG  VARCHAR(100),
  CONSTRAINT PK_AKTIONSARTEN PRIMARY KEY (NUMMER)
);

CREATE TABLE AKTIONSSTATUS (
  NUMMER       INTEGER NOT NULL,
  BEZEICHNUNG  VARCHAR(100),
  CONSTRAINT PK_AKTIONSSTATUS PRIMARY KEY (NUMMER)
);
