SET TERM ^ ;

-- Actual costs of a customer order position, as the order lists, the order
-- form and the article's cost development show them. A position's costs are
-- what was booked on it (stock withdrawals of kind "K", time records of an
-- order kind "A" or "K") and what was booked on the production orders made
-- for it (LAUFPOS.OBERAUFTRAGNR/-POS, kind "K"; withdrawals of kind "F",
-- time records of kind "F"). Parts taken from stock count only as far as
-- they are materials: a sub-part made or bought for the position counts
-- through its own material and times, never a second time through its
-- withdrawal.

-- the value of the materials withdrawn for the position (each movement
-- carries the value of its whole quantity)
CREATE OR ALTER PROCEDURE AUFPOS_GET_MATKOSTEN (AUFTRAGNR INTEGER, AUFPOS INTEGER)
RETURNS (RMATERIALWERT DOUBLE PRECISION)
AS
DECLARE VARIABLE TEIL DOUBLE PRECISION;
BEGIN
  SELECT COALESCE(SUM(ABS(COALESCE(lb.WERT, 0))), 0) FROM LAGERBEW lb
   WHERE lb.BELEGART = 'K' AND lb.BELEGNR = :AUFTRAGNR AND lb.BELEGPOS = :AUFPOS
     AND lb.TEILEART = 'M' AND lb.MENGE < 0
    INTO :RMATERIALWERT;
  SELECT COALESCE(SUM(ABS(COALESCE(lb.WERT, 0))), 0) FROM LAUFPOS lp
    JOIN LAGERBEW lb ON (lb.BELEGART = 'F' AND lb.BELEGNR = lp.AUFTRAGNR AND lb.BELEGPOS = lp.POS)
   WHERE lp.OBERAUFTRAGNR = :AUFTRAGNR AND lp.OBERAUFTRAGPOS = :AUFPOS AND COALESCE(lp.OBERAUFTRAGART, 'K') = 'K'
     AND lb.TEILEART = 'M' AND lb.MENGE < 0
    INTO :TEIL;
  RMATERIALWERT = RMATERIALWERT + TEIL;
  SUSPEND;
END^

-- the set-up and production costs of the time records booked on the
-- position and on the production orders made for it
CREATE OR ALTER PROCEDURE AUFPOS_GET_FERTKOSTEN (AUFTRAGNR INTEGER, AUFPOS INTEGER)
RETURNS (RRUESTKOSTEN DOUBLE PRECISION, RFERTKOSTEN DOUBLE PRECISION)
AS
DECLARE VARIABLE RUESTEN DOUBLE PRECISION;
DECLARE VARIABLE FERTIGEN DOUBLE PRECISION;
BEGIN
  SELECT COALESCE(SUM(COALESCE(z.RUESTKOST, 0)), 0), COALESCE(SUM(COALESCE(z.FERTIGKOST, 0)), 0) FROM ZEIT z
   WHERE z.AUFTRAGSNUMMER = :AUFTRAGNR AND z.AUFTRPOS = :AUFPOS AND COALESCE(z.AUFTRAG_ART, 'A') IN ('A', 'K')
    INTO :RRUESTKOSTEN, :RFERTKOSTEN;
  SELECT COALESCE(SUM(COALESCE(z.RUESTKOST, 0)), 0), COALESCE(SUM(COALESCE(z.FERTIGKOST, 0)), 0) FROM LAUFPOS lp
    JOIN ZEIT z ON (z.AUFTRAGSNUMMER = lp.AUFTRAGNR AND z.AUFTRPOS = lp.POS AND z.AUFTRAG_ART = 'F')
   WHERE lp.OBERAUFTRAGNR = :AUFTRAGNR AND lp.OBERAUFTRAGPOS = :AUFPOS AND COALESCE(lp.OBERAUFTRAGART, 'K') = 'K'
    INTO :RUESTEN, :FERTIGEN;
  RRUESTKOSTEN = RRUESTKOSTEN + RUESTEN;
  RFERTKOSTEN = RFERTKOSTEN + FERTIGEN;
  SUSPEND;
END^

-- the position's actual costs (material, set-up, production) in whole
-- percent of its ordered value (BESTELLWERT of its lines of the price kind);
-- 0 for another price kind than "A" and for an ordered value of 0 or less
CREATE OR ALTER PROCEDURE AUFPOS_VERGLEICH_KOST_BESTWERT (AUFTRAGNR INTEGER, AUFPOS INTEGER, PREISART VARCHAR(5))
RETURNS (OIGESAMTKOSTEN_PROZENT INTEGER)
AS
DECLARE VARIABLE BESTELLWERT DOUBLE PRECISION;
DECLARE VARIABLE MATERIAL DOUBLE PRECISION;
DECLARE VARIABLE RUESTEN DOUBLE PRECISION;
DECLARE VARIABLE FERTIGEN DOUBLE PRECISION;
BEGIN
  OIGESAMTKOSTEN_PROZENT = 0;
  IF (COALESCE(PREISART, 'A') = 'A') THEN
  BEGIN
    SELECT COALESCE(SUM(ap.BESTELLWERT), 0) FROM AUFPOS ap
     WHERE ap.AUFTRAGNR = :AUFTRAGNR AND ap.AUFPOS = :AUFPOS AND COALESCE(ap.PREISART, 'A') = 'A'
      INTO :BESTELLWERT;
    IF (BESTELLWERT > 0) THEN
    BEGIN
      SELECT RMATERIALWERT FROM AUFPOS_GET_MATKOSTEN(:AUFTRAGNR, :AUFPOS) INTO :MATERIAL;
      SELECT RRUESTKOSTEN, RFERTKOSTEN FROM AUFPOS_GET_FERTKOSTEN(:AUFTRAGNR, :AUFPOS) INTO :RUESTEN, :FERTIGEN;
      OIGESAMTKOSTEN_PROZENT = ROUND((MATERIAL + RUESTEN + FERTIGEN) / (BESTELLWERT / 100), 0);
    END
  END
  SUSPEND;
END^

-- the document a position is being made or bought by, as the order overview
-- shows it: "F" and the production order number (the production order made
-- for the position, else one a requisition of the position was taken over
-- into), else "B" and the purchase order number (a purchase position made
-- for the order position, else one a requisition was ordered with); empty
-- when there is none
CREATE OR ALTER PROCEDURE ANFORD_KUNDENAUFTRAG_BEST_FA (AUFTRAGNR INTEGER, AUFPOS INTEGER)
RETURNS (CBEST_FA VARCHAR(20))
AS
DECLARE VARIABLE NR INTEGER;
BEGIN
  CBEST_FA = '';
  EXECUTE PROCEDURE AUFTR_POS_GET_FERTAUFTRAG(:AUFTRAGNR, :AUFPOS) RETURNING_VALUES :NR;
  IF (COALESCE(NR, 0) > 0) THEN
    CBEST_FA = 'F' || NR;
  ELSE
  BEGIN
    NR = NULL;
    SELECT MAX(bp.BESTNR) FROM BESTPOS bp
     WHERE bp.AUFTRAGNR = :AUFTRAGNR AND bp.AUFPOS = :AUFPOS AND COALESCE(bp.AUFART, 'K') = 'K'
      INTO :NR;
    IF (COALESCE(NR, 0) <= 0) THEN
      SELECT MAX(a.BESTELLNR) FROM ANFORDERUNG a
       WHERE a.OBERAUFNR = :AUFTRAGNR AND a.OBERAUFPOS = :AUFPOS AND COALESCE(a.OBERAUFART, 'K') = 'K'
         AND a.BESTELLNR > 0
        INTO :NR;
    IF (COALESCE(NR, 0) > 0) THEN
      CBEST_FA = 'B' || NR;
  END
  SUSPEND;
END^

SET TERM ; ^
