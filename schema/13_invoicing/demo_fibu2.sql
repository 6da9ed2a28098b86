-- The list reports of the accounting-export overviews: "RechUebersicht"
-- of the outgoing-invoice overview and the report group
-- "RGEingangsrechnungsübersicht" of the supplier-invoice overview, both
-- offered to every user as a PDF file.
INSERT INTO REPORTGRUPPEN (REPORTGRUPPE, REPORTUNTERGRUPPE) VALUES ('RGEingangsrechnungsübersicht', '');
INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                           DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                           REPORTGRUPPE, REPORTUNTERGRUPPE)
VALUES (GEN_ID(GEN_REPORTOBJEKTE, 1), 'RechUebersicht.rav', 'RechUebersicht', 'Rechnungsübersicht (FiBu-Export)',
        'Rechnungsübersicht', 'N', 'N', 'N', 'N', 'N', 'N', '', '');
INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                           DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                           REPORTGRUPPE, REPORTUNTERGRUPPE)
VALUES (GEN_ID(GEN_REPORTOBJEKTE, 1), 'BestRechUebersicht.rav', 'Eingangsrechnungsuebersicht',
        'Eingangsrechnungsübersicht', 'Eingangsrechnungsübersicht', 'N', 'N', 'N', 'N', 'N', 'N',
        'RGEingangsrechnungsübersicht', '');
INSERT INTO REPORTLISTE (REPORTOBJEKTNR, USERNAME, AKTIV, ANZEIGEART, AUTOAUSWAHL, ANZAHLKOPIEN, EXPORTFORMAT,
                         PDFSPEICHERN, REPORT, REPORTDATEI, REPORTNAME)
SELECT o.NUMMER, '<ALLE>', 'J', 'Datei', 'J', 1, 'Pdf', 'N', o.REPORT, o.REPORTDATEI, o.REPORTNAME
  FROM REPORTOBJEKTE o WHERE o.REPORT IN ('RechUebersicht', 'Eingangsrechnungsuebersicht');
