-- The order position overview's lists in their report group, one report per
-- page of the overview, offered to everybody as files.
INSERT INTO REPORTGRUPPEN (REPORTGRUPPE, REPORTUNTERGRUPPE) VALUES ('RGKundenauftragsübersicht2', 'Auftragspositionen');
INSERT INTO REPORTGRUPPEN (REPORTGRUPPE, REPORTUNTERGRUPPE)
VALUES ('RGKundenauftragsübersicht2', 'Auftragspositionen gruppiert nach Artikel');
INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                           DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                           REPORTGRUPPE, REPORTUNTERGRUPPE)
VALUES (GEN_ID(GEN_REPORTOBJEKTE, 1), 'Auftragsuebersicht.rav', 'Auftragsuebersicht', 'Auftragspositionen',
        'Kundenauftragsübersicht', 'N', 'N', 'N', 'N', 'N', 'N', 'RGKundenauftragsübersicht2', 'Auftragspositionen');
INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                           DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                           REPORTGRUPPE, REPORTUNTERGRUPPE)
VALUES (GEN_ID(GEN_REPORTOBJEKTE, 1), 'Auftragsuebersicht.rav', 'AuftragsuebersichtArtikel',
        'Auftragspositionen gruppiert nach Artikel', 'Kundenauftragsübersicht', 'N', 'N', 'N', 'N', 'N', 'N',
        'RGKundenauftragsübersicht2', 'Auftragspositionen gruppiert nach Artikel');
INSERT INTO REPORTLISTE (REPORTOBJEKTNR, USERNAME, AKTIV, ANZEIGEART, AUTOAUSWAHL, ANZAHLKOPIEN, EXPORTFORMAT,
                         PDFSPEICHERN, REPORT, REPORTDATEI, REPORTNAME)
SELECT o.NUMMER, '<ALLE>', 'J', 'Datei', 'J', 1, 'Pdf', 'N', o.REPORT, o.REPORTDATEI, o.REPORTNAME
  FROM REPORTOBJEKTE o WHERE o.REPORT IN ('Auftragsuebersicht', 'AuftragsuebersichtArtikel');
