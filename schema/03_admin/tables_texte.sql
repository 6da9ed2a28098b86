-- Reusable header texts (VORSPANN) and footer texts (NACHSPAN) of the
-- business documents, kept as rich text. A flag per document kind marks the
-- row that a new document of that kind takes as its standard text: quotation,
-- order, customer delivery note, invoice, enquiry, purchase order, delivery
-- note to a supplier.

CREATE TABLE VORSPANN (
  NUMMER                          INTEGER NOT NULL,
  VORSPANNTEXT                    BLOB SUB_TYPE TEXT,
  STANDARD_ANGEBOT                CHAR(1) DEFAULT 'N',
  STANDARD_AUFTRAG                CHAR(1) DEFAULT 'N',
  STANDARD_LIEFERSCHEIN           CHAR(1) DEFAULT 'N',
  STANDARD_RECHNUNG               CHAR(1) DEFAULT 'N',
  STANDARD_ANFRAGE                CHAR(1) DEFAULT 'N',
  STANDARD_BESTELLUNG             CHAR(1) DEFAULT 'N',
  STANDARD_LIEFERSCHEINLIEFERANT  CHAR(1) DEFAULT 'N',
  CONSTRAINT PK_VORSPANN PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_VORSPANN;

-- NUMMER is set by the database when an insert leaves it empty
CREATE TABLE NACHSPAN (
  NUMMER                          INTEGER NOT NULL,
  NACHSPANNTEXT                   BLOB SUB_TYPE TEXT,
  STANDARD_ANGEBOT                CHAR(1) DEFAULT 'N',
  STANDARD_AUFTRAG                CHAR(1) DEFAULT 'N',
  STANDARD_LIEFERSCHEIN           CHAR(1) DEFAULT 'N',
  STANDARD_RECHNUNG               CHAR(1) DEFAULT 'N',
  STANDARD_ANFRAGE                CHAR(1) DEFAULT 'N',
  STANDARD_BESTELLUNG             CHAR(1) DEFAULT 'N',
  STANDARD_LIEFERSCHEINLIEFERANT  CHAR(1) DEFAULT 'N',
  CONSTRAINT PK_NACHSPAN PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_NACHSPAN;
