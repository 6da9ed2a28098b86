SET TERM ^ ;

-- Distributes the free stock of a part over its open reservations.
--
-- The stock (over all locations and batches, none below 0) goes to the
-- parts-tree nodes (LAGERRES.TEILEID) that hold open reservations of the
-- part (not done, quantity above 0), one node after the other, each node
-- getting at most the sum of its open reservations; the node's share is
-- written to STUECKFERT.ZUTEILUNGSMENGE, so a node the stock no longer
-- reaches gets 0. The order follows the system parameter
-- Dispo_Lagerbestand_Zuteilen_Reihenfolge: "NUMMER" by the node's first
-- reservation number, anything else ("TERMIN", the default) by the
-- earliest due date (none last), then the number. Reservations without a
-- node hold no allotment and are passed over.
CREATE OR ALTER PROCEDURE LAGERBESTAND_ZUTEILEN (CTEILENR VARCHAR(40), CTEILEART CHAR(1))
AS
DECLARE VARIABLE REST DOUBLE PRECISION;
DECLARE VARIABLE REIHENFOLGE VARCHAR(20);
DECLARE VARIABLE KNOTEN INTEGER;
DECLARE VARIABLE BEDARF DOUBLE PRECISION;
DECLARE VARIABLE ANTEIL DOUBLE PRECISION;
DECLARE VARIABLE ERSTER_TERMIN TIMESTAMP;
DECLARE VARIABLE ERSTE_NUMMER INTEGER;
BEGIN
  SELECT COALESCE(SUM(lb.BESTAND_LAGERORT), 0) FROM LAGERBEW lb
   WHERE lb.TEILEART = :CTEILEART AND lb.TEILENR = :CTEILENR AND lb.LETZTER_BUCHUNGSSATZ = 'J'
    INTO :REST;
  IF (REST < 0) THEN
    REST = 0;
  REIHENFOLGE = 'TERMIN';
  SELECT UPPER(TRIM(CAST(COALESCE(sp.WERT, sp.DEFAULT_WERT) AS VARCHAR(20)))) FROM SYSTEMPARAMETER sp
   WHERE sp.PARAM_NAME = 'Dispo_Lagerbestand_Zuteilen_Reihenfolge'
    INTO :REIHENFOLGE;
  FOR SELECT lr.TEILEID, SUM(lr.RESERVIERUNGSMENGE), MIN(lr.TERMIN), MIN(lr.NUMMER)
        FROM LAGERRES lr
       WHERE lr.TEILEART = :CTEILEART AND lr.TEILENR = :CTEILENR AND COALESCE(lr.ERLEDIGT, 'N') <> 'J'
         AND lr.RESERVIERUNGSMENGE > 0 AND lr.TEILEID > 0
       GROUP BY lr.TEILEID
       ORDER BY CASE WHEN :REIHENFOLGE = 'NUMMER' THEN NULL ELSE MIN(lr.TERMIN) END ASC NULLS LAST,
                MIN(lr.NUMMER) ASC
        INTO :KNOTEN, :BEDARF, :ERSTER_TERMIN, :ERSTE_NUMMER DO
  BEGIN
    ANTEIL = BEDARF;
    IF (ANTEIL > REST) THEN
      ANTEIL = REST;
    UPDATE STUECKFERT SET ZUTEILUNGSMENGE = :ANTEIL WHERE NUMMER = :KNOTEN;
    REST = REST - ANTEIL;
  END
END^

SET TERM ; ^
