SET TERM ^ ;

-- The accounts' passwords are not kept in the database, which every login
-- can read (the program keeps them in the user's keyring, the mail service
-- in its own password file): a value written here, by an older program
-- too, is not stored.
CREATE OR ALTER TRIGGER SYSTEM_EMAIL_BIU_PASSWORT FOR SYSTEM_EMAIL
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
  NEW.EMAIL_PASSWORT = NULL;
END^

SET TERM ; ^
