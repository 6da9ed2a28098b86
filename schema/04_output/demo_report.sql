-- The report objects of the report projects shipped with the program
-- (output/reports/projects): the output history list and the letterhead
-- test page, offered to everybody.
INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                           DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                           REPORTGRUPPE, REPORTUNTERGRUPPE)
VALUES (1, 'Druckhistorie.rav', 'DruckHistorie', 'Druck-Historie', 'Sonstiges', 'N', 'N', 'N', 'N', 'N', 'N', 'System', '');
INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                           DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                           REPORTGRUPPE, REPORTUNTERGRUPPE)
VALUES (2, 'Briefkopf.rav', 'Briefkopf_Testseite', 'Briefkopf-Testseite', 'Sonstiges', 'N', 'N', 'N', 'N', 'N', 'N',
        'System', '');
-- report objects of later areas are numbered by the generator: it starts
-- above the fixed numbers some demo files give their objects (101-104, 620,
-- 621, 1601), so the two kinds never meet
SET GENERATOR GEN_REPORTOBJEKTE TO 2000;

INSERT INTO REPORTGRUPPEN (REPORTGRUPPE, REPORTUNTERGRUPPE) VALUES ('System', '');

INSERT INTO REPORTLISTE (REPORTOBJEKTNR, USERNAME, AKTIV, ANZEIGEART, AUTOAUSWAHL, ANZAHLKOPIEN, EXPORTFORMAT,
                         PDFSPEICHERN, REPORT, REPORTDATEI, REPORTNAME)
VALUES (1, '<ALLE>', 'J', 'Datei', 'J', 1, 'Pdf', 'N', 'DruckHistorie', 'Druckhistorie.rav', 'Druck-Historie');
INSERT INTO REPORTLISTE (REPORTOBJEKTNR, USERNAME, AKTIV, ANZEIGEART, AUTOAUSWAHL, ANZAHLKOPIEN, EXPORTFORMAT,
                         PDFSPEICHERN, REPORT, REPORTDATEI, REPORTNAME)
VALUES (2, '<ALLE>', 'J', 'Datei', 'J', 1, 'Pdf', 'N', 'Briefkopf_Testseite', 'Briefkopf.rav', 'Briefkopf-Testseite');
