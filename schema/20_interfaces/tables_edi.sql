-- EDI staging shared with the outside EDI service. The order form closes
-- an incoming order line in EDI_IN_ORDERS and writes order responses into
-- EDI_OUT_AUFTRAG under an outbound transfer job of EDI_TRANSFER_OUT. The
-- EDI area completes these tables with the columns it needs.

-- outbound transfer jobs: TYP 1100 order response; STATUS_NR 1100 being
-- written, 1150 complete, 1199 incomplete
CREATE TABLE EDI_TRANSFER_OUT (
  NUMMER           INTEGER NOT NULL,
  TYP              INTEGER,
  EDI_PARTNER_NR   INTEGER,
  ZIEL_GRUPPE_NR   INTEGER,
  FTP_NAME         VARCHAR(100),
  STATUS_NR        INTEGER,
  ANGELEGT         TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
  CONSTRAINT PK_EDI_TRANSFER_OUT PRIMARY KEY (NUMMER)
);
CREATE GENERATOR GEN_EDI_TRANSFER_OUT;

-- incoming order lines; the order form writes what it made of a line
CREATE TABLE EDI_IN_ORDERS (
  NUMMER                 INTEGER NOT NULL,
  MV_AUFTRAGNR           INTEGER,
  MV_AUFPOS              INTEGER,
  MV_UEBERNAHME_AM       TIMESTAMP,
  MV_UEBERNAHME_USER_NR  INTEGER,
  STATUS_NR              INTEGER,
  CONSTRAINT PK_EDI_IN_ORDERS PRIMARY KEY (NUMMER)
);

-- one order-response row per order position of a transfer job
CREATE TABLE EDI_OUT_AUFTRAG (
  ID                        INTEGER NOT NULL,
  NUMMER_EDI_OUT            INTEGER,
  EDI_NAME_EMPFAENGER       VARCHAR(100),
  LFD_NR                    INTEGER,
  MV_AUFTRAGNR              INTEGER,
  MV_KUNDENUM               INTEGER,
  MV_BESTELLNR              VARCHAR(50),
  MV_PROJEKTNR              VARCHAR(50),
  MV_KND_LIEFERANT_NR       VARCHAR(15),
  MV_KND_NAME               VARCHAR(100),
  MV_KND_BEZEICHNUNG        VARCHAR(100),
  MV_KND_STRASSE            VARCHAR(100),
  MV_KND_LAND               VARCHAR(3),
  MV_KND_LAND_ISO           VARCHAR(3),
  MV_KND_PLZ                VARCHAR(10),
  MV_KND_ORT                VARCHAR(100),
  MV_ZAHLZIELNR             INTEGER,
  MV_ZAHLZIELTEXT           VARCHAR(200),
  MV_VERSANDARTNR           INTEGER,
  MV_VERSANDARTTEXT         VARCHAR(100),
  MV_LIEFERBEDNR            INTEGER,
  MV_LIEFERBEDTEXT          VARCHAR(100),
  MV_LIEFADNR               INTEGER,
  MV_LIEFAD_ANREDE          VARCHAR(30),
  MV_LIEFAD_BEZEICHNUNG     VARCHAR(100),
  MV_LIEFAD_NAME            VARCHAR(100),
  MV_LIEFAD_STRASSE         VARCHAR(100),
  MV_LIEFAD_LAND            VARCHAR(3),
  MV_LIEFAD_LAND_ISO        VARCHAR(3),
  MV_LIEFAD_PLZ             VARCHAR(10),
  MV_LIEFAD_ORT             VARCHAR(100),
  MV_NETTOSUMME             DOUBLE PRECISION,
  MV_POS_NUMMER             INTEGER,
  MV_POS_AUFPOS             INTEGER,
  MV_POS_BESTPOS            INTEGER,
  MV_POS_ARTIKELNR          VARCHAR(40),
  MV_POS_ARTIKELNR_FREMD    VARCHAR(40),
  MV_POS_IDENTNR            VARCHAR(40),
  MV_POS_AENDERINDEX        VARCHAR(5),
  MV_POS_ARTIKELBEZ         BLOB SUB_TYPE TEXT,
  MV_POS_BMENGE             DOUBLE PRECISION,
  MV_POS_MEHNR              INTEGER,
  MV_POS_MENG_EINH_TXT      VARCHAR(10),
  MV_POS_TERMIN             DATE,
  MV_POS_EINZELPREIS        DOUBLE PRECISION,
  MV_POS_SUMME              DOUBLE PRECISION,
  MV_POS_PREISMENGE         INTEGER,
  CONSTRAINT PK_EDI_OUT_AUFTRAG PRIMARY KEY (ID)
);
CREATE GENERATOR GEN_EDI_OUT_AUFTRAG_ID;
