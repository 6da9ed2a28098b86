#pragma once
// TLagerformDaten: the business of the stock form of one article or
// material, without a screen: finding the part, its stock figures, the
// manual booking and the manual reservation. The form shows and asks; all
// checks and database work are here.
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include "stock/daten/datalager.h"

class T_dataArtikel;
class T_dataMaterial;
namespace mv::db {
class Query;
class Transaction;
}

// the master data of the loaded part that the form shows and uses
struct TLagerTeil {
    QString TeileArt;  // "A" or "M"
    QString TeileNr;
    QString Bezeichnung;
    QString Typ;  // article type ("K" bought, "D" service, ...)
    int Lieferant = 0;
    double Gewicht = 0;
    double MinBestand = 0;
    double MaxBestand = 0;
    double MeldeBestand = 0;
    double Inventurpreis = 0;
    double KalkEkPreis = 0;
    double Preis = 0;  // material: current purchase price
    int LagerortNr = 0;
    int MehNr = 0;
    int BestellMe = 0;
};

enum class TTeilLaden {
    Geladen,         // found (an article: a stock part)
    KeinLagerteil,   // the article exists but is no stock part
    NichtVorhanden,  // neither article nor material
    Leer             // no part number
};

struct TLagerKennzahlen {
    double Bestand = 0;
    double Reserviert = 0;
    double InFertigung = 0;  // articles only
    double Bestellt = 0;
    double Verfuegbar = 0;   // stock - reserved + ordered + in production
    double LagerwertProTeil = 0;
    double EkWert = 0;        // "Aktueller EK-Wert / HK-Wert"
    double Einheitswert = 0;  // unit value of manual bookings
    double Inventurwert = 0;
    double KalkEkWert = 0;
    double Gewicht = 0;       // weight of the stock
    QString BestellEinheit;   // the order unit's name when it differs
};

// what the user typed into the manual booking panel
struct TManuelleBuchung {
    QString Menge;
    QString Bemerkung;
    int Buchungsgrund = 0;  // the chosen reason, 0 none
    QString Person;         // the person's text, as the lookup shows it
    int PersonalNr = 0;
    QString AuftragNr;
    QString Position;
    int LagerortNr = -1;  // the chosen location, below 0 none
    QString ChargenNr;
    QString Charge;  // the supplier's batch text
};

// which document the document number of a movement opens
enum class TBelegziel { Keins, Kundenauftrag, Fertigungsauftrag, Bestellung };
// "K" customer order, "F" production order, "L" (goods receipt, which keeps
// the purchase order's number) the purchase order; others nothing
TBelegziel _Belegziel(const QString& BelegArt);

class TLagerformDaten : public QObject {
    Q_OBJECT
public:
    explicit TLagerformDaten(QObject* owner = nullptr);
    ~TLagerformDaten() override;

    // Finds the part: a number that is not an integer is always an article;
    // an article number that has no article but a material of that number
    // gives the material (TeileArt becomes "M"). Meldung: the information
    // text to show ("" when loaded). Errors reach the caller.
    TTeilLaden Teil_Laden(const QString& TeileNr, QString& TeileArt, TLagerTeil& Teil, QString& Meldung);
    // the description as the form shows it (materials with grade and format)
    static QString Material_Bezeichnung(const QVariantMap& m);

    // the figures of the loaded part; a stock figure that cannot be read is
    // the answer (Fehler with its message), no 0
    TErgebnis<TLagerKennzahlen> Kennzahlen(const TLagerTeil& Teil);
    // stock - reserved + ordered + in production
    static double Verfuegbar(double Bestand, double Reserviert, double Bestellt, double InFertigung);

    // Checks the manual booking in the order the user meets the messages and
    // fills the movement. "" when it can be booked, else the message.
    QString Manuelle_Buchung_Pruefen(const TManuelleBuchung& Eingabe, const TLagerTeil& Teil, double Einheitswert,
                                     TLagerbewegung& Bewegung);
    // the quantity as typed ("3", "-2,5", "1.5"); false when it is no number
    static bool Menge_Lesen(const QString& Text, double& Menge);
    // An issue booked by hand leaves the location and batch it names: it
    // must fit that place, even where other locations hold enough (the
    // negative-stock rule of the settings: refused, asked, or passed).
    TErgebnis<> Ort_Pruefen(const TLagerbewegung& Bewegung);

    // A reservation of the part for a customer order position. "" when it
    // was written, else the message to show.
    QString Reservierung_Anlegen(const QString& Menge, const QString& AuftragNr, const QString& Position,
                                 const TLagerTeil& Teil);
    bool Reservierung_Loeschen(int Nummer);

    // the reservations of the part (open ones, or all), newest first, with
    // the node's allotment and the customer's short name; bound values
    void Reservierungen_Oeffnen(mv::db::Query* q, const TLagerTeil& Teil, bool AuchErledigte);
    static QString Reservierungen_Sql(bool AuchErledigte);
    // the current stock per location and batch (without empty ones unless asked)
    void Bestaende_Oeffnen(mv::db::Query* q, const TLagerTeil& Teil, bool MitNullbestand);
    static QString Bestaende_Sql(bool MitNullbestand);
    // the movements of the part, latest first, with person, location and reason
    void Bewegungen_Oeffnen(mv::db::Query* q, const TLagerTeil& Teil);

    // the sources of a relocation: the current stock rows of the part per
    // location and batch, only those holding stock unless negative stock is
    // allowed
    void Umbuchung_Bestaende_Oeffnen(mv::db::Query* q, const TLagerTeil& Teil);
    static QString Umbuchung_Bestaende_Sql(bool MinusErlaubt);
    // every stock location (number, name) by name
    QList<QPair<int, QString>> Lagerorte();

    // the last stocktaking per location and batch (of the latest date the
    // highest number), with the location number
    void Inventurbestaende_Oeffnen(mv::db::Query* q, const TLagerTeil& Teil);

    // the program's stock service, or one of this module's own
    T_dataLager* Lager() { return lager(); }

    mv::db::Transaction* TransactionView;

private:
    T_dataLager* lager();
    T_dataArtikel* artikel();
    T_dataMaterial* material();
    bool topsAuftragVorhanden(int AuftragNr);

    T_dataLager* m_lager = nullptr;
    T_dataArtikel* m_artikel = nullptr;
    T_dataMaterial* m_material = nullptr;
};
