-- Two years of order intake of the demo firm, so that the order overview,
-- its intake chart (days, weeks, months), the change evaluation and the
-- delivery-schedule coverage show something real: about two orders a week
-- of the three demo customers with one to three article positions each,
-- older ones delivered, a few due dates moved; a delivery-schedule order
-- with three open lines; the report groups of the order evaluations.
-- Orders are numbered from 90001, positions from 900001: far above the
-- numbers the counters give, which stay as the other demo files leave them.
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE VARIABLE I INTEGER;
DECLARE VARIABLE P INTEGER;
DECLARE VARIABLE NP INTEGER;
DECLARE VARIABLE NR INTEGER;
DECLARE VARIABLE POSNR INTEGER;
DECLARE VARIABLE TAG DATE;
DECLARE VARIABLE KUNDE VARCHAR(5);
DECLARE VARIABLE NAME VARCHAR(60);
DECLARE VARIABLE ART VARCHAR(40);
DECLARE VARIABLE BEZ VARCHAR(60);
DECLARE VARIABLE PREIS DOUBLE PRECISION;
DECLARE VARIABLE MENGE DOUBLE PRECISION;
DECLARE VARIABLE WERT DOUBLE PRECISION;
DECLARE VARIABLE SUMME DOUBLE PRECISION;
DECLARE VARIABLE GELIEFERT CHAR(1);
BEGIN
  I = 0;
  POSNR = 900000;
  WHILE (I < 210) DO
  BEGIN
    NR = 90001 + I;
    -- about every 3.5 days, on working days, over the last two years
    TAG = CURRENT_DATE - 730 + (I * 7) / 2;
    IF (EXTRACT(WEEKDAY FROM TAG) = 0) THEN TAG = TAG + 1;
    IF (EXTRACT(WEEKDAY FROM TAG) = 6) THEN TAG = TAG + 2;
    IF (TAG > CURRENT_DATE) THEN TAG = CURRENT_DATE;
    KUNDE = DECODE(MOD(I, 3), 0, '10001', 1, '10002', '10003');
    NAME = DECODE(MOD(I, 3), 0, 'Alpha Maschinenbau GmbH', 1, 'Beta Anlagentechnik KG', 'Gamma Fahrzeugteile AG');
    -- Gamma's orders are all delivered: its open order of the demo firm stays the
    -- only one the delivery-note picker offers for it
    GELIEFERT = IIF(TAG < CURRENT_DATE - 45 OR KUNDE = '10003', 'J', 'N');
    NP = 1 + MOD(I * 7, 3);
    SUMME = 0;
    INSERT INTO AUFSTAMM (AUFTRAGNR, KUNDENUM, AUFTRAGTYP, BESTDATUM, BESTELLNR, BEARBEITER, NAME, ADRESSE_VERSION,
                          WAEHRUNGNR, KOMPLETTLIEFERUNG, RAKZ, ABRUFAUF, REPARATUR, KANBAN, ERSTMUSTER, LAGERAUF,
                          LIEFERPLANAUFTRAG, REKLAMATION, NETTOSUMME)
    VALUES (:NR, :KUNDE, 'Auftrag', :TAG, 'B-' || :NR, 'Demo', :NAME, 1, 1, 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N',
            0);
    P = 1;
    WHILE (P <= NP) DO
    BEGIN
      POSNR = POSNR + 1;
      ART = DECODE(MOD(I + P, 3), 0, 'WINKEL-40', 1, 'LASCHE-60', 'HALTER-BG');
      BEZ = DECODE(MOD(I + P, 3), 0, 'Blechwinkel 40x40x2', 1, 'Lasche 60x30x2', 'Halter geschweißt');
      PREIS = DECODE(MOD(I + P, 3), 0, 1.8, 1, 0.85, 24.5);
      -- quantities vary with the season and the customer
      MENGE = 50 + MOD(I * 37 + P * 11, 20) * 25 + IIF(EXTRACT(MONTH FROM TAG) IN (3, 4, 10), 200, 0);
      WERT = ROUND(MENGE * PREIS, 2);
      SUMME = SUMME + WERT;
      INSERT INTO AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, KUNDENNR, ARTIKELNR, ARTIKELBEZ, BMENGE, MEHNR, TERMIN,
                          INTERNERTERMIN, EINZELPREIS, PREISMENGE, RABATT, SUMME, BESTELLWERT, BESTELLNR, BESTPOS, TYP,
                          RAKZ, KANBAN, REPARATUR, LAGERAUF, DISPONIERT, DECKUNG_DURCH_LAGERAUFTRAG, REKLAMATION,
                          ERSTAUFTRAG, SKONTOFAEHIG, RECHKZ, LIEFERKZ, LIEFMENGE)
      VALUES (:POSNR, :NR, :P, 'A', :KUNDE, :ART, :BEZ, :MENGE, 1, :TAG + 21, :TAG + 18, :PREIS, 1, 0, :WERT, :WERT,
              'B-' || :NR, :P * 10, '', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'J', :GELIEFERT, :GELIEFERT,
              IIF(:GELIEFERT = 'J', :MENGE, 0));
      -- every seventh position had its due date moved once, some twice
      IF (MOD(POSNR, 7) = 0) THEN
        INSERT INTO AUFPOS_PROTOKOLL_AENDERUNGEN (NUMMER, AUFTRAGNR, AUFTRAGPOS, GEAENDERT_AM, GEAENDERT_VON, GRUND,
                                                  TERMIN_ALT, TERMIN_NEU, INTERNERTERMIN_ALT, INTERNERTERMIN_NEU)
        VALUES (GEN_ID(GEN_AUFPOS_PROT_AEND, 1), :NR, :P, DATEADD(9 HOUR TO CAST(:TAG + 2 AS TIMESTAMP)), 'Demo',
                'Kundenwunsch', :TAG + 21, :TAG + 28, :TAG + 18, :TAG + 25);
      IF (MOD(POSNR, 21) = 0) THEN
        INSERT INTO AUFPOS_PROTOKOLL_AENDERUNGEN (NUMMER, AUFTRAGNR, AUFTRAGPOS, GEAENDERT_AM, GEAENDERT_VON, GRUND,
                                                  TERMIN_ALT, TERMIN_NEU, INTERNERTERMIN_ALT, INTERNERTERMIN_NEU)
        VALUES (GEN_ID(GEN_AUFPOS_PROT_AEND, 1), :NR, :P, DATEADD(9 HOUR TO CAST(:TAG + 2 AS TIMESTAMP)), 'Demo',
                'Material fehlt', :TAG + 21, :TAG + 28, :TAG + 18, :TAG + 25);
      P = P + 1;
    END
    UPDATE AUFSTAMM SET NETTOSUMME = :SUMME WHERE AUFTRAGNR = :NR;
    I = I + 1;
  END

  -- a delivery-schedule order of Alpha: three open call-off lines
  INSERT INTO AUFSTAMM (AUFTRAGNR, KUNDENUM, AUFTRAGTYP, BESTDATUM, BESTELLNR, BEARBEITER, NAME, ADRESSE_VERSION,
                        WAEHRUNGNR, KOMPLETTLIEFERUNG, RAKZ, ABRUFAUF, REPARATUR, KANBAN, ERSTMUSTER, LAGERAUF,
                        LIEFERPLANAUFTRAG, REKLAMATION, NETTOSUMME)
  VALUES (90300, '10001', 'Lieferplanauftrag', CURRENT_DATE - 10, 'LP-2026', 'Demo', 'Alpha Maschinenbau GmbH', 1, 1,
          'N', 'N', 'N', 'N', 'N', 'N', 'N', 'J', 'N', 540);
  P = 1;
  WHILE (P <= 3) DO
  BEGIN
    POSNR = POSNR + 1;
    INSERT INTO AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, KUNDENNR, ARTIKELNR, ARTIKELBEZ, BMENGE, MEHNR, TERMIN,
                        INTERNERTERMIN, EINZELPREIS, PREISMENGE, RABATT, SUMME, BESTELLWERT, BESTELLNR, BESTPOS, TYP,
                        RAKZ, KANBAN, REPARATUR, LAGERAUF, DISPONIERT, DECKUNG_DURCH_LAGERAUFTRAG, REKLAMATION,
                        ERSTAUFTRAG, SKONTOFAEHIG, RECHKZ, LIEFERKZ, LIEFMENGE)
    VALUES (:POSNR, 90300, :P, 'A', '10001', 'HALTER-BG', 'Halter geschweißt', 10, 1, CURRENT_DATE + :P * 14,
            CURRENT_DATE + :P * 14 - 3, 18, 1, 0, 180, 180, 'LP-2026', :P * 10, '', 'N', 'N', 'N', 'N', 'N', 'J', 'N',
            'N', 'J', 'N', 'N', 0);
    P = P + 1;
  END

END^
SET TERM ; ^

-- the reports of the order evaluations in their groups, offered to everybody as files
INSERT INTO REPORTGRUPPEN (REPORTGRUPPE, REPORTUNTERGRUPPE) VALUES ('RGAuswertungMengenkontrakt', '');
INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                           DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                           REPORTGRUPPE, REPORTUNTERGRUPPE)
VALUES (GEN_ID(GEN_REPORTOBJEKTE, 1), 'AuswertungMengenkontrakt.rav', 'AuswertungMengenkontrakt',
        'Auswertung Mengenkontrakte', 'Auswertung Mengenkontrakte', 'N', 'N', 'N', 'N', 'N', 'N',
        'RGAuswertungMengenkontrakt', '');
INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                           DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                           REPORTGRUPPE, REPORTUNTERGRUPPE)
VALUES (GEN_ID(GEN_REPORTOBJEKTE, 1), 'Auswertung_Aenderungen_AufPos.rav', 'Auswertung_Aenderungen_AufPos',
        'Änderungen in Auftragspositionen', 'Auswertung Änderungen', 'N', 'N', 'N', 'N', 'N', 'N', '', '');
INSERT INTO REPORTLISTE (REPORTOBJEKTNR, USERNAME, AKTIV, ANZEIGEART, AUTOAUSWAHL, ANZAHLKOPIEN, EXPORTFORMAT,
                         PDFSPEICHERN, REPORT, REPORTDATEI, REPORTNAME)
SELECT o.NUMMER, '<ALLE>', 'J', 'Datei', 'J', 1, 'Pdf', 'N', o.REPORT, o.REPORTDATEI, o.REPORTNAME
  FROM REPORTOBJEKTE o WHERE o.REPORT IN ('AuswertungMengenkontrakt', 'Auswertung_Aenderungen_AufPos');
