-- The planning board of the demo firm: the demo production order's holder
-- gets a laser cut before its welding, not planned yet; the welding and
-- the customer order's bending are planned on the board for tomorrow, so
-- that the board shows them at its start.
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE VARIABLE W INTEGER;
DECLARE VARIABLE T TIMESTAMP;
BEGIN
  SELECT FIRST 1 sf.NUMMER, sf.TERMIN FROM STUECKFERT sf JOIN LAUFSTM l ON (l.AUFTRAGNR = sf.AUFTRAGNR)
   WHERE l.BENUTZER = 'Demo' AND sf.OBERTEILEID = 0 AND sf.TEILENR = 'HALTER-BG'
    INTO :W, :T;
  IF (W IS NULL OR EXISTS (SELECT 1 FROM KOSTRES WHERE TEILEID = :W AND KOSTST = 100)) THEN
    EXIT;
  INSERT INTO KOSTRES (TEILEID, AGPOS, KOSTST, ARBGANG, RZEIT, FZEIT, ERLEDIGT, TERMIN, DATUM, BENUTZER, STARTTERMIN,
                       EINGEPLANT)
  VALUES (:W, 5, 100, 'Zuschnitt lasern', 15, 45, 'N', :T - 2, CURRENT_DATE, 'Demo', DATEADD(8 HOUR TO CAST(:T - 3 AS TIMESTAMP)),
          'N');
  UPDATE KOSTRES SET EINGEPLANT = 'J', STARTTERMIN = DATEADD(7 HOUR TO CAST(CURRENT_DATE + 1 AS TIMESTAMP))
   WHERE TEILEID = :W AND KOSTST = 300;
  -- the planned operations of the disposition's production orders
  UPDATE KOSTRES kr SET kr.EINGEPLANT = 'J', kr.STARTTERMIN = DATEADD(10 HOUR TO CAST(CURRENT_DATE + 1 AS TIMESTAMP))
   WHERE kr.BENUTZER = 'Demo' AND kr.KOSTST = 200 AND COALESCE(kr.ERLEDIGT, 'N') = 'N';
END^
SET TERM ; ^
