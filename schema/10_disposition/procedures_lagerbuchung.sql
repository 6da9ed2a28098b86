SET TERM ^ ;

-- The demand still open at a parts-tree node after the consumption booked
-- against it: the booking dialogs of production and customer orders write
-- the node's demand less what they booked out.
CREATE OR ALTER PROCEDURE FERT_SET_STUECKFERT_BEDARF (INUMMER INTEGER, FBEDARF DOUBLE PRECISION)
AS
BEGIN
  UPDATE STUECKFERT SET BEDARF = :FBEDARF WHERE NUMMER = :INUMMER;
END^

SET TERM ; ^
