-- The demo firm's last two years of invoicing, so that the turnover
-- statistics, the weekly strongest customers and the contribution margin
-- have months to show: in each of the 24 months before the current one the
-- regular invoices of Alpha, Beta and Gamma, Delta every other month and an
-- extra one of Alpha every third month, all printed, paid and exported, the
-- second year selling more than the first. Beside them three correction
-- invoices (returned angles), two proforma invoices and one cancelled
-- invoice, which the statistics leave out. They carry the number range
-- 34001 onwards, before the invoices of the current business.
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE VARIABLE ERSTER DATE;
DECLARE VARIABLE M INTEGER;
DECLARE VARIABLE NR INTEGER;
DECLARE VARIABLE WACHSTUM DOUBLE PRECISION;
DECLARE VARIABLE ART CHAR(1);
DECLARE VARIABLE KUNDE VARCHAR(5);
DECLARE VARIABLE TAG INTEGER;
DECLARE VARIABLE ARTIKEL1 VARCHAR(40);
DECLARE VARIABLE MENGE1 INTEGER;
DECLARE VARIABLE ARTIKEL2 VARCHAR(40);
DECLARE VARIABLE MENGE2 INTEGER;
DECLARE VARIABLE DATUM DATE;
DECLARE VARIABLE POS INTEGER;
DECLARE VARIABLE ARTIKEL VARCHAR(40);
DECLARE VARIABLE MENGE DOUBLE PRECISION;
DECLARE VARIABLE EPREIS DOUBLE PRECISION;
DECLARE VARIABLE PREISMENGE DOUBLE PRECISION;
DECLARE VARIABLE NETTO DOUBLE PRECISION;
DECLARE VARIABLE SKONTO DOUBLE PRECISION;
BEGIN
  IF (EXISTS (SELECT 1 FROM RECHKOPF WHERE RECHNR BETWEEN 34001 AND 35999)) THEN
    EXIT;
  ERSTER = CURRENT_DATE - EXTRACT(DAY FROM CURRENT_DATE) + 1;
  NR = 34000;
  M = 24;
  WHILE (M >= 1) DO
  BEGIN
    WACHSTUM = 1 + (24 - M) / 48.0;
    -- kind (S: an invoice cancelled after printing), customer, day of the
    -- month, up to two articles with their base quantities, and in which
    -- months: those where M modulo JEDEN gives REST
    FOR SELECT t.ART, t.KUNDE, t.TAG, t.ARTIKEL1, t.MENGE1, t.ARTIKEL2, t.MENGE2
          FROM (SELECT 'R' AS ART, '10001' AS KUNDE, 4 AS TAG, 'WINKEL-40' AS ARTIKEL1, 500 AS MENGE1,
                       CAST('GESTELL-BG' AS VARCHAR(40)) AS ARTIKEL2, 3 AS MENGE2, 1 AS JEDEN, 0 AS REST
                  FROM RDB$DATABASE
                UNION ALL SELECT 'R', '10002', 6, 'LASCHE-60', 1200, 'HALTER-BG', 12, 1, 0 FROM RDB$DATABASE
                UNION ALL SELECT 'R', '10003', 15, 'WINKEL-40', 2000, 'LASCHE-60', 1500, 1, 0 FROM RDB$DATABASE
                UNION ALL SELECT 'R', '10004', 18, 'HALTER-BG', 20, NULL, 0, 2, 0 FROM RDB$DATABASE
                UNION ALL SELECT 'R', '10001', 22, 'HALTER-BG', 15, NULL, 0, 3, 1 FROM RDB$DATABASE
                UNION ALL SELECT 'G', '10001', 20, 'WINKEL-40', -100, NULL, 0, 9, 5 FROM RDB$DATABASE
                UNION ALL SELECT 'P', '10003', 25, 'GESTELL-BG', 10, NULL, 0, 11, 9 FROM RDB$DATABASE
                UNION ALL SELECT 'S', '10002', 12, 'LASCHE-60', 1200, NULL, 0, 24, 11 FROM RDB$DATABASE) t
         WHERE MOD(:M, t.JEDEN) = t.REST
          INTO :ART, :KUNDE, :TAG, :ARTIKEL1, :MENGE1, :ARTIKEL2, :MENGE2
    DO
    BEGIN
      NR = NR + 1;
      DATUM = DATEADD(-M MONTH TO ERSTER) + TAG - 1 + MOD(M, 3);
      INSERT INTO RECHKOPF (RECHNR, RECHGUTKZ, KUNDENNR, ADRESSE_VERSION, NAME, STRASSE, LAND, PLZ, ORT, PLZ_ORT,
                            NETTOSUMME, MWST, GESAMT, MWSTPROZ, WAEHRUNGNR, ZAHLZIELNR, DRUCKDATUM, ZIELDATUM,
                            ERLEDIGT, ZAHLUNG, EXPORTIERT, STORNO, STORNO_ANWENDER, STORNO_DATUM, RECHNUNG_EMAIL,
                            BEARBEITER, VORSPANN)
      SELECT :NR, CASE WHEN :ART = 'S' THEN 'R' ELSE :ART END, k.KUNDENNR, 1, k.NAME, k.STRASSE, k.LAND, k.PLZ, k.ORT,
             TRIM(COALESCE(k.LAND, '') || ' ' || COALESCE(k.PLZ, '') || ' ' || COALESCE(k.ORT, '')), 0, 0, 0, 19, 1, 1,
             :DATUM, :DATUM + 30, 'J', 0, CASE WHEN :ART = 'P' THEN 'N' ELSE 'J' END,
             CASE WHEN :ART = 'S' THEN 'J' ELSE 'N' END, CASE WHEN :ART = 'S' THEN 'DEMO' END,
             CASE WHEN :ART = 'S' THEN CAST(:DATUM + 1 AS TIMESTAMP) + 0.4 END, 'N', 'DEMO',
             CASE :ART WHEN 'G' THEN 'Wir schreiben Ihnen gut:' WHEN 'P' THEN 'Proforma-Rechnung:'
                       WHEN 'S' THEN 'Doppelt erfasst' ELSE 'Wir berechnen Ihnen:' END
        FROM KUNDEN k WHERE k.KUNDENNR = :KUNDE;
      POS = 0;
      WHILE (POS < 2) DO
      BEGIN
        POS = POS + 1;
        ARTIKEL = CASE WHEN POS = 1 THEN ARTIKEL1 ELSE ARTIKEL2 END;
        MENGE = CASE WHEN POS = 1 THEN MENGE1 ELSE MENGE2 END;
        IF (ARTIKEL IS NOT NULL) THEN
        BEGIN
          -- the quantities go up and down from month to month
          MENGE = MENGE * WACHSTUM * (0.8 + MOD(M * 7 + POS, 5) / 10.0);
          IF (ABS(MENGE) >= 100) THEN
            MENGE = ROUND(MENGE / 100, 0) * 100;
          ELSE
            MENGE = ROUND(MENGE, 0);
          EPREIS = CASE ARTIKEL WHEN 'WINKEL-40' THEN 50 WHEN 'LASCHE-60' THEN 85 WHEN 'HALTER-BG' THEN 12.5
                                ELSE 95 END;
          PREISMENGE = CASE WHEN ARTIKEL IN ('WINKEL-40', 'LASCHE-60') THEN 100 ELSE 1 END;
          NETTO = ROUND(MENGE * EPREIS / PREISMENGE, 2);
          INSERT INTO RECHPOS (RECHNR, RECHPOS, PREISART, ARTIKELNR, ARTIKELBEZ, RMENGE, MEHNR, EPREIS, PREISMENGE,
                               RABATT, GPREIS, MWSTPROZ, MWST, GPREISBRUTTO, MWSTNR, MWSTFIBUCODE, ERLOESKONTO,
                               SKONTOFAEHIG)
          SELECT :NR, :POS, 'A', a.ARTIKELNR, a.ARTIKELBEZ, :MENGE, 1, :EPREIS, :PREISMENGE, 0, :NETTO, 19,
                 ROUND(:NETTO * 0.19, 2), :NETTO + ROUND(:NETTO * 0.19, 2), 1,
                 (SELECT u.UST_CODE FROM UST_SATZ u WHERE u.NUMMER = 1), 8400, 'J'
            FROM ARTIKEL a WHERE a.ARTIKELNR = :ARTIKEL;
        END
      END
      SELECT COALESCE(SUM(p.GPREIS), 0) FROM RECHPOS p WHERE p.RECHNR = :NR INTO :NETTO;
      UPDATE RECHKOPF SET NETTOSUMME = :NETTO, MWST = ROUND(:NETTO * 0.19, 2),
                          GESAMT = :NETTO + ROUND(:NETTO * 0.19, 2)
       WHERE RECHNR = :NR;
      -- invoices and correction invoices are settled, Alpha's within the
      -- discount term
      IF (ART IN ('R', 'G')) THEN
      BEGIN
        SKONTO = CASE WHEN KUNDE = '10001' AND ART = 'R' THEN ROUND((NETTO + ROUND(NETTO * 0.19, 2)) * 0.02, 2)
                      ELSE 0 END;
        INSERT INTO ZAHLUNG (RECHNR, KUNDENNR, DATUM, ZAHLBETRAG, SKONTOBETRAG, VERZUGSTAGE, VERZUGSZINSEN,
                             SKONTOVERZUGSTAGE)
        VALUES (:NR, :KUNDE, :DATUM + CASE WHEN :SKONTO > 0 THEN 10 ELSE 28 END,
                :NETTO + ROUND(:NETTO * 0.19, 2) - :SKONTO, :SKONTO, 0, 0, 0);
        UPDATE RECHKOPF SET ZAHLUNG = GESAMT WHERE RECHNR = :NR;
      END
    END
    M = M - 1;
  END
END^
SET TERM ; ^
