SET TERM ^ ;

-- Further prices and figures the stock evaluations read per part;
-- selectable, so their statements can join them per row.

-- The purchase price per price unit of the part's latest purchase order up
-- to the date (no date: the latest of all): the unit price over the price
-- quantity, less the position's discount, and the unit the price is given
-- in. Without such an order one row with price 0 and no unit.
CREATE OR ALTER PROCEDURE TEIL_GET_PREIS_LETZTE_BESTELL (TEILENR VARCHAR(40), TEILEART CHAR(1), DATUM TIMESTAMP)
RETURNS (OD_PREIS_LETZTE_BESTELLUNG DOUBLE PRECISION, OI_PREISMENGENEINHEIT INTEGER)
AS
BEGIN
  OD_PREIS_LETZTE_BESTELLUNG = 0;
  OI_PREISMENGENEINHEIT = NULL;
  SELECT FIRST 1
         COALESCE(p.EKPREIS, 0) / COALESCE(NULLIF(p.PREISEINH, 0), 1) * (100 - COALESCE(p.PROZENT, 0)) / 100,
         p.PREISMENGENEINHEIT
    FROM BESTPOS p
    JOIN BESTKOPF k ON (k.BESTNR = p.BESTNR)
   WHERE p.TEILENR = :TEILENR AND p.KENNZEICHEN = :TEILEART
     AND COALESCE(k.BELEGART, 'B') = 'B' AND COALESCE(p.BELEGART, 'B') = 'B'
     AND (:DATUM IS NULL OR k.DATUM <= :DATUM)
   ORDER BY k.DATUM DESC NULLS LAST, p.NUMMER DESC
    INTO :OD_PREIS_LETZTE_BESTELLUNG, :OI_PREISMENGENEINHEIT;
  OD_PREIS_LETZTE_BESTELLUNG = COALESCE(OD_PREIS_LETZTE_BESTELLUNG, 0);
  SUSPEND;
END^

-- The production cost of the pre-calculation article of that number (the
-- latest one when the number was costed twice); no row when there is none,
-- so a value built on it stays empty.
CREATE OR ALTER PROCEDURE VKARTIKEL_GET_HERSTELLKOSTEN (ARTIKELNR VARCHAR(40))
RETURNS (O_DHERSTELLKOSTEN DOUBLE PRECISION)
AS
BEGIN
  FOR SELECT FIRST 1 v.HERSTELLKOSTEN FROM VKARTIKEL v
       WHERE v.ARTIKELNR = :ARTIKELNR
       ORDER BY v.NUMMER DESC
        INTO :O_DHERSTELLKOSTEN
  DO
    SUSPEND;
END^

-- The stock of a part over all locations that can be used: the latest
-- movement per location and batch, without locations whose type is a
-- blocked store (SPERRLAGER = 'J'). 0 without any.
CREATE OR ALTER PROCEDURE LAG_LAGERORTE_SUMME_BESTAND_MIN (TEILENR VARCHAR(40), TEILEART CHAR(1))
RETURNS (ODSUMME_BESTAND_MIN DOUBLE PRECISION)
AS
BEGIN
  ODSUMME_BESTAND_MIN = 0;
  SELECT COALESCE(SUM(lb.BESTAND_LAGERORT), 0) FROM LAGERBEW lb
    LEFT OUTER JOIN LAGERORT o ON (o.NUMMER = lb.LAGERORTNR)
    LEFT OUTER JOIN LAGERTYPEN t ON (t.NUMMER = o.LAGERTYP)
   WHERE lb.TEILENR = :TEILENR AND lb.TEILEART = :TEILEART AND lb.LETZTER_BUCHUNGSSATZ = 'J'
     AND COALESCE(t.SPERRLAGER, 'N') <> 'J'
    INTO :ODSUMME_BESTAND_MIN;
  SUSPEND;
END^

SET TERM ; ^
