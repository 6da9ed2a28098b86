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

-- The address lists and labels of the customer search list (report group
-- "RGKundenübersicht": customers without, contacts with contact persons),
-- offered to everybody as PDF files.
INSERT INTO REPORTGRUPPEN (REPORTGRUPPE, REPORTUNTERGRUPPE) VALUES ('RGKundenübersicht', 'Ohne Ansprechpartner');
INSERT INTO REPORTGRUPPEN (REPORTGRUPPE, REPORTUNTERGRUPPE) VALUES ('RGKundenübersicht', 'Mit Ansprechpartner');
INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                           DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                           REPORTGRUPPE, REPORTUNTERGRUPPE)
VALUES (GEN_ID(GEN_REPORTOBJEKTE, 1), 'KundenAuswahlKunden.rav', 'KundenAuswahlKunden', 'Kundenliste',
        'Kundenübersicht', 'N', 'N', 'N', 'N', 'N', 'N', 'RGKundenübersicht', 'Ohne Ansprechpartner');
INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                           DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                           REPORTGRUPPE, REPORTUNTERGRUPPE)
VALUES (GEN_ID(GEN_REPORTOBJEKTE, 1), 'KundenEtiketten.rav', 'KundenEtiketten', 'Kundenetiketten',
        'Kundenübersicht', 'N', 'N', 'N', 'N', 'N', 'N', 'RGKundenübersicht', 'Ohne Ansprechpartner');
INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                           DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                           REPORTGRUPPE, REPORTUNTERGRUPPE)
VALUES (GEN_ID(GEN_REPORTOBJEKTE, 1), 'KundenEtikett_3_reihig.rav', 'KundenEtikett_3_reihig',
        'Kundenetiketten 3-reihig', 'Kundenübersicht', 'N', 'N', 'N', 'N', 'N', 'N', 'RGKundenübersicht',
        'Ohne Ansprechpartner');
INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                           DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                           REPORTGRUPPE, REPORTUNTERGRUPPE)
VALUES (GEN_ID(GEN_REPORTOBJEKTE, 1), 'KundenAuswahlAsp.rav', 'KundenAuswahlAsp', 'Kundenliste mit Ansprechpartnern',
        'Kundenübersicht', 'N', 'N', 'N', 'N', 'N', 'N', 'RGKundenübersicht', 'Mit Ansprechpartner');
INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                           DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                           REPORTGRUPPE, REPORTUNTERGRUPPE)
VALUES (GEN_ID(GEN_REPORTOBJEKTE, 1), 'KundenEtikettenAnsprech.rav', 'KundenEtikettenAnsprech',
        'Etiketten Ansprechpartner', 'Kundenübersicht', 'N', 'N', 'N', 'N', 'N', 'N', 'RGKundenübersicht',
        'Mit Ansprechpartner');
INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                           DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                           REPORTGRUPPE, REPORTUNTERGRUPPE)
VALUES (GEN_ID(GEN_REPORTOBJEKTE, 1), 'KundenEtikettAnsprech_3_reihig.rav', 'KundenEtikettAnsprech_3_reihig',
        'Etiketten Ansprechpartner 3-reihig', 'Kundenübersicht', 'N', 'N', 'N', 'N', 'N', 'N', 'RGKundenübersicht',
        'Mit Ansprechpartner');
INSERT INTO REPORTLISTE (REPORTOBJEKTNR, USERNAME, AKTIV, ANZEIGEART, AUTOAUSWAHL, ANZAHLKOPIEN, EXPORTFORMAT,
                         PDFSPEICHERN, REPORT, REPORTDATEI, REPORTNAME)
SELECT o.NUMMER, '<ALLE>', 'J', 'Datei', IIF(o.REPORT IN ('KundenAuswahlKunden', 'KundenAuswahlAsp'), 'J', 'N'), 1,
       'Pdf', 'N', o.REPORT, o.REPORTDATEI, o.REPORTNAME
  FROM REPORTOBJEKTE o WHERE o.REPORTGRUPPE = 'RGKundenübersicht';
