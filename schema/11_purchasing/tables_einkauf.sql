-- Purchasing: purchase documents (BESTKOPF) of five kinds, their positions
-- (BESTPOS) and the goods-receipt rows of the positions (LIEFBEST).
--
-- Kind of a document: BELEGART "B" order, "A" enquiry, "F" requisition
-- document; an order with MKKZ "J" is a blanket order, one with MKABRUF "J"
-- a call-off order. Positions carry copies of the three columns.

CREATE TABLE BESTKOPF (
  BESTNR               INTEGER NOT NULL,
  LIEFNR               INTEGER,
  DATUM                TIMESTAMP,
  BESTELLER            VARCHAR(50),
  BESTELLART           VARCHAR(20),
  BEST_USER            VARCHAR(50),
  VORSPANN             BLOB SUB_TYPE TEXT,
  NACHSPANN            BLOB SUB_TYPE TEXT,
  ANSPRECHPARTNER      VARCHAR(100),
  KOMMISSION           VARCHAR(100),
  DRUCKDATUM           TIMESTAMP,
  BELEGART             VARCHAR(1),
  LIEFERBEDNR          INTEGER,
  VERSANDARTNR         INTEGER,
  ZAHLZIELNR           INTEGER,
  WAEHRUNGNR           INTEGER,
  MKBESTNR             INTEGER,
  MKKZ                 CHAR(1) DEFAULT 'N',
  MKABRUF              CHAR(1) DEFAULT 'N',
  MKLAUFZEITVON        TIMESTAMP,
  MKLAUFZEITBIS        TIMESTAMP,
  BESTNRANFRAGE        INTEGER,
  BEMERKUNGINTERN      BLOB SUB_TYPE TEXT,
  LIEFERMAHNUNGSDATUM  TIMESTAMP,
  ANGEFORDERT_USER     VARCHAR(50),
  BRIEF_ANREDE         VARCHAR(100),
  DMS_GRUPPE_NR        INTEGER,
  CONSTRAINT PK_BESTKOPF PRIMARY KEY (BESTNR)
);

CREATE GENERATOR GEN_BESTKOPF;

-- positions: KENNZEICHEN "A" article, "M" material, "T" text, "P" price
-- position; BESTPOS the number shown to the user (one above the highest of
-- the document when none is given); LMENGE the received quantity and
-- LIEFERKZ ("J" done) are kept from LIEFBEST by the database
CREATE TABLE BESTPOS (
  NUMMER                         INTEGER NOT NULL,
  BESTNR                         INTEGER,
  BESTPOS                        INTEGER,
  LIEFNR                         INTEGER,
  AUFTRAGNR                      INTEGER,
  BMENGE                         DOUBLE PRECISION,
  LMENGE                         DOUBLE PRECISION DEFAULT 0,
  FAKTOR_BESTME                  DOUBLE PRECISION DEFAULT 1,
  KENNZEICHEN                    CHAR(1),
  TEILENR                        VARCHAR(40),
  PREISMENGENEINHEIT             INTEGER,
  TERMIN                         TIMESTAMP,
  AUFPOS                         INTEGER,
  LIEFERKZ                       CHAR(1) DEFAULT 'N',
  TEILEBEZ                       BLOB SUB_TYPE TEXT,
  EKPREIS                        DOUBLE PRECISION,
  PROZENT                        DOUBLE PRECISION DEFAULT 0,
  PREISEINH                      DOUBLE PRECISION DEFAULT 1,
  LFTEILENR                      VARCHAR(40),
  MEHNR                          INTEGER,
  SUMME                          DOUBLE PRECISION DEFAULT 0,
  AUFART                         CHAR(1),
  KONTO                          INTEGER,
  MWSTPROZ                       DOUBLE PRECISION DEFAULT 0,
  RECHMENGE                      DOUBLE PRECISION DEFAULT 0,
  BERECHNET                      CHAR(1) DEFAULT 'N',
  GESAMT                         DOUBLE PRECISION DEFAULT 0,
  MKKZ                           CHAR(1) DEFAULT 'N',
  MKBESTNR                       INTEGER,
  MKBESTPOS                      INTEGER,
  MKABRUF                        CHAR(1) DEFAULT 'N',
  BELEGART                       CHAR(1) DEFAULT 'B',
  TYP                            VARCHAR(10),
  KARENZTAGE_AB_ERWARTET_TERMIN  INTEGER,
  AB_ERWARTET                    CHAR(1) DEFAULT 'N',
  AB_ERWARTET_AM                 TIMESTAMP,
  AB_ERHALTEN                    CHAR(1) DEFAULT 'N',
  AB_NUMMER                      VARCHAR(50),
  AB_BESTAETIGT_TERMIN           TIMESTAMP,
  AB_BEMERKUNG                   BLOB SUB_TYPE TEXT,
  AENDERUNGSINDEX                VARCHAR(20),
  DMS_GRUPPE_NR                  INTEGER,
  WPZ_STATUS                     INTEGER DEFAULT 0,
  CONSTRAINT PK_BESTPOS PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_BESTPOS;

-- goods movements of purchase positions (BESTNR, POS = BESTPOS.BESTPOS):
-- BUCHUNGTYP "LWE" goods receipt, "LMB" manual booking, "RLB" return with
-- stock booking, "RMB" return without; LMENGE negative for corrections and
-- returns
CREATE TABLE LIEFBEST (
  NUMMER            INTEGER NOT NULL,
  BESTNR            INTEGER,
  POS               INTEGER,
  LMENGE            DOUBLE PRECISION,
  KENNZEICHEN       CHAR(1),
  TEILENR           VARCHAR(40),
  TEILEBEZEICHNUNG  VARCHAR(50),
  LDATUM            TIMESTAMP,
  BEMERKUNG         VARCHAR(100),
  BERECHNET         CHAR(1) DEFAULT 'N',
  LIEFERANTENNR     INTEGER,
  LIEFERSCHEINNR    VARCHAR(20),
  BEARBEITER        VARCHAR(20),
  EINGANGSRECHNUNG  VARCHAR(20),
  MEHNR             INTEGER,
  LAGERORTNUMMER    INTEGER,
  BEZEICHNUNG       BLOB SUB_TYPE TEXT,
  BUCHUNGTYP        VARCHAR(3),
  CHARGENNUMMER     INTEGER,
  CONSTRAINT PK_LIEFBEST PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_LIEFBEST;
