-- The rights text row, empty: until users are administered only the
-- built-in administrator can log in.
INSERT INTO APPLICATIONGUARD (NUMMER, APPGUARDDATA) VALUES (1, '');
SET GENERATOR GEN_APPLICATIONGUARD TO 1;
