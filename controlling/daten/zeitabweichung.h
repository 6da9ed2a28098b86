#pragma once
// The time-deviation evaluation of the controlling window: the statement
// and heading made from the view's filter items, and the sums its pie
// charts show. Every code of an item (it may come from a saved filter any
// user wrote) is checked before use: numbers must be integers, the view
// choice one of its list, and each value reaches the statement as a bound
// parameter.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include "controlling/daten/periode.h"
#include "core/data/ergebnis.h"

namespace mv::db {
class DataSet;
}

struct TControllingAbfrage {
    QString Sql;
    QVariantMap Werte;
    QString Ueberschrift;
};

// `Items` keyed by the tag without "FLT_ZEITABW_" (ABWEICHUNG, GRUENDE,
// KOSTSTGRP, KOSTST, KOSTSTNR, ABT, MITARB and the period items)
TErgebnis<TControllingAbfrage> _Zeitabweichung_Abfrage(const TPeriodenItems& Items,
                                                       const QDateTime& Jetzt = QDateTime());

// the result of a statement: the field names upper-cased and the rows
struct TControllingErgebnis {
    QStringList Felder;
    QList<QVariantList> Zeilen;
    qsizetype size() const { return Zeilen.size(); }
    // a row as field name → value
    QVariantMap Zeile(qsizetype Nummer) const;
};

// the rows of the statement, read in a short transaction of its own
TErgebnis<TControllingErgebnis> _Controlling_Lesen(const TControllingAbfrage& Abfrage);

// one row of the result as the charts read it
struct TZeitabweichungZeile {
    double SollZeitIstMenge = 0, IstZeitGesamt = 0, FertigKost = 0, Minuten = 0, Abweichungswert = 0;
    QString Grund, Gruppe;
};

// per reason or cost-centre group, in order of first occurrence: the
// overrun and the underrun minutes
struct TAbweichungsAnteil {
    QString Name;
    double Ueber = 0, Unter = 0;
};

struct TZeitabweichungSummen {
    double SollIst = 0, Ist = 0, Kosten = 0, Ueber = 0, UeberWert = 0, Unter = 0, UnterWert = 0, Istkosten = 0;
    QList<TAbweichungsAnteil> Gruende, Gruppen;
};

// the rows of the result for the charts
QList<TZeitabweichungZeile> _Zeitabweichung_Zeilen(const TControllingErgebnis& Ergebnis);

// the sums of the charts; the money values rounded to two decimals
TZeitabweichungSummen _Zeitabweichung_Summen(const QList<TZeitabweichungZeile>& Zeilen);
// the same in one pass over an open result (the view's grid query), from
// its first row; it is left after its last
TZeitabweichungSummen _Zeitabweichung_Summen(mv::db::DataSet& Ergebnis);
