-- the general class: documents whose class is not given
INSERT INTO DOKUMENTE_TYP (NUMMER, NAME, KUERZEL, SYSTEM_TYP, EXTENSION_LIST, SUB_DIR)
VALUES (1, 'ALLGEMEIN', 'ALLGEMEIN', 'J', '', 'Allgemein');
