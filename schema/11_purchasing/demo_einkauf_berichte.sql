-- The further purchase reports for everybody: the enquiry, the supplier
-- invoice's debit and credit notes, the copies, labels and parcel slips of
-- the delivery note to a supplier, the goods-receipt labels and the lists of
-- the purchase position overview. Only the first report of each window is
-- chosen at once. Their numbers lie in a range of their own (1101 on), so
-- that the numbers the generator hands to later reports stay free.
INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                           DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                           REPORTGRUPPE, REPORTUNTERGRUPPE)
SELECT r.NR, r.REPORT || '.rav', r.REPORT, r.REPORT, r.BEREICH, 'N', 'N', 'N', 'N', 'N', 'N', '', ''
  FROM (SELECT CAST(1101 AS INTEGER) AS NR, CAST('EkRechnung' AS VARCHAR(40)) AS REPORT, CAST('Eingangsrechnung' AS VARCHAR(40)) AS BEREICH
          FROM RDB$DATABASE
        UNION ALL SELECT 1102, 'AnfrageLieferant', 'Bestellung' FROM RDB$DATABASE
        UNION ALL SELECT 1103, 'EkBelastung', 'Eingangsrechnung' FROM RDB$DATABASE
        UNION ALL SELECT 1104, 'EkGutschrift', 'Eingangsrechnung' FROM RDB$DATABASE
        UNION ALL SELECT 1105, 'LieferscheinLieferant', 'Lieferschein an Lieferant' FROM RDB$DATABASE
        UNION ALL SELECT 1106, 'LieferscheinLieferantKopie', 'Lieferschein an Lieferant' FROM RDB$DATABASE
        UNION ALL SELECT 1107, 'LieferscheinBestellungLieferant', 'Lieferschein an Lieferant' FROM RDB$DATABASE
        UNION ALL SELECT 1108, 'LieferantenPostpaketschein', 'Lieferschein an Lieferant' FROM RDB$DATABASE
        UNION ALL SELECT 1109, 'LieferantenAdressaufkleber', 'Lieferschein an Lieferant' FROM RDB$DATABASE
        UNION ALL SELECT 1110, 'LiefLiefPostpaketschein', 'Lieferschein an Lieferant' FROM RDB$DATABASE
        UNION ALL SELECT 1111, 'LiefLiefAdressaufkleber', 'Lieferschein an Lieferant' FROM RDB$DATABASE
        UNION ALL SELECT 1112, 'LiefLiefArtikelEtikett', 'Lieferschein an Lieferant' FROM RDB$DATABASE
        UNION ALL SELECT 1113, 'Teile_Etikett', 'Wareneingang buchen' FROM RDB$DATABASE
        UNION ALL SELECT 1114, 'Artikel_Etikett', 'Wareneingang buchen' FROM RDB$DATABASE
        UNION ALL SELECT 1115, 'Material_Etikett', 'Wareneingang buchen' FROM RDB$DATABASE
        UNION ALL SELECT 1116, 'BestellUebersicht', 'Bestellübersicht' FROM RDB$DATABASE
        UNION ALL SELECT 1117, 'Wareneingangsliste', 'Bestellübersicht' FROM RDB$DATABASE
        UNION ALL SELECT 1118, 'LiefTeilUebersicht', 'Bestellübersicht' FROM RDB$DATABASE) r
 WHERE NOT EXISTS (SELECT 1 FROM REPORTOBJEKTE o WHERE o.REPORT = r.REPORT OR o.NUMMER = r.NR);
INSERT INTO REPORTLISTE (REPORTOBJEKTNR, USERNAME, AKTIV, ANZEIGEART, AUTOAUSWAHL, ANZAHLKOPIEN, EXPORTFORMAT,
                         PDFSPEICHERN, REPORT, REPORTDATEI, REPORTNAME)
SELECT o.NUMMER, '<ALLE>', 'J', 'Drucker',
       IIF(o.REPORT IN ('AnfrageLieferant', 'EkRechnung', 'LieferscheinLieferant', 'Teile_Etikett', 'BestellUebersicht'), 'J',
           'N'), 1, 'Pdf', 'N', o.REPORT,
       o.REPORTDATEI, o.REPORTNAME
  FROM REPORTOBJEKTE o
 WHERE o.REPORT IN ('AnfrageLieferant', 'EkRechnung', 'EkBelastung', 'EkGutschrift', 'LieferscheinLieferant', 'LieferscheinLieferantKopie',
                    'LieferscheinBestellungLieferant', 'LieferantenPostpaketschein', 'LieferantenAdressaufkleber',
                    'LiefLiefPostpaketschein', 'LiefLiefAdressaufkleber', 'LiefLiefArtikelEtikett', 'Teile_Etikett', 'Artikel_Etikett', 'Material_Etikett', 'BestellUebersicht',
                    'Wareneingangsliste', 'LiefTeilUebersicht')
   AND NOT EXISTS (SELECT 1 FROM REPORTLISTE l WHERE l.REPORTOBJEKTNR = o.NUMMER AND l.USERNAME = '<ALLE>');
