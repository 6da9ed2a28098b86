-- Time records of the shop floor, as far as the deletion of a cost centre
-- (the cost centre as text) and the database clean-up (entry date, order
-- and position) read them. The shop-floor area completes the table.
CREATE TABLE ZEIT (
  ZEITNR    INTEGER NOT NULL,
  KOSTENST  VARCHAR(10),
  ERFASSDAT TIMESTAMP,
  AUFTRNR   VARCHAR(20),
  AUFTRPOS  INTEGER,
  CONSTRAINT PK_ZEIT PRIMARY KEY (ZEITNR)
);
