#pragma once
// The statement of the stock-level pages of the stock overview (articles or
// materials): the current stock per part, location and batch (the latest
// movement there), with a stock value by one of four valuation kinds. Every
// filter is a bound value or a checked comparison.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "stock/uebersicht/sortierung.h"

struct TLagerbestandsFilter {
    QString TeileArt = QStringLiteral("A");
    QString TeileNr;       // "%" or "*" as wildcard
    QString Bezeichnung;   // "%" or "*" as wildcard
    QList<int> Gruppen;    // the chosen group and those below it
    QList<int> Lagerorte;  // exact: the chosen location and those below it
    QString LagerortVon, LagerortBis;  // range of location names
    QString ChargenNr;
    QString Bestand = QStringLiteral("<> 0");  // a comparison
    QString Mindestbestand;                   // a comparison
    QString KundenNr;                         // articles
    bool Konsignationslager = false;          // materials: only consignment stock
    int Format = 0;                           // materials: 0 all, 1 remnants only, 2 standard formats only
    bool MitLagerwert = false;
    int Bewertung = 3;  // articles: 0 average sales price, 1 production cost, 2 last order, 3 calculated purchase price;
                        // materials: 0..3 calculated / current price with / without overhead
    QList<TSortEintrag> Sortierung;
    bool Absteigend = false;
};

// The statement and its values; false (Fehler says why) for a comparison
// outside the list of operators or a batch that is no number.
bool _Lagerbestand_Sql(const TLagerbestandsFilter& Filter, QString& Sql, QVariantMap& Werte, QString& Fehler);

// helpers of the overview statements: ":iX0, :iX1, ..." bound to the numbers;
// "and (feld like :name)" with a trailing "%" when the text holds a wildcard
// ("*" or "%") or Praefix is set, else "and (feld = :name)"
QString _Zahlen_Platzhalter(const QString& Praefix, const QList<int>& Zahlen, QVariantMap& Werte);
QString _Text_Bedingung(const QString& Feld, const QString& Text, const QString& Name, QVariantMap& Werte,
                        bool Praefix = false);

// The stock conditions both stock statements share: the stock comparison on
// BestandFeld (":dBestand") and the minimum-stock comparison on the part's
// minbestand (":dMindestbestand"), each "and (coalesce(feld, 0) <op> :name)"
// and left out when empty; for materials then the consignment and format
// filters. False (Fehler says why) for a comparison outside the list of
// operators.
struct TBestandsBedingung {
    QString TeileArt;  // "A" articles ("a."), "M" materials ("m.")
    QString BestandFeld;
    QString Bestand;
    QString Mindestbestand;
    bool Konsignationslager = false;
    int Format = 0;  // materials: 0 all, 1 remnants only, 2 standard formats only
};
bool _Bestand_Bedingungen(const TBestandsBedingung& Bedingung, QStringList& Sql, QVariantMap& Werte, QString& Fehler);

// The stock value of the overview's stock lists: the value column
// ("... as LAGERWERTMITTEL") and the price join of a valuation kind (0..3,
// clamped). Teil is the part's key in the statement (articles: its number,
// materials: "m.materialnr" of the joined material), Menge the stock
// expression. Without MitLagerwert the column is 0.00 and there is no join.
struct TLagerwertSql {
    QString Spalte;
    QString Join;
};
TLagerwertSql _Lagerwert_Sql(const QString& TeileArt, int Bewertung, bool MitLagerwert, const QString& Teil,
                             const QString& Menge);
