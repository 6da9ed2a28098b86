-- The error kind of a blocked record: Firebird reports a lock conflict of a
-- "nowait" transaction with both texts (and the number of the blocking
-- transaction, whose user the problem report names).
INSERT INTO FEHLERARTEN (FEHLERART, BEDINGUNG_1, BEDINGUNG_2)
VALUES ('Datensatz gesperrt', 'deadlock', 'update conflicts with concurrent update');

-- Every user's own database login may raise the record-lock procedure's
-- exception (the privileges granted at the start cover tables, views,
-- procedures and generators).
GRANT USAGE ON EXCEPTION E_DATENSATZ_SPERRE TO PUBLIC;
