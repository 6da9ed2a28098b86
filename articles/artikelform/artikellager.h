#pragma once
// The stock rules of the article form that need no window: the statements
// of the stock-per-location grid and of the movement list (values bound),
// the location text of a stock row, the stock values of the page "Lagerwerte
// / Inventur", the bookings of "Alle auf 0 setzen" and the index lines the
// article form gives the document archive.
#include <QList>
#include <QString>
#include <QVariantMap>
#include "core/schnittstellen/lagerbuchung.h"

namespace artikellager {

struct Abfrage {
    QString sql;
    QVariantMap parameter;
};

// Stock per location and batch of the article (the last booking of each
// location and batch); sorted by location (or by batch first), rows with
// stock 0 only when asked for.
Abfrage bestaendeAbfrage(const QString& ArtikelNr, bool NachCharge, bool Absteigend, bool NullBestaende);

// The movements of the article, newest first; with a location and/or a
// batch only those of the selected stock row.
struct BewegungsFilter {
    bool Lagerort = false;
    int LagerortNr = 0;
    bool Charge = false;
    int ChargenNr = 0;
};
Abfrage bewegungenAbfrage(const QString& ArtikelNr, const BewegungsFilter& Filter = {});

// The location column: its name, or "<Lagerort unbekannt (n)>" when blank.
QString lagerortText(const QString& Name, int LagerortNr);

// The stock values of the article.
struct LagerwertEingabe {
    QString Typ;
    double Bestand = 0;
    // purchased parts and services: purchase price and its percentage
    double EkPreis = 0;
    double EkProzent = 0;
    // every other type: material and production cost for one piece
    double Materialkosten = 0;
    double Fertigungskosten = 0;
    double Inventurpreis = 0;
    double KalkEkPreis = 0;
    double Gewicht = 0;
};
struct Lagerwerte {
    double Aktuell = 0;
    double Inventur = 0;
    double Kalkuliert = 0;
    double Gesamtgewicht = 0;
};
// true for the types whose value follows the purchase price ("K", "D")
bool wertNachEinkaufspreis(const QString& Typ);
Lagerwerte lagerwerte(const LagerwertEingabe& E);

// The index lines the article hands the document archive for the functions
// "AF_ARTIKELNUMMER_AI" and "AF_ARTIKELNUMMER_MAI" (upper-cased, trimmed);
// Aenderungsindex gets AENDINDEX. Both empty for any other function.
QString archivIndex(const QString& Funktion, int DokTypNr, const QString& ArtikelNr, const QString& AendIndex,
                    QString& Aenderungsindex);

} // namespace artikellager
