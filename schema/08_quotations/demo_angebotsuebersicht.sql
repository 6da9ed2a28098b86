-- Quotations and enquiries of the last weeks for the two position overviews,
-- and their reports: the quotation lists in group "RGAngebotsübersicht"
-- (plain, per customer, per customer across the page) and the enquiry
-- position list, offered to everybody as files.
SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE VARIABLE I INTEGER;
DECLARE VARIABLE NR INTEGER;
DECLARE VARIABLE ANFRAGE INTEGER;
DECLARE VARIABLE KUNDE VARCHAR(5);
DECLARE VARIABLE NAME VARCHAR(60);
DECLARE VARIABLE TAG DATE;
BEGIN
  I = 0;
  WHILE (I < 8) DO
  BEGIN
    TAG = CURRENT_DATE - 5 - I * 8;
    KUNDE = DECODE(MOD(I, 3), 0, '10001', 1, '10002', '10003');
    NAME = DECODE(MOD(I, 3), 0, 'Alpha Maschinenbau GmbH', 1, 'Beta Anlagentechnik KG', 'Gamma Fahrzeugteile AG');
    ANFRAGE = GEN_ID(GEN_KUNDANFRAGEKOPF, 1);
    INSERT INTO KUNDANFRAGEKOPF (NUMMER, KUNDANFRAGENR, KUNDENNR, ANFRAGEDATUM, ERFASSDATUM, USERNAME, ZUSTAENDIG,
                                 NAME)
    VALUES (:ANFRAGE, 'AN-' || (2600 + :I), :KUNDE, :TAG - 3, :TAG - 3, 'Demo', IIF(MOD(:I, 2) = 0, 'Demo', 'Verkauf'),
            :NAME);
    INSERT INTO KUNDANFRAGEPOS (NUMMER, ANFRAGENR, ANFRAGEPOS, MENGE, MEHNR, ARTIKELBEZEICHNUNG, ARTIKELNR, ABGABETERMIN,
                                USERNAME, KALKULIERT, PREISART)
    VALUES (GEN_ID(GEN_KUNDANFRAGEPOS, 1), :ANFRAGE, 1, 100 + :I * 50, 1, 'Blechwinkel 40x40x2', 'WINKEL-40',
            :TAG + 10, 'Demo', 'N', 'A');
    INSERT INTO KUNDANFRAGEPOS (NUMMER, ANFRAGENR, ANFRAGEPOS, MENGE, MEHNR, ARTIKELBEZEICHNUNG, ARTIKELNR, ABGABETERMIN,
                                USERNAME, KALKULIERT, PREISART)
    VALUES (GEN_ID(GEN_KUNDANFRAGEPOS, 1), :ANFRAGE, 2, 20 + :I * 5, 1, 'Halter geschweißt', 'HALTER-BG', :TAG + 14,
            'Demo', IIF(MOD(:I, 2) = 0, 'J', 'N'), 'A');
    -- every other enquiry was answered with a quotation of its first position
    IF (MOD(I, 2) = 0) THEN
    BEGIN
      NR = GEN_ID(GEN_ANGEBOTSTAMM, 1) + 15100;
      INSERT INTO ANGEBOTSTAMM (ANGEBOTNR, TYP, KUNDENNR, NAME, PLZ_ORT, ADRESSE_VERSION, STATUS, ANFRAGEDATUM,
                                ERSTELLUNGSDATUM, USERNAME, NACHGEFRAGT, ANFRAGENR, PROJEKTNR, ZAHLZIELNR, LIEFERBEDNR,
                                VERSANDARTNR, WAEHRUNGNR)
      VALUES (:NR, 'A', :KUNDE, :NAME, '', 1, 0, :TAG - 3, :TAG, 'Demo', 'N', 'AN-' || (2600 + :I), 'PRJ-' || :I, 0, 0,
              0, 1);
      INSERT INTO ANGEBOTPOS (ANGEBOTNR, POS, PREISART, ARTIKELNR, ARTIKELBEZ, MEHNR, BMENGE, EINZELPREIS, PREISMENGE,
                              RABATT, SUMME, MWSTPROZ, MWST, GESAMT, WERTART, SKONTOFAEHIG, AUFTRAGERHALTEN, ABSAGENR,
                              ANFRAGENR, ANFRAGEPOS)
      VALUES (:NR, 1, 'A', 'WINKEL-40', 'Blechwinkel 40x40x2', 1, 100 + :I * 50, 1.75, 1, 0, (100 + :I * 50) * 1.75, 19,
              (100 + :I * 50) * 1.75 * 0.19, (100 + :I * 50) * 1.75 * 1.19, 'Preis', 'J', IIF(:I = 4, 'J', 'N'), 0,
              :ANFRAGE, 1);
    END
    I = I + 1;
  END
END^
SET TERM ; ^

INSERT INTO REPORTGRUPPEN (REPORTGRUPPE, REPORTUNTERGRUPPE) VALUES ('RGAngebotsübersicht', '');
INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                           DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                           REPORTGRUPPE, REPORTUNTERGRUPPE)
VALUES (GEN_ID(GEN_REPORTOBJEKTE, 1), 'Angebotsuebersicht.rav', 'AngebotsUebersicht', 'Angebotsübersicht',
        'Angebotsübersicht', 'N', 'N', 'N', 'N', 'N', 'N', 'RGAngebotsübersicht', '');
INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                           DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                           REPORTGRUPPE, REPORTUNTERGRUPPE)
VALUES (GEN_ID(GEN_REPORTOBJEKTE, 1), 'Angebotsuebersicht.rav', 'AngebotsUebersichtKunde',
        'Angebotsübersicht je Kunde', 'Angebotsübersicht', 'N', 'N', 'N', 'N', 'N', 'N', 'RGAngebotsübersicht', '');
INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                           DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                           REPORTGRUPPE, REPORTUNTERGRUPPE)
VALUES (GEN_ID(GEN_REPORTOBJEKTE, 1), 'Angebotsuebersicht.rav', 'AngebotsUebersichtKundeQuer',
        'Angebotsübersicht je Kunde (quer)', 'Angebotsübersicht', 'N', 'N', 'N', 'N', 'N', 'N', 'RGAngebotsübersicht',
        '');
INSERT INTO REPORTOBJEKTE (NUMMER, REPORTDATEI, REPORT, REPORTNAME, BEREICH, EMAIL_VERSAND, PDFSPEICHERN,
                           DMS_DOKUMENT_ERZEUGEN, MIT_DOKUMENTE_KOMBINIEREN, EXTERNE_DOKUMENTE, MIT_DECKBLATT_DRUCKEN,
                           REPORTGRUPPE, REPORTUNTERGRUPPE)
VALUES (GEN_ID(GEN_REPORTOBJEKTE, 1), 'AnfragePosUebersicht.rav', 'AnfragePosUebersicht',
        'Positionen aus Kundenanfragen', 'Anfragepositionen', 'N', 'N', 'N', 'N', 'N', 'N', '', '');
INSERT INTO REPORTLISTE (REPORTOBJEKTNR, USERNAME, AKTIV, ANZEIGEART, AUTOAUSWAHL, ANZAHLKOPIEN, EXPORTFORMAT,
                         PDFSPEICHERN, REPORT, REPORTDATEI, REPORTNAME)
SELECT o.NUMMER, '<ALLE>', 'J', 'Datei', 'J', 1, 'Pdf', 'N', o.REPORT, o.REPORTDATEI, o.REPORTNAME
  FROM REPORTOBJEKTE o WHERE o.REPORT IN ('AngebotsUebersicht', 'AngebotsUebersichtKunde', 'AngebotsUebersichtKundeQuer',
                                          'AnfragePosUebersicht');
