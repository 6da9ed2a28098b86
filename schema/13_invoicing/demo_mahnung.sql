-- Overdue invoices of the demo firm for the dunning run, the payment list
-- and the invoice overview: 36101 (Beta, due 40 days ago, not dunned yet),
-- 36102 (Gamma, due 60 days ago, dunned once, partly paid), 36103 (Alpha,
-- due 90 days ago, at the third level); a late payment with interest and a
-- discount taken too late for the claims; the monthly template invoice
-- 36104 of Delta. Late interest of 9 % a year when the firm has none set.
UPDATE SYSTEM SET VERZUGSZINSEN = 9 WHERE NUMMER = 1 AND coalesce(VERZUGSZINSEN, 0) = 0;

INSERT INTO RECHKOPF (RECHNR, RECHGUTKZ, KUNDENNR, ADRESSE_VERSION, NAME, STRASSE, LAND, PLZ, ORT, PLZ_ORT, BESTELLNR,
                      NETTOSUMME, MWST, GESAMT, MWSTPROZ, WAEHRUNGNR, DRUCKDATUM, ZIELDATUM, ERLEDIGT, ZAHLUNG,
                      EXPORTIERT, STORNO, RECHNUNG_EMAIL, BEARBEITER, MAHNSTUFE, VORSPANN)
VALUES (36101, 'R', '10002', 1, 'Beta Anlagentechnik KG', 'Am Hafen 3', 'D', '70173', 'Stuttgart', 'D 70173 Stuttgart',
        'B-4471', 400, 76, 476, 19, 1, CURRENT_DATE - 70, CURRENT_DATE - 40, 'N', 0, 'N', 'N', 'N', 'DEMO', 0,
        'Wir berechnen Ihnen:');
INSERT INTO RECHPOS (RECHNR, RECHPOS, PREISART, ARTIKELNR, ARTIKELBEZ, RMENGE, MEHNR, EPREIS, PREISMENGE, RABATT,
                     GPREIS, MWSTPROZ, MWST, GPREISBRUTTO, MWSTNR, SKONTOFAEHIG)
VALUES (36101, 1, 'A', 'WINKEL-40', 'Blechwinkel 40x40x3', 800, 1, 50, 100, 0, 400, 19, 76, 476, 1, 'J');

INSERT INTO RECHKOPF (RECHNR, RECHGUTKZ, KUNDENNR, ADRESSE_VERSION, NAME, STRASSE, LAND, PLZ, ORT, PLZ_ORT, BESTELLNR,
                      NETTOSUMME, MWST, GESAMT, MWSTPROZ, WAEHRUNGNR, DRUCKDATUM, ZIELDATUM, ERLEDIGT, ZAHLUNG,
                      EXPORTIERT, STORNO, RECHNUNG_EMAIL, BEARBEITER, MAHNSTUFE, MAHNDATUM1, VORSPANN)
VALUES (36102, 'R', '10003', 1, 'Gamma Fahrzeugteile AG', 'Werkstraße 7', 'D', '85049', 'Ingolstadt',
        'D 85049 Ingolstadt', 'G-118', 1000, 190, 1190, 19, 1, CURRENT_DATE - 90, CURRENT_DATE - 60, 'N', 500, 'N', 'N',
        'N', 'DEMO', 1, CURRENT_DATE - 50, 'Wir berechnen Ihnen:');
INSERT INTO RECHPOS (RECHNR, RECHPOS, PREISART, ARTIKELNR, ARTIKELBEZ, RMENGE, MEHNR, EPREIS, PREISMENGE, RABATT,
                     GPREIS, MWSTPROZ, MWST, GPREISBRUTTO, MWSTNR, SKONTOFAEHIG)
VALUES (36102, 1, 'A', 'LASCHE-60', 'Lasche 60 mm', 2000, 1, 50, 100, 0, 1000, 19, 190, 1190, 1, 'J');
INSERT INTO ZAHLUNG (RECHNR, KUNDENNR, DATUM, ZAHLBETRAG, SKONTOBETRAG, VERZUGSTAGE, VERZUGSZINSEN, SKONTOVERZUGSTAGE)
VALUES (36102, '10003', CURRENT_DATE - 30, 500, 0, 30, 3.75, 0);

INSERT INTO RECHKOPF (RECHNR, RECHGUTKZ, KUNDENNR, ADRESSE_VERSION, NAME, STRASSE, LAND, PLZ, ORT, PLZ_ORT, BESTELLNR,
                      NETTOSUMME, MWST, GESAMT, MWSTPROZ, WAEHRUNGNR, DRUCKDATUM, ZIELDATUM, ERLEDIGT, ZAHLUNG,
                      EXPORTIERT, STORNO, RECHNUNG_EMAIL, BEARBEITER, MAHNSTUFE, MAHNDATUM1, MAHNDATUM2, MAHNDATUM3,
                      VORSPANN)
VALUES (36103, 'R', '10001', 1, 'Alpha Maschinenbau GmbH', 'Industriestraße 12', 'D', '89073', 'Ulm', 'D 89073 Ulm',
        'A-2024-098', 150, 28.5, 178.5, 19, 1, CURRENT_DATE - 120, CURRENT_DATE - 90, 'N', 0, 'N', 'N', 'N', 'DEMO', 3,
        CURRENT_DATE - 80, CURRENT_DATE - 70, CURRENT_DATE - 60, 'Wir berechnen Ihnen:');
INSERT INTO RECHPOS (RECHNR, RECHPOS, PREISART, ARTIKELNR, ARTIKELBEZ, RMENGE, MEHNR, EPREIS, PREISMENGE, RABATT,
                     GPREIS, MWSTPROZ, MWST, GPREISBRUTTO, MWSTNR, SKONTOFAEHIG)
VALUES (36103, 1, 'A', 'WINKEL-40', 'Blechwinkel 40x40x3', 300, 1, 50, 100, 0, 150, 19, 28.5, 178.5, 1, 'J');

-- a paid invoice of Beta whose discount was taken eight days too late
INSERT INTO RECHKOPF (RECHNR, RECHGUTKZ, KUNDENNR, ADRESSE_VERSION, NAME, STRASSE, LAND, PLZ, ORT, PLZ_ORT, BESTELLNR,
                      NETTOSUMME, MWST, GESAMT, MWSTPROZ, WAEHRUNGNR, DRUCKDATUM, ZIELDATUM, ERLEDIGT, ZAHLUNG,
                      EXPORTIERT, STORNO, RECHNUNG_EMAIL, BEARBEITER, VORSPANN)
VALUES (36105, 'R', '10002', 1, 'Beta Anlagentechnik KG', 'Am Hafen 3', 'D', '70173', 'Stuttgart', 'D 70173 Stuttgart',
        'B-4390', 200, 38, 238, 19, 1, CURRENT_DATE - 50, CURRENT_DATE - 20, 'J', 238, 'N', 'N', 'N', 'DEMO',
        'Wir berechnen Ihnen:');
INSERT INTO ZAHLUNG (RECHNR, KUNDENNR, DATUM, ZAHLBETRAG, SKONTOBETRAG, VERZUGSTAGE, VERZUGSZINSEN, SKONTOVERZUGSTAGE)
VALUES (36105, '10002', CURRENT_DATE - 32, 233.24, 4.76, 0, 0, 8);

-- the monthly maintenance bill of Delta as a template invoice
INSERT INTO RECHKOPF (RECHNR, RECHGUTKZ, KUNDENNR, ADRESSE_VERSION, NAME, STRASSE, LAND, PLZ, ORT, PLZ_ORT, BESTELLNR,
                      NETTOSUMME, MWST, GESAMT, MWSTPROZ, WAEHRUNGNR, ERLEDIGT, ZAHLUNG, EXPORTIERT, STORNO,
                      RECHNUNG_EMAIL, BEARBEITER, VORSPANN)
VALUES (36104, 'V', '10004', 1, 'Delta Metallbau e.K.', '', 'D', '', '', '', 'Wartungsvertrag 2024', 250, 47.5, 297.5, 19, 1,
        'N', 0, 'N', 'N', 'N', 'DEMO', 'Wir berechnen Ihnen die monatliche Wartung:');
INSERT INTO RECHPOS (RECHNR, RECHPOS, PREISART, ARTIKELBEZ, RMENGE, EPREIS, PREISMENGE, RABATT, GPREIS, MWSTPROZ, MWST,
                     GPREISBRUTTO, MWSTNR, SKONTOFAEHIG)
VALUES (36104, 1, 'A', 'Wartung Biegemaschine (Monatspauschale)', 1, 250, 1, 0, 250, 19, 47.5, 297.5, 1, 'J');

-- the reports of dunning, payment list and invoice overview, offered to everybody
INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                           DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                           REPORTGRUPPE, REPORTUNTERGRUPPE)
SELECT GEN_ID(GEN_REPORTOBJEKTE, 1), d.DATEI, d.REPORT, d.NAME, d.BEREICH, 'J', 'N', 'N', 'N', 'N', 'N', '', ''
  FROM (SELECT 'Mahnung.rav' AS DATEI, 'Mahnung' AS REPORT, 'Mahnung' AS NAME, 'Mahnwesen' AS BEREICH
          FROM RDB$DATABASE
        UNION ALL SELECT 'Verzugsliste.rav', 'Verzugsliste', 'Verzugsliste', 'Mahnwesen' FROM RDB$DATABASE
        UNION ALL SELECT 'Zahlungsliste.rav', 'Zahlungsliste', 'Zahlungsliste', 'Zahlungen' FROM RDB$DATABASE
        UNION ALL SELECT 'Nachberechnung.rav', 'Nachberechnung', 'Verzugszinsen-Nachberechnung', 'Zahlungen'
                    FROM RDB$DATABASE
        UNION ALL SELECT 'SkontoNachforderung.rav', 'SkontoNachforderung', 'Skonto-Nachforderung', 'Zahlungen'
                    FROM RDB$DATABASE
        UNION ALL SELECT 'OffeneRechnungen.rav', 'OffeneRechnungen', 'Rechnungsübersicht', 'Rechnung' FROM RDB$DATABASE
        UNION ALL SELECT 'Summen.rav', 'Summen', 'Offene Rechnungssummen', 'Rechnung' FROM RDB$DATABASE) d;
INSERT INTO REPORTLISTE (REPORTOBJEKTNR, USERNAME, AKTIV, ANZEIGEART, AUTOAUSWAHL, ANZAHLKOPIEN, EXPORTFORMAT,
                         PDFSPEICHERN, REPORT, REPORTDATEI, REPORTNAME)
SELECT o.NUMMER, '<ALLE>', 'J', 'Drucker', 'J', 1, 'Pdf', 'N', o.REPORT, o.REPORTDATEI, o.REPORTNAME
  FROM REPORTOBJEKTE o
 WHERE o.REPORTDATEI IN ('Mahnung.rav', 'Verzugsliste.rav', 'Zahlungsliste.rav', 'Nachberechnung.rav',
                         'SkontoNachforderung.rav', 'OffeneRechnungen.rav', 'Summen.rav');
