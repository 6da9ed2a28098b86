SET TERM ^ ;

-- The value of an order position for its delivered quantity: its article
-- rows' unit price (per price quantity) less their discount.
CREATE OR ALTER PROCEDURE AUFPOS_GET_BESTELLWERT_POS (IAUFTRAGNR INTEGER, IAUFPOS INTEGER)
RETURNS (BESTELLWERT DOUBLE PRECISION)
AS
BEGIN
  SELECT sum(coalesce(a.LIEFMENGE, 0) * coalesce(a.EINZELPREIS, 0)
             / iif(coalesce(a.PREISMENGE, 0) > 0, a.PREISMENGE, 1)
             * (1 - coalesce(a.RABATT, 0) / 100))
    FROM AUFPOS a
    WHERE a.AUFTRAGNR = :IAUFTRAGNR AND a.AUFPOS = :IAUFPOS AND a.PREISART = 'A'
    INTO :BESTELLWERT;
  BESTELLWERT = coalesce(BESTELLWERT, 0);
  SUSPEND;
END^

-- The value of a quantity of an article at the customer's current sales
-- price on a date (the article's own price row, less its discount), and
-- that price for one piece (0 when the article has no price).
CREATE OR ALTER PROCEDURE ART_GET_GESAMTPREIS (
  ARTIKELNR VARCHAR(40), KDNR VARCHAR(5), MENGE DOUBLE PRECISION, DATUM TIMESTAMP)
RETURNS (OGESAMTPREIS DOUBLE PRECISION, OEINZELPREIS DOUBLE PRECISION)
AS
DECLARE VARIABLE W DOUBLE PRECISION;
DECLARE VARIABLE PM DOUBLE PRECISION;
DECLARE VARIABLE R DOUBLE PRECISION;
BEGIN
  OGESAMTPREIS = 0;
  OEINZELPREIS = 0;
  FOR SELECT FIRST 1 WERT, PREISMENGE, RABATTPROZ
        FROM ART_GET_VKPREIS(:ARTIKELNR, :KDNR, :MENGE, :DATUM, 'N')
        WHERE CTYP = 'A'
        ORDER BY ILFDNR
      INTO :W, :PM, :R
  DO
  BEGIN
    OEINZELPREIS = coalesce(W, 0) / iif(coalesce(PM, 0) > 0, PM, 1) * (1 - coalesce(R, 0) / 100);
    OGESAMTPREIS = coalesce(MENGE, 0) * OEINZELPREIS;
  END
  SUSPEND;
END^

SET TERM ; ^
