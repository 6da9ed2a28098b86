-- More contact persons and the web addresses of the demo firm's suppliers,
-- and the reports of the supplier form.
INSERT INTO ANSPRECH_LIEF (NR, LIEFERANT, NAME, VORNAME, ABTEILUNG, FUNKTION, TELEFON, EMAIL, BRIEFANREDE,
                           NEWSLETTER_SPERRE)
VALUES (GEN_ID(GEN_ANSPRECH_LIEF, 1), 10000, 'Engel', 'Martina', 'Qualitätssicherung', 'Leitung QS', '0911 4040-30',
        'm.engel@sued-stahl.de', 'Sehr geehrte Frau Engel', 'N');
INSERT INTO ANSPRECH_LIEF (NR, LIEFERANT, NAME, VORNAME, ABTEILUNG, FUNKTION, TELEFON, EMAIL, BRIEFANREDE,
                           NEWSLETTER_SPERRE)
VALUES (GEN_ID(GEN_ANSPRECH_LIEF, 1), 10001, 'Brandt', 'Oliver', 'Außendienst', 'Gebietsleiter Süd', '0171 2233445',
        'o.brandt@normteile-weber.de', 'Sehr geehrter Herr Brandt', 'N');
UPDATE LIEFERST SET WEBADRESSE = 'https://www.sued-stahl.de', ABC = 'A' WHERE LIEFNR = 10000;
UPDATE LIEFERST SET WEBADRESSE = 'https://www.normteile-weber.de', ABC = 'B' WHERE LIEFNR = 10001;


INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                           DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                           REPORTGRUPPE, REPORTUNTERGRUPPE)
SELECT GEN_ID(GEN_REPORTOBJEKTE, 1), r.DATEI, r.REPORT, r.NAME, 'Lieferant', 'N', 'N', 'N', 'N', 'N', 'N', '', ''
  FROM (SELECT 'LieferantenAdresse.rav' AS DATEI, 'LieferantenAdresse' AS REPORT, 'Lieferanten Adresse' AS NAME
          FROM RDB$DATABASE
        UNION ALL SELECT 'LieferantPostpaketschein.rav', 'LieferantPostpaketschein', 'Postpaketschein' FROM RDB$DATABASE
        UNION ALL SELECT 'LieferantenArtikel.rav', 'LieferantenArtikel', 'Artikel des Lieferanten' FROM RDB$DATABASE
        UNION ALL SELECT 'LieferantenMaterial.rav', 'LieferantenMaterial', 'Material des Lieferanten' FROM RDB$DATABASE) r;
INSERT INTO REPORTLISTE (REPORTOBJEKTNR, USERNAME, AKTIV, ANZEIGEART, AUTOAUSWAHL, ANZAHLKOPIEN, EXPORTFORMAT,
                         PDFSPEICHERN, REPORT, REPORTDATEI, REPORTNAME)
SELECT o.NUMMER, '<ALLE>', 'J', 'Datei', 'J', 1, 'Pdf', 'N', o.REPORT, o.REPORTDATEI, o.REPORTNAME
  FROM REPORTOBJEKTE o WHERE o.REPORT in ('LieferantenAdresse', 'LieferantPostpaketschein', 'LieferantenArtikel',
                                          'LieferantenMaterial');

-- Certifications and sources of supply of the demo suppliers, and the reports
-- of the supplier selection.
UPDATE OR INSERT INTO ZERTIFIZIERUNGEN (NUMMER, ZERTIFIZIERUNG) VALUES (1, 'ISO 9001') MATCHING (NUMMER);
UPDATE OR INSERT INTO ZERTIFIZIERUNGEN (NUMMER, ZERTIFIZIERUNG) VALUES (2, 'ISO 14001') MATCHING (NUMMER);
INSERT INTO LIEFZERTIFI (NUMMER, LIEFNR, ZERTINR, GILTBIS) VALUES (GEN_ID(GEN_LIEFZERTIFI, 1), 10000, 1, '2028-12-31');
INSERT INTO LIEFZERTIFI (NUMMER, LIEFNR, ZERTINR, GILTBIS) VALUES (GEN_ID(GEN_LIEFZERTIFI, 1), 10000, 2, '2027-06-30');
INSERT INTO LIEFZERTIFI (NUMMER, LIEFNR, ZERTINR, GILTBIS) VALUES (GEN_ID(GEN_LIEFZERTIFI, 1), 10001, 1, '2024-06-30');
INSERT INTO LIEFBEZUG (NUMMER, LIEFNR, BEZUGNR) VALUES (GEN_ID(GEN_LIEFBEZUG, 1), 10000, 2);
INSERT INTO LIEFBEZUG (NUMMER, LIEFNR, BEZUGNR) VALUES (GEN_ID(GEN_LIEFBEZUG, 1), 10000, 3);

INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                           DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                           REPORTGRUPPE, REPORTUNTERGRUPPE)
SELECT GEN_ID(GEN_REPORTOBJEKTE, 1), r.DATEI, r.REPORT, r.NAME, 'Lieferant', 'N', 'N', 'N', 'N', 'N', 'N', '', ''
  FROM (SELECT 'LieferantenAuswahl.rav' AS DATEI, 'LieferantenAuswahl' AS REPORT, 'Lieferantenauswahl' AS NAME
          FROM RDB$DATABASE
        UNION ALL SELECT 'LieferantenAuswahlAsp.rav', 'LieferantenAuswahlAsp', 'Lieferanten mit Ansprechpartnern'
          FROM RDB$DATABASE
        UNION ALL SELECT 'LieferantenAuswahlZertifiMahn.rav', 'LieferantenAuswahlZertifiMahn', 'Zertifikate anfordern'
          FROM RDB$DATABASE) r;
INSERT INTO REPORTLISTE (REPORTOBJEKTNR, USERNAME, AKTIV, ANZEIGEART, AUTOAUSWAHL, ANZAHLKOPIEN, EXPORTFORMAT,
                         PDFSPEICHERN, REPORT, REPORTDATEI, REPORTNAME)
SELECT o.NUMMER, '<ALLE>', 'J', 'Datei', 'J', 1, 'Pdf', 'N', o.REPORT, o.REPORTDATEI, o.REPORTNAME
  FROM REPORTOBJEKTE o WHERE o.REPORT in ('LieferantenAuswahl', 'LieferantenAuswahlAsp', 'LieferantenAuswahlZertifiMahn');
