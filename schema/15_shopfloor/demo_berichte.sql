-- The report projects of time recording and the control station, offered
-- to every user.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (EXISTS (SELECT 1 FROM REPORTOBJEKTE WHERE REPORT = 'Zeiterfassung')) THEN
    EXIT;
  INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                             DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                             REPORTGRUPPE, REPORTUNTERGRUPPE)
  VALUES (GEN_ID(GEN_REPORTOBJEKTE, 1), 'Zeiterfassung.rav', 'Zeiterfassung', 'Zeiterfassung', 'Zeiterfassung', 'N',
          'N', 'N', 'N', 'N', 'N', 'RGZeiterfassung', '');
  INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                             DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                             REPORTGRUPPE, REPORTUNTERGRUPPE)
  VALUES (GEN_ID(GEN_REPORTOBJEKTE, 1), 'ZeiterfassungGruppeKst.rav', 'ZeiterfassungGruppeKst',
          'Zeiterfassung nach Kostenstellen', 'Zeiterfassung', 'N', 'N', 'N', 'N', 'N', 'N', 'RGZeiterfassung', '');
  INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                             DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                             REPORTGRUPPE, REPORTUNTERGRUPPE)
  VALUES (GEN_ID(GEN_REPORTOBJEKTE, 1), 'StatistikBZ.rav', 'StatistikBZ', 'Statistik Betriebszustände', 'Leitstand',
          'N', 'N', 'N', 'N', 'N', 'N', 'RGLeitstand', '');
  INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                             DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                             REPORTGRUPPE, REPORTUNTERGRUPPE)
  VALUES (GEN_ID(GEN_REPORTOBJEKTE, 1), 'StatistikLA.rav', 'StatistikLA', 'Statistik Laufzeitarten', 'Leitstand',
          'N', 'N', 'N', 'N', 'N', 'N', 'RGLeitstand', '');
  INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                             DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                             REPORTGRUPPE, REPORTUNTERGRUPPE)
  VALUES (GEN_ID(GEN_REPORTOBJEKTE, 1), 'Betriebszustaende.rav', 'Betriebszustaende',
          'Betriebszustände der Kostenstellen', 'Kostenstellenbetriebsart', 'N', 'N', 'N', 'N', 'N', 'N',
          'RGKostenstellenbetriebsart', '');
  INSERT INTO REPORTLISTE (REPORTOBJEKTNR, USERNAME, AKTIV, ANZEIGEART, AUTOAUSWAHL, ANZAHLKOPIEN, EXPORTFORMAT,
                           PDFSPEICHERN, REPORT, REPORTDATEI, REPORTNAME)
  SELECT o.NUMMER, '<ALLE>', 'J', 'Datei', 'J', 1, 'Pdf', 'N', o.REPORT, o.REPORTDATEI, o.REPORTNAME
    FROM REPORTOBJEKTE o
   WHERE o.REPORT IN ('Zeiterfassung', 'ZeiterfassungGruppeKst', 'StatistikBZ', 'StatistikLA', 'Betriebszustaende');
END^
SET TERM ; ^
