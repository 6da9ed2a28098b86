-- The standard letterhead layout: every layout takes its texts, headers and
-- logo from it. The picture paths of the first header and the footer are
-- set to the report folder whenever the main window is activated; the
-- second header and the logo are found beside the report projects.
INSERT INTO REPORTLAYOUT (NUMMER, BEZEICHNUNG, STANDARD, SPRACHKZ, FENSTERBRIEFTEXT, INFOTEXT_OBEN, INFOTEXT_UNTEN,
                          GRUSSFORMEL, KOPF_BEREICH_ART, FUSS_BEREICH_ART, KOPF_BEREICH_JPG_NAME,
                          KOPF_BEREICH_JPG_PFADNAME, KOPF_BEREICH_JPG_NAME2, KOPF_BEREICH_JPG_PFADNAME2,
                          LOGO_BEREICH_JPG_NAME, LOGO_BEREICH_JPG_PFADNAME, FUSS_BEREICH_JPG_NAME,
                          FUSS_BEREICH_JPG_PFADNAME, TOP_KOPFGRAFIK, HEIGHT_KOPFGRAFIK, TOP_FUSSGRAFIK, VORSCHAU_ZOOM)
VALUES (1, 'Standard', 'J', 'D', 'Firma · Straße · PLZ Ort', 'Bitte geben Sie bei Zahlungen die Belegnummer an.',
        'Es gelten unsere Allgemeinen Geschäftsbedingungen.', 'Mit freundlichen Grüßen', 'G', 'G',
        'Briefkopf.jpg', 'Briefkopf.jpg', 'Briefkopf2.jpg', 'Briefkopf2.jpg', 'Logo.jpg', 'Logo.jpg',
        'Brieffuss.jpg', 'Brieffuss.jpg', 0, 4, 27, 4);
SET GENERATOR GEN_REPORTLAYOUT TO 1;
