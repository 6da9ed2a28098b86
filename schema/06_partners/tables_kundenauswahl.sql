-- Invoice positions as the customer search list reads them (the article
-- groups invoiced to a customer); the invoicing area completes the table.
CREATE TABLE RECHPOS (
  NUMMER     INTEGER NOT NULL,
  RECHNR     INTEGER,
  ARTIKELNR  VARCHAR(40),
  CONSTRAINT PK_RECHPOS PRIMARY KEY (NUMMER)
);

-- The place of a print row in its run (the order in which the rows were
-- marked), so that the reports print them in that order.
ALTER TABLE KUNDEN_TEMP ADD LFDNR INTEGER;
