-- The order documents and production papers of the demo: the position list,
-- the English, contract, kanban and first-article confirmations, the cost
-- estimate and the repair order in the order form's report
-- group, the production order sheet, parts list, work plan and material
-- list, article labels (also with serial numbers), storage slip, box label, disposition work plan
-- and the article drawings
-- for the production papers, each offered to everybody as a PDF file
-- (chosen by the user in the print dialog).
INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                           DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                           REPORTGRUPPE, REPORTUNTERGRUPPE)
SELECT GEN_ID(GEN_REPORTOBJEKTE, 1), TRIM(r.DATEI), TRIM(r.REPORT), TRIM(r.NAME), 'Auftrag', 'N', 'N', 'N', 'N', 'N', 'N', '', ''
  FROM (SELECT 'AufposListe.rav' AS DATEI, 'AufposListe' AS REPORT, 'Auftragspositionen' AS NAME FROM RDB$DATABASE
        UNION ALL SELECT 'AB_englisch.rav', 'AB_englisch', 'Order Confirmation' FROM RDB$DATABASE
        UNION ALL SELECT 'ABMK.rav', 'ABMK', 'Auftragsbestätigung Mengenkontrakt' FROM RDB$DATABASE
        UNION ALL SELECT 'ABKB.rav', 'ABKB', 'Auftragsbestätigung Kanban' FROM RDB$DATABASE
        UNION ALL SELECT 'Kostenvoranschlag.rav', 'Kostenvoranschlag', 'Kostenvoranschlag' FROM RDB$DATABASE
        UNION ALL SELECT 'ABMK_englisch.rav', 'ABMK_englisch', 'Confirmation of Blanket Order' FROM RDB$DATABASE
        UNION ALL SELECT 'Reparaturauftrag.rav', 'Reparaturauftrag', 'Reparaturauftrag' FROM RDB$DATABASE
        UNION ALL SELECT 'Erstmusterpruefbericht_A.rav', 'Erstmusterpruefbericht_A', 'Auftragsbestätigung Erstmuster'
          FROM RDB$DATABASE
        UNION ALL SELECT 'KAFertigungsauftrag.rav', 'KAFertigungsauftrag', 'Fertigungsauftrag' FROM RDB$DATABASE
        UNION ALL SELECT 'KAStueckliste.rav', 'KAStueckliste', 'Stückliste' FROM RDB$DATABASE
        UNION ALL SELECT 'KAArbeitsplan.rav', 'KAArbeitsplan', 'Arbeitsplan' FROM RDB$DATABASE
        UNION ALL SELECT 'KAMaterialliste.rav', 'KAMaterialliste', 'Materialliste' FROM RDB$DATABASE
        UNION ALL SELECT 'KAArtikelEtiketten.rav', 'KAArtikelEtiketten', 'Artikeletiketten' FROM RDB$DATABASE
        UNION ALL SELECT 'KAArtikel_Etiketten_mit_Seriennummer.rav', 'KAArtikel_Etiketten_mit_Seriennummer',
                         'Artikeletiketten mit Seriennummer' FROM RDB$DATABASE
        UNION ALL SELECT 'KAEinlagerungsschein.rav', 'KAEinlagerungsschein', 'Einlagerungsschein' FROM RDB$DATABASE
        UNION ALL SELECT 'BoxEtikett.rav', 'BoxEtikett', 'Box-Etikett' FROM RDB$DATABASE
        UNION ALL SELECT 'Dispositionsarbeitsplan.rav', 'Dispositionsarbeitsplan', 'Dispositionsarbeitsplan'
          FROM RDB$DATABASE
        UNION ALL SELECT 'Zeichnung.rav', 'Zeichnung', 'Zeichnung' FROM RDB$DATABASE) r;
INSERT INTO REPORTLISTE (REPORTOBJEKTNR, USERNAME, AKTIV, ANZEIGEART, AUTOAUSWAHL, ANZAHLKOPIEN, EXPORTFORMAT,
                         PDFSPEICHERN, REPORT, REPORTDATEI, REPORTNAME)
SELECT o.NUMMER, '<ALLE>', 'J', 'Datei', 'N', 1, 'Pdf', 'N', o.REPORT, o.REPORTDATEI, o.REPORTNAME
  FROM REPORTOBJEKTE o
 WHERE o.REPORT IN ('AufposListe', 'AB_englisch', 'ABMK', 'ABKB', 'Kostenvoranschlag', 'ABMK_englisch',
                    'Reparaturauftrag', 'Erstmusterpruefbericht_A', 'KAFertigungsauftrag', 'KAStueckliste', 'KAArbeitsplan',
                    'KAMaterialliste', 'KAArtikelEtiketten', 'KAArtikel_Etiketten_mit_Seriennummer',
                    'KAEinlagerungsschein', 'BoxEtikett',
                    'Dispositionsarbeitsplan', 'Zeichnung');
