#pragma once
// The section panels of a form as the framework drives them (kept apart
// from the data grid's headers).
class QWidget;

namespace panelhilfe {

// the form has made its components: every section panel loads its state
void PanelsGeladen(QWidget* form);
// no section panel of the form writes its state again
void PanelsSpeichernAbschalten(QWidget* form);

} // namespace panelhilfe
