#pragma once
// The setup of the document filing: the standard forms (DOKUFORMULARE) and
// their rubrics (DOKURUBRIKEN) under which documents are filed per record.
// The setup replaces every form and rubric by the standard ones with new
// numbers. It runs only in administrator mode and only while no document is
// filed (DOKUMENTE is empty): filed documents keep their form and rubric
// numbers and would point nowhere.
#include <QString>
#include <vector>

#include "core/data/ergebnis.h"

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

// why a setup is refused
enum class TErgebnis { Eingerichtet, Kein_Admin_Modus, Dokumente_Vorhanden };

// the message for a refused setup ("" for Eingerichtet)
QString Meldung(TErgebnis Ergebnis);

// The setup in one transaction: forms and rubrics are deleted, the standard
// ones created with numbers from DOKUFORMULARE_NEXTNUMMER and
// DOKURUBRIKEN_NEXTNUMMER (RHFLGNR counts from 1 in each form). Abgelehnt
// with Meldung(...) when the administrator mode is off, or, in the
// transaction itself, when DOKUMENTE holds a row; on an error rolled back
// and Fehler with the message of the step that failed ("Fehler beim
// Löschen", "Fehler beim Erzeugen eines Formulareintrages…", "Fehler beim
// Erzeugen eines Rubrikeintrages…").
::TErgebnis<> Einrichten(mv::db::Transaction* t);

} // namespace Dokuablage
