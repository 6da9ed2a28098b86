#pragma once
// The stock turnover of a part by month: receipts and issues per month and
// per year, as the stock form's turnover page and the turnover evaluation
// show them (table rows and bars).
#include <QDateTime>
#include <QList>
#include <QString>

struct TUmschlagBewegung {
    QDateTime Datum;
    double Menge = 0;
};

struct TUmschlagZeile {
    QString Monat;       // "Mär 2023", or "Ges. 2023" for a year's sum
    double Zugang = 0;   // receipts
    double Abgang = 0;   // issues, made positive
    bool Summe = false;  // a year's row
};

struct TUmschlagBalken {
    QString Titel;  // "Zug. Mär 23", "Abg. Mär 23"
    double Wert = 0;
};

struct TLagerumschlag {
    QList<TUmschlagZeile> Zeilen;
    QList<TUmschlagBalken> Balken;
};

// Movements newest first (as the journal lists them). Quantities above 0
// are receipts, all others issues. Each month gets its row; after the last
// month of a year follows the row "Ges. " + year; per month two bars,
// receipts then issues.
TLagerumschlag _Lagerumschlag_Berechnen(const QList<TUmschlagBewegung>& Bewegungen);

// the number as the turnover table shows it: two decimals, German separators
QString _Umschlag_Zahl(double Wert);
