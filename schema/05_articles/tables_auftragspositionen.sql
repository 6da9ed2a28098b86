-- Nesting jobs of the CAM system (the remnant dialog checks the job number).
CREATE TABLE TOPSAUFKOPF (
  AUFTRAGNR  INTEGER NOT NULL,
  CONSTRAINT PK_TOPSAUFKOPF PRIMARY KEY (AUFTRAGNR)
);
