-- The personal settings of every user of the program, found by USERNAME
-- (the login name of the rights user), with the stamps of the last login
-- and logout.

CREATE TABLE USERDATEN (
  NUMMER                        INTEGER NOT NULL,
  APPGUARDNUMMER                INTEGER,
  NAME                          VARCHAR(40),
  USERNAME                      VARCHAR(40),
  USERTELEFON                   VARCHAR(40),
  USERFAX                       VARCHAR(40),
  USEREMAIL                     VARCHAR(100),
  AUFGABENTIMER                 INTEGER DEFAULT 0,
  AUFGABENERINNERUNGSTON        CHAR(1) DEFAULT 'J',
  USERGRUPPE                    VARCHAR(50),
  EKLIMIT                       DOUBLE PRECISION DEFAULT 0,
  TELFAXPREFIX                  VARCHAR(10),
  EMAILPGM                      VARCHAR(20),
  EINGELOGGT                    TIMESTAMP,
  AUSGELOGGT                    TIMESTAMP,
  FAXDRUCKER                    VARCHAR(50),
  FAXPARAM                      VARCHAR(50),
  FAXTYP                        VARCHAR(20),
  VERSION                       VARCHAR(20),
  IPADRESSE                     VARCHAR(20),
  EINGELOGGT_IP                 VARCHAR(50),
  SHOW_NEWSFLASH                CHAR(1) DEFAULT 'J',
  VERSIONSINFO_GELESEN          VARCHAR(20),
  VERSIONSCHECK                 CHAR(1) DEFAULT 'J',
  SPRACHE_FREMD_1               VARCHAR(10),
  SPRACHE_FREMD_2               VARCHAR(10),
  EDI_VDA_STATUS_INFO_ANZEIGEN  CHAR(1) DEFAULT 'N',
  AUSWERTUNG_OFFENE_AUFTRAEGE   CHAR(1) DEFAULT 'N',
  CONSTRAINT PK_USERDATEN PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_USERDATEN;
