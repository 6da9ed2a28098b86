SET TERM ^ ;

-- Sales prices the stock overviews value an article's stock with; one row
-- for every article (0 when it was never ordered), selectable so their
-- statements can join them per row. A position's price per piece is its unit
-- price over its price quantity (a price quantity of 0 or none counts as 1).

-- the average sales price: the price per piece of all order positions of the
-- article, weighted by their ordered quantity (positions without a quantity
-- count once)
CREATE OR ALTER PROCEDURE ART_GET_PREIS_MITTEL (ARTIKELNR VARCHAR(40))
RETURNS (FPREIS DOUBLE PRECISION)
AS
DECLARE VARIABLE SUMME DOUBLE PRECISION;
DECLARE VARIABLE MENGE DOUBLE PRECISION;
BEGIN
  FPREIS = 0;
  SELECT SUM(p.EINZELPREIS / COALESCE(NULLIF(p.PREISMENGE, 0), 1)
             * IIF(COALESCE(p.BMENGE, 0) > 0, p.BMENGE, 1)),
         SUM(IIF(COALESCE(p.BMENGE, 0) > 0, p.BMENGE, 1))
    FROM AUFPOS p
   WHERE p.ARTIKELNR = :ARTIKELNR AND p.EINZELPREIS IS NOT NULL
    INTO :SUMME, :MENGE;
  IF (COALESCE(MENGE, 0) > 0) THEN
    FPREIS = SUMME / MENGE;
  SUSPEND;
END^

-- the price per piece of the article's latest order position: the latest
-- order date, then the position entered last
CREATE OR ALTER PROCEDURE ART_GET_LAST_AUFPOS (ARTIKELNR VARCHAR(40))
RETURNS (REINZELPREIS DOUBLE PRECISION)
AS
BEGIN
  REINZELPREIS = 0;
  SELECT FIRST 1 p.EINZELPREIS / COALESCE(NULLIF(p.PREISMENGE, 0), 1)
    FROM AUFPOS p
    LEFT OUTER JOIN AUFSTAMM a ON (a.AUFTRAGNR = p.AUFTRAGNR)
   WHERE p.ARTIKELNR = :ARTIKELNR AND p.EINZELPREIS IS NOT NULL
   ORDER BY a.BESTDATUM DESC NULLS LAST, p.NUMMER DESC
    INTO :REINZELPREIS;
  REINZELPREIS = COALESCE(REINZELPREIS, 0);
  SUSPEND;
END^

SET TERM ; ^
