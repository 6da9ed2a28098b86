SET TERM ^ ;

-- The description of a part for lists: an article's description (its first
-- 200 characters), a material's description (the number as decimal text);
-- always one row, empty when the part does not exist or the kind is
-- unknown.
CREATE OR ALTER PROCEDURE ART_MAT_GET_BFW (CTEILEART CHAR(1), CTEILENR VARCHAR(40))
RETURNS (OS_BEZEICHNUNG VARCHAR(200))
AS
BEGIN
  OS_BEZEICHNUNG = '';
  IF (CTEILEART = 'A') THEN
    SELECT CAST(SUBSTRING(a.ARTIKELBEZ FROM 1 FOR 200) AS VARCHAR(200)) FROM ARTIKEL a
     WHERE a.ARTIKELNR = :CTEILENR
      INTO :OS_BEZEICHNUNG;
  ELSE IF (CTEILEART = 'M' AND TRIM(CTEILENR) SIMILAR TO '[0-9]{1,9}') THEN
    SELECT m.MATBEZEICH FROM MATSTAMM m
     WHERE m.MATERIALNR = CAST(TRIM(:CTEILENR) AS INTEGER)
      INTO :OS_BEZEICHNUNG;
  OS_BEZEICHNUNG = COALESCE(OS_BEZEICHNUNG, '');
  SUSPEND;
END^

SET TERM ; ^
