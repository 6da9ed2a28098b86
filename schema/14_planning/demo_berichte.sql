-- The report projects of planning, offered to every user.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (EXISTS (SELECT 1 FROM REPORTOBJEKTE WHERE REPORT = 'KostBelegung_FA')) THEN
    EXIT;
  INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                             DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                             REPORTGRUPPE, REPORTUNTERGRUPPE)
  VALUES (GEN_ID(GEN_REPORTOBJEKTE, 1), 'KostBelegung_FA.rav', 'KostBelegung_FA', 'Kostenstellen-Belastung',
          'Kostenstellenbelastung', 'N', 'N', 'N', 'N', 'N', 'N', 'RGKostenstellenbelastung', '');
  INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                             DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                             REPORTGRUPPE, REPORTUNTERGRUPPE)
  VALUES (GEN_ID(GEN_REPORTOBJEKTE, 1), 'Fertigungsuebersicht_A4.rav', 'Fertigungsuebersicht_A4', 'Fertigungsübersicht A4', 'Fertigungsuebersicht', 'N', 'N', 'N', 'N', 'N', 'N',
          'RGFertigungsuebersicht', '');
  INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                             DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                             REPORTGRUPPE, REPORTUNTERGRUPPE)
  VALUES (GEN_ID(GEN_REPORTOBJEKTE, 1), 'Fertigungsuebersicht_A3.rav', 'Fertigungsuebersicht_A3', 'Fertigungsübersicht A3', 'Fertigungsuebersicht', 'N', 'N', 'N', 'N', 'N', 'N',
          'RGFertigungsuebersicht', '');
  INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                             DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                             REPORTGRUPPE, REPORTUNTERGRUPPE)
  VALUES (GEN_ID(GEN_REPORTOBJEKTE, 1), 'Fertigungsuebersicht_A4_Quer.rav', 'Fertigungsuebersicht_A4_Quer', 'Fertigungsübersicht A4 quer', 'Fertigungsuebersicht', 'N', 'N', 'N', 'N', 'N', 'N',
          'RGFertigungsuebersicht', '');
  INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                             DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                             REPORTGRUPPE, REPORTUNTERGRUPPE)
  VALUES (GEN_ID(GEN_REPORTOBJEKTE, 1), 'Fertigungsuebersicht_A3_Quer.rav', 'Fertigungsuebersicht_A3_Quer', 'Fertigungsübersicht A3 quer', 'Fertigungsuebersicht', 'N', 'N', 'N', 'N', 'N', 'N',
          'RGFertigungsuebersicht', '');
  INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                             DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                             REPORTGRUPPE, REPORTUNTERGRUPPE)
  VALUES (GEN_ID(GEN_REPORTOBJEKTE, 1), 'Gesamtarbeitsplan_Stammartikel.rav', 'Gesamtarbeitsplan_Stammartikel', 'Gesamtarbeitsplan Stammartikel', 'Gesamtarbeitsplan', 'N', 'N', 'N', 'N', 'N', 'N',
          'RGGesamtarbeitsplan', 'Stammartikel');
  INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                             DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                             REPORTGRUPPE, REPORTUNTERGRUPPE)
  VALUES (GEN_ID(GEN_REPORTOBJEKTE, 1), 'Gesamtarbeitsplan_Disposition.rav', 'Gesamtarbeitsplan_Disposition', 'Gesamtarbeitsplan Disposition', 'Gesamtarbeitsplan', 'N', 'N', 'N', 'N', 'N', 'N',
          'RGGesamtarbeitsplan', 'Disposition');
  INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                             DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                             REPORTGRUPPE, REPORTUNTERGRUPPE)
  VALUES (GEN_ID(GEN_REPORTOBJEKTE, 1), 'KostenStBelegung.rav', 'KostenStBelegung', 'Kostenstellen-Belegung', 'Kostenstellenbelegung', 'N', 'N', 'N', 'N', 'N', 'N',
          'RGKostenstellenbelegung', 'Belegung');
  INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                             DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                             REPORTGRUPPE, REPORTUNTERGRUPPE)
  VALUES (GEN_ID(GEN_REPORTOBJEKTE, 1), 'KostenStBelegung_Arbgang.rav', 'KostenStBelegung_Arbgang', 'Kostenstellen-Belegung mit Arbeitsgängen', 'Kostenstellenbelegung', 'N', 'N', 'N', 'N', 'N', 'N',
          'RGKostenstellenbelegung', 'Belegung');
  INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                             DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                             REPORTGRUPPE, REPORTUNTERGRUPPE)
  VALUES (GEN_ID(GEN_REPORTOBJEKTE, 1), 'KostenStBelegung_Arbgang_Mat.rav', 'KostenStBelegung_Arbgang_Mat', 'Kostenstellen-Belegung mit Material', 'Kostenstellenbelegung', 'N', 'N', 'N', 'N', 'N', 'N',
          'RGKostenstellenbelegung', 'Belegung');
  INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                             DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                             REPORTGRUPPE, REPORTUNTERGRUPPE)
  VALUES (GEN_ID(GEN_REPORTOBJEKTE, 1), 'KostenStBelegung_Arbgang_Stueckli.rav', 'KostenStBelegung_Arbgang_Stueckli', 'Kostenstellen-Belegung mit Stückliste', 'Kostenstellenbelegung', 'N', 'N', 'N', 'N', 'N', 'N',
          'RGKostenstellenbelegung', 'Belegung');
  INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                             DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                             REPORTGRUPPE, REPORTUNTERGRUPPE)
  VALUES (GEN_ID(GEN_REPORTOBJEKTE, 1), 'KostenStBelegung_Auftragsposition.rav', 'KostenStBelegung_Auftragsposition', 'Kostenstellen-Belegung: Auftragspositionen', 'Kostenstellenbelegung', 'N', 'N', 'N', 'N', 'N', 'N',
          'RGKostenstellenbelegung', 'Auftragsposition');
  INSERT INTO REPORTLISTE (REPORTOBJEKTNR, USERNAME, AKTIV, ANZEIGEART, AUTOAUSWAHL, ANZAHLKOPIEN, EXPORTFORMAT,
                           PDFSPEICHERN, REPORT, REPORTDATEI, REPORTNAME)
  SELECT o.NUMMER, '<ALLE>', 'J', 'Datei', 'J', 1, 'Pdf', 'N', o.REPORT, o.REPORTDATEI, o.REPORTNAME
    FROM REPORTOBJEKTE o
   WHERE o.REPORT IN ('KostBelegung_FA', 'Fertigungsuebersicht_A4', 'Fertigungsuebersicht_A3',
                      'Fertigungsuebersicht_A4_Quer', 'Fertigungsuebersicht_A3_Quer', 'Gesamtarbeitsplan_Stammartikel',
                      'Gesamtarbeitsplan_Disposition', 'KostenStBelegung', 'KostenStBelegung_Arbgang',
                      'KostenStBelegung_Arbgang_Mat', 'KostenStBelegung_Arbgang_Stueckli',
                      'KostenStBelegung_Auftragsposition');
END^
SET TERM ; ^
