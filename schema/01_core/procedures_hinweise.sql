SET TERM ^ ;

-- Hands out the number of a new automatic notice.
CREATE OR ALTER PROCEDURE AUTOHINWEISE_NEXTNUMMER
RETURNS (NEXT_ID INTEGER)
AS
BEGIN
  -- numbers written with their own key (imported rows, older databases) are
  -- passed over
  NEXT_ID = GEN_ID(GEN_AUTOHINWEISE, 1);
  WHILE (EXISTS (SELECT 1 FROM AUTOHINWEISE t WHERE t.NUMMER = :NEXT_ID)) DO
    NEXT_ID = GEN_ID(GEN_AUTOHINWEISE, 1);
END^

SET TERM ; ^
