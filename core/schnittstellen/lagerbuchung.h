#pragma once
// ILagerbuchung: stock movements and the figures other areas book by;
// owned by stock (its stock service T_dataLager).
#include <QDateTime>
#include <QList>
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::comp {
class TwowDBGrid;
}
namespace mv::db {
class Transaction;
}

// One stock movement as the booking routine takes it.
struct TLagerbewegung {
    QString TeileArt;  // "A" article, "M" material
    QString TeileNr;
    QDateTime Datum;
    double Menge = 0;  // signed: receipt above 0, issue below 0
    QString Bemerkung;
    // the value of the movement's whole quantity (not of one unit)
    double Wert = 0;
    int LagerortNr = 0;
    int Buchungsgrund = 1;
    int BelegNr = 0;
    int BelegPos = 0;
    QString BelegArt;
    QString Benutzer;
    int PersonalNr = 0;
    QString MatBezeichnung;
    QString MatWerkstoff;
    QString MatFormat;
    QString Charge;
    int ChargenNummer = 0;  // 0 or below: none (stored as 0)
    // false: the caller's window shows no refusal or failure of it
    bool Meldung = true;
    double Bewertung_Grad = 100;
    // the user has already agreed to negative stock for this movement (the
    // warning of the settings is not asked again)
    bool NegativBestaetigt = false;
};

// One stock row of a location and batch, as "auf 0 setzen" reads it.
struct TBestandszeile {
    int LagerortNr = 0;
    int ChargenNr = 0;
    double Bestand = 0;
};
// The movements that set each row's stock to 0 ("Alle auf 0 setzen" of the
// article and the material): one movement of −stock per row with stock,
// valued at the unit value, remark "Bestand auf 0 gesetzt", booking reason
// 2, no document; rows with stock 0 are left out.
QList<TLagerbewegung> _Auf_Null_Buchungen(const QString& TeileArt, const QString& TeileNr,
                                          const QList<TBestandszeile>& Zeilen, double Einzelwert,
                                          const QString& Benutzer);

class ILagerbuchung {
public:
    static constexpr const char* Name = "ILagerbuchung";
    virtual ~ILagerbuchung() = default;

    // Books one movement and answers, asking nothing: with the caller's
    // transaction committed retaining with the caller's work, without one
    // in the stock service's own. Done with the movement number (0: no
    // stock part); Rueckfrage when the settings warn of negative stock and
    // the movement is not confirmed yet; Abgelehnt when it is refused;
    // Fehler when the database failed (nothing booked).
    virtual TErgebnis<int> Buchen(mv::db::Transaction* Transaktion, const TLagerbewegung& Bewegung) = 0;
    // The same in the caller's running transaction, which it neither
    // commits nor rolls back: for bookings whose other rows commit with
    // their movements or not at all (on Fehler the caller rolls back).
    virtual TErgebnis<int> Buchen_In_Transaktion(mv::db::Transaction* Transaktion, const TLagerbewegung& Bewegung) = 0;

    // The part's figures; a figure that cannot be read is Fehler with the
    // stock area's message, never 0. The labels the stock area shows them
    // under: "T_dataLager._Lag_LagerortNr()", "T_dataLager._Lagerbestand_Gesamt()",
    // "T_dataLager._Lag_ReservBestand()", "T_dataLager._Lag_BestellBestand()".
    // the number of the part's master location (0 when none)
    virtual TErgebnis<int> LagerortNr(const QString& TeileArt, const QString& TeileNr) = 0;
    // the part's stock over all locations and batches
    virtual TErgebnis<double> Bestand_Gesamt(const QString& TeileArt, const QString& TeileNr) = 0;
    // the quantity reserved and not yet issued
    virtual TErgebnis<double> Reserviert(const QString& TeileArt, const QString& TeileNr) = 0;
    // the quantity on open purchase orders
    virtual TErgebnis<double> Bestellt(const QString& TeileArt, const QString& TeileNr) = 0;

    // whether the storage location of that number exists
    virtual bool Lagerort_Existiert(int LagerortNr) = 0;
    // the part's master location changed and committed; a failure is the
    // answer ("T_dataLager._Art_Mat_Update_Lagerort()")
    virtual TErgebnis<> Stammlagerort_Setzen(const QString& TeileArt, const QString& TeileNr, int LagerortNr) = 0;
    // the article's latest stocktaking per location and batch, shown in the
    // grid; false for a blank number, a failed read is the answer
    // ("T_dataLager._GetInventurdaten_Multilager()")
    virtual TErgebnis<bool> Inventur_Anzeigen(mv::comp::TwowDBGrid& Grid, const QString& ArtikelNr) = 0;
};
