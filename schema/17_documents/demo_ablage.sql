-- The demo firm's kinds of filed documents (numbers as the article
-- documents use them; serial-letter templates are filed as kind 4).
INSERT INTO DOKUARTEN (NUMMER, ARTBEZ, DATEIFILTER) VALUES (0, 'Text', '*.DOC;*.DOCX;*.ODT;*.RTF;*.TXT');
INSERT INTO DOKUARTEN (NUMMER, ARTBEZ, DATEIFILTER) VALUES (1, 'Tabelle', '*.XLS;*.XLSX;*.ODS;*.CSV');
INSERT INTO DOKUARTEN (NUMMER, ARTBEZ, DATEIFILTER) VALUES (2, 'Zeichnung', '*.DXF;*.DWG');
INSERT INTO DOKUARTEN (NUMMER, ARTBEZ, DATEIFILTER) VALUES (3, 'PDF', '*.PDF');
INSERT INTO DOKUARTEN (NUMMER, ARTBEZ, DATEIFILTER) VALUES (4, 'Sonstige', '*.*');
SET GENERATOR GEN_DOKUARTEN TO 4;

-- The customer orders' filing: the order form with a public folder
-- ("Allgemein") and a folder per order (key "Auftr" and the order number),
-- and notes filed on the demo orders 26001 and 26003.
INSERT INTO DOKUFORMULARE (NUMMER, FORMULARCLASSNAME, FORMULARBEZ, DEFAULTIDKZ, TABELNAME)
VALUES (GEN_ID(GEN_DOKUFORMULARE, 1), 'TFAuftrag', 'Aufträge', 'Auftr', 'AUFSTAMM');
INSERT INTO DOKURUBRIKEN (FORMULARNR, RUBRIKNR, RUBRIKBEZ, RHFLGNR, RUBRIKIDKZ, POSERLAUBT, DELPHITAG, DOKUID,
                          ORUBRIKNR, ORDNER)
SELECT f.NUMMER, GEN_ID(GEN_DOKURUBRIKEN, 1), 'Allgemein', 1, 'Auftr', 'N', 0, '', 0, ''
  FROM DOKUFORMULARE f WHERE f.FORMULARCLASSNAME = 'TFAuftrag';
INSERT INTO DOKURUBRIKEN (FORMULARNR, RUBRIKNR, RUBRIKBEZ, RHFLGNR, RUBRIKIDKZ, POSERLAUBT, DELPHITAG, DOKUID,
                          ORUBRIKNR, ORDNER)
SELECT f.NUMMER, GEN_ID(GEN_DOKURUBRIKEN, 1), 'Auftrag', 2, 'Auftr#1', 'J', 0, '', 0, ''
  FROM DOKUFORMULARE f WHERE f.FORMULARCLASSNAME = 'TFAuftrag';

INSERT INTO DOKUMENTE (FORMULARNR, RUBRIKNR, DOKUID, DOKUBEZ, DATEINAME, DATEIPFAD, TYP, DOKUARTNR, BEARBEITER,
                       DATUMABLAGE, HINWEISTEXT)
SELECT r.FORMULARNR, r.RUBRIKNR, d.DOKUID, d.DOKUBEZ, '', '', d.TYP, d.DOKUARTNR, 'Demo', CURRENT_DATE - d.TAGE, d.TEXT
  FROM (SELECT CAST('Auftr' AS VARCHAR(100)) AS MUSTER, CAST('Auftr' AS VARCHAR(250)) AS DOKUID,
               CAST('Lieferbedingungen' AS VARCHAR(100)) AS DOKUBEZ, 'I' AS TYP, 0 AS DOKUARTNR, 30 AS TAGE, CAST('Teillieferungen nur nach Absprache mit dem Kunden.' AS VARCHAR(200)) AS TEXT
          FROM RDB$DATABASE
        UNION ALL
        SELECT 'Auftr#1', 'Auftr26001', 'Bestellung per E-Mail', 'E', 0, 12,
               'Bestellung von Herrn Maier, Einkauf: Liefertermin wie im Angebot.' FROM RDB$DATABASE
        UNION ALL
        SELECT 'Auftr#1', 'Auftr26001', 'Telefonnotiz Liefertermin', 'I', 4, 5,
               'Kunde bittet um Anlieferung bis 12 Uhr.' FROM RDB$DATABASE
        UNION ALL
        SELECT 'Auftr#1', 'Auftr26003', 'Zeichnungsfreigabe Rahmen', 'A', 2, 2,
               'Zeichnung Rahmen 2026 Index B an den Kunden zur Freigabe geschickt.' FROM RDB$DATABASE) d
  JOIN DOKURUBRIKEN r ON (r.RUBRIKIDKZ = d.MUSTER)
  JOIN DOKUFORMULARE f ON (f.NUMMER = r.FORMULARNR AND f.FORMULARCLASSNAME = 'TFAuftrag');

-- The invoices' filing: a public folder and a folder per invoice (key
-- "Rech" and the invoice number), so that the invoice's filing tab has its
-- structure from the start.
INSERT INTO DOKUFORMULARE (NUMMER, FORMULARCLASSNAME, FORMULARBEZ, DEFAULTIDKZ, TABELNAME)
VALUES (GEN_ID(GEN_DOKUFORMULARE, 1), 'TFRechnung', 'Rechnungen', 'Rech', 'RECHKOPF');
INSERT INTO DOKURUBRIKEN (FORMULARNR, RUBRIKNR, RUBRIKBEZ, RHFLGNR, RUBRIKIDKZ, POSERLAUBT, DELPHITAG, DOKUID,
                          ORUBRIKNR, ORDNER)
SELECT f.NUMMER, GEN_ID(GEN_DOKURUBRIKEN, 1), 'Allgemein', 1, 'Rech', 'N', 0, '', 0, ''
  FROM DOKUFORMULARE f WHERE f.FORMULARCLASSNAME = 'TFRechnung';
INSERT INTO DOKURUBRIKEN (FORMULARNR, RUBRIKNR, RUBRIKBEZ, RHFLGNR, RUBRIKIDKZ, POSERLAUBT, DELPHITAG, DOKUID,
                          ORUBRIKNR, ORDNER)
SELECT f.NUMMER, GEN_ID(GEN_DOKURUBRIKEN, 1), 'Rechnung', 2, 'Rech#1', 'J', 0, '', 0, ''
  FROM DOKUFORMULARE f WHERE f.FORMULARCLASSNAME = 'TFRechnung';
