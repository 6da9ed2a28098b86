-- Operations of production parts trees and of article work plans in
-- ascending operation position; readers that need the order still ask for
-- it (ORDER BY), as a view gives none by itself.
CREATE VIEW V_KOSTRES_SORT_AGPOS_ASC (NUMMER, TEILEID, KOSTST, AGPOS, ARBGANG, RZEIT, FZEIT, STARTTERMIN,
  ENDETERMIN) AS
SELECT k.NUMMER, k.TEILEID, k.KOSTST, k.AGPOS, k.ARBGANG, k.RZEIT, k.FZEIT, k.STARTTERMIN, k.TERMIN
  FROM KOSTRES k;

CREATE VIEW V_ARBEIT_A_SORT_AGPOS_ASC (NUMMER, ARTIKELNR, AGPOS, KOSTST, ARBGANG, RZEIT, EZEIT) AS
SELECT a.NUMMER, a.ARTIKELNR, a.AGPOS, a.KOSTST, a.ARBGANG, a.RZEIT, a.EZEIT
  FROM ARBEIT_A a;
