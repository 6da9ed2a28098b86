SET TERM ^ ;

-- Numbers of production orders and their positions: from the generators
-- only, never from the highest number in the table, so two users creating
-- orders at the same time get different numbers.

CREATE OR ALTER PROCEDURE LAUFSTM_NEXTAUFTRAGNR
RETURNS (NEXT_ID INTEGER)
AS
BEGIN
  NEXT_ID = GEN_ID(GEN_LAUFSTM, 1);
END^

-- the next free key: numbers already in use (rows written with their own
-- key, a generator set back) are passed over
CREATE OR ALTER PROCEDURE LAUFPOS_NEXTNUMMER
RETURNS (NEXT_ID INTEGER)
AS
BEGIN
  NEXT_ID = GEN_ID(GEN_LAUFPOS, 1);
  WHILE (EXISTS (SELECT 1 FROM LAUFPOS t WHERE t.NUMMER = :NEXT_ID)) DO
    NEXT_ID = GEN_ID(GEN_LAUFPOS, 1);
END^

SET TERM ; ^
