#pragma once
// The stocktaking evaluation at a key date: per part, location and batch
// the last movement in the period (of one moment the highest number), its
// stock at the location and valuation degree, and the stocktaking value
//
//   value = price x stock at the location x valuation degree / 100
//
// with the price of the chosen valuation kind. Dates and the part kind are
// bound values.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QList>
#include <QStringList>
#include <QVariantMap>

namespace mv::db {
class Transaction;
}

struct TInventurZeitraum {
    QDateTime Stichtag;  // the key day at 23:59:59
    QDateTime Ab;        // from 00:00:00
};

// The key day (today when invalid) at 23:59:59; the from-day at 00:00:00,
// 1 January of the year before last (of today) when it is empty, the key
// day itself with "Nur dieser Tag".
TInventurZeitraum _Inventur_Zeitraum(const QDate& Stichtag, const QDate& Ab, bool NurDieserTag, const QDate& Heute);

// the valuation kind within 0..Hoechste (articles 8, materials 6)
int _Bewertungsart_Begrenzen(int Art, int Hoechste);

struct TInventurFilter {
    QString TeileArt = QStringLiteral("A");
    TInventurZeitraum Zeitraum;
    bool NurInventurbuchungen = true;  // booking reason 2 only
    bool MitWert = true;               // "Inventurwert anzeigen"
    int Bewertungsart = 3;
    bool OhneNullbestaende = true;
    // articles only: the article kind ("0" those without one; empty: any),
    // the article types (none: any), the article groups (a group with all
    // below it; empty: any)
    QString Artikelart;
    QStringList Artikeltypen;
    QList<int> Warengruppen;
    // materials only: the material code from its start, the material
    // groups (a group with all below it); empty: any
    QString Werkstoff;
    QList<int> Materialgruppen;
    // the locations (a location with all below it), or a range of location
    // names compared as text; empty: any
    QList<int> Lagerorte;
    QString LagerortVon;
    QString LagerortBis;
    // the ticked sort expressions in their order (none: part, location,
    // batch) and the direction
    QStringList Sortierung;
    bool Absteigend = false;
};

// the numbers of a node and every node below it in a tree table with
// NUMMER and OBERNUMMER ("ARTIKELGRUPPEN", "MATGRUPP", "LAGERORT")
QList<int> _Teilbaum_Nummern(mv::db::Transaction* t, const QString& Tabelle, int Nummer);

// the price per stock unit of a valuation kind (clamped into the kinds of
// the part kind), as an expression over LB3, A or M
QString _Inventur_Preisausdruck(const QString& TeileArt, int Bewertungsart);

// The further columns of the article list: type, kind, group, material
// group, weight, every price of the article (average, production cost of
// the master and of the pre-calculation article, last order, calculated,
// current sales and purchase price at the key date, stocktaking price, last
// purchase order) and the last customer invoice with its date.
QString _Inventur_Artikelspalten();
// The further columns of the material list: material code, material group
// (BEZEICHNUNG), stock and price unit, factor, current and calculated
// purchase price (PREIS, KALKEKPREIS), last purchase order's price, format
// value without and with material overhead, whether it is a remnant.
QString _Inventur_Materialspalten();

// The statement (columns NUMMER, TEILENR, the description ARTIKELBEZ or
// MATBEZEICH, LAGERORTNR, LAGERORT, CHARGENNUMMER, DATUM, BUCHUNGSGRUND,
// BUCHUNGSGRUND_BEZ, the further columns of the part kind,
// BESTAND_LAGERORT, BEWERTUNG_GRAD, the price of the valuation kind
// BEWERTUNGSPREIS, INVENTUR_WERT) and its values. False (Fehler says why) for a kind
// that is not available.
bool _Inventurauswertung_Sql(const TInventurFilter& Filter, QString& Sql, QVariantMap& Werte, QString& Fehler);

// The statement of the printed list: the evaluation's rows whose movement
// numbers are handed over under the print id ":iDRUCKID", in the list's order.
QString _Inventurliste_Druck_Sql(const QString& Sql);
