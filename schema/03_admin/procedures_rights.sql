SET TERM ^ ;

-- The next number of a new group, user, registered form and right (the
-- rights window appends its rows with them).
CREATE OR ALTER PROCEDURE APPGUARD_GRUPPEN_NEXTNUMMER
RETURNS (NEXT_ID INTEGER)
AS
BEGIN
  NEXT_ID = GEN_ID(APPGUARD_GRUPPEN_NUMMER, 1);
END^

CREATE OR ALTER PROCEDURE APPGUARD_USER_NEXTNUMMER
RETURNS (NEXT_ID INTEGER)
AS
BEGIN
  NEXT_ID = GEN_ID(APPGUARD_USER_NUMMER, 1);
END^

CREATE OR ALTER PROCEDURE APPGUARD_FORMULARE_NEXTNUMMER
RETURNS (NEXT_ID INTEGER)
AS
BEGIN
  NEXT_ID = GEN_ID(APPGUARD_FORMULARE_NUMMER, 1);
END^

CREATE OR ALTER PROCEDURE APPGUARD_RECHTE_NEXTNUMMER
RETURNS (NEXT_ID INTEGER)
AS
BEGIN
  NEXT_ID = GEN_ID(APPGUARD_RECHTE_NUMMER, 1);
END^

-- Drops the database login of a deleted user on the server of this
-- database (the counterpart of USER_ADDIBUSER). The name is used as a quoted
-- identifier, upper-cased; quotes inside are doubled. EXITCODE is 0 when the
-- login is gone (also when there was none) and 335544754 when it could not
-- be dropped (the caller may not drop users). The caller needs the right to
-- drop users (the database administrator).
CREATE OR ALTER PROCEDURE USER_DROPIBUSER (
  USER_NAME  VARCHAR(63))
RETURNS (EXITCODE INTEGER)
AS
DECLARE VARIABLE NAME_SQL VARCHAR(200);
BEGIN
  EXITCODE = 0;
  IF (USER_NAME IS NULL OR TRIM(USER_NAME) = '') THEN
    EXIT;
  IF (NOT EXISTS(SELECT 1 FROM SEC$USERS WHERE SEC$USER_NAME = UPPER(TRIM(:USER_NAME)))) THEN
    EXIT;
  NAME_SQL = '"' || REPLACE(UPPER(TRIM(USER_NAME)), '"', '""') || '"';
  EXECUTE STATEMENT 'DROP USER ' || NAME_SQL;
  WHEN ANY DO
    EXITCODE = 335544754;
END^

SET TERM ; ^
