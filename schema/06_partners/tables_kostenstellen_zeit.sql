-- Time records of the shop floor, as far as the deletion of a cost centre
-- reads them (the cost centre as text). The shop-floor area completes the
-- table.
CREATE TABLE ZEIT (
  ZEITNR    INTEGER NOT NULL,
  KOSTENST  VARCHAR(10),
  CONSTRAINT PK_ZEIT PRIMARY KEY (ZEITNR)
);
