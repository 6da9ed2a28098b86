-- Order positions, as far as the article services read them (the number of
-- positions of an article, the order check of the remnant dialog, the use
-- of a customer's articles in documents). The orders area completes the
-- table.
CREATE TABLE AUFPOS (
  NUMMER     INTEGER NOT NULL,
  AUFTRAGNR  INTEGER,
  AUFPOS     INTEGER,
  KUNDENNR   VARCHAR(5),
  ARTIKELNR  VARCHAR(40),
  ARTIKELBEZ                  BLOB SUB_TYPE TEXT,
  AENDERINDEX                 VARCHAR(5),
  BMENGE                      DOUBLE PRECISION,
  TERMIN                      DATE,
  EINZELPREIS                 DOUBLE PRECISION,
  PREISMENGE                  DOUBLE PRECISION,
  RABATT                      DOUBLE PRECISION,
  SUMME                       DOUBLE PRECISION,
  BESTELLWERT                 DOUBLE PRECISION,
  RAAUFTRAGNR                 INTEGER,
  REKLAMATION                 CHAR(1),
  DECKUNG_DURCH_LAGERAUFTRAG  CHAR(1),
  ZUTEILUNGSMENGE             DOUBLE PRECISION,
  LIEFMENGE                   DOUBLE PRECISION,
  LIEFDATUM                   DATE,
  LIEFERKZ                    CHAR(1) DEFAULT 'N',
  RECHKZ                      CHAR(1) DEFAULT 'N',
  TYP                         VARCHAR(20),
  CONSTRAINT PK_AUFPOS PRIMARY KEY (NUMMER)
);

-- Nesting jobs of the CAM system (the remnant dialog checks the job number).
CREATE TABLE TOPSAUFKOPF (
  AUFTRAGNR  INTEGER NOT NULL,
  CONSTRAINT PK_TOPSAUFKOPF PRIMARY KEY (AUFTRAGNR)
);
