#pragma once
// The enquiry position overview (TFKundenAnfrPosUeber) without its window:
// the criteria of its filter box, their saved form FILTERDATEN (INI text with
// the sections [FILTER], [EXPAND_STATUS] and [FLT_SORTIERUNG_AUSWAHL]), the
// list statement they give and the saved filters of table USERFILTER.
//
// A saved filter is text any user may have written: reading it takes only
// the keys the box has, sort lines only with one of the box's fields, and
// every value is bound to the statement as a parameter, never pasted in.
#include <QDate>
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

namespace anfrageposfilter {

// USERFILTER.FILTERBOXNAME of this overview (the filter box's name, upper-cased)
inline const QString Filterbox = QStringLiteral("WWDINSP_FILTER_VIEW_KNDANFRAGE_OP");

struct Kriterien {
    // FLT_… key → value (the keys of Filterschluessel())
    QMap<QString, QString> Filter;
    // "Anfrage-Datum": not part of a saved filter
    QDate AnfrageVon, AnfrageBis;
    // item name → expanded
    QMap<QString, bool> Aufklappstatus;
    // the chosen sort criteria in order: display text, SQL part
    QList<QPair<QString, QString>> Sortierung;

    QString flt(const QString& Schluessel) const;
    QDate datum(const QString& Schluessel) const;
};

// the [FILTER] keys in file order
const QStringList& Filterschluessel();
// a key's value when the filter does not hold it ("Egal", "Nein" or empty)
QString Vorgabewert(const QString& Schluessel);
// the sort frame: its field names, the criteria offered (display text, SQL)
// and the preset choice
const QStringList& Feldnamen();
const QList<QPair<QString, QString>>& Sortierkriterien();
QList<QPair<QString, QString>> Vorgabe_Sortierung();
// true when the SQL part is one of the field names, optionally followed by
// "asc" or "desc"
bool Sortierung_Bekannt(const QString& Sql);

// the criteria a new window starts with ("Nicht angeboten", "Nicht
// kalkuliert", not confirmed) and those "Filter aufheben" leaves ("Egal")
Kriterien Anfangswerte();
Kriterien Aufgehoben();

// the INI text of a filter (dates as dd.MM.yyyy)
QString Filterdaten_Schreiben(const Kriterien& K);
// a filter from its INI text; keys not given take their default, expanded
// states only of the named items, sort lines only with a known field
Kriterien Filterdaten_Lesen(const QString& Text, const QStringList& Elementnamen);

struct Abfrage {
    QString Sql;
    QVariantMap Werte;
};
// the position statement of the criteria
Abfrage Positionen(const Kriterien& K);

// one row of USERFILTER
using Gespeichert = TGespeicherterFilter;
// the drop-down's hint of a saved filter
QString Hinweis(const Gespeichert& F);

// a public filter (owner 0) is changed and deleted only by user number 0
bool Darf_Aendern(const Gespeichert& F, int Benutzer);

// The saved filters of the overview in a transaction of their own.
class Speicher {
public:
    explicit Speicher(mv::db::Transaction* Transaktion) : m_ta(Transaktion) {}
    // the user's own and the public filters, own first, then by name;
    // Fehler on an error
    TErgebnis<QList<Gespeichert>> Liste(int Benutzer);
    // A new filter (Nummer 0) or a change of an existing one, owner PersId
    // (0: public). Refused with "Öffentliche Filter können nicht geändert
    // werden." when a public filter is changed by another user than 0. The
    // row's number; Abgebrochen without a name or when the filter is gone,
    // Fehler on an error.
    TErgebnis<int> Speichern(int Nummer, const QString& Filtername, const QString& Beschreibung, int PersId,
                             const QString& Filterdaten, int Benutzer);
    // Public filters only by user 0 (refused otherwise); without Bestaetigt
    // the question "Möchten Sie den aktuellen Filter wirklich löschen?" for
    // the window to ask; false when nothing was deleted, Fehler on an error.
    TErgebnis<bool> Loeschen(int Nummer, int Benutzer, bool Bestaetigt);

private:
    mv::db::Transaction* m_ta;
};

} // namespace anfrageposfilter
