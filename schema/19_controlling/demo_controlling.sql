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
