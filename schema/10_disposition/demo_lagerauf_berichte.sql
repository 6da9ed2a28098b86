-- the production papers of the print dialog "Drucken Fertigungsauftrag"
-- (report projects Fertigungsauftrag.rav, Stueckliste.rav, FA_Pruefliste.rav,
-- FA_Arbeitsplan.rav, FA_Positionen.rav, FA_Materialliste.rav and
-- FA_Stueckli_komplett.rav; the box label of the orders' BoxEtikett.rav):
-- the order chosen at once, the others offered
INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                           DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                           REPORTGRUPPE, REPORTUNTERGRUPPE)
VALUES (GEN_ID(GEN_REPORTOBJEKTE, 1), 'Fertigungsauftrag.rav', 'Fertigungsauftrag', 'Fertigungsauftrag',
        'Fertigungspapiere', 'N', 'N', 'N', 'N', 'N', 'N', 'RGFertigungsauftrag', '');
INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                           DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                           REPORTGRUPPE, REPORTUNTERGRUPPE)
VALUES (GEN_ID(GEN_REPORTOBJEKTE, 1), 'FA_Arbeitsplan.rav', 'FA_Arbeitsplan', 'Arbeitsplan',
        'Fertigungspapiere', 'N', 'N', 'N', 'N', 'N', 'N', 'RGFertigungsauftrag', '');
INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                           DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                           REPORTGRUPPE, REPORTUNTERGRUPPE)
VALUES (GEN_ID(GEN_REPORTOBJEKTE, 1), 'FA_Materialliste.rav', 'FA_Materialliste', 'Materialliste',
        'Fertigungspapiere', 'N', 'N', 'N', 'N', 'N', 'N', 'RGFertigungsauftrag', '');
INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                           DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                           REPORTGRUPPE, REPORTUNTERGRUPPE)
VALUES (GEN_ID(GEN_REPORTOBJEKTE, 1), 'Stueckliste.rav', 'Stueckliste', 'Stückliste',
        'Fertigungspapiere', 'N', 'N', 'N', 'N', 'N', 'N', 'RGFertigungsauftrag', '');
INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                           DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                           REPORTGRUPPE, REPORTUNTERGRUPPE)
VALUES (GEN_ID(GEN_REPORTOBJEKTE, 1), 'FA_Pruefliste.rav', 'FA_Pruefliste', 'Prüfliste',
        'Fertigungspapiere', 'N', 'N', 'N', 'N', 'N', 'N', 'RGFertigungsauftrag', '');
INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                           DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                           REPORTGRUPPE, REPORTUNTERGRUPPE)
VALUES (GEN_ID(GEN_REPORTOBJEKTE, 1), 'FA_Positionen.rav', 'FA_Positionen', 'Fertigungsauftrag Positionen',
        'Fertigungspapiere', 'N', 'N', 'N', 'N', 'N', 'N', 'RGFertigungsauftrag', '');
INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                           DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                           REPORTGRUPPE, REPORTUNTERGRUPPE)
VALUES (GEN_ID(GEN_REPORTOBJEKTE, 1), 'FA_Stueckli_komplett.rav', 'FA_Stueckli_komplett', 'Stückliste komplett',
        'Fertigungspapiere', 'N', 'N', 'N', 'N', 'N', 'N', 'RGFertigungsauftrag', '');
INSERT INTO REPORTLISTE (REPORTOBJEKTNR, USERNAME, AKTIV, ANZEIGEART, AUTOAUSWAHL, ANZAHLKOPIEN, EXPORTFORMAT,
                         PDFSPEICHERN, REPORT, REPORTDATEI, REPORTNAME)
SELECT o.NUMMER, '<ALLE>', 'J', 'Datei', IIF(o.REPORT = 'Fertigungsauftrag', 'J', 'N'), 1, 'Pdf', 'N', o.REPORT,
       o.REPORTDATEI, o.REPORTNAME
  FROM REPORTOBJEKTE o
 WHERE o.REPORT IN ('Fertigungsauftrag', 'Stueckliste', 'FA_Pruefliste', 'FA_Arbeitsplan', 'FA_Positionen',
                    'FA_Materialliste', 'FA_Stueckli_komplett');
