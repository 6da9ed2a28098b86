SET TERM ^ ;

-- The order position a row of a production parts tree belongs to: only the
-- tree's root row carries AUFPOS, so the parents are followed up to the
-- first row that has one. 0 when the row is unknown or no parent has a
-- position; a broken chain (a row its own ancestor) stops after 1000 steps.
CREATE OR ALTER PROCEDURE STUECKFERT_GET_AUFPOS (IOBERTEILEID INTEGER)
RETURNS (IAUFPOS INTEGER)
AS
DECLARE VARIABLE N INTEGER;
DECLARE VARIABLE OBER INTEGER;
DECLARE VARIABLE POS INTEGER;
DECLARE VARIABLE SCHRITTE INTEGER = 0;
BEGIN
  IAUFPOS = 0;
  N = IOBERTEILEID;
  WHILE (N IS NOT NULL AND SCHRITTE < 1000) DO
  BEGIN
    OBER = NULL;
    POS = NULL;
    SELECT sf.OBERTEILEID, sf.AUFPOS FROM STUECKFERT sf WHERE sf.NUMMER = :N INTO :OBER, :POS;
    IF (ROW_COUNT = 0) THEN
      LEAVE;
    IF (COALESCE(POS, 0) > 0) THEN
    BEGIN
      IAUFPOS = POS;
      LEAVE;
    END
    IF (OBER IS NULL OR OBER = 0 OR OBER = N) THEN
      LEAVE;
    N = OBER;
    SCHRITTE = SCHRITTE + 1;
  END
  SUSPEND;
END^

SET TERM ; ^
