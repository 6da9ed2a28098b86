#pragma once
// The filter panel of the customer form without its controls: the values of
// its items, the saved-filter text FILTERDATEN (INI text with the sections
// [FILTER], [ID], [EXPAND_STATUS] and [FLT_SORTIERUNG_AUSWAHL]), the search
// statement the items give and the saved filters of table USERFILTER.
//
// A saved filter is data other users may have written: reading it takes
// only the keys the panel has (every other line is dropped), sort lines
// only with a field the panel knows, and the search binds every value as a
// parameter, so that no stored or typed text becomes SQL.
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/data/ergebnis.h"
#include "core/data/gespeicherterfilter.h"

namespace mv::db {
class Transaction;
}

// the values of the panel's items
struct TKundenFilter {
    // FLT_… item key → shown text (FLT_ART "0" all, "1" customers, "2" prospects)
    QMap<QString, QString> Filter;
    // ID_… item key → the key behind a lookup
    QMap<QString, QString> Id;
    // item name → expanded
    QMap<QString, bool> Aufklappstatus;
    // the chosen sort criteria in order: display text, SQL part
    QList<QPair<QString, QString>> Sortierung;

    QString flt(const QString& Schluessel) const { return Filter.value(Schluessel); }
    QString id(const QString& Schluessel) const { return Id.value(Schluessel); }
};


namespace kundenfilter {

// the name of the filter box in USERFILTER.FILTERBOXNAME
inline const QString Filterbox = QStringLiteral("PAN_FILTERBOX_KUNDEN");

// the FLT_ keys in the order of [FILTER], the ID_ keys of [ID]
const QStringList& FilterSchluessel();
const QStringList& IdSchluessel();
// the sort criteria of the panel (display text, SQL part); "Suchname" is
// the default choice
const QList<QPair<QString, QString>>& Sortierkriterien();
// the defaults: FLT_ART "0", sorted by "Suchname"
TKundenFilter Vorgabe();

// the INI text of a filter
QString _Filterdaten_Schreiben(const TKundenFilter& Filter);
// a filter from its INI text; only the keys above are taken (FLT_ART
// defaults to "0", the others to empty), expanded states only of the
// given item names, sort lines only with a known field
TKundenFilter _Filterdaten_Lesen(const QString& Text, const QStringList& Elementnamen);

// The search statement ("Select K.* from Kunden K where …  order by …")
// with its values bound by name. False with the message when an ABC item
// holds letters other than A to D (the caption names the item).
bool _Suche_Bauen(const TKundenFilter& Filter, QString& Sql, QVariantMap& Werte, QString& Meldung);

} // namespace kundenfilter

// The saved filters of the customer form (table USERFILTER, filter box
// PAN_FILTERBOX_KUNDEN) in a transaction of their own. Public filters
// (PERSID 0) are written and deleted only with the administrator right;
// refusals and database errors are the answer, which the window shows.
class TKundenFilterSpeicher {
public:
    explicit TKundenFilterSpeicher(mv::db::Transaction* Transaktion) : m_ta(Transaktion) {}

    // own and public filters of the user: own first, then by name
    TErgebnis<QList<TGespeicherterFilter>> _Filter_Liste(int PersId);
    // A new filter (Nummer 0) or a change of an existing one; the owner
    // PersId (0 public). The row's number; a public filter without the
    // administrator right refused, an empty name or a row gone meanwhile
    // Abgebrochen.
    TErgebnis<int> _Filter_Speichern(int Nummer, const QString& Filtername, const QString& Beschreibung, int PersId,
                                     const QString& Filterdaten, bool Administrator);
    // Without Bestaetigt the question whether to delete (Rueckfrage); then
    // a public filter without the administrator right refused, else deleted.
    // A row gone meanwhile: Abgebrochen.
    TErgebnis<> _Filter_Loeschen(int Nummer, bool Administrator, bool Bestaetigt);

private:
    mv::db::Transaction* m_ta;
};
