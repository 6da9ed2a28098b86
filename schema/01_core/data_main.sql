-- The error kind of a blocked record: Firebird reports a lock conflict of a
-- "nowait" transaction with both texts (and the number of the blocking
-- transaction, whose user the problem report names).
INSERT INTO FEHLERARTEN (FEHLERART, BEDINGUNG_1, BEDINGUNG_2)
VALUES ('Datensatz gesperrt', 'deadlock', 'update conflicts with concurrent update');
