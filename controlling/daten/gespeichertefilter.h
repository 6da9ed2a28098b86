#pragma once
// The saved filters of the controlling views (table USERFILTER, one filter
// box per view): their filter text, an INI text with the item texts in
// section FILTER and the expanded states in section EXPAND_STATUS, and the
// rows themselves. Reading a filter takes only the view's own items; every
// other key of a text any user may have saved is ignored.
//
// A public filter (PERSID 0, FILTERTYP "Öffentlich") is changed or deleted
// only by a user without a user number; a new one is made only when the
// window has checked the right of its action.
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include "core/data/ergebnis.h"
#include "core/data/gespeicherterfilter.h"

// USERFILTER.FILTERBOXNAME of the two views
inline const QString kFilterboxZeitabweichung = QStringLiteral("WWDINSP_FLT_ZW_G");
inline const QString kFilterboxKostenstellen = QStringLiteral("WWDINSP_FLT_KOST_MITARB");

struct TControllingFilterElement {
    QString Tag;
    QString Vorgabe;  // the text when a saved filter lacks the item
};

// the saved items of each view, in the order of the filter text
const QList<TControllingFilterElement>& _Zeitabweichung_Filterelemente();
const QList<TControllingFilterElement>& _KoSt_Filterelemente();

struct TControllingFiltertext {
    QMap<QString, QString> Texte;        // tag → shown text
    QMap<QString, bool> Aufklappstatus;  // tag → expanded
};

// the INI text; an item without a text takes its default
QString _Controlling_Filtertext(const QList<TControllingFilterElement>& Elemente, const TControllingFiltertext& F);
// every item of the list (missing ones with their default); expanded
// states only of the named items
TControllingFiltertext _Controlling_Filtertext_Lesen(const QList<TControllingFilterElement>& Elemente,
                                                     const QStringList& Aufklappbar, const QString& Text);


// the user's own filters of the box first, then the public ones, by name
TErgebnis<QList<TGespeicherterFilter>> _Controlling_Filter_Liste(const QString& Filterbox, int Benutzer);
// saves a new row (Nummer 0) or over row Nummer; owner 0 makes it public.
// Gives the row's number; refused for a public row when `Benutzer` is not 0
// and for a new public one without `OeffentlichRecht`.
TErgebnis<int> _Controlling_Filter_Speichern(const QString& Filterbox, int Nummer, const QString& Filtername,
                                             const QString& Beschreibung, int Besitzer, const QString& Filterdaten,
                                             int Benutzer, bool OeffentlichRecht);
TErgebnis<> _Controlling_Filter_Loeschen(int Nummer, int Benutzer);
