SET TERM ^ ;

-- Makes sure the master text of a key exists (a new key keeps the full
-- text given; an existing key keeps its text, so that the translations of
-- the key stay with the text they were written for) and that the object
-- (trimmed, upper-cased, "$SYSTEM" when blank) is linked to the key.
-- Returns the master number; -1 when another workstation registers the
-- same key at this moment and its row cannot be read yet.
CREATE OR ALTER PROCEDURE SPRACHE_MASTER_IU (
  I_CMASTER_TEXT       VARCHAR(100),
  I_CMASTER_LANG_TEXT  BLOB SUB_TYPE TEXT,
  I_COBJEKT_NAME       VARCHAR(50))
RETURNS (O_INUMMER INTEGER)
AS
DECLARE VARIABLE cObjekt VARCHAR(50);
BEGIN
  O_INUMMER = NULL;
  cObjekt = UPPER(TRIM(COALESCE(:I_COBJEKT_NAME, '')));
  IF (cObjekt = '') THEN
    cObjekt = '$SYSTEM';

  SELECT m.NUMMER FROM SPRACHE_MASTER m
  WHERE m.MASTER_TEXT_INDEX = :I_CMASTER_TEXT
  INTO :O_INUMMER;

  IF (O_INUMMER IS NULL) THEN
  BEGIN
    O_INUMMER = GEN_ID(GEN_SPRACHE_MASTER_ID, 1);
    BEGIN
      INSERT INTO SPRACHE_MASTER (NUMMER, MASTER_TEXT_INDEX, MASTER_LANG_TEXT)
      VALUES (:O_INUMMER, :I_CMASTER_TEXT, :I_CMASTER_LANG_TEXT);
      WHEN GDSCODE unique_key_violation, GDSCODE no_dup, GDSCODE lock_conflict,
           GDSCODE update_conflict, GDSCODE deadlock DO
      BEGIN
        O_INUMMER = -1;
        SELECT m.NUMMER FROM SPRACHE_MASTER m
        WHERE m.MASTER_TEXT_INDEX = :I_CMASTER_TEXT
        INTO :O_INUMMER;
      END
    END
  END

  IF (NOT EXISTS (SELECT 1 FROM SPRACHE_OBJEKT o
                  WHERE o.OBJEKT_NAME = :cObjekt
                    AND o.MASTER_TEXT_INDEX = :I_CMASTER_TEXT)) THEN
  BEGIN
    INSERT INTO SPRACHE_OBJEKT (NUMMER, OBJEKT_NAME, MASTER_TEXT_INDEX)
    VALUES (GEN_ID(GEN_SPRACHE_OBJEKT_ID, 1), :cObjekt, :I_CMASTER_TEXT);
    WHEN GDSCODE unique_key_violation, GDSCODE no_dup, GDSCODE lock_conflict,
         GDSCODE update_conflict, GDSCODE deadlock DO
    BEGIN
      -- the same link is being written by another workstation
    END
  END
END^

-- Inserts or replaces the foreign text of a language and master key and
-- returns the number of its row.
CREATE OR ALTER PROCEDURE SPRACHE_FREMD_IU (
  SPRACHE_KZ         VARCHAR(5),
  MASTER_TEXT_INDEX  VARCHAR(100),
  LANG_TEXT          BLOB SUB_TYPE TEXT)
RETURNS (O_INUMMER INTEGER)
AS
BEGIN
  O_INUMMER = NULL;
  SELECT f.NUMMER FROM SPRACHE_FREMD f
  WHERE f.SPRACHE_KZ = :SPRACHE_KZ AND f.MASTER_TEXT_INDEX = :MASTER_TEXT_INDEX
  INTO :O_INUMMER;
  IF (O_INUMMER IS NULL) THEN
  BEGIN
    O_INUMMER = GEN_ID(GEN_SPRACHE_FREMD_ID, 1);
    INSERT INTO SPRACHE_FREMD (NUMMER, SPRACHE_KZ, MASTER_TEXT_INDEX, LANG_TEXT)
    VALUES (:O_INUMMER, :SPRACHE_KZ, :MASTER_TEXT_INDEX, :LANG_TEXT);
  END
  ELSE
    UPDATE SPRACHE_FREMD SET LANG_TEXT = :LANG_TEXT WHERE NUMMER = :O_INUMMER;
END^

-- Number of a new language row.
CREATE OR ALTER PROCEDURE SP_GEN_SPRACHE_LAENDER_ID
RETURNS (ID INTEGER)
AS
BEGIN
  ID = GEN_ID(GEN_SPRACHE_LAENDER_ID, 1);
END^

SET TERM ; ^
