-- The first position of Gamma's order 26003 (angles) is being made: 20
-- units of sheet DC01 taken out of stock for it (90, at 4.50 a unit) and a set-up and a
-- bending stretch booked on it, so that the order overview, the order form
-- and the article's cost development show its actual costs: material 90,
-- set-up 15, production 45.
INSERT INTO LAGERBEW (TEILEART, TEILENR, DATUM, MENGE, WERT, LAGERORTNR, BEMERKUNG, BENUTZER, CHARGENNUMMER,
                      BUCHUNGSGRUND, BELEGART, BELEGNR, BELEGPOS)
VALUES ('M', '1', CURRENT_DATE - 1, -20, 90, 0, 'Auftrag 26003', 'Demo', 0, 1, 'K', 26003, 1);
INSERT INTO ZEIT (PERSNR, AUFTRNR, AUFTRPOS, ARTIKELNR, ERFASSDAT, KOSTENST, RUESTZEIT, FERTIGVON, FERTIGBIS,
                  FERTIGZEIT, RUESTKOST, FERTIGKOST, MENGE, AUSSCHUSS_MENGE, ERLEDIGT, ZEITART, AUFTRAG_ART, ERFASSART)
VALUES (2, '26003', 1, 'WINKEL-40', CURRENT_DATE - 1 + 0.45, '300', 10, CURRENT_DATE - 1 + 0.4167,
        CURRENT_DATE - 1 + 0.4375, 30, 15, 45, 200, 0, 'N', 1, 'A', 'M');
