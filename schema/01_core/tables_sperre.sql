-- Record locks: a business record (area and record number) marked as being
-- edited by a user in one program instance and one window. Written and read
-- through the procedure DATENSATZ_SPERRE; the lock administration lists it.

CREATE TABLE SPERRE (
  NUMMER              INTEGER NOT NULL,
  SPERRE_BEREICH      VARCHAR(50) NOT NULL,
  SPERRE_SATZNUMMER   INTEGER NOT NULL,
  SPERRE_DATUM        TIMESTAMP DEFAULT CURRENT_TIMESTAMP NOT NULL,
  SPERRE_ANWENDER     VARCHAR(50) NOT NULL,
  APPLICATION_HANDLE  INTEGER,
  FORM_HANDLE         INTEGER,
  CONSTRAINT PK_SPERRE PRIMARY KEY (NUMMER),
  -- one lock per record: two users setting the same lock at once cannot
  -- both succeed
  CONSTRAINT UK_SPERRE_SATZ UNIQUE (SPERRE_BEREICH, SPERRE_SATZNUMMER)
);

CREATE GENERATOR GEN_SPERRE;

CREATE EXCEPTION E_DATENSATZ_SPERRE 'Ungültiger Aufruf der Datensatzsperre';
