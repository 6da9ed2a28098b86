#pragma once
// The statements of the total-stock pages of the stock overview: one row per
// article or material of the master data with its stock over all locations
// (LAG_LAGERORTE_SUMME_BESTAND), a stock value by one of four valuation
// kinds, and the detail of one part per location and batch. Every filter is a
// bound value or a checked comparison.
#include <QList>
#include <QString>
#include <QVariantMap>

#include "stock/uebersicht/sortierung.h"

struct TGesamtbestandsFilter {
    QString TeileArt = QStringLiteral("A");  // "A" articles, "M" materials
    QString TeileNr;                         // prefix; "*" or "%" as wildcard
    QString Bezeichnung;                     // prefix; "*" or "%" as wildcard
    QList<int> Gruppen;                      // the chosen group and those below it
    QString Bestand = QStringLiteral("> 0");  // comparison of the total stock
    QString Mindestbestand;                   // comparison of the minimum stock
    bool MitLagerwert = false;
    // articles: 0 average sales price, 1 production cost, 2 last order position,
    // 3 calculated purchase price; materials: calculated (0, 1) or current (2, 3)
    // purchase price, with (0, 2) or without (1, 3) material overhead
    int Bewertung = 3;
    bool Konsignationslager = false;  // materials: only those on consignment
    int Format = 0;                   // materials: 0 all, 1 remnants only, 2 standard formats only
    QList<TSortEintrag> Sortierung;
    bool Absteigend = false;
};

// the sort items of a page, "Artikelnummer"/"Materialnummer" ticked
QList<TSortEintrag> _Gesamtbestand_Sortierung(const QString& TeileArt);

// The list statement and its values; false (Fehler says why) for a
// comparison outside the list of operators.
bool _Gesamtbestand_Sql(const TGesamtbestandsFilter& Filter, QString& Sql, QVariantMap& Werte, QString& Fehler);

// the current stock of one part per location and batch, newest first; the
// part number is bound as "cArtikelNr" (articles) or "cMaterialNr" (materials)
QString _Gesamtbestand_Detail_Sql(const QString& TeileArt);
