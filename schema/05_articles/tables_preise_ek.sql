-- Purchase price definitions: prices (TYP "P") of articles (KZ "A") and
-- materials (KZ "M", ARTIKELNR the material number as text) per supplier,
-- purchase accounts (TYP "E") and input-tax rates (TYP "S").
CREATE TABLE PREISE_EK (
  NUMMER           INTEGER NOT NULL,
  ARTIKELNR        VARCHAR(40),
  LIEFERANTENNR    INTEGER,
  ARTIKELGRUPPENR  INTEGER,
  GUELTIGVON       DATE,
  GUELTIGBIS       DATE,
  ABMENGE          DOUBLE PRECISION,
  LANDKZ           VARCHAR(3),
  LANDTYPNR        INTEGER,
  WERT             DOUBLE PRECISION,
  PROZENT          DOUBLE PRECISION,
  INFOTEXT         BLOB SUB_TYPE TEXT,
  KONTONR          INTEGER,
  TYP              VARCHAR(1),
  STEUERNR         INTEGER,
  PREISMENGE       DOUBLE PRECISION DEFAULT 1,
  KZ               VARCHAR(1),
  BESTELLTEXT      BLOB SUB_TYPE TEXT,
  LIEFERZEIT       INTEGER,
  EXCELFORMELNR    INTEGER,
  ZUSATZARTIKELNR  VARCHAR(40),
  KALKZUSCHLAG     DOUBLE PRECISION,
  KALKEKPREIS      DOUBLE PRECISION,
  BERECHTYP        VARCHAR(10),
  BERECHERLEDIGT   CHAR(1) DEFAULT 'N',
  CONSTRAINT PK_PREISE_EK PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_PREISE_EK;

-- numbers of the sales price definitions (the table itself is declared
-- with the core's lookup tables)
CREATE GENERATOR GEN_PREISE;
