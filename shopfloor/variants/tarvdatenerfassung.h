#pragma once
// TTarvDatenerfassung: what the Tarv data entry of one order part books.
// The parts to report and the material consumed live in the work tables
// LAGERRESTEILE and LAGERRESMATVERBR under the user and this capture's own
// run number, so two programs of one user never touch each other's rows.
// Booking the parts shares the set-up and production minutes by each
// part's time share and books its time and finished quantity through
// T_dataZeitTarv; booking the material lowers the reservations and takes
// the consumption out of the locations it was entered for.
#include <QList>
#include <QString>
#include <QVariantMap>

#include "core/data/ergebnis.h"

class T_dataZeitTarv;
namespace mv::db {
class Transaction;
}

// a part row of the capture
struct TErfassungsteil {
    int Nummer = 0;
    int TopsAuftragNr = 0;  // the nesting job's number and position (0: an order part)
    int TopsAufPos = 0;
    QString TeileNr;
    QString TeileBez;
    double SollMenge = 0;
    double IstMenge = 0;
    QString LagerFach;
    QString LagerInfo;
    double Zeitanteil = 100;
    int TeileID = 0;
    int KostResNr = 0;
    int AuftragNr = 0;
    int AufPos = 0;
};

// a consumption row: the material used against a reservation (0: none)
struct TMaterialverbrauch {
    int LagerresNummer = 0;
    int LagerresMatNr = 0;
    int MatNr = 0;
    double Verbrauch = 0;
    double Reservierungsmenge = 0;
    int OberAufNr = 0;
    int OberAufPos = 0;
    // the locations the consumption is taken from
    QList<std::pair<int, double>> Lagerorte;
    // a remnant cut from the material: its sizes, pieces, new material
    // number, remark and location (no pieces: none)
    double RestFormatX = 0;
    double RestFormatY = 0;
    double RestMenge = 0;
    int RestMatNrNeu = 0;
    QString RestBemerkung;
    int RestLagerortNr = 0;
    QString RestLagerortText;
};

// the stock figures of a material for a consumption: total, reserved (for
// this order and elsewhere), free, already entered in this capture and what
// may still be booked
struct TMatLagerRes {
    double Gesamt = 0;
    double ReserviertAuftrag = 0;
    double ReserviertSonst = 0;
    double Frei = 0;
    double Erfasst = 0;
    double Verbuchbar = 0;
};

// a reserved material of the part
struct TMaterialreservierung {
    int Nummer = 0;
    int MatNr = 0;
    QString Bezeichnung;
    QString Format;  // "X x Y x Z"
    double Dicke = 0;
    double Menge = 0;
    int OberAufNr = 0;
    int OberAufPos = 0;
};

// what the booking of the parts does about negative stock the settings warn of
enum class TNegativBestand {
    Fragen,  // nothing booked, the question as answer
    Ja,      // booked confirmed
    Nein,    // the part that asks and those after it not booked
};

class TTarvDatenerfassung {
public:
    explicit TTarvDatenerfassung(T_dataZeitTarv* Daten);

    // the run number of this capture (taken at the first use)
    TErgebnis<int> Lauf();

    // The parts to report, the run's rows emptied first: the part of an
    // order ("K") with its planned quantity, its order and position and its
    // operation on the planned work centre; the parts cut in a nesting job
    // ("T", `AuftragNr` the job) with their quantities, time shares and
    // operations.
    TErgebnis<QList<TErfassungsteil>> Teile_Laden(const QString& Auftragsart, int AuftragNr, int TeileID,
                                                  int SollKostSt);
    // the actual quantity and location of a part row
    TErgebnis<> Teil_Erfassen(int Nummer, double IstMenge, const QString& LagerFach, const QString& LagerInfo);
    TErgebnis<QList<TErfassungsteil>> Teile();
    // the reserved materials: of the part's sub-parts ("K"), or of the
    // nesting job `AuftragNr` ("T")
    TErgebnis<QList<TMaterialreservierung>> Reservierungen(const QString& Auftragsart, int AuftragNr, int TeileID);
    // the locations that hold stock of a material: number, name, stock
    TErgebnis<QList<QVariantMap>> Material_Lagerorte(int MatNr);
    // a consumption row with its remnant; its number
    TErgebnis<int> Verbrauch_Erfassen(const TMaterialverbrauch& Verbrauch);
    // The stock figures of a material: free = total less all reserved,
    // bookable = reserved for this order + free − what the capture's other
    // consumption rows (not row `OhneNummer`) already take; none below 0.
    TErgebnis<TMatLagerRes> Mat_Lag_Res(int MatNr, int OhneNummer, double ReserviertAuftrag);
    static TMatLagerRes Mat_Lag_Res_Rechnen(double Gesamt, double Reserviert, double ReserviertAuftrag, double Erfasst);
    // a new material number for a remnant
    TErgebnis<int> RestMatNr_Neu();

    // The minutes of a part with that time share in percent, rounded half
    // to even: 50 % of 90 is 45, 12.5 becomes 12.
    static double Zeitanteil(double Minuten, double Prozent);
    // The reservation left after a consumption: reduced when the reserved
    // material itself was used, else cleared; never below 0.
    static double Reservierung_Nach_Verbrauch(double Reserviert, double Verbrauch, bool ReserviertesMaterial);
    // The hint under the locations of a consumption: "maximale Menge = "
    // and the consumption when the locations' sum exceeds it, else empty.
    static QString Verbrauch_Hinweis(double Verbrauch, double SummeLagerorte);

    // Books each part with a quantity: its share of the minutes on the
    // actual work centre and its finished quantity, all parts in one
    // transaction (a failure books none of them). The parts booked.
    // A stock movement that would leave negative stock where the settings
    // warn of it: with `Fragen` nothing is booked and the answer is the
    // stock service's question (the window asks it, then calls again with
    // the user's decision); `Ja` books every part confirmed; `Nein` books
    // the parts before the first one that asks, not that one nor the rest.
    TErgebnis<int> Teile_Verbuchen(double Ruestzeit, double Fertigungszeit, int SollKostSt, int IstKostSt, int PersNr,
                                   const QString& Bemerkung, TNegativBestand Negativ = TNegativBestand::Fragen);
    // Lowers the reservations and withdraws the consumption from its
    // locations, all rows of the run in one transaction.
    TErgebnis<> Material_Verbuchen(const QList<TMaterialverbrauch>& Verbraeuche, int PersNr, const QString& Auftragsart);

private:
    T_dataZeitTarv* m_daten;
    int m_lauf = 0;
};
