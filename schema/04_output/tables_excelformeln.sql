-- Excel formulas: named definitions of how a program area uses a firm's
-- workbook, either writing handed values into cells and reading result
-- cells (FORMELTYP "Formel") or finding the row of a named range that holds
-- the handed values and reading result columns ("Find"). Price rows refer
-- to a formula by NUMMER.
CREATE TABLE EXCELFORMELN (
  NUMMER                   INTEGER NOT NULL,
  RUBRIK                   VARCHAR(50) NOT NULL,
  FORMELBEZ                VARCHAR(100),
  FORMELTYP                VARCHAR(10),
  EXCELPFADDATEI           VARCHAR(250),
  EXCELTABELLE             VARCHAR(50),
  ZELLEEINGABE1INHALT      VARCHAR(50),
  ZELLEEINGABE2INHALT      VARCHAR(50),
  ZELLEEINGABE3INHALT      VARCHAR(50),
  ZELLEEINGABE1            VARCHAR(50),
  ZELLEEINGABE2            VARCHAR(50),
  ZELLEEINGABE3            VARCHAR(50),
  ZELLERUECKGABE1          VARCHAR(50),
  ZELLERUECKGABE2          VARCHAR(50),
  ZELLERUECKGABE3          VARCHAR(50),
  FINDSPALTE1              VARCHAR(3),
  FINDSPALTE2              VARCHAR(3),
  FINDSPALTE3              VARCHAR(3),
  FINDBEREICHSNAME         VARCHAR(100),
  FINDRUCKGABESPALTE1      VARCHAR(3),
  FINDRUCKGABESPALTE2      VARCHAR(3),
  FINDRUCKGABESPALTE3      VARCHAR(3),
  ZELLERUECKGABE1INHALT    VARCHAR(50),
  ZELLERUECKGABE2INHALT    VARCHAR(50),
  ZELLERUECKGABE3INHALT    VARCHAR(50),
  EXCELDATEIERFORDERLICH   CHAR(1) DEFAULT 'N',
  CONSTRAINT PK_EXCELFORMELN PRIMARY KEY (NUMMER)
);

CREATE GENERATOR GEN_EXCELFORMELN;
