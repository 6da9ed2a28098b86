#pragma once
// The VDA 4913 despatch advice of a shipping order: built, listed, deleted
// and shown by the EDI area through its interfaces (core/schnittstellen
// vdabelege.h and edi.h); what went wrong is shown to the user here.
#include <QString>

class QTreeWidget;

namespace vdalieferavis {

// builds the despatch advice of the order; true when it was written
bool erzeugen(int Versandauftrag);
// the order's despatch-advice exports into the print dialog's history list
bool historie(QTreeWidget* Liste, int Versandauftrag);
// marks an export entry deleted (the caller has asked); true when it was
bool loeschen(int Nummer);
// shows the transfer in the EDI viewer
bool zeigen(int Nummer);

} // namespace vdalieferavis
