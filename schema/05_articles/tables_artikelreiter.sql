-- Purchase documents and goods receipts as the article's purchasing tab
-- lists them (its orders and deliveries); the purchasing area completes
-- these tables with its columns, numbering and triggers.

-- purchase documents (head): enquiry "A", requisition "F", order "B";
-- MKKZ "J" a blanket order, MKABRUF "J" a call-off order
CREATE TABLE BESTKOPF (
  BESTNR     INTEGER NOT NULL,
  LIEFNR     INTEGER,
  BELEGART   VARCHAR(1),
  MKKZ       CHAR(1) DEFAULT 'N',
  MKABRUF    CHAR(1) DEFAULT 'N',
  CONSTRAINT PK_BESTKOPF PRIMARY KEY (BESTNR)
);

-- purchase document positions: KENNZEICHEN "A" article, "M" material;
-- LIEFERKZ "J" when delivered
CREATE TABLE BESTPOS (
  NUMMER       INTEGER NOT NULL,
  BESTNR       INTEGER,
  BESTPOS      INTEGER,
  KENNZEICHEN  CHAR(1),
  TEILENR      VARCHAR(40),
  BMENGE       DOUBLE PRECISION,
  TERMIN       TIMESTAMP,
  EKPREIS      DOUBLE PRECISION,
  LIEFERKZ     CHAR(1) DEFAULT 'N',
  CONSTRAINT PK_BESTPOS PRIMARY KEY (NUMMER)
);

-- goods receipts of purchased parts
CREATE TABLE LIEFBEST (
  NUMMER         INTEGER NOT NULL,
  KENNZEICHEN    CHAR(1),
  TEILENR        VARCHAR(40),
  LDATUM         TIMESTAMP,
  LMENGE         DOUBLE PRECISION,
  LIEFERANTENNR  INTEGER,
  CONSTRAINT PK_LIEFBEST PRIMARY KEY (NUMMER)
);
