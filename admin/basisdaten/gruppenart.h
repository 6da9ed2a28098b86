#pragma once
// The four group hierarchies of the master data and where each keeps its
// rows: every group names its parent group by number (0 or null at the top)
// and new groups are numbered by the table's procedure. Records of other
// tables are assigned to a group by a column holding its number.
#include <QString>

enum class TGruppenart {
    Artikelgruppen,        // ARTIKELGRUPPEN, articles by ARTIKEL.GRUPPENNR
    Materialgruppen,       // MATGRUPP, materials by MATSTAMM.GRUPPE
    Kostenstellengruppen,  // KOSTENSTGRUPPE, cost centres by KOSTENST.KOSTENSTGRUPPE
    Bezugsquellen          // BEZUGSQUELLEN, nothing assigned here
};

struct TGruppentabelle {
    QString Tabelle;          // ARTIKELGRUPPEN
    QString Schluessel;       // NUMMER
    QString Oberfeld;         // OBERNUMMER (BEZUGSQUELLEN: GRUPPENR)
    QString Namensfeld;       // GRUPPENNAME
    QString Nummernprozedur;  // ARTIKELGRUPPEN_NEXTNUMMER
    // the records assigned to a group; empty when none are
    QString Zuordnungstabelle;  // ARTIKEL
    QString Zuordnungsfeld;     // GRUPPENNR
    QString Zuordnungsschluessel;  // the assigned records' key: NUMMER
    // material groups show "name (number)"
    bool NummerImNamen = false;
};

const TGruppentabelle& _Gruppentabelle(TGruppenart Art);
