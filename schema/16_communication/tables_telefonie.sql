-- The phone directory: one row per phone number of a customer ("KS"), a
-- supplier ("LS") or a contact person of either ("KA", "LA"), with the
-- number in international form; the partner tables' triggers keep it.
CREATE TABLE TELEFONVERZEICHNIS (
  DB_BEREICH               VARCHAR(2) NOT NULL,
  DB_BEREICH_SATZ_NR       VARCHAR(15) NOT NULL,
  FELD                     VARCHAR(31) NOT NULL,
  RUFNUMMER                VARCHAR(40),
  RUFNUMMER_INTERNATIONAL  VARCHAR(40),
  CONSTRAINT PK_TELEFONVERZEICHNIS PRIMARY KEY (DB_BEREICH, DB_BEREICH_SATZ_NR, FELD)
);

CREATE INDEX IX_TELEFONVERZEICHNIS_INT ON TELEFONVERZEICHNIS (RUFNUMMER_INTERNATIONAL);

-- the international dialling code of a country (its ISO code or the
-- installation's country mark), for numbers written without one
CREATE TABLE TELEFON_LANDESVORWAHL (
  LAND     VARCHAR(3) NOT NULL,
  VORWAHL  VARCHAR(6) NOT NULL,
  CONSTRAINT PK_TELEFON_LANDESVORWAHL PRIMARY KEY (LAND)
);
