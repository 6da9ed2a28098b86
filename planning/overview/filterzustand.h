#pragma once
// The state of the production overview's plain filter controls in the
// document of its saved filters: by object name under a path, edits by
// their text, choices by their index, ticks and options by their check,
// dates by day (empty: none), list items by their order and check marks and
// tables by the keys of their selected rows (first column's user data).
#include <QString>

class QWidget;

namespace mv::comp {
class TwowJSON;
}

void Filterzustand_Schreiben(mv::comp::TwowJSON& Json, QWidget* Wurzel, const QString& Pfad);
// controls the document holds nothing for keep what they show
void Filterzustand_Lesen(mv::comp::TwowJSON& Json, QWidget* Wurzel, const QString& Pfad);
