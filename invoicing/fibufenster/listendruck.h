#pragma once
// Printing the rows an overview lists: their keys go to TEMP_DRUCK under a
// new print id (the reports' parameter iDRUCKID, deleted again when the run
// ends), the given variables reach every report, the output history is
// written and shown through the report module. The caller sets the reports
// or the report group on the dialog first.
#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>

class TRavePrintDialog;
namespace mv::vcl {
class Form;
}

namespace fibufenster {

using Variablen = QList<QPair<QString, QVariant>>;

// the print dialog of the window (made once, named "RPD")
TRavePrintDialog* druckdialog(mv::vcl::Form* Fenster);

void listeDrucken(TRavePrintDialog& Dialog, mv::vcl::Form* Fenster, const QStringList& Schluessel,
                  const Variablen& Werte = {});

} // namespace fibufenster
