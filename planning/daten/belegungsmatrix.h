#pragma once
// The load matrix of the production work centres: one row per work centre
// under its group (standard or planning groups), one column per day, each
// cell the day's open load in per cent of the day capacity or in hours,
// coloured by the load thresholds and the free days. Built from two
// queries with bound values; nothing is written.
#include <QColor>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

struct TMatrixFilter {
    QDate Von;
    QDate Bis;
    // false: the standard groups (KOSTENST.KOSTENSTGRUPPE); true: the
    // planning groups
    bool Planungsgruppen = true;
    int Gruppe = 0;        // 0: every group
    QString Kostenstelle;  // as typed; empty: every work centre
    bool InStunden = false;
    bool TageOhneBelegungAusblenden = false;
    // booked time is deducted from the target load
    bool AbzugVerbrauchteZeit = false;
};

struct TMatrixZelle {
    double Wert = 0;  // per cent or hours
    bool Blau = false;  // deducted to 0 from a load above 0
};

struct TMatrixZeile {
    bool Gruppe = false;
    QString Text;    // group name, or number " - " name
    QString Id;      // "KGR-" + group, "KST-" + work centre
    QString PrevId;  // the group row's Id on a work-centre row
    int KostenstNr = 0;
    double Sollkapazitaet = 0;  // hours a day
    QHash<QDate, TMatrixZelle> Werte;
};

class TBelegungsmatrix {
public:
    QList<QDate> Tage;
    QList<TMatrixZeile> Zeilen;
    bool InStunden = false;
    // "" for no value or 0, else "50 %" or "4,0"
    QString Text(int Zeile, const QDate& Tag) const;
    // the cell's background; invalid: none
    QColor Farbe(int Zeile, const QDate& Tag) const;
    // public holidays (the matrix colours them like Sundays)
    std::function<bool(const QDate&)> Feiertag;
};

// the load colours of the load views by per cent; invalid below 1 %
QColor Belastungsfarbe(int Prozent);

class TBelegungsmatrixDienst {
public:
    TBelegungsmatrixDienst();
    ~TBelegungsmatrixDienst();
    // Refused for a work-centre text that is no number.
    TErgebnis<TBelegungsmatrix> Lesen(const TMatrixFilter& Filter, const QDate& Heute);

private:
    mv::db::Transaction* ta_View = nullptr;
};
