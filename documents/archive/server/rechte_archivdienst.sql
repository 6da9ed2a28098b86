-- The archive service's role ROLLE_ARCHIVDIENST: what the service needs to file
-- hand-overs and carry out re-index and reorganisation orders, nothing more
-- (it reads the classes, writes documents and their index rows, adds archive
-- users by name; it deletes no document row and changes no class).
-- Run once in the archive database as its owner, then give the role to the
-- service's own login and name it in Haupt.ini:
--   isql-fb -user OWNER -password ... HOST:ARCHIV.FDB -i rechte_archivdienst.sql
--   CREATE USER MV_ARCHIVDIENST PASSWORD '...';   (as the server's administrator)
--   GRANT ROLLE_ARCHIVDIENST TO USER MV_ARCHIVDIENST;
--   [DMS_ARCHIVDIENST] USER=MV_ARCHIVDIENST, PASSWORT_DATEI=<file readable by
--   the service only>, ROLLE=ROLLE_ARCHIVDIENST
-- (A login may not bear the name of a role of the database it attaches to:
-- the server refuses it.)
CREATE ROLE ROLLE_ARCHIVDIENST;
GRANT SELECT ON DOKUMENTE_TYP TO ROLE ROLLE_ARCHIVDIENST;
GRANT SELECT, INSERT, UPDATE ON DOKUMENTE TO ROLE ROLLE_ARCHIVDIENST;
GRANT SELECT, INSERT, DELETE ON DOKUMENTE_INDEX TO ROLE ROLLE_ARCHIVDIENST;
GRANT SELECT, INSERT ON USER_NAME TO ROLE ROLLE_ARCHIVDIENST;
GRANT EXECUTE ON PROCEDURE GET_USER_NUMMER TO ROLE ROLLE_ARCHIVDIENST;
GRANT USAGE ON SEQUENCE GEN_USER_NAME TO ROLE ROLLE_ARCHIVDIENST;
GRANT USAGE ON SEQUENCE GEN_DOKUMENTE_INDEX TO ROLE ROLLE_ARCHIVDIENST;
GRANT USAGE ON SEQUENCE GEN_DOKUMENTE_KOPIE TO ROLE ROLLE_ARCHIVDIENST;
GRANT SELECT, UPDATE ON DOKUMENTE_CHECKOUT TO ROLE ROLLE_ARCHIVDIENST;
GRANT EXECUTE ON PROCEDURE CHECKIN_VERSION_ABLEGEN TO ROLE ROLLE_ARCHIVDIENST;
