#pragma once
// T_dataZeitTarv: the time booking service of the "Tarv" terminal and its
// data-entry forms. It books time records with their costs and the done
// flag (one row per calendar day of the stretch, all rows in one
// transaction), the finished part of a last operation into stock at the
// locations the worker entered, the consumption of its sub-parts and
// material, and lowers their reservations.
//
// It also checks bookings for time deviations: the recorded minutes of an
// operation against its planned minutes for the booked quantity, looked up
// in the percent bands of ZEITABW_DIFF. A band may ask the worker for a
// reason (the window then shows the reason dialog, which fills the record)
// and may raise the event "Zeitabweichung" after the booking. The record
// and the list of deviations to justify live here between the check and the
// booking; each check starts by clearing them.
//
// Nothing here opens a dialog: the answers say what failed. The module is
// made at program start; its constructor does no database work.
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <optional>

#include "core/data/ergebnis.h"
#include "core/schnittstellen/ereignisse.h"

namespace mv::db {
class Transaction;
}

// The deviation of the last check and what the worker said about it.
struct TZeitAbwGesamt {
    bool RegelGefunden = false;
    QString Hinweistext;
    double AbwMinuten = 0;
    double AbwProzent = 0;
    int GrundNr = 0;
    QString GrundText;
    bool GruendeAbfragen = false;
    bool EreignisAusloesen = false;
    QString Auftragsart;  // "K" time dialog, "T" data-entry form
    int AuftragNr = 0;
    int AuftragPos = 0;
    QString TeileNr;
    int PersNr = 0;
    QString PersName;
    bool Begruendet = false;
    int IstKostSt = 0;
    int SollKostSt = 0;
};

// one operation whose deviation is to be justified
struct TZeitAbwEintrag {
    int KostResNr = 0;
    double Minuten = 0;
    double Prozent = 0;
};

// planned minutes and deviation of one operation; Abweichung when the
// deviation in percent is not 0
struct TZeitAbwDaten {
    bool Abweichung = false;
    double SollMinuten = 0;
    double Prozent = 0;
    double Minuten = 0;
};

// the band that holds a deviation
struct TZeitAbwRegel {
    bool GruendeAbfragen = false;
    bool EreignisAusloesen = false;
    QString Hinweistext;
};

// who books, where and for which order: the frame of a deviation check
struct TZeitAbwRahmen {
    int AuftragNr = 0;
    int AuftragPos = 0;
    QString TeileNr;
    int PersNr = 0;
    QString PersName;
    int IstKostSt = 0;
    int SollKostSt = 0;
};

// one part of a booking of several parts: its operation, its share of the
// time in percent and the quantity reported
struct TZeitAbwTeil {
    int KostResNr = 0;
    double Zeitanteil = 0;
    double Istmenge = 0;
};

// how a check ended
enum class TZeitAbwPruefung {
    Buchen,              // nothing to justify: the booking may go on
    Begruendung_Noetig,  // the worker must give a reason first (record and list filled)
};

// a quantity of the finished part for one location
struct TLagerortMenge {
    int LagerortNr = 0;
    double Menge = 0;
};

// the consumption of a sub-part or material at one location
struct TLagerorteMengenUT {
    int TeileID = 0;
    QString TeileNr;
    QString TeileArt;  // "M" material, otherwise an article
    int LagerortNr = 0;
    QString Lagerort;
    double Verbrauch = 0;
};

// a row of the consumption grid of the time dialog: a reserved sub-part or
// material at one location with stock (no location when it has none)
struct TUnterteilLagerort {
    TLagerorteMengenUT Teil;
    QString Bezeichnung;
    double ResMenge = 0;
    double Bestand = 0;
    double MengeProEinheit = 0;
    bool Stammlagerort = false;
};

// one stretch of work to book
struct TTarvZeitBuchung {
    QString Auftragsart;  // "A" order, "T" Tops order, empty: overhead time
    QString ArtikelNr;
    int AuftragNr = 0;
    int AuftragPos = 0;
    int SollKostSt = 0;
    int Zeitart = 0;
    int PersNr = 0;
    int IstKostSt = 0;
    double Menge = 0;
    double Fertigungszeit = 0;  // minutes
    double Ruestzeit = 0;       // minutes
    QDateTime Start;
    int TeileID = 0;
    int KostResNr = 0;
    QString Bemerkung;
};

class T_dataZeitTarv : public QObject {
    Q_OBJECT
public:
    explicit T_dataZeitTarv(QObject* owner = nullptr);
    ~T_dataZeitTarv() override;

    // the clock of the bookings (tests set their own)
    std::function<QDateTime()> Jetzt;

    // --- time deviations ---------------------------------------------------------------
    TZeitAbwGesamt ZeitAbw;
    QList<TZeitAbwEintrag> ZeitAbwListe;

    // whether the work centre checks its bookings for deviations
    TErgebnis<bool> KostSt_ZeitAbwPruefung(int KostSt);
    // planned minutes for the quantity and the deviation of the recorded
    // minutes; all 0 when quantity or minutes are 0 or the operation is
    // missing
    TErgebnis<TZeitAbwDaten> ZeitAbw_Get_Abw_Data(int KostResNr, double Minuten, double Menge);
    // the band with the lowest lower bound that holds the percent
    TErgebnis<std::optional<TZeitAbwRegel>> ZeitAbw_Check_Regel_Vorhanden(double Prozent);
    void ZeitAbw_in_Array_Merken(int KostResNr, double Prozent, double Minuten);
    // record and list emptied
    void ZeitAbw_Leeren();

    // The check of one operation booked through the time dialog.
    TErgebnis<TZeitAbwPruefung> ZeitAbw_Pruefen(const TZeitAbwRahmen& Rahmen, int KostResNr, double Minuten,
                                                double Menge);
    // The check over the parts of one booking of the data-entry form, the
    // production minutes shared by the parts' time shares.
    TErgebnis<TZeitAbwPruefung> Verbuchen_Teile_Check_To_Array(const TZeitAbwRahmen& Rahmen, int TopsAuftragNr,
                                                               int TopsAufPos, const QList<TZeitAbwTeil>& Teile,
                                                               double Fertigungszeit);
    // what the reason dialog writes when the worker finishes or cancels
    void ZeitAbw_Begruendung(bool Begruendet, int GrundNr = 0, const QString& GrundText = {});
    // The reasons of a deviation: rows of ZEITABWEICHUNGEN for the list
    // entries of the operation, in the running transaction; the rows written.
    int Zeitabw_Schreibe_Datensaetze(mv::db::Transaction* t, int KostResNr, int ZeitNr);
    // the twelve values of the event "Zeitabweichung"
    TErgebnis<QList<TEreignisWert>> ZeitAbw_Ereignis_Parameter();
    // The event "Zeitabweichung" with its values when the last check found
    // a band that raises it, none otherwise. Nothing is fired here: the
    // window fires it through the events' interface after its booking is
    // committed.
    TErgebnis<std::optional<TEreignisAusloesung>> ZeitAbw_Ereignis();

    // --- bookings --------------------------------------------------------------------
    // Books the stretch from Start to now, one row per calendar day, in one
    // transaction (the caller's when given: it is neither committed nor
    // rolled back here); the done flag "J"/"N" as answer.
    TErgebnis<QString> Zeit_Buchen(const TTarvZeitBuchung& Buchung, mv::db::Transaction* Transaktion = nullptr);

    // the locations of the finished part and the consumption of its
    // sub-parts, filled by the windows before a stock booking
    QList<TLagerortMenge> FertigteilLagerorte;
    QList<TLagerorteMengenUT> UnterteilVerbrauch;

    // The stock bookings ask nothing. A movement into negative stock the
    // settings warn of: without `NegativBestaetigt` nothing is booked and
    // the answer is the stock service's question (the window asks it and
    // calls again with the user's yes); with it the movements are booked
    // confirmed.

    // The stock after the time of an operation: when the quantity is not 0
    // and the operation is the part's last one, the finished part into each
    // location of FertigteilLagerorte, the sub-part consumption out, the
    // reservations of the sub-parts lowered. All in one transaction.
    TErgebnis<> Teil_Lager_Buchen(const QString& TeileNr, double Menge, int KostResNr, int PersNr, int TeileID,
                                  int AufPos, int AuftragNr, bool NegativBestaetigt = false);
    // The time of an operation and the stock of its quantity (as
    // Teil_Lager_Buchen, when `MitLager`) in one transaction: a crash or a
    // refused movement leaves neither. The done flag as answer.
    TErgebnis<QString> Zeit_Und_Lager_Buchen(const TTarvZeitBuchung& Buchung, bool MitLager,
                                             bool NegativBestaetigt = false);
    // The same inside the guarded work running on ta_Exec, for a run of
    // several bookings that commit together: the question, a refusal or a
    // failure is thrown (TErgebnisAbbruch, the database's error), the
    // caller's work rolls back and answers it. The done flag.
    QString Zeit_Und_Lager_In_Transaktion(const TTarvZeitBuchung& Buchung, bool NegativBestaetigt);

    // --- lookups -----------------------------------------------------------------------
    TErgebnis<std::pair<double, double>> Get_KostenSt_Stundensatz(int KostSt);
    TErgebnis<bool> Get_KostenSt_Vorhanden(int KostSt);
    // the times of a person booked from a day on, newest first (AUFTRNR,
    // AUFTRPOS, AUFTRAG_ART, ERFASSDAT, FERTIGZEIT, RUESTZEIT, KOSTENST,
    // BEMERKUNG, GESAMTZEIT)
    TErgebnis<QList<QVariantMap>> Zeiten_Der_Person(int PersNr, const QDate& Ab);
    // the work centres offered for a booking planned on one: those of its
    // group and rework (20), all when it has no group
    TErgebnis<QList<std::pair<int, QString>>> Kostenstellen_Angebot(int SollKostSt);
    TErgebnis<int> TeileID_Get_Last_AG(int TeileID);
    // the parts list of an order position for one piece: TEILENR, TEILEART,
    // BEZEICHNUNG and MENGE (per piece of the position) in list order
    TErgebnis<QList<QVariantMap>> Stueckliste(int AuftragNr, int AufPos);
    TErgebnis<double> Get_Offene_Menge(int TeileID);
    // the quantity per unit of a node; none when the node is missing
    TErgebnis<std::optional<double>> TeileID_Get_Menge(int TeileID);
    // the largest quantity that may be booked of a node
    TErgebnis<double> Get_Max_Buchbare_Menge(int TeileID, double Menge);
    static double Max_Buchbare_Menge(double Offen, double Menge);
    // the number of a location by its name (case ignored); 0 when none
    TErgebnis<int> Lagerort_Nummer_Ermitteln(const QString& Name);
    // A location as scanned ("211." and its number) or typed (its name, case
    // ignored): number and name; refused with "Lagerort existiert nicht !".
    TErgebnis<std::pair<int, QString>> Lagerort_Aus_Text(const QString& Text);
    // the good quantity booked so far on an operation
    TErgebnis<double> Gebuchte_Menge(int KostResNr);
    // The reserved sub-parts and materials of a node with their locations
    // that hold stock, most stock first; the part's main location marked.
    TErgebnis<QList<TUnterteilLagerort>> Unterteile_Lagerorte(int TeileID);
    // The consumption proposed for a finished quantity: per sub-part the
    // quantity times its quantity per unit, at its main location (or, when
    // it has no stock there, at its first location); its other rows 0.
    static void Verbrauch_Vorschlagen(QList<TUnterteilLagerort>& Zeilen, double Menge);

    mv::db::Transaction* ta_Exec;
    mv::db::Transaction* ta_View;

private:
    QDateTime jetzt() const;
    QString zeilenBuchen(mv::db::Transaction* t, const TTarvZeitBuchung& b);
    void lagerBuchen(mv::db::Transaction* t, const QString& TeileNr, double Menge, int KostResNr, int PersNr,
                     int TeileID, int AufPos, int AuftragNr, bool NegativBestaetigt);
};

inline T_dataZeitTarv* _dataZeitTarv = nullptr;

// The bounds of a deviation rule: both given, bis not below von, not von
// below 0 with bis above 0; refused with the message to show.
TErgebnis<> ZeitAbw_Regel_Pruefen(const QVariant& Von, const QVariant& Bis);
// A reason that `Anzahl` deviation rows use stays: refused with the message
// to show when there are any.
TErgebnis<> ZeitAbw_Grund_Loeschen_Pruefen(int Anzahl);
