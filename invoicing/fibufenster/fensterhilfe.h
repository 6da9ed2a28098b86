#pragma once
// Small helpers the export overviews share.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace mv::comp {
class TwowDBGrid;
}

namespace fibufenster {

// a date typed as dd.mm.yyyy (or d.m.yyyy); invalid when empty or unreadable
QDate datumAusText(const QString& text);
// a value of the settings row, read in a short transaction of its own
QVariant systemWert(const QString& feld);
// the values of `feld` of the marked grid rows, in grid order, each once
QStringList markierteWerte(const mv::comp::TwowDBGrid* grid, const QString& feld);

} // namespace fibufenster
