-- The demo firm's quality data: three complaint reasons, a quality report
-- of each origin (from the customer of order 26003, to the steel supplier
-- for its sheet, an internal one), a first article inspection report of
-- the angle of order 26003 with its measurement rows, the inspection
-- protocol "Sichtprüfung" attached to the angle, a works certificate
-- printed with the angle's production papers, a complaint order of the
-- customer for both positions of order 26003 (the second one's complaint
-- recorded, the first one's still to be entered), and the quality area's
-- report projects offered to everybody as PDF files (a window's own report
-- preselected; the protocol and certificate of the production papers not).
INSERT INTO REKLAMATIONSGRUND (NUMMER, GRUNDNR, BEZEICHNUNG) VALUES (1, 1, 'Maßabweichung');
INSERT INTO REKLAMATIONSGRUND (NUMMER, GRUNDNR, BEZEICHNUNG) VALUES (2, 2, 'Oberflächenfehler');
INSERT INTO REKLAMATIONSGRUND (NUMMER, GRUNDNR, BEZEICHNUNG) VALUES (3, 3, 'Falsches Material');
SET GENERATOR GEN_REKLAMATIONSGRUND TO 3;

INSERT INTO QS_MELDUNG (NUMMER, TYP_HERKUNFT, ERSTELLT_AM, NAME_ERFASSUNG, GEAENDERT_AM, NUMMER_KUNDE, NUMMER_ARTIKEL,
                        NUMMER_AUFTRAG, NUMMER_AUFTRAG_POS, ERLEDIGT, REKLAMATIONSGRUND_NR, BEANSTANDUNG_NUMMER,
                        DATUM_EROEFFNUNG, DATUM_BERICHT, TEILE_ART, TEILE_NR, TEILE_BEZEICHNUNG, MENGE_LIEFERUNG,
                        MENGE_BEANSTANDUNG, A_NAME_VERANTWORTUNG, A_TEAM_BEARBEITER, B_BESCHREIBUNG, C_MASSNAHME_SOFORT,
                        D_FEHLERURSACHE, E_MASSNAHME_GEPLANT, DMS_GRUPPE_NR)
VALUES (1, 'K', CURRENT_TIMESTAMP - 10, 'DEMO', CURRENT_TIMESTAMP - 10, '10003', 'WINKEL-40', 26003, 1, 'N', 1,
        'K-2026-001', CURRENT_TIMESTAMP - 10, CURRENT_TIMESTAMP - 10, 'A', 'WINKEL-40', 'Blechwinkel 40x40x2', 500, 40,
        'DEMO', 'Fertigung, Qualitätssicherung', 'Schenkellänge 41,5 statt 40 mm', 'Bestand gesperrt und sortiert',
        'Anschlag der Abkantpresse verstellt', 'Anschlag täglich prüfen', 0);
INSERT INTO QS_MELDUNG (NUMMER, TYP_HERKUNFT, ERSTELLT_AM, NAME_ERFASSUNG, GEAENDERT_AM, NUMMER_LIEFERANT,
                        NUMMER_MATERIAL, ERLEDIGT, REKLAMATIONSGRUND_NR, BEANSTANDUNG_NUMMER, DATUM_EROEFFNUNG,
                        DATUM_BERICHT, TEILE_ART, TEILE_NR, MENGE_LIEFERUNG, MENGE_BEANSTANDUNG, B_BESCHREIBUNG,
                        D_FEHLERURSACHE, DMS_GRUPPE_NR)
SELECT 2, 'L', CURRENT_TIMESTAMP - 5, 'DEMO', CURRENT_TIMESTAMP - 5, 10000, m.MATERIALNR, 'N', 2, 'L-2026-001',
       CURRENT_TIMESTAMP - 5, CURRENT_TIMESTAMP - 5, 'M', m.MATERIALNR, 20, 3, 'Tafeln mit Walzzunder',
       'Lagerung beim Lieferanten im Freien', 0
  FROM MATSTAMM m WHERE m.MATERIALNR = (SELECT MIN(x.MATERIALNR) FROM MATSTAMM x);
INSERT INTO QS_MELDUNG (NUMMER, TYP_HERKUNFT, ERSTELLT_AM, NAME_ERFASSUNG, GEAENDERT_AM, ERLEDIGT, BEANSTANDUNG_NUMMER,
                        DATUM_EROEFFNUNG, DATUM_BERICHT, B_BESCHREIBUNG, H_DATUM_ABSCHLUSS, DMS_GRUPPE_NR)
VALUES (3, 'I', CURRENT_TIMESTAMP - 30, 'DEMO', CURRENT_TIMESTAMP - 30, 'J', 'I-2026-001', CURRENT_TIMESTAMP - 30,
        CURRENT_TIMESTAMP - 30, 'Messmittel ohne gültige Kalibrierung', CURRENT_TIMESTAMP - 20, 0);
SET GENERATOR GEN_QS_MELDUNG TO 3;

INSERT INTO ERSTMUSTERPRUEFBERICHT_KOPF (NUMMER, ANLAGE_DATUM, USERNR, DMS_GRUPPE_NR, AUFTRAGNR, AUFTRAGPOS, ARTIKELNR,
                                         ARTIKELBEZ, BESTELLNR, KUNDE_NUMMER, KUNDE_NAME, KUNDE_STRASSE, KUNDE_PLZ_ORT,
                                         ERSTMUSTERPRUEFBERICHT, PRUEFBERICHT_SONSTIGE_MUSTER, ERSTBEMUSTERUNG,
                                         NACHBEMUSTERUNG, NEUTEIL, ANLAGEN_FUNKTIONSPRUEFUNG, ANLAGEN_MASSPRUEFUNG,
                                         ANLAGEN_SONSTIGES, ANZAHL_MUSTER, STAND_DATUM, GELOESCHT)
VALUES (1, CURRENT_TIMESTAMP - 2, 1, 0, 26003, 1, 'WINKEL-40', 'Blechwinkel 40x40x2', 'G-2211', 10003,
        'Gamma Fahrzeugteile AG', 'Werkstraße 7', '85049 Ingolstadt', 'J', 'N', 'J', 'N', 'N', 'N', 'J', 'N', 1,
        CURRENT_DATE - 2, 'N');
INSERT INTO ERSTMUSTERPRUEFBERICHT_DETAILS (NUMMER, NUMMER_EMPB_KOPF, LFDNR, SOLLWERT, ISTWERT, BEWERTUNG_OK)
VALUES (1, 1, 1, '40 ± 0,2', '40,1', 'J');
INSERT INTO ERSTMUSTERPRUEFBERICHT_DETAILS (NUMMER, NUMMER_EMPB_KOPF, LFDNR, SOLLWERT, ISTWERT, BEWERTUNG_OK)
VALUES (2, 1, 2, '2 ± 0,1', '2,0', 'J');
INSERT INTO ERSTMUSTERPRUEFBERICHT_DETAILS (NUMMER, NUMMER_EMPB_KOPF, LFDNR, SOLLWERT, ISTWERT, BEWERTUNG_OK)
VALUES (3, 1, 3, '90° ± 0,5°', '90,7°', 'N');
SET GENERATOR GEN_EMPB_KOPF_ID TO 1;
SET GENERATOR GEN_EMPB_DETAILS_ID TO 3;

INSERT INTO PRUEFPROTOKOLL_STAMM (SATZNUMMER, PRUEFPROTOKOLLNUMMER, BEZEICHNUNG, REPORT, REPORTPROJEKT, DRUCKEN_FA,
                                  VORSPANNTEXT, NACHSPANNTEXT)
VALUES (1, 1, 'Sichtprüfung', 'Standard', 'Prüfprotokolle.rav', 'J', 'Sichtprüfung jedes zehnten Teils',
        'Geprüft von: ____________  Datum: ________');
INSERT INTO PRUEFPROTOKOLL_KOPF (SATZNUMMER, PRUEFPROTOKOLLNUMMER, ARTIKELNUMMER, DRUCKEN_FA, VORSPANNTEXT,
                                 NACHSPANNTEXT)
VALUES (1, 1, 'WINKEL-40', 'J', 'Sichtprüfung jedes zehnten Teils', 'Geprüft von: ____________  Datum: ________');
INSERT INTO PRUEFPROTOKOLL_DETAILS (SATZNUMMER, PRUEFPROTOKOLL_KOPF_SATZNUMMER, POS, ANZAHL, BEZEICHNUNG, SOLLMASS)
VALUES (1, 1, 1, 1, 'Kanten gratfrei', 'ohne Grat');
INSERT INTO PRUEFPROTOKOLL_DETAILS (SATZNUMMER, PRUEFPROTOKOLL_KOPF_SATZNUMMER, POS, ANZAHL, BEZEICHNUNG, SOLLMASS)
VALUES (2, 1, 2, 1, 'Schenkellänge', '40 ± 0,2');
SET GENERATOR GEN_PRUEFPROTOKOLL_STAMM_ID TO 1;
SET GENERATOR GEN_PRUEFPROTOKOLL_NUMMER_ID TO 1;
SET GENERATOR GEN_PRUEFPROTOKOLL_KOPF_ID TO 1;
SET GENERATOR GEN_PRUEFPROTOKOLL_DETAILS_ID TO 2;

INSERT INTO DOKUMENTE (NUMMER, TYP, DOKUID, DOKUBEZ, DATEIPFAD, REPORTNAME, DRUCKEN_FA, HINWEISTEXT)
SELECT GEN_ID(GEN_DOKUMENTE, 1), 'Z', 'Artikel', 'Werkszeugnis 2.1', 'Zertifikate.rav', 'Werkszeugnis', 'J',
       'mit jeder Lieferung' FROM RDB$DATABASE;
INSERT INTO ZERTIFIKATE (NUMMER, ARTIKEL_NUMMER, ZERTIFIKAT_NUMMER)
SELECT GEN_ID(GEN_ZERTIFIKATE, 1), 'WINKEL-40', d.NUMMER FROM DOKUMENTE d WHERE d.TYP = 'Z' AND d.REPORTNAME = 'Werkszeugnis';

INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                           DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                           REPORTGRUPPE, REPORTUNTERGRUPPE)
SELECT GEN_ID(GEN_REPORTOBJEKTE, 1), TRIM(r.DATEI), TRIM(r.REPORT), TRIM(r.NAME), TRIM(r.BEREICH), 'N', 'N', 'N', 'N', 'N',
       'N', '', ''
  FROM (SELECT 'AchtDReport.rav' AS DATEI, 'AchtDReport' AS REPORT, '8D-Report' AS NAME, 'QS-Bericht' AS BEREICH
          FROM RDB$DATABASE
        UNION ALL SELECT 'Erstmusterpruefbericht_E.rav', 'Erstmusterpruefbericht_E', 'Erstmusterprüfbericht',
                         'Erstmusterprüfbericht' FROM RDB$DATABASE
        UNION ALL SELECT 'ReklaStellungnahme.rav', 'ReklaStellungnahme', 'Stellungnahme zur Reklamation',
                         'Reklamationsstellungnahme' FROM RDB$DATABASE
        UNION ALL SELECT 'ReklaAuswert.rav', 'ReklaAuswert', 'Auswertung von Reklamationen', 'Reklamationsauswertung'
          FROM RDB$DATABASE
        UNION ALL SELECT 'Prüfprotokolle.rav', 'Standard', 'Prüfprotokoll', 'Auftrag' FROM RDB$DATABASE
        UNION ALL SELECT 'Zertifikate.rav', 'Werkszeugnis', 'Werkszeugnis 2.1', 'Auftrag' FROM RDB$DATABASE) r;
INSERT INTO REPORTLISTE (REPORTOBJEKTNR, USERNAME, AKTIV, ANZEIGEART, AUTOAUSWAHL, ANZAHLKOPIEN, EXPORTFORMAT,
                         PDFSPEICHERN, REPORT, REPORTDATEI, REPORTNAME)
SELECT o.NUMMER, '<ALLE>', 'J', 'Datei', IIF(o.REPORTDATEI IN ('Prüfprotokolle.rav', 'Zertifikate.rav'), 'N', 'J'), 1,
       'Pdf', 'N', o.REPORT, o.REPORTDATEI, o.REPORTNAME
  FROM REPORTOBJEKTE o
 WHERE o.REPORTDATEI IN ('AchtDReport.rav', 'Erstmusterpruefbericht_E.rav', 'ReklaStellungnahme.rav', 'ReklaAuswert.rav',
                         'Prüfprotokolle.rav', 'Zertifikate.rav');

-- the complaint order, its replacement parts delivered already, at no
-- charge; numbered far above the counters (as the order history), which
-- stay as the order demo leaves them
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE VARIABLE NR INTEGER;
BEGIN
  NR = 90400;
  INSERT INTO AUFSTAMM (AUFTRAGNR, KUNDENUM, AUFTRAGTYP, BESTDATUM, BESTELLNR, BEARBEITER, NAME, STRASSE, LAND, PLZ,
                        ORT, PLZ_ORT, ADRESSE_VERSION, WAEHRUNGNR, KOMPLETTLIEFERUNG, RAKZ, ABRUFAUF, REPARATUR, KANBAN,
                        ERSTMUSTER, LAGERAUF, LIEFERPLANAUFTRAG, REKLAMATION, REKLAMATION_VON_AUFTRAGNR, NETTOSUMME)
  VALUES (:NR, '10003', 'Reklamationsauftrag', CURRENT_DATE - 1, 'G-2211', 'Demo', 'Gamma Fahrzeugteile AG',
          'Werkstraße 7', 'D', '85049', 'Ingolstadt', 'D 85049 Ingolstadt', 1, 1, 'N', 'N', 'N', 'N', 'N', 'N', 'N',
          'N', 'J', 26003, 0);
  INSERT INTO AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, KUNDENNR, ARTIKELNR, ARTIKELBEZ, BMENGE, MEHNR, TERMIN,
                      INTERNERTERMIN, EINZELPREIS, PREISMENGE, RABATT, SUMME, BESTELLWERT, BESTELLNR, BESTPOS, TYP,
                      RAKZ, KANBAN, REPARATUR, LAGERAUF, DISPONIERT, DECKUNG_DURCH_LAGERAUFTRAG, REKLAMATION,
                      ERSTAUFTRAG, SKONTOFAEHIG, RECHKZ, LIEFERKZ, LIEFMENGE, REKLA_AUFTRAGNR, REKLA_AUFTRAGPOS)
  VALUES (900901, :NR, 1, 'A', '10003', 'WINKEL-40', 'Blechwinkel 40x40x2', 20, 1, CURRENT_DATE + 7,
          CURRENT_DATE + 5, 0, 1, 0, 0, 0, 'G-2211', 10, '', 'N', 'N', 'N', 'N', 'N', 'N', 'J', 'N', 'N', 'J', 'J', 20,
          26003, 1);
  INSERT INTO AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, KUNDENNR, ARTIKELNR, ARTIKELBEZ, BMENGE, MEHNR, TERMIN,
                      INTERNERTERMIN, EINZELPREIS, PREISMENGE, RABATT, SUMME, BESTELLWERT, BESTELLNR, BESTPOS, TYP,
                      RAKZ, KANBAN, REPARATUR, LAGERAUF, DISPONIERT, DECKUNG_DURCH_LAGERAUFTRAG, REKLAMATION,
                      ERSTAUFTRAG, SKONTOFAEHIG, RECHKZ, LIEFERKZ, LIEFMENGE, REKLA_AUFTRAGNR, REKLA_AUFTRAGPOS)
  VALUES (900902, :NR, 2, 'A', '10003', 'LASCHE-60', 'Lasche 60x30x2', 10, 1, CURRENT_DATE + 7,
          CURRENT_DATE + 5, 0, 100, 0, 0, 0, 'G-2211', 20, '', 'N', 'N', 'N', 'N', 'N', 'N', 'J', 'N', 'N', 'J', 'J', 10,
          26003, 2);
  INSERT INTO REKLAMATION (AUFTRAGNR, POS, DATUM, ORIGINALAUFTRAGNR, ORIGINALPOS, GRUND, PROBLEM, URSACHE,
                           SOFORTMASSNAHMEN, BENUTZER)
  VALUES (:NR, 2, CURRENT_DATE - 1, 26003, 2, 1, 'Laschen 2 mm zu kurz', 'Anschlag an der Schere verstellt',
          'Bestand gesperrt und nachgemessen', 'DEMO');
END^
SET TERM ; ^
