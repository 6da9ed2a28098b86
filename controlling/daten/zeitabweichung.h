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
#include <QVariantMap>

#include "controlling/daten/periode.h"
#include "core/data/ergebnis.h"

struct TControllingAbfrage {
    QString Sql;
    QVariantMap Werte;
    QString Ueberschrift;
};

// `Items` keyed by the tag without "FLT_ZEITABW_" (ABWEICHUNG, GRUENDE,
// KOSTSTGRP, KOSTST, KOSTSTNR, ABT, MITARB and the period items)
TErgebnis<TControllingAbfrage> _Zeitabweichung_Abfrage(const TPeriodenItems& Items,
                                                       const QDateTime& Jetzt = QDateTime());

// the rows of the statement (field name upper-cased → value) in a short
// reading transaction of its own
TErgebnis<QList<QVariantMap>> _Controlling_Lesen(const TControllingAbfrage& Abfrage);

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

// a row of the result for the charts
TZeitabweichungZeile _Zeitabweichung_Zeile(const QVariantMap& Zeile);

// the sums of the charts; the money values rounded to two decimals
TZeitabweichungSummen _Zeitabweichung_Summen(const QList<TZeitabweichungZeile>& Zeilen);
