#pragma once
// The setup of the document filing: the standard forms (DOKUFORMULARE) and
// their rubrics (DOKURUBRIKEN) under which documents are filed per record.
// The setup replaces every form and rubric by the standard ones with new
// numbers. It runs only in administrator mode and only while no document is
// filed (DOKUMENTE is empty): filed documents keep their form and rubric
// numbers and would point nowhere.
#include <QString>
#include <vector>

namespace mv::db {
class Transaction;
}

namespace Dokuablage {

struct TRubrik {
    const char* Bezeichnung;
    const char* IdKennzeichen;
    const char* PosErlaubt;
};

struct TFormular {
    const char* Klasse;
    const char* Bezeichnung;
    const char* IdKennzeichen;
    std::vector<TRubrik> Rubriken;
};

// the 16 standard forms with their 41 rubrics, in the order of the setup
const std::vector<TFormular>& Standard();

enum class TErgebnis { Eingerichtet, Kein_Admin_Modus, Dokumente_Vorhanden, Fehler };

// the message for a refused setup ("" for Eingerichtet and Fehler, which
// was reported)
QString Meldung(TErgebnis Ergebnis);

// The setup in one transaction (rolled back and reported on an error, with
// the routine "btnDokuVWSetupClick"): forms and rubrics are deleted, the
// standard ones created with numbers from DOKUFORMULARE_NEXTNUMMER and
// DOKURUBRIKEN_NEXTNUMMER (RHFLGNR counts from 1 in each form). Refused in
// the transaction itself when DOKUMENTE holds a row or the administrator mode
// is off.
TErgebnis Einrichten(mv::db::Transaction* t);

} // namespace Dokuablage
