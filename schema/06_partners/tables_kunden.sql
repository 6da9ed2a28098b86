-- Customers and prospects (one number range, KUNDENNR a positive integer
-- as text), their delivery and invoice addresses, contact persons, sales
-- agents and the work table of the customer search list's print run.
CREATE TABLE KUNDEN (
  KUNDENNR                  VARCHAR(5) NOT NULL,
  SUCHNAME                  VARCHAR(50),
  KUNDE_WEIHNACHTSGESCHENK  CHAR(1) DEFAULT 'N',
  KUNDE_WEIHNACHTSKARTE     CHAR(1) DEFAULT 'N',
  RECHNUNGSFORMULAR         INTEGER,
  ANREDE                    VARCHAR(30),
  NAME                      VARCHAR(100),
  BEZEICHNUNG               VARCHAR(100),
  STRASSE                   VARCHAR(100),
  PLZ_ORT                   VARCHAR(100),
  LAND                      VARCHAR(3),
  PLZ                       VARCHAR(10),
  ORT                       VARCHAR(100),
  TELEFON                   VARCHAR(20),
  FAX                       VARCHAR(20),
  SPRACHE                   VARCHAR(3),
  AENDERDAT                 TIMESTAMP,
  KREDLIMIT                 DOUBLE PRECISION,
  VERSAND                   VARCHAR(25),
  LIEFERANT                 VARCHAR(15),
  GRUPPE                    VARCHAR(3),
  BEMERKUNG                 BLOB SUB_TYPE TEXT,
  FARBE                     INTEGER,
  DEBITORNR                 VARCHAR(6),
  ETIKETTENNR               VARCHAR(1),
  DEFAULT_LIEFERADRESSE     INTEGER,
  EMAIL                     VARCHAR(40),
  ZAHLZIELNR                INTEGER,
  LIEFERBEDNR               INTEGER,
  VERSANDARTNR              INTEGER,
  WAEHRUNGNR                INTEGER,
  UST_IDENT                 VARCHAR(20),
  ERLOESLANDKZ              VARCHAR(10),
  LIEFERSPERRE              CHAR(1) DEFAULT 'N',
  AUFTRAGSSPERRE            CHAR(1) DEFAULT 'N',
  ERLOESKONTO               VARCHAR(5),
  HINWEIS                   BLOB SUB_TYPE TEXT,
  HINWEISFENSTER            CHAR(1) DEFAULT 'J',
  WEBADRESSE                VARCHAR(80),
  DEFAULT_RECHNUNGSADRESSE  INTEGER,
  ART                       VARCHAR(20) DEFAULT 'Kunde',
  VERTRETERNR               INTEGER,
  VERSANDHINWEIS            BLOB SUB_TYPE TEXT,
  ZUSTAENDIG_KALK           INTEGER,
  ZUSTAENDIG_FERTIGUNG      INTEGER,
  ZUSTAENDIG_AV             INTEGER,
  DATUM_KUNDE               TIMESTAMP,
  DATUM_ERFASST             TIMESTAMP,
  USER_ID                   INTEGER,
  ABC                       VARCHAR(1),
  REKLAMATION_BERECHNEN     CHAR(1) DEFAULT 'N',
  POSTFACH                  VARCHAR(40),
  POSTFACHPLZ               VARCHAR(10),
  BANKKONTO                 VARCHAR(20),
  BANKBLZ                   VARCHAR(20),
  BANKNAME                  VARCHAR(50),
  PLANFAUSERKZ              VARCHAR(20),
  ZUSTAENDIG_VERKAUF        INTEGER,
  ABC_KUNDE                 VARCHAR(1),
  DIVERSER_KUNDE            CHAR(1) DEFAULT 'N',
  VERSANDTERMIN             VARCHAR(60),
  RECHNUNG_EMAIL            CHAR(1) DEFAULT 'N',
  RECHNUNG_EMAIL_ADRESSE    VARCHAR(255),
  BANK_IBAN                 VARCHAR(34),
  BANK_BIC                  VARCHAR(11),
  ZUSATZINFO1               BLOB SUB_TYPE TEXT,
  ZUSATZINFO2               BLOB SUB_TYPE TEXT,
  DMS_GRUPPE_NR             INTEGER,
  BESTPOSSTARTWERT          INTEGER,
  BESTPOSSCHRITTWEITE       INTEGER,
  KOMPLETTLIEFERUNG         CHAR(1) DEFAULT 'N',
  KONSIGNATIONSKUNDE        CHAR(1) DEFAULT 'N',
  LAGERORTNR_KONSIGNATION   INTEGER,
  AKTIV                     CHAR(1) DEFAULT 'J',
  CONSTRAINT PK_KUNDEN PRIMARY KEY (KUNDENNR)
);

CREATE TABLE KDLIEFAD (
  KUNDENNR         VARCHAR(5) NOT NULL,
  NUMMER           INTEGER NOT NULL,
  NAME             VARCHAR(100),
  BEZEICHNUNG      VARCHAR(100),
  STRASSE          VARCHAR(100),
  PLZ_ORT          VARCHAR(100),
  LAND             VARCHAR(3),
  PLZ              VARCHAR(10),
  ORT              VARCHAR(100),
  ANREDE           VARCHAR(30),
  KURZBEZEICHNUNG  VARCHAR(20),
  CONSTRAINT PK_KDLIEFAD PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_KDLIEFAD;

CREATE TABLE KDRECHAD (
  KUNDENNR                VARCHAR(5) NOT NULL,
  NUMMER                  INTEGER NOT NULL,
  NAME                    VARCHAR(100),
  BEZEICHNUNG             VARCHAR(100),
  STRASSE                 VARCHAR(100),
  PLZ_ORT                 VARCHAR(100),
  PLZ                     VARCHAR(10),
  ORT                     VARCHAR(100),
  LAND                    VARCHAR(3),
  ANREDE                  VARCHAR(30),
  RECHNUNG_EMAIL          CHAR(1) DEFAULT 'N',
  RECHNUNG_EMAIL_ADRESSE  VARCHAR(255) DEFAULT '',
  CONSTRAINT PK_KDRECHAD PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_KDRECHAD;

-- Contact persons of customers; numbers from G_AUTO_INC_ANSPRECH.
CREATE TABLE ANSPRECH (
  NR                           INTEGER NOT NULL,
  KUNDENNR                     VARCHAR(5),
  NAME                         VARCHAR(30),
  VORNAME                      VARCHAR(100),
  FUNKTION                     VARCHAR(30),
  TELEFON                      VARCHAR(30),
  FAX                          VARCHAR(30),
  EMAIL                        VARCHAR(100),
  MOBILTELEFON                 VARCHAR(30),
  BRIEFANREDE                  VARCHAR(100),
  NEWSLETTER_SPERRE            CHAR(1) DEFAULT 'N',
  ANSPRECH_WEIHNACHTSGESCHENK  CHAR(1) DEFAULT 'N',
  ANSPRECH_WEIHNACHTSKARTE     CHAR(1) DEFAULT 'N',
  CONSTRAINT PK_ANSPRECH PRIMARY KEY (NR)
);

CREATE GENERATOR G_AUTO_INC_ANSPRECH;

-- Sales agents; the database numbers a new agent (NUMMER sent as null).
CREATE TABLE VERTRETER (
  NUMMER                  INTEGER NOT NULL,
  NACHNAME                VARCHAR(40),
  VORNAME                 VARCHAR(40),
  STRASSE                 VARCHAR(50),
  PLZ_ORT                 VARCHAR(100),
  LAND                    VARCHAR(3),
  PLZ                     VARCHAR(10),
  ORT                     VARCHAR(100),
  TELEFON                 VARCHAR(40),
  MOBIL                   VARCHAR(40),
  EMAIL                   VARCHAR(100),
  FAX                     VARCHAR(40),
  PROVISIONSVEREINBARUNG  BLOB SUB_TYPE TEXT,
  BEMERKUNG               BLOB SUB_TYPE TEXT,
  CONSTRAINT PK_VERTRETER PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_VERTRETER;

-- Rows of one print run of the customer search list, per user; every value
-- written as text.
CREATE TABLE KUNDEN_TEMP (
  BENUTZER                     VARCHAR(40),
  KUNDENNR                     VARCHAR(5),
  BERART                       VARCHAR(1),
  SUCHNAME                     VARCHAR(50),
  NAME                         VARCHAR(100),
  BEZEICHNUNG                  VARCHAR(100),
  STRASSE                      VARCHAR(100),
  LAND                         VARCHAR(3),
  PLZ                          VARCHAR(10),
  ORT                          VARCHAR(100),
  KUNDE_WEIHNACHTSGESCHENK     VARCHAR(4),
  KUNDE_WEIHNACHTSKARTE        VARCHAR(4),
  LIEFERSPERRE                 VARCHAR(4),
  AUFTRAGSSPERRE               VARCHAR(4),
  ANSPRECH_WEIHNACHTSGESCHENK  VARCHAR(4),
  ANSPRECH_WEIHNACHTSKARTE     VARCHAR(4),
  ANSPRECH_NAME                VARCHAR(30),
  ANSPRECH_FUNKTION            VARCHAR(30),
  ANSPRECH_TELEFON             VARCHAR(30),
  ANSPRECH_FAX                 VARCHAR(30),
  ANSPRECH_EMAIL               VARCHAR(100),
  UMSATZ                       VARCHAR(30),
  WARENGRUPPE                  VARCHAR(40)
);
