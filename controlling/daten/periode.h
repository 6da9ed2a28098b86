#pragma once
// The period condition of the controlling views, built from their period
// items (ZR_TYPEN, ZR_AUTO, ZR_AUTO_ZS, ZR_JAHR, ZR_JAHR_VON, ZR_JAHR_BIS,
// ZR_MONAT, ZR_MON_VON, ZR_MON_BIS, ZR_DAT_VON, ZR_DAT_BIS): a condition on
// the date column and the piece of the heading that names the period. A
// refused period gives the warning the view shows. Every code is checked
// against its list before it reaches the condition.
#include <QDateTime>
#include <QMap>
#include <QString>

#include "core/data/ergebnis.h"

struct TPeriodenItem {
    QString Code;  // the stored value (the part after the TAB)
    QString Text;  // what the item shows
};
// keyed by the item's tag without the view's prefix ("ZR_TYPEN", …)
using TPeriodenItems = QMap<QString, TPeriodenItem>;

struct TPeriode {
    QString Bedingung;
    QString Ueberschrift;
};

// the warning of an item that must have a value: "Geben Sie einen Wert
// für  "<Name>"  an oder wählen Sie einen Wert aus der Liste aus."
QString _Auswahl_Fehlt_Text(const QString& Name);

// `Spalte` is the date column ("Z.erfassdat"); `Jetzt` stands for the
// current time of a relative period (tests)
TErgebnis<TPeriode> _Periodenbedingung(const TPeriodenItems& Items, const QString& Spalte,
                                       const QDateTime& Jetzt = QDateTime());
