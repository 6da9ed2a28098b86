-- the stock overview's lists, offered to everybody as files
INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                           DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                           REPORTGRUPPE, REPORTUNTERGRUPPE)
SELECT GEN_ID(GEN_REPORTOBJEKTE, 1), 'Lageruebersicht.rav', r.REPORT, r.REPORTNAME, 'Lager', 'N', 'N', 'N', 'N', 'N', 'N', '', ''
  FROM (SELECT 'Lagerbewegungen' AS REPORT, 'Lagerbewegungen Artikel' AS REPORTNAME FROM RDB$DATABASE
        UNION ALL SELECT 'Lagerbewegungen2', 'Lagerbewegungen je Artikel' FROM RDB$DATABASE
        UNION ALL SELECT 'LagerbewegungenMaterial', 'Lagerbewegungen Material' FROM RDB$DATABASE
        UNION ALL SELECT 'LagerbewegungenMaterial2', 'Lagerbewegungen je Material' FROM RDB$DATABASE
        UNION ALL SELECT 'LagerUebersicht1', 'Lagerbestände Artikel' FROM RDB$DATABASE
        UNION ALL SELECT 'LagerUebersicht2', 'Lagerbestände Artikel je Lagerort' FROM RDB$DATABASE
        UNION ALL SELECT 'LagerUebersichtMaterial1', 'Lagerbestände Material' FROM RDB$DATABASE
        UNION ALL SELECT 'LagerUebersichtMaterial2', 'Lagerbestände Material je Lagerort' FROM RDB$DATABASE) r;
INSERT INTO REPORTLISTE (REPORTOBJEKTNR, USERNAME, AKTIV, ANZEIGEART, AUTOAUSWAHL, ANZAHLKOPIEN, EXPORTFORMAT,
                         PDFSPEICHERN, REPORT, REPORTDATEI, REPORTNAME)
SELECT o.NUMMER, '<ALLE>', 'J', 'Datei', 'N', 1, 'Pdf', 'N', o.REPORT, o.REPORTDATEI, o.REPORTNAME
  FROM REPORTOBJEKTE o WHERE o.REPORTDATEI = 'Lageruebersicht.rav';

-- the stocktaking evaluation's lists
INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                           DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                           REPORTGRUPPE, REPORTUNTERGRUPPE)
SELECT GEN_ID(GEN_REPORTOBJEKTE, 1), 'Inventurliste.rav', r.REPORT, r.REPORTNAME, 'Lager', 'N', 'N', 'N', 'N', 'N', 'N', '', ''
  FROM (SELECT 'Inventurliste' AS REPORT, 'Inventurliste Artikel' AS REPORTNAME FROM RDB$DATABASE
        UNION ALL SELECT 'InventurlisteMaterial', 'Inventurliste Material' FROM RDB$DATABASE) r;
INSERT INTO REPORTLISTE (REPORTOBJEKTNR, USERNAME, AKTIV, ANZEIGEART, AUTOAUSWAHL, ANZAHLKOPIEN, EXPORTFORMAT,
                         PDFSPEICHERN, REPORT, REPORTDATEI, REPORTNAME)
SELECT o.NUMMER, '<ALLE>', 'J', 'Datei', 'N', 1, 'Pdf', 'N', o.REPORT, o.REPORTDATEI, o.REPORTNAME
  FROM REPORTOBJEKTE o WHERE o.REPORTDATEI = 'Inventurliste.rav';
