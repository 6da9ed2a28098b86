SET TERM ^ ;

-- Checks, sets and releases record locks (table SPERRE).
--
-- At most one of the three request flags is "J":
--   none                         check: is the record (area, number) locked?
--   ICSATZSPERRE_SETZEN          set the lock for the user, unless someone
--                                already holds it
--   ICSATZSPERRE_LOESCHEN        release the user's lock of the record
--   ICALLE_SATZSPERREN_LOESCHEN  release many locks at once
--
-- Check and set answer OCSATZSPERRE_GESETZT = "J" when the record is locked
-- after the call; the OCSPERRE_/OISPERRE_/ODSPERRE_ outputs then describe
-- the lock (the caller's own after a successful set, the other holder's
-- otherwise). Whether a lock is one's own is decided by the caller from the
-- holder's login name.
--
-- Releasing one lock deletes the record's lock when the given user holds it
-- (login names compared trimmed and upper-cased; the window that set it does
-- not matter). OCSATZSPERRE_GELOESCHT = "J" when the record is free of the
-- user's lock afterwards, "N" when another user holds it.
--
-- Releasing many locks: ICBEREICH "Alle Bereiche" means every area,
-- ICANWENDER "Alle Anwender" every user, IISATZNUMMER and IIFORM_HANDLE -1
-- every record and every window. The program instance (IIAPPLICATION_HANDLE)
-- narrows the release only for one area and one user (a window releasing the
-- locks of its area that this instance holds); for "Alle Bereiche" or "Alle
-- Anwender" every instance's locks go, so that locks left behind by a program
-- that ended without releasing them are released at the user's next start.
-- OCALLE_SATZSPERREN_GELOESCHT = "J" when the release ran.
CREATE OR ALTER PROCEDURE DATENSATZ_SPERRE (
  ICBEREICH                    VARCHAR(50),
  IISATZNUMMER                 INTEGER,
  ICANWENDER                   VARCHAR(50),
  ICSATZSPERRE_SETZEN          CHAR(1),
  ICSATZSPERRE_LOESCHEN        CHAR(1),
  ICALLE_SATZSPERREN_LOESCHEN  CHAR(1),
  IIAPPLICATION_HANDLE         INTEGER,
  IIFORM_HANDLE                INTEGER)
RETURNS (
  OCSATZSPERRE_GESETZT          CHAR(1),
  OCSATZSPERRE_GELOESCHT        CHAR(1),
  OCALLE_SATZSPERREN_GELOESCHT  CHAR(1),
  OCSPERRE_BEREICH              VARCHAR(50),
  OISPERRE_SATZNUMMER           INTEGER,
  OCSPERRE_ANWENDER             VARCHAR(50),
  ODSPERRE_DATUM                TIMESTAMP,
  OISPERRE_APPLICATION_HANDLE   INTEGER,
  OISPERRE_FORM_HANDLE          INTEGER)
AS
  DECLARE VARIABLE cSetzen CHAR(1);
  DECLARE VARIABLE cLoeschen CHAR(1);
  DECLARE VARIABLE cAlleLoeschen CHAR(1);
  DECLARE VARIABLE cAnwender VARCHAR(50);
  DECLARE VARIABLE iNummer INTEGER;
BEGIN
  OCSATZSPERRE_GESETZT = 'N';
  OCSATZSPERRE_GELOESCHT = 'N';
  OCALLE_SATZSPERREN_GELOESCHT = 'N';
  cSetzen = UPPER(COALESCE(ICSATZSPERRE_SETZEN, 'N'));
  cLoeschen = UPPER(COALESCE(ICSATZSPERRE_LOESCHEN, 'N'));
  cAlleLoeschen = UPPER(COALESCE(ICALLE_SATZSPERREN_LOESCHEN, 'N'));
  cAnwender = UPPER(TRIM(COALESCE(ICANWENDER, '')));

  IF ((CASE WHEN cSetzen = 'J' THEN 1 ELSE 0 END)
      + (CASE WHEN cLoeschen = 'J' THEN 1 ELSE 0 END)
      + (CASE WHEN cAlleLoeschen = 'J' THEN 1 ELSE 0 END) > 1) THEN
    EXCEPTION E_DATENSATZ_SPERRE 'DATENSATZ_SPERRE: mehr als eine Anforderung gesetzt';

  IF (cAlleLoeschen = 'J') THEN
  BEGIN
    IF (COALESCE(ICBEREICH, '') = '' OR cAnwender = '') THEN
      EXCEPTION E_DATENSATZ_SPERRE 'DATENSATZ_SPERRE: Bereich und Anwender erforderlich';
    DELETE FROM SPERRE S
    WHERE (:ICBEREICH = 'Alle Bereiche' OR S.SPERRE_BEREICH = :ICBEREICH)
      AND (:ICANWENDER = 'Alle Anwender' OR UPPER(TRIM(S.SPERRE_ANWENDER)) = :cAnwender)
      AND (:ICBEREICH = 'Alle Bereiche' OR :ICANWENDER = 'Alle Anwender'
           OR COALESCE(:IIAPPLICATION_HANDLE, -1) = -1
           OR S.APPLICATION_HANDLE = :IIAPPLICATION_HANDLE)
      AND (COALESCE(:IISATZNUMMER, -1) = -1 OR S.SPERRE_SATZNUMMER = :IISATZNUMMER)
      AND (COALESCE(:IIFORM_HANDLE, -1) = -1 OR S.FORM_HANDLE = :IIFORM_HANDLE);
    OCALLE_SATZSPERREN_GELOESCHT = 'J';
    EXIT;
  END

  IF (COALESCE(ICBEREICH, '') = '' OR ICBEREICH = 'Alle Bereiche' OR IISATZNUMMER IS NULL) THEN
    EXCEPTION E_DATENSATZ_SPERRE 'DATENSATZ_SPERRE: Bereich und Satznummer erforderlich';

  IF (cLoeschen = 'J') THEN
  BEGIN
    DELETE FROM SPERRE S
    WHERE S.SPERRE_BEREICH = :ICBEREICH
      AND S.SPERRE_SATZNUMMER = :IISATZNUMMER
      AND UPPER(TRIM(S.SPERRE_ANWENDER)) = :cAnwender;
    IF (NOT EXISTS(SELECT 1 FROM SPERRE S
                   WHERE S.SPERRE_BEREICH = :ICBEREICH
                     AND S.SPERRE_SATZNUMMER = :IISATZNUMMER)) THEN
      OCSATZSPERRE_GELOESCHT = 'J';
    EXIT;
  END

  IF (cSetzen = 'J') THEN
  BEGIN
    IF (cAnwender = '') THEN
      EXCEPTION E_DATENSATZ_SPERRE 'DATENSATZ_SPERRE: Anwender erforderlich';
    IF (NOT EXISTS(SELECT 1 FROM SPERRE S
                   WHERE S.SPERRE_BEREICH = :ICBEREICH
                     AND S.SPERRE_SATZNUMMER = :IISATZNUMMER)) THEN
    BEGIN
      iNummer = GEN_ID(GEN_SPERRE, 1);
      INSERT INTO SPERRE (NUMMER, SPERRE_BEREICH, SPERRE_SATZNUMMER, SPERRE_DATUM, SPERRE_ANWENDER,
                          APPLICATION_HANDLE, FORM_HANDLE)
      VALUES (:iNummer, :ICBEREICH, :IISATZNUMMER, CURRENT_TIMESTAMP, TRIM(:ICANWENDER),
              :IIAPPLICATION_HANDLE, :IIFORM_HANDLE);
      WHEN GDSCODE unique_key_violation DO
      BEGIN
        -- another user has just set it: report that lock (below)
        iNummer = NULL;
      END
    END
  END

  -- check, and the answer of a set
  SELECT FIRST 1 S.SPERRE_BEREICH, S.SPERRE_SATZNUMMER, S.SPERRE_ANWENDER, S.SPERRE_DATUM,
         S.APPLICATION_HANDLE, S.FORM_HANDLE
  FROM SPERRE S
  WHERE S.SPERRE_BEREICH = :ICBEREICH
    AND S.SPERRE_SATZNUMMER = :IISATZNUMMER
  INTO :OCSPERRE_BEREICH, :OISPERRE_SATZNUMMER, :OCSPERRE_ANWENDER, :ODSPERRE_DATUM,
       :OISPERRE_APPLICATION_HANDLE, :OISPERRE_FORM_HANDLE;
  IF (OISPERRE_SATZNUMMER IS NOT NULL) THEN
    OCSATZSPERRE_GESETZT = 'J';
  ELSE IF (cSetzen = 'J') THEN
    -- the lock row of a concurrent set is not visible yet: no silent "free"
    EXCEPTION E_DATENSATZ_SPERRE 'DATENSATZ_SPERRE: Sperre wird gerade von einem anderen Anwender gesetzt';
END^

SET TERM ; ^
