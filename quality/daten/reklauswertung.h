#pragma once
// The complaint evaluation (TFReklAuswert): the list of complaints with the
// costs each caused, and the shares its pie charts show. The costs of a
// complaint are those booked on the complaint order's position: material
// (MATVERBR) and the set-up and production costs of recorded times (ZEIT),
// read with the list in one statement. Every filter value is bound.
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

namespace mv::db {
class MemoryDataSet;
}

struct TReklAuswertFilter {
    QDate Von, Bis;   // complaint date (list, reasons) or delivery date (shares)
    QString KundenNr; // empty: every customer
    // "Datum", "Auftrag", "Grund"
    int Sortierung = 0;
};

struct TReklAuswertZeile {
    int Nummer = 0;
    QDate Datum;
    int AuftragNr = 0, Pos = 0, OriginalAuftragNr = 0, OriginalPos = 0;
    QString KundenNr, Suchname, ArtikelNr, Artikelbez;
    int Grund = -1;
    QString Grundbezeichnung, Problem, Dateiname;
    double Kosten = 0;
};

// a slice of a pie
struct TReklAnteil {
    QString Bezeichnung;
    double Wert = 0;
};

namespace reklauswertung {

QString Listenanweisung(const TReklAuswertFilter& Filter, QVariantMap& Werte);
// the complaints whose original order and its customer exist
QList<TReklAuswertZeile> Liste(const TReklAuswertFilter& Filter);
// the list as a dataset (the report's connection RvQueryReklAuswert):
// the complaint's columns and KUNDENNR, SUCHNAME, ARTIKELNR, ARTIKELBEZ,
// BERREKLGRUND, KOSTEN
void Datenmenge(const QList<TReklAuswertZeile>& Liste, mv::db::MemoryDataSet& Ziel);
// "Aufträge" and "Reklamationen": order positions and complained ones
QList<TReklAnteil> Anteil_Reklamationen(const TReklAuswertFilter& Filter);
// complained order positions per customer (by search name)
QList<TReklAnteil> Reklamationen_bei_Kunden(const TReklAuswertFilter& Filter);
// complaints per reason (empty label for none)
QList<TReklAnteil> Gruende(const TReklAuswertFilter& Filter);
// the customers of the filter box: number and search name, by search name
QList<QPair<QString, QString>> Kunden();
// "Umsatz" of the order positions delivered in the range and
// "Reklamationskosten" of the complaints dated in it
QList<TReklAnteil> Anteil_Kosten(const TReklAuswertFilter& Filter);

} // namespace reklauswertung
