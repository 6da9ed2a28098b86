#pragma once
// The output area's part of the window kit: it fills the list windows'
// services (core/forms/listendienste.h) with the filter panel, the sort
// panel, the print dialog and the CSV and grid exports. The program's start
// calls _Listendienste_Registrieren once; test fixtures call it too.
#include <QStringList>

class TRavePrintDialog;
namespace mv::vcl {
class Form;
}

void _Listendienste_Registrieren();

// One print run of a window's print dialog: the user's data, the window's
// class and first key as the history's record, the keys as the print's
// rows (TEMPDRUCK, the reports' parameter iDRUCKID, deleted again when the
// run ends) and the history written and shown through the report module.
void _Liste_Drucken(TRavePrintDialog& Dialog, mv::vcl::Form* Fenster, const QStringList& Berichte,
                    const QStringList& Schluessel);
