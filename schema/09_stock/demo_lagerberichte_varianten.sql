-- further lists of the stock overview's article stock levels: per article, and at the sales price
INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                           DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                           REPORTGRUPPE, REPORTUNTERGRUPPE)
SELECT GEN_ID(GEN_REPORTOBJEKTE, 1), 'Lageruebersicht.rav', r.REPORT, r.REPORTNAME, 'Lager', 'N', 'N', 'N', 'N', 'N', 'N', '', ''
  FROM (SELECT 'LagerUebersicht3' AS REPORT, 'Lagerbestände Artikel je Artikel' AS REPORTNAME FROM RDB$DATABASE
        UNION ALL SELECT 'LagerUebersichtArtVK', 'Lagerbestände Artikel zum Verkaufspreis' FROM RDB$DATABASE) r;
INSERT INTO REPORTLISTE (REPORTOBJEKTNR, USERNAME, AKTIV, ANZEIGEART, AUTOAUSWAHL, ANZAHLKOPIEN, EXPORTFORMAT,
                         PDFSPEICHERN, REPORT, REPORTDATEI, REPORTNAME)
SELECT o.NUMMER, '<ALLE>', 'J', 'Datei', 'N', 1, 'Pdf', 'N', o.REPORT, o.REPORTDATEI, o.REPORTNAME
  FROM REPORTOBJEKTE o
 WHERE o.REPORTDATEI = 'Lageruebersicht.rav' AND o.REPORT IN ('LagerUebersicht3', 'LagerUebersichtArtVK');
