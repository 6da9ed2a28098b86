#pragma once
// The validating controls the grid's editors are made of.
#include <QDate>
#include <QString>

class QWidget;

namespace mv::comp::griddialogs {

enum class EditArt { Vorgabe, Text, Zahl };

// a validating edit (text or number input) with the grid's alignment
// (0 left, 1 right, 2 centre) and the text set and selected
QWidget* neuerTextEditor(QWidget* parent, EditArt art, int ausrichtung, const QString& text);
// a validating date picker
QWidget* neuerDatumsEditor(QWidget* parent, const QDate& datum);
// a validating check box with the caption " "
QWidget* neueCheckBox(QWidget* parent, bool angehakt);
bool istDatumsEditor(const QWidget* editor);
bool istCheckBox(const QWidget* editor);
// an edit's text, a date picker's date as "dd.mm.yyyy" (empty without date)
QString editorText(const QWidget* editor);

} // namespace mv::comp::griddialogs
