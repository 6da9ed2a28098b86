SET TERM ^ ;

-- Marks that the running transaction changed rows of an object's table:
-- the first call of a transaction for the key adds its change row, later
-- calls find it (a row undone with its statement is gone again).
CREATE OR ALTER PROCEDURE UPDATE_STATUS_AENDERN (I_COBJEKT VARCHAR(50))
AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM UPDATE_STATUS_AENDERUNG a
                  WHERE a.OBJEKT = :I_COBJEKT
                    AND a.TRANSAKTION = CURRENT_TRANSACTION)) THEN
    INSERT INTO UPDATE_STATUS_AENDERUNG (NUMMER, OBJEKT, TRANSAKTION, DATUM)
    VALUES (GEN_ID(GEN_UPDATE_STATUS_AENDERUNG, 1), :I_COBJEKT, CURRENT_TRANSACTION, 'NOW');
END^

-- Folds the committed change rows of every created key into its start
-- value; the counters keep their values. For the database clean-up.
-- Returns the number of change rows folded.
CREATE OR ALTER PROCEDURE UPDATE_STATUS_VERDICHTEN
RETURNS (O_IANZAHL INTEGER)
AS
DECLARE VARIABLE cObjekt VARCHAR(50);
DECLARE VARIABLE iAnzahl INTEGER;
DECLARE VARIABLE iNummer BIGINT;
BEGIN
  O_IANZAHL = 0;
  FOR SELECT DISTINCT o.OBJEKT FROM UPDATE_STATUS_OBJEKT o INTO :cObjekt DO
  BEGIN
    iAnzahl = 0;
    FOR SELECT a.NUMMER FROM UPDATE_STATUS_AENDERUNG a
        WHERE a.OBJEKT = :cObjekt AND a.TRANSAKTION <> CURRENT_TRANSACTION
        INTO :iNummer AS CURSOR c_aenderung DO
    BEGIN
      DELETE FROM UPDATE_STATUS_AENDERUNG WHERE CURRENT OF c_aenderung;
      iAnzahl = iAnzahl + 1;
    END
    IF (iAnzahl > 0) THEN
      UPDATE UPDATE_STATUS_OBJEKT SET WERT = WERT + :iAnzahl WHERE OBJEKT = :cObjekt;
    O_IANZAHL = O_IANZAHL + iAnzahl;
  END
END^

SET TERM ; ^
