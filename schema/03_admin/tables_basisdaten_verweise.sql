-- Tables of other business areas that the basic-data windows read and write
-- (article groups' articles, material groups' materials, cost-centre
-- groups' cost centres, shipping orders' package types), with the columns
-- those windows use. Their areas own them and complete them with the rest.

CREATE TABLE ARTIKEL (
  ARTIKELNR        VARCHAR(40) NOT NULL,
  NUMMER           INTEGER,
  ARTIKELBEZ       BLOB SUB_TYPE TEXT,
  ARTIKELBEZEICHNUNG VARCHAR(200),
  GRUPPENNR        INTEGER,
  ZOLLTARIFNUMMER  INTEGER,
  ARTIKELART       VARCHAR(1),
  INVENTURPREIS    DOUBLE PRECISION,
  KALKEKPREIS      DOUBLE PRECISION,
  TYP              VARCHAR(3),
  CONSTRAINT PK_ARTIKEL PRIMARY KEY (ARTIKELNR)
);

CREATE TABLE MATSTAMM (
  MATERIALNR                  INTEGER NOT NULL,
  MATBEZEICH                  VARCHAR(50),
  MATWERKST                   VARCHAR(100),
  MSTFORMAT                   VARCHAR(15),
  BESTELL_ME                  INTEGER,
  FAKTOR_BESTME               DOUBLE PRECISION,
  PREIS                       DOUBLE PRECISION,
  PREISEINH                   DOUBLE PRECISION,
  MATGEM                      DOUBLE PRECISION,
  FAKTOR                      DOUBLE PRECISION,
  GRUPPE                      INTEGER,
  FORMATX                     DOUBLE PRECISION,
  FORMATY                     DOUBLE PRECISION,
  FORMATZ                     DOUBLE PRECISION,
  FORMATPREIS                 DOUBLE PRECISION,
  LIEFERANT                   INTEGER,
  LIEFERZEIT                  INTEGER,
  MINBESTAND                  DOUBLE PRECISION,
  MAXBESTAND                  DOUBLE PRECISION,
  INVENTURPREIS               DOUBLE PRECISION,
  KALKEKPREIS                 DOUBLE PRECISION,
  LAGERORTNR                  INTEGER,
  GEWICHT                     DOUBLE PRECISION,
  MEHNR                       INTEGER,
  PREISMENGENEINHEIT          INTEGER,
  WAEHRUNGNR                  INTEGER,
  BESCHREIBUNG                BLOB SUB_TYPE TEXT,
  MELDEBESTAND                DOUBLE PRECISION,
  MINBESTAND_UNTERSCHREITUNG  CHAR(1),
  KALKMASSX                   DOUBLE PRECISION,
  KALKMASSY                   DOUBLE PRECISION,
  TRUMPF_MATERIALIDENTNR      VARCHAR(50),
  PREISDATUM                  DATE,
  PROFIRSTIDMATERIAL          INTEGER,
  LEGIERUNGSZUSCHLAG          DOUBLE PRECISION,
  SCHROTTZUSCHLAG             DOUBLE PRECISION,
  CONSTRAINT PK_MATSTAMM PRIMARY KEY (MATERIALNR)
);

-- numbers of new materials (the material form reads and advances it;
-- MATSTAMM_NEXTMATERIALNR skips the numbers in use)
CREATE GENERATOR MATSTAMM_MATERIALNR;

CREATE TABLE KOSTENST (
  KOSTENSTNR      INTEGER NOT NULL,
  KOSTBEZ         VARCHAR(20),
  KOSTENSTGRUPPE  INTEGER,
  CONSTRAINT PK_KOSTENST PRIMARY KEY (KOSTENSTNR)
);

-- the packages of a shipping order
CREATE TABLE VERSANDAUFTRAG_GRUPPEN (
  NUMMER          INTEGER NOT NULL,
  PACKSTUECK_ART  INTEGER,
  CONSTRAINT PK_VERSANDAUFTRAG_GRUPPEN PRIMARY KEY (NUMMER)
);
