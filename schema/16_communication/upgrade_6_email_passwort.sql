-- Level 6: the mail accounts' passwords are no longer kept in the database
-- (every login can read it); the program keeps them in the user's keyring,
-- the mail service in its own password file. The old values are emptied.
UPDATE SYSTEM_EMAIL SET EMAIL_PASSWORT = NULL WHERE EMAIL_PASSWORT IS NOT NULL;
