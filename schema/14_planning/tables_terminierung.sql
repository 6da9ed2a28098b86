-- Scheduling against work-centre capacity: the base date from which the
-- operations of an order position were scheduled backwards (one live row per
-- position, GELOESCHT "J" once the position's disposition was deleted), and
-- the planning groups of work centres, independent of KOSTENST.KOSTENSTGRUPPE.
CREATE TABLE DISPO_AUFTRAG (
  NUMMER       INTEGER NOT NULL,
  AUFTRAGNR    INTEGER,
  AUFTRAGPOS   INTEGER,
  BASISTERMIN  TIMESTAMP,
  GELOESCHT    CHAR(1) DEFAULT 'N',
  CONSTRAINT PK_DISPO_AUFTRAG PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_DISPO_AUFTRAG_ID;

CREATE INDEX IX_DISPO_AUFTRAG_POS ON DISPO_AUFTRAG (AUFTRAGNR, AUFTRAGPOS);

-- USERNUMMER and USERNAME name who changed the group last (trigger)
CREATE TABLE KOSTENSTGRUPPE_PLANUNG (
  NUMMER       INTEGER NOT NULL,
  LFDNR        INTEGER,
  BEZEICHNUNG  VARCHAR(100),
  USERNUMMER   INTEGER,
  USERNAME     VARCHAR(40),
  CONSTRAINT PK_KOSTENSTGRUPPE_PLANUNG PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_KOSTENSTGRUPPE_PLN_ID;

-- a work centre counts once per group: twice would double its capacity in
-- the group's load
CREATE TABLE KOSTENSTGRUPPE_PLANUNG_KOSTENST (
  NUMMER                         INTEGER NOT NULL,
  NUMMER_KOSTENSTGRUPPE_PLANUNG  INTEGER NOT NULL,
  KOSTENSTNR                     INTEGER NOT NULL,
  CONSTRAINT PK_KOSTENSTGRUPPE_PLANUNG_KST PRIMARY KEY (NUMMER),
  CONSTRAINT UQ_KOSTENSTGRUPPE_PLANUNG_KST UNIQUE (NUMMER_KOSTENSTGRUPPE_PLANUNG, KOSTENSTNR)
);

CREATE GENERATOR GEN_KOSTENSTGRUPPEPLN_KST_ID;

-- the day loads of work centres: scheduling and the load views read the
-- operations of some work centres in a period, the load matrix those of
-- all work centres in a period
CREATE INDEX IX_KOSTRES_KOSTST_START ON KOSTRES (KOSTST, STARTTERMIN);
CREATE INDEX IX_KOSTRES_STARTTERMIN ON KOSTRES (STARTTERMIN);
