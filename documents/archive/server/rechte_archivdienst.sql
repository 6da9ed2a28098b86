-- The archive service's role MV_ARCHIVDIENST: what the service needs to file
-- hand-overs and carry out re-index and reorganisation orders, nothing more
-- (it reads the classes, writes documents and their index rows, adds archive
-- users by name; it deletes no document row and changes no class).
-- Run once in the archive database as its owner, then give the role to the
-- service's own login and name it in Haupt.ini:
--   isql-fb -user OWNER -password ... HOST:ARCHIV.FDB -i rechte_archivdienst.sql
--   CREATE USER MV_ARCHIV PASSWORD '...';   (as the server's administrator)
--   GRANT MV_ARCHIVDIENST TO USER MV_ARCHIV;
--   [DMS_ARCHIVDIENST] USER=MV_ARCHIV, PASSWORT_DATEI=<file readable by the
--   service only>, ROLLE=MV_ARCHIVDIENST
CREATE ROLE MV_ARCHIVDIENST;
GRANT SELECT ON DOKUMENTE_TYP TO ROLE MV_ARCHIVDIENST;
GRANT SELECT, INSERT, UPDATE ON DOKUMENTE TO ROLE MV_ARCHIVDIENST;
GRANT SELECT, INSERT, DELETE ON DOKUMENTE_INDEX TO ROLE MV_ARCHIVDIENST;
GRANT SELECT, INSERT ON USER_NAME TO ROLE MV_ARCHIVDIENST;
GRANT EXECUTE ON PROCEDURE GET_USER_NUMMER TO ROLE MV_ARCHIVDIENST;
GRANT USAGE ON SEQUENCE GEN_USER_NAME TO ROLE MV_ARCHIVDIENST;
GRANT USAGE ON SEQUENCE GEN_DOKUMENTE_INDEX TO ROLE MV_ARCHIVDIENST;
GRANT USAGE ON SEQUENCE GEN_DOKUMENTE_KOPIE TO ROLE MV_ARCHIVDIENST;
GRANT SELECT, UPDATE ON DOKUMENTE_CHECKOUT TO ROLE MV_ARCHIVDIENST;
GRANT EXECUTE ON PROCEDURE CHECKIN_VERSION_ABLEGEN TO ROLE MV_ARCHIVDIENST;
