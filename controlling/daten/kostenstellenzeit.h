#pragma once
// The cost-centre time evaluation of the controlling window: the booked
// production time summed by cost kind and, by the chosen evaluation, by
// cost centre, department or employee. The filter choices condense into a
// five-letter key; a fixed table says which keys are valid, which chart
// they draw and whether the bar view is offered. Department and employee
// reach the statement as bound parameters.
#include <QDateTime>
#include <QList>
#include <QString>

#include "controlling/daten/periode.h"
#include "controlling/daten/zeitabweichung.h"
#include "core/data/ergebnis.h"

struct TAuswertungDaten {
    QString Schluessel;
    QString Alias;    // empty, or the key whose evaluation this one takes
    int Art = 0;      // 1 pie, 2 stacked bars by category
    int Balken = 0;   // 2: the single bar chart is offered as well
};

// the 30 keys the view evaluates
const QList<TAuswertungDaten>& _KoSt_Auswertungen();

// `Items` keyed by the tag without "FLT_KOA_" (AUSWERTUNG, UNTERNEHMEN,
// UNT_ABT, UNT_MITARB, KOSTENART and the period items). Refused when
// "Auswertung" or "Kostenart" has no value.
TErgebnis<QString> _KoSt_Schluessel(const TPeriodenItems& Items);

// the table entry of a key, its alias followed; refused for a key the table
// does not hold
TErgebnis<TAuswertungDaten> _KoSt_Nachschlagen(const QString& Schluessel);

struct TKoStAbfrage {
    QString Schluessel;        // as built from the items
    TAuswertungDaten Eintrag;  // the entry evaluated (alias followed)
    TControllingAbfrage Abfrage;
};

TErgebnis<TKoStAbfrage> _KoSt_Abfrage(const TPeriodenItems& Items, const QDateTime& Jetzt = QDateTime());
