-- Invoice positions as the customer search list reads them (the article
-- groups invoiced to a customer); the invoicing area completes the table.
CREATE TABLE RECHPOS (
  NUMMER     INTEGER NOT NULL,
  RECHNR     INTEGER,
  ARTIKELNR  VARCHAR(40),
  CONSTRAINT PK_RECHPOS PRIMARY KEY (NUMMER)
);
