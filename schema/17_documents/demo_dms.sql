-- The demo firm's document archive: the articles' master group (archive
-- group 900001, which the archive's demo drawing is filed in), the invoice
-- report printed into the archive under the class "RECHNUNG", archive groups
-- of the demo invoices, and the sheet angle's drawing registered at the
-- article as archive document 1. Archive numbers drawn from here on start
-- above the demo archive's.
INSERT INTO DMS_STAMM_GRUPPEN (NUMMER, DMS_GRUPPE_NR, DMS_GRUPPEN_KZ, BEZEICHNUNG)
VALUES (GEN_ID(GEN_DMS_STAMM_GRUPPEN_ID, 1), 900001, 'ARTIKEL_STAMM', 'Artikel-Stamm');

UPDATE REPORTOBJEKTE SET DOKUMENTE_TYP_KLASSE = 'RECHNUNG', DMS_DOKUMENT_ERZEUGEN = 'J'
WHERE REPORTDATEI = 'Rechnung.rav' AND REPORT = 'RECHNUNG';

UPDATE RECHKOPF SET DMS_GRUPPE_NR = GEN_ID(GEN_DMS_GRUPPEN_NR, 1) WHERE DMS_GRUPPE_NR IS NULL;

INSERT INTO DOKUMENTE (NUMMER, FORMULARNR, DOKUID, DOKUBEZ, DATEINAME, DATEIPFAD, BEARBEITER, DATUMABLAGE, DOKUARTNR,
                       SATZID, AENDINDEX, DRUCKEN_FA, DRUCKEN_BESTELLUNG, DMS_DOKUMENT_NR, NUMMER_DOK_TYP,
                       SY_ERSTELLT_AM, SY_GELOESCHT)
VALUES (GEN_ID(GEN_DOKUMENTE, 1), 2, 'Artikel', 'WINKEL-40.dxf', 'WINKEL-40.dxf', '', 'DEMO', CURRENT_TIMESTAMP, 3,
        'WINKEL-40', '2', 'N', 'N', 1, 3, CURRENT_TIMESTAMP, 'N');

ALTER SEQUENCE GEN_DMS_DOKUMENTNUMMER RESTART WITH 1000;
