-- Level 8: a mail type's name holds 30 characters, as the list of type
-- names does; the assignment of types to accounts held 20, so a longer name
-- could be made but not assigned.
ALTER TABLE SYSTEM_EMAIL_TYP ALTER COLUMN TYP TYPE VARCHAR(30);
