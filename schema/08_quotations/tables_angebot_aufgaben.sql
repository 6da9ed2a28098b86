-- Tasks and appointments, with the columns the quotation and enquiry
-- windows list, filter and delete by (a document's tasks: BETREFF_KZ 2
-- quotation, 11 enquiry, BETREFF_TEXT the document number). The
-- communication area owns the table and completes it.
CREATE TABLE AUFGABEN (
  NUMMER               INTEGER NOT NULL,
  ART                  VARCHAR(20),
  TERMIN               TIMESTAMP,
  ABSENDER             VARCHAR(30),
  EMPFAENGER           VARCHAR(30),
  EMPFAENGERVERTRETER  VARCHAR(30),
  AUFGABE_KZ           INTEGER,
  AUFGABE_TEXT         BLOB SUB_TYPE TEXT,
  ERLEDIGT             CHAR(1) DEFAULT 'N',
  ERINNERN             CHAR(1) DEFAULT 'N',
  GESEHEN              CHAR(1) DEFAULT 'N',
  BETREFF_KZ           INTEGER,
  BETREFF_TEXT         VARCHAR(50),
  CONSTRAINT PK_AUFGABEN PRIMARY KEY (NUMMER)
);

CREATE INDEX IDX_AUFGABEN_BETREFF ON AUFGABEN (BETREFF_KZ, BETREFF_TEXT);
