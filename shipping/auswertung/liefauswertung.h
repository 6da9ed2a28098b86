#pragma once
// The delivery punctuality evaluation without a screen: the statements of
// the three evaluations (positions, sums per customer, sums per article)
// with their bound values, the sort entries of each grouping, the default
// period and the statistics over the position rows.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "shipping/daten/zeilen.h"

namespace liefauswertung {

// groupings of the evaluation
inline constexpr int Keine = 10;
inline constexpr int Kunde = 20;
inline constexpr int Artikel = 30;

struct TFilter {
    QString KundenNr;
    QString ArtikelNr;
    QDate Von;
    QDate Bis;
    bool Kundentermin = true;  // else the internal date
    bool Druckdatum = true;    // else the dispatch date
    int Karenztage = 0;
    QList<int> Warengruppen;   // empty: all
    QString Sortierung;        // the chosen sort entry
};

using lieferschein_intern::TAbfrage;

// the sort entries offered for the grouping
QStringList _Sortiereintraege(int Gruppierung);
// the first day of the month before the given day
QDate _Zeitraum_Beginn(const QDate& Heute);
// the statements; group numbers are bound one by one
TAbfrage _Einzeln(const TFilter& f);
TAbfrage _Summe_Kunden(const TFilter& f);
TAbfrage _Summe_Artikel(const TFilter& f);

// the figures of the statistics panel over the position rows (IDIFFTAGE,
// FRECHWERT, FLIEFERVERZWERT)
struct TStatistik {
    int Gesamt = 0;        // positions
    int InVerzug = 0;      // positions with IDIFFTAGE above 0
    int Tage = 0;          // sum of IDIFFTAGE
    double Wert = 0;       // sum of FRECHWERT
    double Verzugswert = 0;
    // "= 12.50 %", empty when it cannot be computed
    QString VerzugProzent() const;
    QString WertProzent() const;
    // days per position without decimals, "0" when it cannot be computed
    QString Durchschnitt() const;
};
TStatistik _Statistik(const QList<QVariantMap>& Zeilen);

} // namespace liefauswertung
