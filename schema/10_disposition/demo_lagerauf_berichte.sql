-- the production papers of the print dialog "Drucken Fertigungsauftrag"
-- (report projects Fertigungsauftrag.rav, FA_Arbeitsplan.rav and
-- FA_Materialliste.rav): the order chosen at once, work plan and material
-- list offered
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
INSERT INTO REPORTLISTE (REPORTOBJEKTNR, USERNAME, AKTIV, ANZEIGEART, AUTOAUSWAHL, ANZAHLKOPIEN, EXPORTFORMAT,
                         PDFSPEICHERN, REPORT, REPORTDATEI, REPORTNAME)
SELECT o.NUMMER, '<ALLE>', 'J', 'Datei', IIF(o.REPORT = 'Fertigungsauftrag', 'J', 'N'), 1, 'Pdf', 'N', o.REPORT,
       o.REPORTDATEI, o.REPORTNAME
  FROM REPORTOBJEKTE o WHERE o.REPORT IN ('Fertigungsauftrag', 'FA_Arbeitsplan', 'FA_Materialliste');
