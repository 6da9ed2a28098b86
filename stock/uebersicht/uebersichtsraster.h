#pragma once
// The lists of the stock overview pages: a read-only table whose columns
// name their field and number format, filled by a statement in its own read
// transaction; cell values read back by field name.
#include <QString>
#include <QVariantMap>
#include <initializer_list>
#include <memory>

class QComboBox;
class QObject;
class QTableWidget;
class QWidget;
namespace mv::db {
class MemoryDataSet;
}

namespace lageruebersicht {

// a column: field, title ("~" breaks the line), decimals (-1 text, -2 date),
// the group title over it (none: nullptr)
struct Spalte {
    const char* feld;
    const char* titel;
    int stellen;
    const char* gruppe = nullptr;
};

QTableWidget* raster(QWidget* eltern, const char* name, std::initializer_list<Spalte> spalten);
// runs the statement in its own read transaction into the table (emptied first)
void laden(QTableWidget* t, const QString& sql, const QVariantMap& werte, QObject* besitzer);
double zellwert(QTableWidget* t, int zeile, const char* feld);
QString zelltext(QTableWidget* t, int zeile, const char* feld);
// an editable comparison box ("> 0", ...)
QComboBox* vergleichsfeld(QWidget* eltern, const char* name, const QStringList& eintraege);
QString summe(double wert);
// the shown list as a table for the export: one field per column (named by
// its field, text, number or date as shown), one record per row
std::unique_ptr<mv::db::MemoryDataSet> exportdaten(QTableWidget* t);

} // namespace lageruebersicht
