-- Tables the main window and the problem report window read: the error
-- kinds that classify a problem report by texts in its error text, and the
-- service notices shown to users at program start, at program end or at set
-- times of day (defined by the administrator).

CREATE TABLE FEHLERARTEN (
  NUMMER       INTEGER NOT NULL,
  FEHLERART    VARCHAR(50),
  BEDINGUNG_1  VARCHAR(100),
  BEDINGUNG_2  VARCHAR(100),
  BEDINGUNG_3  VARCHAR(100),
  CONSTRAINT PK_FEHLERARTEN PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_FEHLERARTEN;

CREATE TABLE USERSERVICEHINWEISE (
  NUMMER                INTEGER NOT NULL,
  TYP                   VARCHAR(30) DEFAULT 'Hinweis',
  ZEITRAUMVON           DATE,
  ZEITRAUMBIS           DATE,
  ZEIT_PROGSTART        CHAR(1) DEFAULT 'N',
  ZEIT_PROGENDE         CHAR(1) DEFAULT 'N',
  ZEIT_1                TIME,
  ZEIT_2                TIME,
  ZEIT_3                TIME,
  ZEIT_4                TIME,
  USER_GRUPPE           VARCHAR(50),
  USER_1                VARCHAR(40),
  USER_2                VARCHAR(40),
  USER_3                VARCHAR(40),
  USER_4                VARCHAR(40),
  USER_ABBRUCHERLAUBEN  CHAR(1) DEFAULT 'N',
  HINWEISTEXT           BLOB SUB_TYPE TEXT,
  CONSTRAINT PK_USERSERVICEHINWEISE PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_USERSERVICEHINWEISE;
