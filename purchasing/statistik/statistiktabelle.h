#pragma once
// The tables of the purchase evaluations: a read-only table, filled from
// field names and rows, and a table written as CSV (";" separated, texts in
// double quotes, the title lines first).
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "purchasing/statistik/einkaufstatistik.h"

class QTableWidget;
class QWidget;

namespace statistiktabelle {

QTableWidget* neu(QWidget* eltern, const char* name);
// numbers right-aligned with two decimals where they have any
void fuellen(QTableWidget* Tabelle, const QStringList& Spalten, const QList<QVariantList>& Zeilen);
// false with the reason when the file cannot be written
bool alsCsv(const QTableWidget* Tabelle, const QStringList& Titel, const QString& Datei, QString& Fehler);

} // namespace statistiktabelle
