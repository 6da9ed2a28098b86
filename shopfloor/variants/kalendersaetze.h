#pragma once
// TKalendersaetze: the calendar time rows of one end of run
// (ZEIT_KALENDER_SAETZE under one booking key). A stretch of work is
// proposed as one row per working period of the work centre's calendar
// (KOSTKALENDER) that it touches, the finished quantity is spread over the
// rows by their minutes, and rows that overlap are named before the time
// service books one time record per row. Rows of a run that is not booked
// are removed again.
#include <QDateTime>
#include <QList>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

class TKalendersaetze {
public:
    // works in the transaction given (short steps of its own)
    explicit TKalendersaetze(mv::db::Transaction* t);

    // a new booking key
    TErgebnis<int> Neuer_Schluessel();
    // One row per calendar period of the work centre that holds the start,
    // holds the end or lies between them, cut to the stretch, seconds cut
    // off; the number of rows (0: the calendar has no period there).
    TErgebnis<int> Erzeugen(int Schluessel, int KostSt, const QDateTime& Start, const QDateTime& Ende);
    // Spreads the quantity over the key's rows by their minutes (equally
    // when they have none), each rounded half to even; the rest of the
    // rounding goes to the last rows, none below 0.
    TErgebnis<> Menge_Verteilen(int Schluessel, double Menge);
    static QList<double> Verteilung(const QList<int>& Minuten, double Menge);
    // the rows (NUMMER) that overlap another: a row that starts before the
    // previous one ends; rows that only touch do not overlap
    TErgebnis<QList<int>> Ueberschneidungen(int Schluessel);
    // the rows of a run that is not booked removed
    TErgebnis<> Verwerfen(int Schluessel);

private:
    mv::db::Transaction* m_t;
};
