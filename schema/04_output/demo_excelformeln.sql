-- The demo firm's Excel formula: the purchase price of a sheet-metal blank
-- from the workbook Preisberechnung.xls, which the run script puts beside
-- the demo database (quantity and a constant thickness of 2 mm handed in,
-- unit and total price read back).
INSERT INTO EXCELFORMELN (RUBRIK, FORMELBEZ, FORMELTYP, EXCELPFADDATEI, EXCELTABELLE,
                          ZELLEEINGABE1INHALT, ZELLEEINGABE1, ZELLEEINGABE2INHALT, ZELLEEINGABE2,
                          ZELLERUECKGABE1, ZELLERUECKGABE2, EXCELDATEIERFORDERLICH)
SELECT 'EK-Preise', 'Blechzuschnitt', 'Formel',
       LEFT(D.PFAD, CHAR_LENGTH(D.PFAD) - POSITION('/' IN REVERSE(D.PFAD)) + 1) || 'Preisberechnung.xls',
       'Kalkulation', 'ab Menge', 'Menge', '#2', 'Dicke', 'Einzelpreis', 'Gesamtpreis', 'N'
FROM (SELECT RDB$GET_CONTEXT('SYSTEM', 'DB_NAME') AS PFAD FROM RDB$DATABASE) D;
