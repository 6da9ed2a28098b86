#pragma once
// The column layout (widths, order, hidden columns) of a tree or table grid
// that shows no dataset, kept where the data grids keep theirs: in the
// form's layout key under "Grids", value form name + grid name. Resetting
// the form's view (which deletes its key) resets it too. A layout stored
// for another number of columns is passed over.
class QHeaderView;
class QWidget;

namespace mv::vcl {
class Form;
}

namespace gesamtdispo {

void spaltenlayoutSpeichern(const mv::vcl::Form* Formular, const QWidget* Grid, const QHeaderView* Kopf);
// true when a stored layout was applied
bool spaltenlayoutLaden(const mv::vcl::Form* Formular, const QWidget* Grid, QHeaderView* Kopf);

} // namespace gesamtdispo
