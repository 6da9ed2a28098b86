#pragma once
// The target article of a copy (bill of materials, work plan), asked for in
// the copy dialog TFKopieName (reached by its class name).
#include <QString>

class QWidget;

// Shows the copy dialog in the mode (3: bill of materials, 4: work plan) and
// gives the article number it chose, upper-cased; empty when it was closed
// without one, when the dialog is not there (the user is told) or when
// no article has that number (the user is told to create it first).
QString kopieZielArtikel(QWidget* owner, int modus);
