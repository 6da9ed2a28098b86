-- The demo firm's tasks and events: DEMO's tasks in each state (new, seen,
-- due, done), one from the warehouse user, LAGER standing in for DEMO
-- over the next two weeks, and two events: "Meldebestand erreicht" (queued
-- by the database when a withdrawal reaches an article's reorder level)
-- gives DEMO one open task per article and writes a log row;
-- "Zeitabweichung" (fired by the time recording) writes a log row.
INSERT INTO AUFGABEN (NUMMER, TERMIN, EMPFAENGER, ABSENDER, ERLEDIGT, GESEHEN, ERINNERN, ART, BETREFF_KZ,
                      BETREFF_TEXT, AUFGABE_KZ, AUFGABE_TEXT, KUNDENNAME, EMPFAENGERLIST, EMPFAENGERLIST_OK)
VALUES (GEN_ID(GEN_AUFGABEN, 1), DATEADD(10 HOUR TO CAST(CURRENT_DATE + 1 AS TIMESTAMP)), 'DEMO', 'LAGER', 'N', 'N',
        'J', 'Telefon', 7, 'Rückruf Lieferant', 2, 'Bitte wegen der Liefertermine zurückrufen.', NULL, '', 'N');
INSERT INTO AUFGABEN (NUMMER, TERMIN, EMPFAENGER, ABSENDER, ERLEDIGT, GESEHEN, ERINNERN, ART, BETREFF_KZ,
                      BETREFF_TEXT, AUFGABE_KZ, AUFGABE_TEXT, KUNDENNAME, EMPFAENGERLIST, EMPFAENGERLIST_OK)
VALUES (GEN_ID(GEN_AUFGABEN, 1), DATEADD(9 HOUR TO CAST(CURRENT_DATE AS TIMESTAMP)), 'DEMO', 'DEMO', 'N', 'J', 'J',
        'Wiedervorlage', 7, 'Monatsabschluss', 3, 'Offene Posten durchsehen.', NULL, '', 'N');
INSERT INTO AUFGABEN (NUMMER, TERMIN, EMPFAENGER, ABSENDER, ERLEDIGT, GESEHEN, ERINNERN, ART, BETREFF_KZ,
                      BETREFF_TEXT, AUFGABE_KZ, AUFGABE_TEXT, KUNDENNAME, EMPFAENGERLIST, EMPFAENGERLIST_OK)
VALUES (GEN_ID(GEN_AUFGABEN, 1), DATEADD(14 HOUR TO CAST(CURRENT_DATE + 7 AS TIMESTAMP)), 'DEMO', 'DEMO', 'N', 'J',
        'N', 'Besuch', 7, 'Kundenbesuch', 6, 'Besuch beim Kunden vorbereiten.', NULL, '', 'N');
INSERT INTO AUFGABEN (NUMMER, TERMIN, EMPFAENGER, ABSENDER, ERLEDIGT, GESEHEN, ERINNERN, ART, BETREFF_KZ,
                      BETREFF_TEXT, AUFGABE_KZ, AUFGABE_TEXT, KUNDENNAME, EMPFAENGERLIST, EMPFAENGERLIST_OK)
VALUES (GEN_ID(GEN_AUFGABEN, 1), DATEADD(11 HOUR TO CAST(CURRENT_DATE - 3 AS TIMESTAMP)), 'DEMO', 'LAGER', 'J', 'J',
        'N', 'Aufgabe', 10, 'LASCHE-60', 4, 'Bestand gezählt.', NULL, '', 'N');

INSERT INTO USERVERTRETUNG (NUMMER, USERNAME, VONDATUM, BISDATUM, VERTRETERNAME)
VALUES (GEN_ID(GEN_USERVERTRETUNG, 1), 'DEMO', CAST(CURRENT_DATE AS TIMESTAMP),
        DATEADD(-1 SECOND TO CAST(CURRENT_DATE + 15 AS TIMESTAMP)), 'LAGER');

INSERT INTO EREIGDEF (NUMMER, MODUL, EREIGNISBEZ, EREIGNISINFO, AKTIV, TYP)
VALUES (1, 'Lager', 'Meldebestand erreicht', 'Eine Entnahme hat den Meldebestand eines Artikels erreicht.', 'J',
        'Interbase');
INSERT INTO EREIGPARAM (NUMMER, EREIGNISNR, FELD, FELDTYP, FELDBEZ, FUERTERMIN, FUEREMPFAENGER, HERKUNFT)
VALUES (2, 1, 'Ereignis-Datum', 'tDateTime', '[Ereignis-Datum]', 'J', 'N', 'konstant');
INSERT INTO EREIGPARAM (NUMMER, EREIGNISNR, FELD, FELDTYP, FELDBEZ, FUERTERMIN, FUEREMPFAENGER, HERKUNFT)
VALUES (3, 1, 'Ereignis-Auslöser', 'tString', '[Ereignis-Auslöser]', 'N', 'J', 'konstant');
INSERT INTO EREIGPARAM (NUMMER, EREIGNISNR, FELD, FELDTYP, FELDBEZ, FUERTERMIN, FUEREMPFAENGER, HERKUNFT)
VALUES (4, 1, 'ArtNr', 'tString', '[ArtNr]', 'N', 'N', 'Interbase');
INSERT INTO EREIGPARAM (NUMMER, EREIGNISNR, FELD, FELDTYP, FELDBEZ, FUERTERMIN, FUEREMPFAENGER, HERKUNFT)
VALUES (5, 1, 'Bezeichnung', 'tString', '[Bezeichnung]', 'N', 'N', 'Interbase');
INSERT INTO EREIGPARAM (NUMMER, EREIGNISNR, FELD, FELDTYP, FELDBEZ, FUERTERMIN, FUEREMPFAENGER, HERKUNFT)
VALUES (6, 1, 'Bestand', 'tFloat', '[Bestand]', 'N', 'N', 'Interbase');
INSERT INTO EREIGPARAM (NUMMER, EREIGNISNR, FELD, FELDTYP, FELDBEZ, FUERTERMIN, FUEREMPFAENGER, HERKUNFT)
VALUES (7, 1, 'Meldebestand', 'tFloat', '[Meldebestand]', 'N', 'N', 'Interbase');
INSERT INTO EREIGREAKTION (NUMMER, EREIGNISNR, AKTIV, TYP, AUFG_EMPFAENGER, AUFG_BETREFF_KZ, AUFG_BETREFF_TEXT,
                           AUFG_AUFGABE_KZ, AUFG_AUFGABE_TEXT, AUFG_TAGETERMIN, AUFG_TERMIN_TEXT, FRAGEN,
                           BEDINGUNG_CHECK, BEDINGUNG_ANDOR, AUFG_ART, AUFG_KEINEDUPLIKATE, AUFG_PARAMID, IDTEXT)
VALUES (8, 1, 'J', 'Aufgabe', 'DEMO', 10, '[ArtNr]', 3,
        'Der Bestand von [ArtNr] ([Bezeichnung]) ist auf [Bestand] gefallen (Meldebestand [Meldebestand]).', 1,
        '[Ereignis-Datum]', 'N', 'N', 'UND', 'Aufgabe', 'J', 'A#[ArtNr]', 'DEMO');
INSERT INTO EREIGREAKTION (NUMMER, EREIGNISNR, AKTIV, TYP, PROTOKOLL_TEXT, FRAGEN, BEDINGUNG_CHECK, BEDINGUNG_ANDOR,
                           IDTEXT)
VALUES (9, 1, 'J', 'Protokoll', 'Meldebestand erreicht: [ArtNr], Bestand [Bestand]', 'N', 'N', 'UND',
        'Meldebestand erreicht: [ArtNr]');

INSERT INTO EREIGDEF (NUMMER, MODUL, EREIGNISBEZ, EREIGNISINFO, AKTIV, TYP)
VALUES (10, 'BDE', 'Zeitabweichung', 'Die Ist-Zeit eines Arbeitsgangs weicht von der Soll-Zeit ab.', 'J', 'Delphi');
INSERT INTO EREIGPARAM (NUMMER, EREIGNISNR, FELD, FELDTYP, FELDBEZ, FUERTERMIN, FUEREMPFAENGER, HERKUNFT)
VALUES (11, 10, 'Ereignis-Datum', 'tDateTime', '[Ereignis-Datum]', 'J', 'N', 'konstant');
INSERT INTO EREIGPARAM (NUMMER, EREIGNISNR, FELD, FELDTYP, FELDBEZ, FUERTERMIN, FUEREMPFAENGER, HERKUNFT)
VALUES (12, 10, 'Ereignis-Auslöser', 'tString', '[Ereignis-Auslöser]', 'N', 'J', 'konstant');
INSERT INTO EREIGPARAM (NUMMER, EREIGNISNR, FELD, FELDTYP, FELDBEZ, FUERTERMIN, FUEREMPFAENGER, HERKUNFT)
VALUES (13, 10, 'AuftragNr', 'tInteger', '[AuftragNr]', 'N', 'N', 'SourceField');
INSERT INTO EREIGPARAM (NUMMER, EREIGNISNR, FELD, FELDTYP, FELDBEZ, FUERTERMIN, FUEREMPFAENGER, HERKUNFT)
VALUES (14, 10, 'AbwProzent', 'tFloat', '[AbwProzent]', 'N', 'N', 'SourceField');
INSERT INTO EREIGPARAM (NUMMER, EREIGNISNR, FELD, FELDTYP, FELDBEZ, FUERTERMIN, FUEREMPFAENGER, HERKUNFT)
VALUES (15, 10, 'PersName', 'tString', '[PersName]', 'N', 'N', 'SourceField');
INSERT INTO EREIGREAKTION (NUMMER, EREIGNISNR, AKTIV, TYP, PROTOKOLL_TEXT, FRAGEN, BEDINGUNG_CHECK, BEDINGUNG_ANDOR,
                           IDTEXT)
VALUES (16, 10, 'J', 'Protokoll', 'Auftrag [AuftragNr]: [PersName] weicht um [AbwProzent] % ab', 'N', 'J', 'UND',
        'Auftrag [AuftragNr]: [PersName] weicht ');
INSERT INTO EREIGBEDINGUNG (NUMMER, REAKTIONNR, BEDINGUNG) VALUES (17, 16, '[AbwProzent] >= 10');
INSERT INTO EREIGPROTOKOLL (NUMMER, EREIGNISNR, USERNAME, DATUM, EREIGNISTEXT, EREIGNISBEZ)
VALUES (18, 10, 'DEMO', DATEADD(-2 DAY TO CURRENT_TIMESTAMP), 'Auftrag 1001: Müller weicht um 15 % ab',
        'Zeitabweichung');
SET GENERATOR GEN_EREIGDEF TO 18;

-- automatic notices: the bracket LASCHE-60 in orders and invoices, the
-- customer 10001 in quotations
INSERT INTO AUTOHINWEISE (NUMMER, BEZ, HINWEISTEXT, ARTIKELNR, ARTAUFTR, ARTRECH)
SELECT GEN_ID(GEN_AUTOHINWEISE, 1), 'Sonderverpackung', 'Lasche nur einzeln verpackt ausliefern.', 'LASCHE-60', 'J', 'J'
FROM RDB$DATABASE;
INSERT INTO AUTOHINWEISE (NUMMER, BEZ, HINWEISTEXT, KDNR, KDANG)
SELECT GEN_ID(GEN_AUTOHINWEISE, 1), 'Rahmenvertrag', 'Preise laut Rahmenvertrag 2026 anbieten.', '10001', 'J'
FROM RDB$DATABASE;
