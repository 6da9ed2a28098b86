-- Workstation records: one row per program start with the computer's name,
-- its users, a text report of the system, free memory and screen size.
-- Rows of DATENART "U" (or none) older than 50 days are removed at each
-- start; rows of other kinds are kept.

CREATE TABLE COMPUTERINFO (
  NUMMER            INTEGER NOT NULL,
  COMPUTERNAME      VARCHAR(100),
  ERMITTLUNG_DATUM  TIMESTAMP,
  USERNAME          VARCHAR(100),
  USERNAME_MV       VARCHAR(50),
  COMPUTERDATEN     BLOB SUB_TYPE TEXT,
  FREIER_SPEICHER   DOUBLE PRECISION,
  SCREEN_WIDTH      DOUBLE PRECISION,
  SCREEN_HEIGHT     DOUBLE PRECISION,
  DATENART          CHAR(1) DEFAULT 'U',
  CONSTRAINT PK_COMPUTERINFO PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_COMPUTERINFO;

CREATE INDEX IDX_COMPUTERINFO_USER ON COMPUTERINFO (USERNAME_MV, ERMITTLUNG_DATUM);
