#pragma once
// The production state of a production order position as the overview of
// production orders shows it ("Fertigungsstand"): a text and the colours of
// its cell by the code of AUFTR_POS_FERTIG_STATUS, for open positions only.
#include <QColor>
#include <QString>
#include <QVariant>

struct TFertigungsstand {
    QString Text;
    // false: the cell keeps the grid's colours
    bool Gefaerbt = false;
    // the background is the grid's window colour (Hintergrund stays invalid)
    bool Fensterfarbe = false;
    QColor Hintergrund;
    QColor Schrift;
};

// Status: the procedure's code (null when it gave none); Erlkz: the
// position's done flag. Only a position whose flag is "N" has a state;
// codes without a text (8, null, any other) leave text and colours empty.
TFertigungsstand _Fertigungsstand(const QVariant& Status, const QString& Erlkz);

// The same text as an SQL expression over the given expressions of the
// code and the done flag, for lists that print and export it.
QString _Fertigungsstand_Sql(const QString& Status, const QString& Erlkz);
