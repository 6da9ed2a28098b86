-- The change log of the rights administration: every insert, change and
-- delete of a user, a group or a right, written by the triggers of the
-- three tables (triggers_rights_protokoll.sql) and shown on the page
-- "Änderungsprotokoll" of the rights window. ANWENDER is the database login
-- that made the change; HINWEIS names the values (never a password).

CREATE TABLE APPGUARD_PROTOKOLL (
  NUMMER                 INTEGER NOT NULL,
  DATUM                  TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
  ANWENDER               VARCHAR(63),
  AKTION                 VARCHAR(50),
  HINWEIS                BLOB SUB_TYPE TEXT,
  APPGUARDUSERNUMMER     INTEGER,
  APPGUARDGRUPPENNUMMER  INTEGER,
  APPGUARDRECHTENUMMER   INTEGER,
  CONSTRAINT PK_APPGUARD_PROTOKOLL PRIMARY KEY (NUMMER)
);

CREATE GENERATOR APPGUARD_PROTOKOLL_NUMMER;

CREATE INDEX IDX_APPGUARD_PROTOKOLL_DATUM ON APPGUARD_PROTOKOLL (DATUM);
