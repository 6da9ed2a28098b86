SET TERM ^ ;

-- The figures below end with SUSPEND: they are run as procedures and
-- joined as selectable ones alike.

-- Numbers of purchase documents, positions and goods-receipt rows. Each
-- skips numbers already in use (rows written with numbers of their own,
-- such as those of older databases), so a number is never handed out twice.

CREATE OR ALTER PROCEDURE BESTKOPF_NEXTBESTNR
RETURNS (NEXT_ID INTEGER)
AS
BEGIN
  NEXT_ID = GEN_ID(GEN_BESTKOPF, 1);
  WHILE (EXISTS (SELECT 1 FROM BESTKOPF bk WHERE bk.BESTNR = :NEXT_ID)) DO
    NEXT_ID = GEN_ID(GEN_BESTKOPF, 1);
END^

CREATE OR ALTER PROCEDURE BESTPOS_NEXTNUMMER
RETURNS (NEXT_ID INTEGER)
AS
BEGIN
  NEXT_ID = GEN_ID(GEN_BESTPOS, 1);
  WHILE (EXISTS (SELECT 1 FROM BESTPOS bp WHERE bp.NUMMER = :NEXT_ID)) DO
    NEXT_ID = GEN_ID(GEN_BESTPOS, 1);
END^

CREATE OR ALTER PROCEDURE LIEFBEST_NEXTNUMMER
RETURNS (NEXT_ID INTEGER)
AS
BEGIN
  NEXT_ID = GEN_ID(GEN_LIEFBEST, 1);
  WHILE (EXISTS (SELECT 1 FROM LIEFBEST lb WHERE lb.NUMMER = :NEXT_ID)) DO
    NEXT_ID = GEN_ID(GEN_LIEFBEST, 1);
END^

-- Sums of a purchase document: net is the total value (GESAMT) of its
-- positions, tax each position's value times its input-tax rate; cancelled
-- positions ("Storno") count nothing.
CREATE OR ALTER PROCEDURE BESTELLUNG_GET_SUMMEN (IBESTELLNR INTEGER)
RETURNS (RNETTOBETRAG DOUBLE PRECISION, RMWSTBETRAG DOUBLE PRECISION, RGESAMTBETRAG DOUBLE PRECISION)
AS
BEGIN
  SELECT COALESCE(SUM(COALESCE(bp.GESAMT, 0)), 0),
         COALESCE(SUM(COALESCE(bp.GESAMT, 0) * COALESCE(bp.MWSTPROZ, 0) / 100), 0)
    FROM BESTPOS bp
    WHERE bp.BESTNR = :IBESTELLNR
      AND COALESCE(TRIM(bp.TYP), '') <> 'Storno'
    INTO :RNETTOBETRAG, :RMWSTBETRAG;
  RGESAMTBETRAG = RNETTOBETRAG + RMWSTBETRAG;
  SUSPEND;
END^

-- Requisitioned quantity of a part of one kind with the given done flag
-- ("N" open requisitions); with a date only those due up to the date
-- (requisitions without a date are not due).
CREATE OR ALTER PROCEDURE ANFORD_SUMME (ARTIKELNR VARCHAR(40), TEILEART VARCHAR(1), ERLKZ VARCHAR(1))
RETURNS (ANZAHL DOUBLE PRECISION)
AS
BEGIN
  SELECT COALESCE(SUM(COALESCE(anf.MENGE, 0)), 0)
    FROM ANFORDERUNG anf
    WHERE anf.TEILENR = :ARTIKELNR
      AND anf.TEILEART = :TEILEART
      AND COALESCE(anf.ERLEDIGT, 'N') = :ERLKZ
    INTO :ANZAHL;
  SUSPEND;
END^

CREATE OR ALTER PROCEDURE ANFORD_SUMME_TERMIN (ARTIKELNR VARCHAR(40), TEILEART VARCHAR(1), ERLKZ VARCHAR(1),
                                               DTERMIN TIMESTAMP)
RETURNS (ANZAHL DOUBLE PRECISION)
AS
BEGIN
  SELECT COALESCE(SUM(COALESCE(anf.MENGE, 0)), 0)
    FROM ANFORDERUNG anf
    WHERE anf.TEILENR = :ARTIKELNR
      AND anf.TEILEART = :TEILEART
      AND COALESCE(anf.ERLEDIGT, 'N') = :ERLKZ
      AND anf.TERMIN <= :DTERMIN
    INTO :ANZAHL;
  SUSPEND;
END^

-- The quantity of a part still open on purchase orders and call-off orders
-- (not on enquiries, requisition documents or blanket orders): ordered
-- less received of every position not done; an over-delivered position
-- counts 0. KZ "A" article, "M" material.
CREATE OR ALTER PROCEDURE LAG_BESTELLB (KZ VARCHAR(1), ARTIKELNR VARCHAR(40))
RETURNS (ANZAHL DOUBLE PRECISION)
AS
BEGIN
  SELECT COALESCE(SUM(MAXVALUE(COALESCE(bp.BMENGE, 0) - COALESCE(bp.LMENGE, 0), 0)), 0)
    FROM BESTPOS bp JOIN BESTKOPF bk ON (bk.BESTNR = bp.BESTNR)
    WHERE bk.BELEGART = 'B' AND COALESCE(bk.MKKZ, 'N') = 'N'
      AND bp.TEILENR = :ARTIKELNR AND bp.KENNZEICHEN = :KZ
      AND COALESCE(bp.LIEFERKZ, 'N') = 'N'
    INTO :ANZAHL;
  SUSPEND;
END^

-- The same figure for positions due before a moment (null: all of them);
-- the material overview passes the day after its date.
CREATE OR ALTER PROCEDURE TEIL_MAT_GET_BESTELLMENGE (CTEILENR VARCHAR(40), CKZ VARCHAR(1), DTERMIN TIMESTAMP)
RETURNS (OBESTELLMENGE_OFFEN DOUBLE PRECISION)
AS
BEGIN
  SELECT COALESCE(SUM(MAXVALUE(COALESCE(bp.BMENGE, 0) - COALESCE(bp.LMENGE, 0), 0)), 0)
    FROM BESTPOS bp JOIN BESTKOPF bk ON (bk.BESTNR = bp.BESTNR)
    WHERE bk.BELEGART = 'B' AND COALESCE(bk.MKKZ, 'N') = 'N'
      AND TRIM(bp.TEILENR) = TRIM(:CTEILENR) AND bp.KENNZEICHEN = :CKZ
      AND COALESCE(bp.LIEFERKZ, 'N') = 'N'
      AND (:DTERMIN IS NULL OR bp.TERMIN < :DTERMIN)
    INTO :OBESTELLMENGE_OFFEN;
  SUSPEND;
END^

-- Number of purchase orders (documents) placed for a production order
-- position, of any part or of one part.
CREATE OR ALTER PROCEDURE FERTAUF_GET_BESTELLUNG (IAUFTRAGNR INTEGER, IAUFPOS INTEGER)
RETURNS (IANZAHL INTEGER)
AS
BEGIN
  SELECT COUNT(DISTINCT bp.BESTNR)
    FROM BESTPOS bp JOIN BESTKOPF bk ON (bk.BESTNR = bp.BESTNR)
    WHERE bp.AUFTRAGNR = :IAUFTRAGNR AND bp.AUFPOS = :IAUFPOS AND bp.AUFART = 'F'
      AND bk.BELEGART = 'B'
    INTO :IANZAHL;
  SUSPEND;
END^

CREATE OR ALTER PROCEDURE FERTAUF_TEIL_GET_BESTELLUNG (IAUFTRAGNR INTEGER, IAUFPOS INTEGER, CTEILENR VARCHAR(40))
RETURNS (IANZAHL INTEGER)
AS
BEGIN
  SELECT COUNT(DISTINCT bp.BESTNR)
    FROM BESTPOS bp JOIN BESTKOPF bk ON (bk.BESTNR = bp.BESTNR)
    WHERE bp.AUFTRAGNR = :IAUFTRAGNR AND bp.AUFPOS = :IAUFPOS AND bp.AUFART = 'F'
      AND UPPER(TRIM(bp.TEILENR)) = UPPER(TRIM(:CTEILENR))
      AND bk.BELEGART = 'B'
    INTO :IANZAHL;
  SUSPEND;
END^

-- Number of purchase documents of any kind with positions for a customer
-- order position (one row, for joining to the order's positions).
CREATE OR ALTER PROCEDURE AUFPOS_GET_BELEGE_ANZAHL (AUFTRAGNR INTEGER, AUFPOS INTEGER)
RETURNS (RANZAHL INTEGER)
AS
BEGIN
  SELECT COUNT(DISTINCT bp.BESTNR)
    FROM BESTPOS bp
    WHERE bp.AUFTRAGNR = :AUFTRAGNR AND bp.AUFPOS = :AUFPOS AND COALESCE(bp.AUFART, 'K') = 'K'
    INTO :RANZAHL;
  SUSPEND;
END^

-- Keeps the received quantity of a purchase position equal to the sum of
-- its goods-receipt rows. The position is locked first, so that of two
-- bookings at once the later one sees the earlier one's row. The done flag
-- turns "J" once the ordered quantity is received; a correction below it
-- opens the position again only when the receipts had closed it (a flag
-- set by hand stays). Price positions sharing the number are left alone.
CREATE OR ALTER PROCEDURE BESTPOS_LMENGE_AKTUALISIEREN (IBESTNR INTEGER, IPOS INTEGER)
AS
DECLARE VARIABLE NUMMER INTEGER;
DECLARE VARIABLE BMENGE DOUBLE PRECISION;
DECLARE VARIABLE ALT DOUBLE PRECISION;
DECLARE VARIABLE NEU DOUBLE PRECISION;
DECLARE VARIABLE KZ CHAR(1);
BEGIN
  IF (IBESTNR IS NULL OR IPOS IS NULL) THEN
    EXIT;
  FOR SELECT bp.NUMMER FROM BESTPOS bp
      WHERE bp.BESTNR = :IBESTNR AND bp.BESTPOS = :IPOS AND COALESCE(bp.KENNZEICHEN, 'A') <> 'P'
      INTO :NUMMER
  DO
  BEGIN
    UPDATE BESTPOS bp SET bp.LMENGE = bp.LMENGE WHERE bp.NUMMER = :NUMMER;
    SELECT COALESCE(bp.BMENGE, 0), COALESCE(bp.LMENGE, 0), COALESCE(bp.LIEFERKZ, 'N')
      FROM BESTPOS bp WHERE bp.NUMMER = :NUMMER
      INTO :BMENGE, :ALT, :KZ;
    SELECT COALESCE(SUM(COALESCE(lb.LMENGE, 0)), 0) FROM LIEFBEST lb
      WHERE lb.BESTNR = :IBESTNR AND lb.POS = :IPOS
      INTO :NEU;
    IF (BMENGE > 0 AND NEU >= BMENGE) THEN
      KZ = 'J';
    ELSE IF (BMENGE > 0 AND ALT >= BMENGE) THEN
      KZ = 'N';
    UPDATE BESTPOS bp SET bp.LMENGE = :NEU, bp.LIEFERKZ = :KZ WHERE bp.NUMMER = :NUMMER;
  END
END^

SET TERM ; ^
