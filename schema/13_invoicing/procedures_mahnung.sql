SET TERM ^ ;

-- The record number of a new dunning row.
CREATE OR ALTER PROCEDURE MAHNUNGEN_NEXTNUMMER
RETURNS (NEXT_ID INTEGER)
AS
BEGIN
  NEXT_ID = GEN_ID(GEN_MAHNUNGEN, 1);
  WHILE (EXISTS (SELECT 1 FROM MAHNUNGEN m WHERE m.SATZNUMMER = :NEXT_ID)) DO
    NEXT_ID = GEN_ID(GEN_MAHNUNGEN, 1);
END^

-- For every open, not cancelled invoice of kind "R" with a due date below
-- the third dunning level: its number and the date on which its next
-- dunning falls due (the net due date plus the grace days of the next
-- level). An empty level counts as 0; empty grace days as 0. The invoices
-- are read through a statement of their own, so that the procedure does
-- not pin the invoice columns for an upgrade that rebuilds them.
CREATE OR ALTER PROCEDURE GET_MAHNDATUM (
  IKARENZ1 INTEGER,
  IKARENZ2 INTEGER,
  IKARENZ3 INTEGER)
RETURNS (RECHNR INTEGER, MAHNDATUM TIMESTAMP)
AS
DECLARE VARIABLE ISTUFE INTEGER;
DECLARE VARIABLE DZIEL TIMESTAMP;
BEGIN
  FOR EXECUTE STATEMENT
      'SELECT r.RECHNR, coalesce(r.MAHNSTUFE, 0), r.ZIELDATUM FROM RECHKOPF r '
   || 'WHERE r.ERLEDIGT = ''N'' AND coalesce(r.STORNO, ''N'') <> ''J'' AND r.RECHGUTKZ = ''R'' '
   || 'AND r.ZIELDATUM IS NOT NULL AND coalesce(r.MAHNSTUFE, 0) < 3'
      INTO :RECHNR, :ISTUFE, :DZIEL
  DO
  BEGIN
    IF (ISTUFE <= 0) THEN
      MAHNDATUM = DATEADD(coalesce(IKARENZ1, 0) DAY TO DZIEL);
    ELSE IF (ISTUFE = 1) THEN
      MAHNDATUM = DATEADD(coalesce(IKARENZ2, 0) DAY TO DZIEL);
    ELSE
      MAHNDATUM = DATEADD(coalesce(IKARENZ3, 0) DAY TO DZIEL);
    SUSPEND;
  END
END^

-- "J" in O_CARTIKEL_IN_RECH_ENTHALTEN when the invoice has a position with
-- the article number, else "N"; always one row.
CREATE OR ALTER PROCEDURE RECH_ARTIKEL_IN_RECH_ENTHALTEN (
  IRECHNR INTEGER,
  IARTIKELNR VARCHAR(50))
RETURNS (O_CARTIKEL_IN_RECH_ENTHALTEN VARCHAR(1))
AS
BEGIN
  O_CARTIKEL_IN_RECH_ENTHALTEN = 'N';
  IF (EXISTS (SELECT 1 FROM RECHPOS p WHERE p.RECHNR = :IRECHNR AND p.ARTIKELNR = :IARTIKELNR)) THEN
    O_CARTIKEL_IN_RECH_ENTHALTEN = 'J';
  SUSPEND;
END^

SET TERM ; ^
