-- Operating states of the work centres. LAUFZEITART is the run-time kind
-- the terminals act on: "Produktion" and "Rüsten" need an order, "Standzeit"
-- is time without one, "keine" ends the occupation. DEFAULT_STANDZEIT "J"
-- marks the state that ends a run; AUTO_WECHSEL "J" lets the automatic
-- operating states switch an occupation in this state. PLANFARBE is a
-- Windows colour value ($00BBGGRR), 0 or less for none.
CREATE TABLE BELEGUNGSART (
  NUMMER             INTEGER NOT NULL,
  BEZEICHNUNG        VARCHAR(50),
  LAUFZEITART        VARCHAR(10),
  SYMBOLNR           INTEGER,
  SYMBOLBILD         BLOB SUB_TYPE 0,
  PLANFARBE          INTEGER,
  DEFAULT_STANDZEIT  CHAR(1) DEFAULT 'N',
  AUTO_WECHSEL       CHAR(1) DEFAULT 'N',
  CONSTRAINT PK_BELEGUNGSART PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_BELEGUNGSART;
