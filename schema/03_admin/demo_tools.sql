-- The report objects of the rights window's lists (project AppGuard.rav in
-- the report folder): users, groups and the rights by group and by form,
-- offered to everybody. Numbered above the output area's own demo objects.
INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                           DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                           REPORTGRUPPE, REPORTUNTERGRUPPE)
VALUES (101, 'AppGuard.rav', 'Anwenderliste', 'Anwenderliste', 'Sonstiges', 'N', 'N', 'N', 'N', 'N', 'N', 'System', '');
INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                           DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                           REPORTGRUPPE, REPORTUNTERGRUPPE)
VALUES (102, 'AppGuard.rav', 'Gruppenliste', 'Gruppenliste', 'Sonstiges', 'N', 'N', 'N', 'N', 'N', 'N', 'System', '');
INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                           DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                           REPORTGRUPPE, REPORTUNTERGRUPPE)
VALUES (103, 'AppGuard.rav', 'Rechteliste1', 'Rechteliste (nach Gruppen)', 'Sonstiges', 'N', 'N', 'N', 'N', 'N', 'N',
        'System', '');
INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                           DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                           REPORTGRUPPE, REPORTUNTERGRUPPE)
VALUES (104, 'AppGuard.rav', 'Rechteliste2', 'Rechteliste (nach Formularen)', 'Sonstiges', 'N', 'N', 'N', 'N', 'N',
        'N', 'System', '');

INSERT INTO REPORTLISTE (REPORTOBJEKTNR, USERNAME, AKTIV, ANZEIGEART, AUTOAUSWAHL, ANZAHLKOPIEN, EXPORTFORMAT,
                         PDFSPEICHERN, REPORT, REPORTDATEI, REPORTNAME)
VALUES (101, '<ALLE>', 'J', 'Vorschau', 'J', 1, 'Pdf', 'N', 'Anwenderliste', 'AppGuard.rav', 'Anwenderliste');
INSERT INTO REPORTLISTE (REPORTOBJEKTNR, USERNAME, AKTIV, ANZEIGEART, AUTOAUSWAHL, ANZAHLKOPIEN, EXPORTFORMAT,
                         PDFSPEICHERN, REPORT, REPORTDATEI, REPORTNAME)
VALUES (102, '<ALLE>', 'J', 'Vorschau', 'N', 1, 'Pdf', 'N', 'Gruppenliste', 'AppGuard.rav', 'Gruppenliste');
INSERT INTO REPORTLISTE (REPORTOBJEKTNR, USERNAME, AKTIV, ANZEIGEART, AUTOAUSWAHL, ANZAHLKOPIEN, EXPORTFORMAT,
                         PDFSPEICHERN, REPORT, REPORTDATEI, REPORTNAME)
VALUES (103, '<ALLE>', 'J', 'Vorschau', 'N', 1, 'Pdf', 'N', 'Rechteliste1', 'AppGuard.rav', 'Rechteliste (nach Gruppen)');
INSERT INTO REPORTLISTE (REPORTOBJEKTNR, USERNAME, AKTIV, ANZEIGEART, AUTOAUSWAHL, ANZAHLKOPIEN, EXPORTFORMAT,
                         PDFSPEICHERN, REPORT, REPORTDATEI, REPORTNAME)
VALUES (104, '<ALLE>', 'J', 'Vorschau', 'N', 1, 'Pdf', 'N', 'Rechteliste2', 'AppGuard.rav',
        'Rechteliste (nach Formularen)');
