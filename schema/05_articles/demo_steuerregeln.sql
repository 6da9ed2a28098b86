-- The demo firm's turnover-tax rules (price rows of TYP 'S'): deliveries
-- within the country at the standard rate (19 %), to the EU and abroad free
-- of tax. The customers' country key is "D", the country table's "DEU": a
-- rule for each, and one per country type for the rest.
INSERT INTO PREISE (NUMMER, TYP, ZUSATZARTIKELNR, LANDKZ, LANDTYPNR, USTNR, GUELTIGVON, INFOTEXT)
VALUES (GEN_ID(GEN_PREISE, 1), 'S', '', 'D', NULL, 1, DATE '2000-01-01', 'Inland 19 %');
INSERT INTO PREISE (NUMMER, TYP, ZUSATZARTIKELNR, LANDKZ, LANDTYPNR, USTNR, GUELTIGVON, INFOTEXT)
VALUES (GEN_ID(GEN_PREISE, 1), 'S', '', 'DEU', NULL, 1, DATE '2000-01-01', 'Inland 19 %');
INSERT INTO PREISE (NUMMER, TYP, ZUSATZARTIKELNR, LANDKZ, LANDTYPNR, USTNR, GUELTIGVON, INFOTEXT)
VALUES (GEN_ID(GEN_PREISE, 1), 'S', '', '', 1, 1, DATE '2000-01-01', 'Inland 19 %');
INSERT INTO PREISE (NUMMER, TYP, ZUSATZARTIKELNR, LANDKZ, LANDTYPNR, USTNR, GUELTIGVON, INFOTEXT)
VALUES (GEN_ID(GEN_PREISE, 1), 'S', '', '', 2, 3, DATE '2000-01-01', 'EU steuerfrei');
INSERT INTO PREISE (NUMMER, TYP, ZUSATZARTIKELNR, LANDKZ, LANDTYPNR, USTNR, GUELTIGVON, INFOTEXT)
VALUES (GEN_ID(GEN_PREISE, 1), 'S', '', '', 3, 3, DATE '2000-01-01', 'Drittland steuerfrei');
