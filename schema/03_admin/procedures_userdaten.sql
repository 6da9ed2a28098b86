SET TERM ^ ;

-- Hands out the key of a new USERDATEN row.
CREATE OR ALTER PROCEDURE USERDATEN_NEXTNUMMER
RETURNS (NEXT_ID INTEGER)
AS
BEGIN
  NEXT_ID = GEN_ID(GEN_USERDATEN, 1);
END^

-- Creates the database login of a user on the server of this database.
-- IPROTOKOLL and SERVERNAME name the server as the caller knows it; the
-- login is always made where this database runs. The name is used as a
-- quoted identifier (upper-cased, so that logins match it whatever their
-- case), the password as a literal; quotes inside are doubled. EXITCODE is 0
-- on success and 335544754 (the login could not be added: it exists
-- already, a name or password is not allowed, or the caller may not create
-- users) otherwise. The caller needs the right to create users (the
-- database administrator).
CREATE OR ALTER PROCEDURE USER_ADDIBUSER (
  IPROTOKOLL  INTEGER,
  SERVERNAME  VARCHAR(250),
  USER_NAME   VARCHAR(63),
  PASSWORT    VARCHAR(63))
RETURNS (EXITCODE INTEGER)
AS
DECLARE VARIABLE NAME_SQL VARCHAR(200);
DECLARE VARIABLE PASSWORT_SQL VARCHAR(200);
BEGIN
  EXITCODE = 0;
  IF (USER_NAME IS NULL OR TRIM(USER_NAME) = '' OR PASSWORT IS NULL OR PASSWORT = '') THEN
  BEGIN
    EXITCODE = 335544754;
    EXIT;
  END
  -- the login is made at commit, where a duplicate would fail unseen
  IF (EXISTS(SELECT 1 FROM SEC$USERS WHERE SEC$USER_NAME = UPPER(TRIM(:USER_NAME)))) THEN
  BEGIN
    EXITCODE = 335544754;
    EXIT;
  END
  NAME_SQL = '"' || REPLACE(UPPER(TRIM(USER_NAME)), '"', '""') || '"';
  PASSWORT_SQL = '''' || REPLACE(PASSWORT, '''', '''''') || '''';
  EXECUTE STATEMENT 'CREATE USER ' || NAME_SQL || ' PASSWORD ' || PASSWORT_SQL;
  WHEN ANY DO
    EXITCODE = 335544754;
END^

SET TERM ; ^
