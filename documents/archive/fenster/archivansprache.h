#pragma once
// The program's side of the archive module: a check-in asks for the index
// data in the window "Dokumenten-Indexierung" (TFDMS_DokIndexierung) for
// callers that show nothing themselves (installed when the archive windows
// are registered), and the archive windows other windows and areas open
// (group master, cases, search, archiving dialog, version note and
// versions), each after the same rights check as a menu command.
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::vcl {
class Form;
}
class TDM_DMS;

void Archiv_Ansprache_Einrichten();

// "DMS - Gruppen-Stamm / Elemente", modal
void Archiv_Gruppen_Stamm_Zeigen();
// the cases of a document (its kind as the cases name it,
// T_dataGlobal::_Vorgang_Belegart; its number; done ones too when Erledigt)
void Archiv_Vorgaenge_Anzeigen(const QString& Belegart, const QString& BelegNr, bool Erledigt);
// the search over the whole archive ("Recherche / Export"); false when the
// program has no such window (the installation's search program is the
// module's then)
bool Archiv_Recherche_Zeigen();
// the archiving dialog for loose files: made when the module knows none
// open (or the last one is gone), given the target and shown
void Archiv_Dok_Archivieren_Oeffnen(TDM_DMS& Dms, int ZielGruppe, int VorgangNr, const QString& ZielText);
// the open archiving dialog follows the archive window's target (nothing when it is closed)
void Archiv_Dok_Archivieren_Ziel(const TDM_DMS& Dms, int ZielGruppe, int VorgangNr, const QString& ZielText);
// the archiving dialog for loose files opened last (null when none is alive)
mv::vcl::Form* Archiv_Archivierdialog();
// the check-out's version note read, edited in "Version-Info" and written
// back when confirmed; a note that cannot be read is answered without a
// window, a cancelled one writes nothing
TErgebnis<> Archiv_Version_Info_Bearbeiten(TDM_DMS& Dms, int CheckOutNr);
// "Übersicht Versionen" of a document, modal
void Archiv_Versionen_Anzeigen(int DokumentNr);
