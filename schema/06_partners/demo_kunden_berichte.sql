-- The report objects of the customer form (projects KundenAdresse.rav and
-- KundenPostpaketschein.rav in the report folder), offered to everybody.
INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                           DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                           REPORTGRUPPE, REPORTUNTERGRUPPE)
VALUES (620, 'KundenAdresse.rav', 'KundenAdresse', 'Kundenadresse', 'Kunden', 'N', 'N', 'N', 'N', 'N', 'N', '', '');
INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                           DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                           REPORTGRUPPE, REPORTUNTERGRUPPE)
VALUES (621, 'KundenPostpaketschein.rav', 'KundenPostpaketschein', 'Postpaketschein', 'Kunden', 'N', 'N', 'N', 'N', 'N',
        'N', '', '');
INSERT INTO REPORTLISTE (REPORTOBJEKTNR, USERNAME, AKTIV, ANZEIGEART, AUTOAUSWAHL, ANZAHLKOPIEN, EXPORTFORMAT,
                         PDFSPEICHERN, REPORT, REPORTDATEI, REPORTNAME)
VALUES (620, '<ALLE>', 'J', 'Vorschau', 'J', 1, 'Pdf', 'N', 'KundenAdresse', 'KundenAdresse.rav', 'Kundenadresse');
INSERT INTO REPORTLISTE (REPORTOBJEKTNR, USERNAME, AKTIV, ANZEIGEART, AUTOAUSWAHL, ANZAHLKOPIEN, EXPORTFORMAT,
                         PDFSPEICHERN, REPORT, REPORTDATEI, REPORTNAME)
VALUES (621, '<ALLE>', 'J', 'Vorschau', 'N', 1, 'Pdf', 'N', 'KundenPostpaketschein', 'KundenPostpaketschein.rav',
        'Postpaketschein');
