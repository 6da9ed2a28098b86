#pragma once
// The VDA 4913 despatch advice of a shipping order: built, listed, deleted
// and shown by the EDI area's despatch-advice module ("TDM_EDI_VDALieferavis")
// and its EDI module ("TDM_EDI"), reached by name through the form register.
// Without the EDI area every call says so (once, as an information) and does
// nothing.
#include <QString>

class QTreeWidget;

namespace vdalieferavis {

// the despatch-advice module is linked
bool vorhanden();
// builds the despatch advice of the order; true when the module did
bool erzeugen(int Versandauftrag);
// the order's despatch-advice exports into the print dialog's history list
bool historie(QTreeWidget* Liste, int Versandauftrag);
// marks an export entry deleted (the module asks first); its answer
bool loeschen(int Nummer);
// shows the transfer in the EDI viewer
bool zeigen(int Nummer);

} // namespace vdalieferavis
