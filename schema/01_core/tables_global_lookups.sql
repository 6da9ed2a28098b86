-- Tables of other business areas that the shared lookups of the core read
-- (discount groups, certifications, days off, invoices, process chains,
-- report lists). Each area completes its tables with the columns its own
-- windows need; the customers are declared by the partners area
-- (schema/06_partners), the stock locations by the stock area
-- (schema/09_stock).

-- sales price definitions; rows of TYP 'R' are the discount of a discount
-- group for one customer (or for all when KUNDENNR is empty)
CREATE TABLE PREISE (
  NUMMER           INTEGER NOT NULL,
  ARTIKELNR        VARCHAR(40),
  ZUSATZARTIKELNR  VARCHAR(40),
  RABATTGRUPPENR   VARCHAR(4),
  ARTIKELGRUPPENR  INTEGER,
  KUNDENNR         VARCHAR(5),
  LFDNR            INTEGER,
  GUELTIGVON       TIMESTAMP,
  GUELTIGBIS       TIMESTAMP,
  ABMENGE          DOUBLE PRECISION,
  LANDKZ           VARCHAR(3),
  LANDTYPNR        INTEGER,
  WERTART          VARCHAR(10),
  WERT             DOUBLE PRECISION,
  PROZENT          DOUBLE PRECISION,
  INFOTEXT         VARCHAR(50),
  ERLOESKONTO      INTEGER,
  USTNR            INTEGER,
  BERECHTYP        VARCHAR(10),
  BERECHERLEDIGT   CHAR(1) DEFAULT 'N',
  TYP              CHAR(1),
  SKONTOFAEHIG     CHAR(1),
  PREISMENGE       DOUBLE PRECISION,
  PREISART         VARCHAR(10),
  CONSTRAINT PK_PREISE PRIMARY KEY (NUMMER)
);

CREATE TABLE ZERTIFIZIERUNGEN (
  NUMMER          INTEGER NOT NULL,
  ZERTIFIZIERUNG  VARCHAR(100),
  CONSTRAINT PK_ZERTIFIZIERUNGEN PRIMARY KEY (NUMMER)
);

-- certifications of a supplier
CREATE TABLE LIEFZERTIFI (
  NUMMER   INTEGER NOT NULL,
  LIEFNR   INTEGER,
  ZERTINR  INTEGER,
  GILTBIS  DATE,
  CONSTRAINT PK_LIEFZERTIFI PRIMARY KEY (NUMMER)
);

-- the firm's days off besides the public holidays
CREATE TABLE NICHTARBEITSTAGE (
  NUMMER     INTEGER NOT NULL,
  DATUM      DATE,
  BEMERKUNG  VARCHAR(100),
  CONSTRAINT PK_NICHTARBEITSTAGE PRIMARY KEY (NUMMER)
);

-- output presets per report object and user, group or everybody
CREATE TABLE REPORTLISTE (
  NUMMER             INTEGER NOT NULL,
  REPORTOBJEKTNR     INTEGER,
  USERNAME           VARCHAR(40),
  USERGRUPPE         VARCHAR(50),
  AKTIV              CHAR(1) DEFAULT 'J',
  ANZEIGEART         VARCHAR(20),
  AUTOAUSWAHL        CHAR(1) DEFAULT 'N',
  DRUCKERNAME        VARCHAR(250),
  DRUCKERINDEX       INTEGER,
  DRUCKERSCHACHT     VARCHAR(100),
  ANZAHLKOPIEN       INTEGER,
  EXPORTFORMAT       VARCHAR(5),
  EXPORTVERZEICHNIS  VARCHAR(1000),
  DATEINAMEVORGABE   VARCHAR(60),
  EMAILEMPFAENGER    VARCHAR(100),
  EMAILBETREFF       VARCHAR(100),
  EMAILTEXT          BLOB SUB_TYPE TEXT,
  FAXNR              VARCHAR(30),
  FAXEMPFNAME        VARCHAR(50),
  FAXBETREFF         VARCHAR(100),
  ANZAHL             INTEGER DEFAULT 0,
  REPORT             VARCHAR(60),
  REPORTDATEI        VARCHAR(40),
  REPORTNAME         VARCHAR(60),
  PDFSPEICHERN       CHAR(1),
  DATEIPFAD          VARCHAR(250),
  REPORTPARAMETER    BLOB SUB_TYPE TEXT,
  KUNDENNUMMER       INTEGER,
  CONSTRAINT PK_REPORTLISTE PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_REPORTLISTE;
