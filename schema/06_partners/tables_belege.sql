-- Heads of the documents and the actions that the customer deletion checks
-- (enquiries, quotations, delivery notes; invoices are declared with the
-- core's lookup tables, order heads in schema/07_orders), with the columns
-- the settings read too. The areas that own them complete them.
CREATE TABLE KUNDANFRAGEKOPF (
  NUMMER    INTEGER NOT NULL,
  KUNDENNR  VARCHAR(5),
  CONSTRAINT PK_KUNDANFRAGEKOPF PRIMARY KEY (NUMMER)
);

CREATE TABLE ANGEBOTSTAMM (
  ANGEBOTNR         INTEGER NOT NULL,
  KUNDENNR          VARCHAR(5),
  ERSTELLUNGSDATUM  TIMESTAMP,
  DRUCKDATUM        TIMESTAMP,
  CONSTRAINT PK_ANGEBOTSTAMM PRIMARY KEY (ANGEBOTNR)
);

-- (delivery-note heads LIEFKOPF are declared with shipping in schema/12_shipping)

CREATE TABLE AKTIONEN (
  NUMMER             INTEGER NOT NULL,
  KUNDENNUMMER       VARCHAR(5),
  LIEFERANTENNUMMER  INTEGER,
  AKTIONSRICHTUNG    INTEGER,
  DATUM              TIMESTAMP,
  BETREFF            VARCHAR(100),
  TEXT               BLOB SUB_TYPE TEXT,
  AKTIONSART         INTEGER,
  ANSPRECHPARTNER    INTEGER,
  STATUS             INTEGER,
  ZUSTAENDIGER       INTEGER,
  SY_GELOESCHT       CHAR(1) DEFAULT 'N',
  CONSTRAINT PK_AKTIONEN PRIMARY KEY (NUMMER)
);
