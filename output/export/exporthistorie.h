#pragma once
// The log of the grid exports (EXPORT_HISTORIE): who exported which rows of
// which grid, with the statement the rows came from. Written in a short
// transaction of its own on the main database and committed at once; a
// failure is rolled back and answered ("Problem beim Protokollieren."),
// nothing is shown here.
#include <QString>

#include "core/data/ergebnis.h"

struct TExportProtokoll {
    QString Benutzer;
    QString Sql;
    QString Daten;
    QString Gitter;
    QString Formular;
};

TErgebnis<> _Export_Protokollieren(const TExportProtokoll& Protokoll);
