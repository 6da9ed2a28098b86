#pragma once
// A numbered group of option buttons in a row of a window.
#include <QString>
#include <QStringList>

class QBoxLayout;
class QButtonGroup;
class QWidget;

namespace mv::comp {

// The button group named `gruppe`: one option button a text, its id the
// number from 0 and its name `knopf` (without one: `gruppe`) followed by that
// number, each added to the row in turn; the button with the id `vorgabe` is
// checked (none for a number no button has, e.g. -1).
QButtonGroup* optionsGruppe(QWidget* eltern, QBoxLayout* zeile, const QString& gruppe, const QStringList& texte,
                            int vorgabe, const QString& knopf = QString());

} // namespace mv::comp
