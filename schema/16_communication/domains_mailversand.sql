-- The visible number of a dispatch order ("{MV_" + an archive number + "}").
-- A domain, because older databases held a number here: Firebird keeps no
-- character set when it turns a number column into text of its own type.
CREATE DOMAIN D_EMAIL_NUMMER AS VARCHAR(20) CHARACTER SET WIN1252;
