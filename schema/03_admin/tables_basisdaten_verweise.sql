-- Tables of other business areas that the basic-data windows read and write
-- (shipping orders' package types), with the columns those windows use.
-- Their areas own them and complete them with the rest; articles,
-- materials and cost centres are declared by their areas
-- (schema/05_articles, schema/06_partners).

-- the packages of a shipping order
CREATE TABLE VERSANDAUFTRAG_GRUPPEN (
  NUMMER          INTEGER NOT NULL,
  PACKSTUECK_ART  INTEGER,
  CONSTRAINT PK_VERSANDAUFTRAG_GRUPPEN PRIMARY KEY (NUMMER)
);
