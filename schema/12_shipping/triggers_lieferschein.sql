SET TERM ^ ;

-- Heads: a number when none is given, the invoiced flag "N" by default,
-- who created and who last changed the row.
CREATE OR ALTER TRIGGER LIEFKOPF_BIU FOR LIEFKOPF
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
  IF (INSERTING) THEN
  BEGIN
    IF (NEW.LIEFSCHNR IS NULL) THEN
      EXECUTE PROCEDURE LIEFKOPF_NEXTNUMMER RETURNING_VALUES NEW.LIEFSCHNR;
    IF (NEW.BERECHNET IS NULL) THEN
      NEW.BERECHNET = 'N';
    NEW.SY_ERSTELLT_AM = CURRENT_TIMESTAMP;
    NEW.SY_ERSTELLT_VON = CURRENT_USER;
  END
  ELSE
  BEGIN
    NEW.SY_GEAENDERT_AM = CURRENT_TIMESTAMP;
    NEW.SY_GEAENDERT_VON = CURRENT_USER;
  END
END^

-- Positions: a key when none is given, the plain-text description from the
-- description (first 200 characters), the audit columns.
CREATE OR ALTER TRIGGER LIEFPOS_BIU FOR LIEFPOS
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
  IF (INSERTING) THEN
  BEGIN
    IF (NEW.NUMMER IS NULL) THEN
      EXECUTE PROCEDURE LIEFPOS_NEXTNUMMER RETURNING_VALUES NEW.NUMMER;
    IF (NEW.BERECHNET IS NULL) THEN
      NEW.BERECHNET = 'N';
    NEW.SY_ERSTELLT_AM = CURRENT_TIMESTAMP;
    NEW.SY_ERSTELLT_VON = CURRENT_USER;
  END
  ELSE
  BEGIN
    NEW.SY_GEAENDERT_AM = CURRENT_TIMESTAMP;
    NEW.SY_GEAENDERT_VON = CURRENT_USER;
  END
  IF (INSERTING OR NEW.ARTIKELBEZ IS DISTINCT FROM OLD.ARTIKELBEZ) THEN
    NEW.ARTIKELBEZEICHNUNG = CAST(SUBSTRING(NEW.ARTIKELBEZ FROM 1 FOR 200) AS VARCHAR(200));
END^

-- The delivered quantity of the order position follows its delivery-note
-- positions: an insert adds the quantity, a delete takes it back, a change
-- moves the difference (or the whole quantity to another order position);
-- a delivered quantity sets the position's delivery date to the day.
-- The line of the position kind is meant (article line unless given).
-- Adding, not recounting, keeps concurrent notes of one order right: the
-- order position's row is locked by the first writer.
CREATE OR ALTER TRIGGER LIEFPOS_AIUD_AUFPOS FOR LIEFPOS
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 10
AS
BEGIN
  IF (UPDATING) THEN
    IF (NEW.AUFTRAGNR IS NOT DISTINCT FROM OLD.AUFTRAGNR AND NEW.POS IS NOT DISTINCT FROM OLD.POS
        AND NEW.LMENGE IS NOT DISTINCT FROM OLD.LMENGE
        AND coalesce(NEW.POS_KZ, 'A') = coalesce(OLD.POS_KZ, 'A')) THEN
      EXIT;
  IF ((UPDATING OR DELETING) AND OLD.AUFTRAGNR IS NOT NULL AND OLD.POS IS NOT NULL
      AND coalesce(OLD.LMENGE, 0) <> 0) THEN
    UPDATE AUFPOS ap SET ap.LIEFMENGE = coalesce(ap.LIEFMENGE, 0) - OLD.LMENGE
     WHERE ap.AUFTRAGNR = OLD.AUFTRAGNR AND ap.AUFPOS = OLD.POS
       AND coalesce(ap.PREISART, 'A') = coalesce(OLD.POS_KZ, 'A');
  -- the day of the last delivery goes with the quantity
  IF ((INSERTING OR UPDATING) AND NEW.AUFTRAGNR IS NOT NULL AND NEW.POS IS NOT NULL
      AND coalesce(NEW.LMENGE, 0) <> 0) THEN
    UPDATE AUFPOS ap SET ap.LIEFMENGE = coalesce(ap.LIEFMENGE, 0) + NEW.LMENGE, ap.LIEFDATUM = CURRENT_DATE
     WHERE ap.AUFTRAGNR = NEW.AUFTRAGNR AND ap.AUFPOS = NEW.POS
       AND coalesce(ap.PREISART, 'A') = coalesce(NEW.POS_KZ, 'A');
END^

-- A deleted note gives its pallet-note positions back to the dispatch store.
CREATE OR ALTER TRIGGER LIEFKOPF_AD_PALETTEN FOR LIEFKOPF
ACTIVE AFTER DELETE POSITION 0
AS
BEGIN
  UPDATE PALETTENSCHEIN_POS pp SET pp.GELIEFERT = 'N', pp.LIEFERSCHEINNR = NULL
   WHERE pp.LIEFERSCHEINNR = OLD.LIEFSCHNR;
END^

SET TERM ; ^
