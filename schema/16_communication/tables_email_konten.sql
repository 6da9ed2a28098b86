-- E-mail accounts of the installation, the assignment of mail types to
-- accounts with their default subject and message, the mail type names and
-- the one row of basic settings of the e-mail dispatch. The problem report
-- sends through the default account of the type "Support", the outbox
-- through "Rechnung" and "Korrekturrechnung", the read-receipt fetch through
-- "Lesebestätigung". Passwords are stored scrambled (never in the clear).

CREATE TABLE SYSTEM_EMAIL (
  NUMMER                       INTEGER NOT NULL,
  EMAIL_KONTONAME              VARCHAR(50),
  EMAIL_ADRESSE                VARCHAR(255),
  EMAIL_ANTWORTADRESSE         VARCHAR(100),
  EMAIL_WEITERLEITUNGSADRESSE  VARCHAR(100),
  EMAIL_POP3                   VARCHAR(100),
  EMAIL_POP3_PORT              INTEGER,
  EMAIL_SMTP                   VARCHAR(100),
  EMAIL_SMTP_PORT              INTEGER,
  EMAIL_SMTP_TYPE              INTEGER,
  EMAIL_AUTHENTIFIZIERUNG      CHAR(1) DEFAULT 'N',
  EMAIL_BENUTZERNAME           VARCHAR(100),
  EMAIL_PASSWORT               VARCHAR(100),
  EMAIL_SIGNATUR               BLOB SUB_TYPE TEXT,
  CONSTRAINT PK_SYSTEM_EMAIL PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_SYSTEM_EMAIL_ID;

CREATE TABLE SYSTEM_EMAIL_TYP (
  NUMMER               INTEGER NOT NULL,
  TYP                  VARCHAR(30) NOT NULL,
  NUMMER_EMAIL         INTEGER,
  DEFAULT_BETREFF      VARCHAR(100),
  DEFAULT_NACHRICHT    BLOB SUB_TYPE TEXT,
  DEFAULT_KONTO        CHAR(1) DEFAULT 'N' NOT NULL,
  PRUEFUNG_KUERZEL     VARCHAR(10),
  PRUEFUNG_ERKLAERUNG  VARCHAR(200),
  CONSTRAINT PK_SYSTEM_EMAIL_TYP PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_SYSTEM_EMAIL_TYP_ID;

CREATE INDEX IDX_SYSTEM_EMAIL_TYP_TYP ON SYSTEM_EMAIL_TYP (TYP);

-- the names offered for SYSTEM_EMAIL_TYP.TYP; SYSTEM 'J' rows are needed by
-- the program and cannot be deleted
CREATE TABLE SYSTEM_EMAIL_TYPEN (
  NUMMER  INTEGER NOT NULL,
  TYP     VARCHAR(30),
  SYSTEM  CHAR(1) DEFAULT 'N',
  CONSTRAINT PK_SYSTEM_EMAIL_TYPEN PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_SYSTEM_EMAIL_TYPEN_ID;

-- the basic settings; the program reads the first row (by NUMMER)
CREATE TABLE SYSTEM_EMAIL_EINSTELLUNGEN (
  NUMMER                        INTEGER NOT NULL,
  ZENTRALER_ABLAGEPFAD          VARCHAR(255),
  PRUEFINTERVALL                INTEGER,
  STARTZEITPUNKT                TIME,
  LESEBEST_NACH_ABRUF_LOESCHEN  CHAR(1),
  DIENST_ANZAHL_EMAILS_MAX      INTEGER,
  DIENST_VERSAND_NACH_MIN       INTEGER,
  VERSAND_ART                   CHAR(1),
  DIENST_ZENTRALER_ABLAGEPFAD   VARCHAR(255),
  CONSTRAINT PK_SYSTEM_EMAIL_EINSTELLUNGEN PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_SYSTEM_EMAIL_EINST_ID;
