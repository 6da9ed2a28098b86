#pragma once
// The frame the notice windows share: a dialog window without size buttons
// in the standard design, the head panel "ipKopf" and the footer panel
// "ipFuss" with "Schließen" (btn_Schliessen) at its right, which closes the
// window.
#include <QString>

class QPushButton;
class QWidget;
class TFQuorForm_MV;
namespace mv::comp {
class TInfoPanel;
}

namespace dialograhmen {

void fenster(TFQuorForm_MV& f);
mv::comp::TInfoPanel* kopf(QWidget* f, const QString& titel, const QString& text, int hoehe);
mv::comp::TInfoPanel* fuss(TFQuorForm_MV* f, QPushButton*& schliessen);

} // namespace dialograhmen
