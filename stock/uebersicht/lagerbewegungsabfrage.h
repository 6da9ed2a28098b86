#pragma once
// The statement of the movement pages of the stock overview (articles or
// materials): every filter a bound value, never text put into the SQL.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

#include "stock/uebersicht/sortierung.h"

// a comparison the user picks from a list: the operator and a number
struct TVergleich {
    QString Operator;  // "<", ">", "=", "<=", ">=", "<>"; empty: no filter
    double Zahl = 0;
};
// "> 0", "<=2,5", "<> -1" -> operator and number; false for anything else
bool _Vergleich_Lesen(const QString& Text, TVergleich& Vergleich);

struct TLagerbewegungsFilter {
    QString TeileArt = QStringLiteral("A");  // "A" articles, "M" materials
    QString TeileNr;
    bool TeileNrAehnlich = false;  // "Ähnlichkeitssuche": starts with
    QString Bezeichnung;           // "%" as wildcard
    QDateTime Von, Bis;            // invalid: open; the to-day is included
    int Buchungsgrund = -1;        // below 0: all
    QList<int> Lagerorte;          // the chosen location and those below it
    QList<int> Gruppen;            // the chosen group (and sub-groups)
    QString Menge;                 // a comparison as typed ("> 0")
    QString AuftragNr, AuftragPos;
    QString ChargenNr;
    bool Konsignationslager = false;  // materials: only consignment stock
    QList<TSortEintrag> Sortierung;
    bool Absteigend = true;
};

// the sort items of the movement pages, "Buchungsdatum" ticked
QList<TSortEintrag> _Lagerbewegungen_Sortierung(const QString& TeileArt);

// The list statement and its values. False (Fehler says why) when a filter
// is no valid value: a quantity comparison outside the list of operators,
// an order, position or batch that is no whole number.
bool _Lagerbewegungen_Sql(const TLagerbewegungsFilter& Filter, QString& Sql, QVariantMap& Werte, QString& Fehler);

// receipts (quantities above 0) and issues (the others, made positive)
struct TZugangAbgang {
    double Zugaenge = 0;
    double Abgaenge = 0;
};
TZugangAbgang _Summen_Zugang_Abgang(const QList<double>& Mengen);
