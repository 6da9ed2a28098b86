-- The controlling's reports: the seven lists of the turnover statistics and
-- the two of the production-order post-calculation, offered to everybody.
INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                           DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                           REPORTGRUPPE, REPORTUNTERGRUPPE)
SELECT GEN_ID(GEN_REPORTOBJEKTE, 1), TRIM(r.DATEI), TRIM(r.REPORT), TRIM(r.NAME), TRIM(r.BEREICH), 'N', 'N', 'N', 'N', 'N',
       'N', '', ''
  FROM (SELECT 'UmsatzMonat.rav' AS DATEI, 'UmsatzMonat' AS REPORT, 'Umsatzstatistik monatlich' AS NAME,
               'Umsatzstatistik' AS BEREICH FROM RDB$DATABASE
        UNION ALL SELECT 'UmsatzJahr.rav', 'UmsatzJahr', 'Umsatzstatistik jährlich', 'Umsatzstatistik' FROM RDB$DATABASE
        UNION ALL SELECT 'UmsatzWoche.rav', 'UmsatzWoche', 'Umsatzstatistik wöchentlich', 'Umsatzstatistik'
          FROM RDB$DATABASE
        UNION ALL SELECT 'UmsatzKunde.rav', 'UmsatzKunde', 'Umsatzstatistik pro Kunde', 'Umsatzstatistik'
          FROM RDB$DATABASE
        UNION ALL SELECT 'UmsatzKundeAdresse.rav', 'UmsatzKundeAdresse', 'Umsatzstatistik pro Kunde mit Anschrift',
                         'Umsatzstatistik' FROM RDB$DATABASE
        UNION ALL SELECT 'UmsatzArtikel.rav', 'UmsatzArtikel', 'Umsatzstatistik pro Artikel', 'Umsatzstatistik'
          FROM RDB$DATABASE
        UNION ALL SELECT 'UmsatzWarengruppe.rav', 'UmsatzWarengruppe', 'Umsatzstatistik pro Warengruppe',
                         'Umsatzstatistik' FROM RDB$DATABASE
        UNION ALL SELECT 'NKFertigung1.rav', 'NKFertigung1', 'Nachkalkulation Fertigungsaufträge',
                         'Nachkalkulation Fertigungsaufträge' FROM RDB$DATABASE
        UNION ALL SELECT 'NKFertigung2.rav', 'NKFertigung2', 'Nachkalkulation Fertigungsaufträge - Stückkosten',
                         'Nachkalkulation Fertigungsaufträge' FROM RDB$DATABASE) r;
INSERT INTO REPORTLISTE (REPORTOBJEKTNR, USERNAME, AKTIV, ANZEIGEART, AUTOAUSWAHL, ANZAHLKOPIEN, EXPORTFORMAT,
                         PDFSPEICHERN, REPORT, REPORTDATEI, REPORTNAME)
SELECT o.NUMMER, '<ALLE>', 'J', 'Vorschau', 'J', 1, 'Pdf', 'N', o.REPORT, o.REPORTDATEI, o.REPORTNAME
  FROM REPORTOBJEKTE o
 WHERE o.REPORTDATEI IN ('UmsatzMonat.rav', 'UmsatzJahr.rav', 'UmsatzWoche.rav', 'UmsatzKunde.rav',
                         'UmsatzKundeAdresse.rav', 'UmsatzArtikel.rav', 'UmsatzWarengruppe.rav', 'NKFertigung1.rav',
                         'NKFertigung2.rav');

SET TERM ^ ;

-- Two years of printed invoices for the turnover statistics: every month an
-- invoice to two of the four demo customers with sheet angles, plates and
-- freight (an ancillary-cost account); besides a correction invoice, a
-- proforma invoice and a cancelled invoice, which the statistics leave out
-- or count negatively.
EXECUTE BLOCK
AS
DECLARE VARIABLE M INTEGER;
DECLARE VARIABLE NR INTEGER;
DECLARE VARIABLE KUNDE VARCHAR(5);
DECLARE VARIABLE DATUM DATE;
DECLARE VARIABLE MENGE INTEGER;
BEGIN
  IF (EXISTS (SELECT 1 FROM RECHKOPF WHERE RECHNR BETWEEN 36500 AND 36699)) THEN
    EXIT;
  M = 0;
  WHILE (M < 24) DO
  BEGIN
    DATUM = DATEADD(-M MONTH TO CURRENT_DATE) - 3;
    NR = 36500 + M * 2;
    KUNDE = '1000' || (MOD(M, 4) + 1);
    MENGE = 100 + MOD(M * 37, 150);
    INSERT INTO RECHKOPF (RECHNR, RECHGUTKZ, KUNDENNR, NETTOSUMME, DRUCKDATUM, ZIELDATUM, ERLEDIGT, STORNO, BEARBEITER)
    VALUES (:NR, 'R', :KUNDE, :MENGE * 0.5 + 25, :DATUM, :DATUM + 30, IIF(:M > 1, 'J', 'N'), 'N', 'DEMO');
    INSERT INTO RECHPOS (RECHNR, RECHPOS, PREISART, ARTIKELNR, RMENGE, EPREIS, PREISMENGE, GPREIS, ERLOESKONTO)
    VALUES (:NR, 1, 'A', 'WINKEL-40', :MENGE, 50, 100, :MENGE * 0.5, 8400);
    INSERT INTO RECHPOS (RECHNR, RECHPOS, PREISART, ARTIKELNR, RMENGE, EPREIS, PREISMENGE, GPREIS, ERLOESKONTO)
    VALUES (:NR, 2, 'P', NULL, 1, 25, 1, 25, 3800);
    NR = NR + 1;
    KUNDE = '1000' || (MOD(M + 2, 4) + 1);
    INSERT INTO RECHKOPF (RECHNR, RECHGUTKZ, KUNDENNR, NETTOSUMME, DRUCKDATUM, ZIELDATUM, ERLEDIGT, STORNO, BEARBEITER)
    VALUES (:NR, 'R', :KUNDE, :MENGE * 1.5, :DATUM + 1, :DATUM + 31, IIF(:M > 1, 'J', 'N'), 'N', 'DEMO');
    INSERT INTO RECHPOS (RECHNR, RECHPOS, PREISART, ARTIKELNR, RMENGE, EPREIS, PREISMENGE, GPREIS, ERLOESKONTO)
    VALUES (:NR, 1, 'A', 'LASCHE-60', :MENGE * 3, 50, 100, :MENGE * 1.5, 8400);
    M = M + 1;
  END
  -- a correction of last month's first invoice, a proforma and a cancelled one
  INSERT INTO RECHKOPF (RECHNR, RECHGUTKZ, KUNDENNR, NETTOSUMME, DRUCKDATUM, ZIELDATUM, ERLEDIGT, STORNO, BEARBEITER)
  VALUES (36690, 'G', '10002', -30, DATEADD(-1 MONTH TO CURRENT_DATE), CURRENT_DATE, 'N', 'N', 'DEMO');
  INSERT INTO RECHPOS (RECHNR, RECHPOS, PREISART, ARTIKELNR, RMENGE, EPREIS, PREISMENGE, GPREIS, ERLOESKONTO)
  VALUES (36690, 1, 'A', 'WINKEL-40', -60, 50, 100, -30, 8400);
  INSERT INTO RECHKOPF (RECHNR, RECHGUTKZ, KUNDENNR, NETTOSUMME, DRUCKDATUM, ZIELDATUM, ERLEDIGT, STORNO, BEARBEITER)
  VALUES (36691, 'P', '10003', 70, CURRENT_DATE - 5, CURRENT_DATE + 25, 'N', 'N', 'DEMO');
  INSERT INTO RECHPOS (RECHNR, RECHPOS, PREISART, ARTIKELNR, RMENGE, EPREIS, PREISMENGE, GPREIS, ERLOESKONTO)
  VALUES (36691, 1, 'A', 'LASCHE-60', 140, 50, 100, 70, 8400);
  INSERT INTO RECHKOPF (RECHNR, RECHGUTKZ, KUNDENNR, NETTOSUMME, DRUCKDATUM, ZIELDATUM, ERLEDIGT, STORNO, BEARBEITER)
  VALUES (36692, 'R', '10004', 40, CURRENT_DATE - 8, CURRENT_DATE + 22, 'N', 'J', 'DEMO');
  INSERT INTO RECHPOS (RECHNR, RECHPOS, PREISART, ARTIKELNR, RMENGE, EPREIS, PREISMENGE, GPREIS, ERLOESKONTO)
  VALUES (36692, 1, 'A', 'WINKEL-40', 80, 50, 100, 40, 8400);
END^

-- A finished production order for the post-calculation, the performance
-- and the scrap analysis: ten sheet angles planned with 30 minutes set-up
-- and 90 minutes on the laser; the times recorded overran the plan, one
-- record reports scrap, the sheets were taken from stock and eight angles
-- booked in.
EXECUTE BLOCK
AS
DECLARE VARIABLE NR INTEGER;
DECLARE VARIABLE TEIL INTEGER;
BEGIN
  IF (EXISTS (SELECT 1 FROM LAUFSTM WHERE BENUTZER = 'DemoNK')) THEN
    EXIT;
  EXECUTE PROCEDURE LAUFSTM_NEXTAUFTRAGNR RETURNING_VALUES :NR;
  TEIL = GEN_ID(GEN_STUECKFERT, 1);
  INSERT INTO LAUFSTM (AUFTRAGNR, BENUTZER, DATUM, ZUSTAENDIG) VALUES (:NR, 'DemoNK', CURRENT_DATE - 20, 'DEMO');
  INSERT INTO LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, MENGE, FERTIGMENGE, TERMIN, ERLKZ, TEILEID)
  VALUES (GEN_ID(GEN_LAUFPOS, 1), :NR, 1, 'WINKEL-40', 10, 8, CURRENT_DATE - 5, 'J', :TEIL);
  INSERT INTO KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST, RZEIT, FZEIT, ERLEDIGT)
  VALUES (GEN_ID(GEN_KOSTRES, 1), :TEIL, 10, 100, 30, 90, 'J');
  INSERT INTO ZEIT (ZEITNR, PERSNR, AUFTRNR, AUFTRPOS, ARTIKELNR, ERFASSDAT, KOSTENST, RUESTZEIT, FERTIGZEIT, RUESTKOST,
                    FERTIGKOST, MENGE, AUSSCHUSS_MENGE, ERLEDIGT, SOLLKOSTNR, AUFTRAG_ART)
  VALUES (GEN_ID(GEN_ZEIT, 1), 2, :NR, 1, 'WINKEL-40', CURRENT_DATE - 12, '100', 40, 60, 63.33, 95, 6, 0, 'J', 100, 'F');
  INSERT INTO ZEIT (ZEITNR, PERSNR, AUFTRNR, AUFTRPOS, ARTIKELNR, ERFASSDAT, KOSTENST, RUESTZEIT, FERTIGZEIT, RUESTKOST,
                    FERTIGKOST, MENGE, AUSSCHUSS_MENGE, ERLEDIGT, SOLLKOSTNR, AUFTRAG_ART)
  VALUES (GEN_ID(GEN_ZEIT, 1), 2, :NR, 1, 'WINKEL-40', CURRENT_DATE - 11, '100', 0, 55, 0, 87.08, 4, 2, 'J', 100, 'F');
  INSERT INTO LAGERBEW (NUMMER, TEILEART, TEILENR, DATUM, MENGE, WERT, BELEGNR, BELEGPOS, BELEGART, BENUTZER)
  VALUES (GEN_ID(GEN_LAGERBEW, 1), 'A', 'BLECH-3', CURRENT_DATE - 13, -2, 18.5, :NR, 1, 'F', 'DEMO');
  INSERT INTO LAGERBEW (NUMMER, TEILEART, TEILENR, DATUM, MENGE, WERT, BELEGNR, BELEGPOS, BELEGART, BENUTZER)
  VALUES (GEN_ID(GEN_LAGERBEW, 1), 'A', 'WINKEL-40', CURRENT_DATE - 10, 8, 12, :NR, 1, 'F', 'DEMO');
END^

SET TERM ; ^
