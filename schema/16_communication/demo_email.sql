-- The demo firm's e-mail: an invoice account (also for correction invoices)
-- and a receipt account on the mail server of the local machine, the basic
-- settings, three dispatch orders of the demo invoices (open, sent,
-- failed, made by the accounting, so that the demo user is not asked about
-- them at the start) with their logs and a read receipt no order was found
-- for.
INSERT INTO SYSTEM_EMAIL (NUMMER, EMAIL_KONTONAME, EMAIL_ADRESSE, EMAIL_ANTWORTADRESSE, EMAIL_WEITERLEITUNGSADRESSE,
                          EMAIL_POP3, EMAIL_POP3_PORT, EMAIL_SMTP, EMAIL_SMTP_PORT, EMAIL_AUTHENTIFIZIERUNG,
                          EMAIL_BENUTZERNAME, EMAIL_PASSWORT, EMAIL_SIGNATUR)
VALUES (GEN_ID(GEN_SYSTEM_EMAIL_ID, 1), 'Rechnungsversand', 'rechnung@moltrevo-demo.example',
        'lesebestaetigung@moltrevo-demo.example', NULL, NULL, NULL, 'localhost', 25, 'N', NULL, NULL,
        'Mit freundlichen Grüßen' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'Ihre Buchhaltung');
INSERT INTO SYSTEM_EMAIL (NUMMER, EMAIL_KONTONAME, EMAIL_ADRESSE, EMAIL_ANTWORTADRESSE, EMAIL_WEITERLEITUNGSADRESSE,
                          EMAIL_POP3, EMAIL_POP3_PORT, EMAIL_SMTP, EMAIL_SMTP_PORT, EMAIL_AUTHENTIFIZIERUNG,
                          EMAIL_BENUTZERNAME, EMAIL_PASSWORT)
VALUES (GEN_ID(GEN_SYSTEM_EMAIL_ID, 1), 'Lesebestätigungen', 'lesebestaetigung@moltrevo-demo.example', NULL,
        'buchhaltung@moltrevo-demo.example', 'localhost', 110, 'localhost', 25, 'N', 'lesebestaetigung', NULL);

INSERT INTO SYSTEM_EMAIL_TYP (NUMMER, TYP, NUMMER_EMAIL, DEFAULT_BETREFF, DEFAULT_NACHRICHT, DEFAULT_KONTO,
                              PRUEFUNG_KUERZEL, PRUEFUNG_ERKLAERUNG)
SELECT GEN_ID(GEN_SYSTEM_EMAIL_TYP_ID, 1), 'Rechnung', e.NUMMER, 'Ihre Rechnung',
       'Sehr geehrte Damen und Herren,' || ASCII_CHAR(13) || ASCII_CHAR(10) || ASCII_CHAR(13) || ASCII_CHAR(10)
       || 'anbei erhalten Sie Ihre Rechnung.', 'J', NULL, NULL
  FROM SYSTEM_EMAIL e WHERE e.EMAIL_KONTONAME = 'Rechnungsversand';
INSERT INTO SYSTEM_EMAIL_TYP (NUMMER, TYP, NUMMER_EMAIL, DEFAULT_BETREFF, DEFAULT_NACHRICHT, DEFAULT_KONTO,
                              PRUEFUNG_KUERZEL, PRUEFUNG_ERKLAERUNG)
SELECT GEN_ID(GEN_SYSTEM_EMAIL_TYP_ID, 1), 'Korrekturrechnung', e.NUMMER, 'Ihre Korrekturrechnung',
       'Sehr geehrte Damen und Herren,' || ASCII_CHAR(13) || ASCII_CHAR(10) || ASCII_CHAR(13) || ASCII_CHAR(10)
       || 'anbei erhalten Sie Ihre Korrekturrechnung.', 'J', NULL, NULL
  FROM SYSTEM_EMAIL e WHERE e.EMAIL_KONTONAME = 'Rechnungsversand';
INSERT INTO SYSTEM_EMAIL_TYP (NUMMER, TYP, NUMMER_EMAIL, DEFAULT_BETREFF, DEFAULT_NACHRICHT, DEFAULT_KONTO,
                              PRUEFUNG_KUERZEL, PRUEFUNG_ERKLAERUNG)
SELECT GEN_ID(GEN_SYSTEM_EMAIL_TYP_ID, 1), 'Lesebestätigung', e.NUMMER, NULL, NULL, 'J', '{MV_',
       'Die Versandauftragsnummer steht im Betreff jeder versandten E-Mail.'
  FROM SYSTEM_EMAIL e WHERE e.EMAIL_KONTONAME = 'Lesebestätigungen';

INSERT INTO SYSTEM_EMAIL_EINSTELLUNGEN (NUMMER, ZENTRALER_ABLAGEPFAD, PRUEFINTERVALL, STARTZEITPUNKT,
                                        LESEBEST_NACH_ABRUF_LOESCHEN, DIENST_ANZAHL_EMAILS_MAX,
                                        DIENST_VERSAND_NACH_MIN, VERSAND_ART, DIENST_ZENTRALER_ABLAGEPFAD)
VALUES (GEN_ID(GEN_SYSTEM_EMAIL_EINST_ID, 1), '/var/tmp/moltrevo/EMail/', 10, '07:00:00', 'N', 50, 5, 'M',
        '/var/tmp/moltrevo/EMail/');

INSERT INTO MAILVERSAND (NUMMER, ANLAGEDATUM, ANWENDER, EMAIL_ADRESSE, EMAIL_ADRESSE_ABSENDER, BELEGART, BELEGNUMMER,
                         BETREFF, NACHRICHT, NUMMER_EMAILKONTO, EMAIL_NUMMER, MAILVERSAND_ID, ERLEDIGT,
                         FREIGABE_VERSAND, FREIGABE_VERSAND_ANWENDER, LESEBESTAETIGUNG_ANGEFORDERT,
                         LESEBESTAETIGUNG_ERHALTEN, VERSAND_ART)
SELECT GEN_ID(GEN_MAILVERSAND_ID, 1), CURRENT_TIMESTAMP - 1, 'BUCHHALTUNG', 'einkauf@alpha-maschinenbau.example',
       'rechnung@moltrevo-demo.example', 'Rechnung Ausgang', 36002, 'Ihre Rechnung', 'anbei Ihre Rechnung 36002.',
       e.NUMMER, '{MV_900101}', GEN_ID(GEN_MAILVERSAND_VERSAND_ID, 1), 'N', 'J', 'BUCHHALTUNG', 'N', 'N', 'M'
  FROM SYSTEM_EMAIL e WHERE e.EMAIL_KONTONAME = 'Rechnungsversand';
UPDATE RECHKOPF SET MAILVERSAND_ID = (SELECT MAILVERSAND_ID FROM MAILVERSAND WHERE EMAIL_NUMMER = '{MV_900101}')
 WHERE RECHNR = 36002;

INSERT INTO MAILVERSAND (NUMMER, ANLAGEDATUM, ANWENDER, EMAIL_ADRESSE, EMAIL_ADRESSE_ABSENDER, BELEGART, BELEGNUMMER,
                         BETREFF, NACHRICHT, NUMMER_EMAILKONTO, EMAIL_NUMMER, MAILVERSAND_ID, ERLEDIGT,
                         FREIGABE_VERSAND, FREIGABE_VERSAND_ANWENDER, LESEBESTAETIGUNG_ANGEFORDERT,
                         LESEBESTAETIGUNG_ERHALTEN, VERSAND_ART)
SELECT GEN_ID(GEN_MAILVERSAND_ID, 1), CURRENT_TIMESTAMP - 3, 'BUCHHALTUNG', 'einkauf@alpha-maschinenbau.example',
       'rechnung@moltrevo-demo.example', 'Rechnung Ausgang', 36003, 'Ihre Rechnung', 'anbei Ihre Rechnung 36003.',
       e.NUMMER, '{MV_900102}', GEN_ID(GEN_MAILVERSAND_VERSAND_ID, 1), 'N', 'J', 'BUCHHALTUNG', 'J', 'N', 'M'
  FROM SYSTEM_EMAIL e WHERE e.EMAIL_KONTONAME = 'Rechnungsversand';
UPDATE RECHKOPF SET MAILVERSAND_ID = (SELECT MAILVERSAND_ID FROM MAILVERSAND WHERE EMAIL_NUMMER = '{MV_900102}')
 WHERE RECHNR = 36003;
INSERT INTO MAILVERSAND_PROTOKOLL (NUMMER, NUMMER_MAILVERSAND, STATUS, PROTOKOLL, VERSENDET, VERSANDDATUM)
SELECT GEN_ID(GEN_MAILVERSAND_PROTOKOLL_ID, 1), m.NUMMER, -1,
       '[' || CAST(CURRENT_DATE - 3 AS VARCHAR(10)) || '] E-Mail-Versand gestartet an ''einkauf@alpha-maschinenbau.example'' von Anwender BUCHHALTUNG.',
       'N', NULL
  FROM MAILVERSAND m WHERE m.EMAIL_NUMMER = '{MV_900102}';
INSERT INTO MAILVERSAND_PROTOKOLL (NUMMER, NUMMER_MAILVERSAND, STATUS, PROTOKOLL, VERSENDET, VERSANDDATUM)
SELECT GEN_ID(GEN_MAILVERSAND_PROTOKOLL_ID, 1), m.NUMMER, 20,
       '[' || CAST(CURRENT_DATE - 3 AS VARCHAR(10)) || '] Versandauftrag nach erfolgreichem E-Mail-Versand auf ERLEDIGT gesetzt.',
       'J', CURRENT_TIMESTAMP - 3
  FROM MAILVERSAND m WHERE m.EMAIL_NUMMER = '{MV_900102}';

INSERT INTO MAILVERSAND (NUMMER, ANLAGEDATUM, ANWENDER, EMAIL_ADRESSE, EMAIL_ADRESSE_ABSENDER, BELEGART, BELEGNUMMER,
                         BETREFF, NACHRICHT, NUMMER_EMAILKONTO, EMAIL_NUMMER, MAILVERSAND_ID, ERLEDIGT,
                         FREIGABE_VERSAND, FREIGABE_VERSAND_ANWENDER, LESEBESTAETIGUNG_ANGEFORDERT,
                         LESEBESTAETIGUNG_ERHALTEN, VERSAND_ART)
SELECT GEN_ID(GEN_MAILVERSAND_ID, 1), CURRENT_TIMESTAMP - 2, 'BUCHHALTUNG', 'rechnung@beta-blechtechnik.example',
       'rechnung@moltrevo-demo.example', 'Korrekturrechnung Ausgang', 36003, 'Ihre Korrekturrechnung',
       'anbei Ihre Korrekturrechnung.', e.NUMMER, '{MV_900103}', GEN_ID(GEN_MAILVERSAND_VERSAND_ID, 1), 'N', 'J',
       'BUCHHALTUNG', 'N', 'N', 'M'
  FROM SYSTEM_EMAIL e WHERE e.EMAIL_KONTONAME = 'Rechnungsversand';
INSERT INTO MAILVERSAND_PROTOKOLL (NUMMER, NUMMER_MAILVERSAND, STATUS, PROTOKOLL, VERSENDET, VERSANDDATUM)
SELECT GEN_ID(GEN_MAILVERSAND_PROTOKOLL_ID, 1), m.NUMMER, -1,
       '[' || CAST(CURRENT_DATE - 2 AS VARCHAR(10)) || '] E-Mail-Versand gestartet an ''rechnung@beta-blechtechnik.example'' von Anwender BUCHHALTUNG.',
       'N', NULL
  FROM MAILVERSAND m WHERE m.EMAIL_NUMMER = '{MV_900103}';
INSERT INTO MAILVERSAND_PROTOKOLL (NUMMER, NUMMER_MAILVERSAND, STATUS, PROTOKOLL, VERSENDET, VERSANDDATUM)
SELECT GEN_ID(GEN_MAILVERSAND_PROTOKOLL_ID, 1), m.NUMMER, 30,
       '[' || CAST(CURRENT_DATE - 2 AS VARCHAR(10)) || '] Versandauftrag nach fehlgeschlagenem E-Mail-Versand nicht auf ERLEDIGT gesetzt.'
       || ASCII_CHAR(13) || ASCII_CHAR(10) || 'FEHLER: Keine Verbindung zum SMTP-Server localhost:25',
       'N', NULL
  FROM MAILVERSAND m WHERE m.EMAIL_NUMMER = '{MV_900103}';

INSERT INTO MAILVERSAND_LESEBESTAET (NUMMER, TEXT, ANHANG, NUMMER_MAILVERSAND, STATUS, WEITERGELEITET_AM, MESSAGE_ID)
VALUES (GEN_ID(GEN_MAILVERSAND_LESEBESTAET_ID, 1),
        'Empfangen am ' || CAST(CURRENT_DATE - 1 AS VARCHAR(10)) || ' von Gamma Stahlbau <info@gamma-stahlbau.example>.'
        || ASCII_CHAR(13) || ASCII_CHAR(10) || 'Gelesen: Ihre Rechnung', NULL, NULL, 2, NULL,
        '<demo-1@gamma-stahlbau.example>');
