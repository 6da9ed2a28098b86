SET TERM ^ ;

-- The stock value of a part (the stock form shows it divided by the stock
-- as the average value per piece).
--
-- Valuation: the current stock over all locations and batches times the
-- weighted average value per unit of the part's receipts. A receipt is a
-- movement with MENGE above 0 that carries a value (WERT above 0); its
-- value counts at its valuation degree (BEWERTUNG_GRAD percent, 100 when
-- empty). Receipts without a value (relocations, corrections booked
-- without price) do not dilute the average. No stock (0 or below) or no
-- valued receipt gives 0.
CREATE OR ALTER PROCEDURE LAG_LAGERW (KZ CHAR(1), ARTIKELNR VARCHAR(40))
RETURNS (WERT DOUBLE PRECISION)
AS
DECLARE VARIABLE BESTAND DOUBLE PRECISION;
DECLARE VARIABLE ZUGANG_WERT DOUBLE PRECISION;
DECLARE VARIABLE ZUGANG_MENGE DOUBLE PRECISION;
BEGIN
  WERT = 0;
  SELECT COALESCE(SUM(lb.BESTAND_LAGERORT), 0) FROM LAGERBEW lb
   WHERE lb.TEILEART = :KZ AND lb.TEILENR = :ARTIKELNR AND lb.LETZTER_BUCHUNGSSATZ = 'J'
    INTO :BESTAND;
  SELECT COALESCE(SUM(lb.WERT * COALESCE(lb.BEWERTUNG_GRAD, 100) / 100), 0), COALESCE(SUM(lb.MENGE), 0)
    FROM LAGERBEW lb
   WHERE lb.TEILEART = :KZ AND lb.TEILENR = :ARTIKELNR AND lb.MENGE > 0 AND lb.WERT > 0
    INTO :ZUGANG_WERT, :ZUGANG_MENGE;
  IF (BESTAND > 0 AND ZUGANG_MENGE > 0) THEN
    WERT = BESTAND * ZUGANG_WERT / ZUGANG_MENGE;
  SUSPEND;
END^

SET TERM ; ^
