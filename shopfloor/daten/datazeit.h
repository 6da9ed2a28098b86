#pragma once
// T_data_Zeit: the program-wide time booking service. It turns a finished
// stretch of work into time records (ZEIT) priced with the work centre's
// hourly rate and overhead, tells whether the operation is done with it,
// and books the stock that follows a finished quantity (the finished part
// in, what was reserved for it out) through the stock service.
//
// Every booking is one transaction: all its rows or none. A stretch that
// began before today becomes two rows, the first ending at 23:59:59 of its
// first day; set-up time and quantity go with the first row. Minutes are
// counted between instants (the hour a daylight-saving switch skips or
// repeats counts as lived); a quantity or minutes that are no finite,
// non-negative number within reach, or an end before the start, are
// refused and nothing is written. A booking with a quantity claims its
// node (the row of STUECKFERT) for the rest of the transaction, so that
// terminals booking the same node run one after the other. The answers
// say what failed; nothing here opens a dialog.
//
// Other areas reach it by name (the named values of zeitbuchung.h):
//   QVariantMap _Zeit_Verbuchen(QVariantMap)                  {"Erledigt", "Fehler"}
//   QVariantMap _Zeit_Verbuchen_In_Transaktion(QObject* Transaktion, QVariantMap)
//       in the caller's running transaction, which it neither commits nor
//       rolls back: on "Fehler" the caller rolls its work back
//   QVariantMap _Fertigmenge_Lager_Buchen(QVariantMap)        {"Bewegungen", "Nicht_Gebucht", "Fehler"}
//     (a movement the stock service would ask about is listed as not booked)
//   QVariantMap _Zeit_Und_Fertigmenge_Verbuchen(QVariantMap)  {"Bewegungen", "Nicht_Gebucht", "Fehler"}
//     the time and the stock of its quantity (to LagerortNr) in one transaction
//   bool _Lagerbuchungen_Ermitteln(int TeileID, int KostResNr, int KostenSt)
//   bool _Zeiten_Loeschen(QString ZeitNummern)
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <utility>

#include "core/data/ergebnis.h"
#include "shopfloor/daten/zeitbuchung.h"

namespace mv::db {
class Transaction;
}
namespace zeiterfassung {
class TZeitAnweisungen;
}

// A time record changed by hand in a list (the control station's booked
// times, the terminal's times page).
struct TZeitAenderung {
    int ZeitNr = 0;
    int PersNr = 0;
    QString AuftrNr;
    int AuftrPos = 0;
    QString ArtikelNr;
    QDateTime ErfassDat;
    QString KostenSt;
    double RuestZeit = 0;
    QDateTime FertigVon;
    QDateTime FertigBis;
    double FertigZeit = 0;
    double Menge = 0;
    QString Erledigt;
    int ZeitArt = 0;

    // the record as a list read it (ZEITNR, PERSNR, AUFTRNR, … ERLEDIGT,
    // ZEITART); the caller then puts in what was edited
    static TZeitAenderung ausZeile(const QVariantMap& Zeile);
};

// How much of an operation is done, and how much it has to make.
struct TErledigtMenge {
    double Ist = 0;
    double Soll = 0;
};

class T_data_Zeit : public QObject {
    Q_OBJECT
public:
    explicit T_data_Zeit(QObject* owner = nullptr);
    ~T_data_Zeit() override;

    // the clock of the bookings (tests set their own)
    std::function<QDateTime()> Jetzt;

    // --- time records -------------------------------------------------------------
    // Books the stretch from Startzeit to now; the done flag of the operation
    // ("J"/"N") as answer.
    TErgebnis<QString> Zeit_Verbuchen(const TZeitBuchung& Buchung);
    // The same inside the caller's running transaction (started when it is
    // not running), which is neither committed nor rolled back here.
    TErgebnis<QString> Zeit_Verbuchen_In_Transaktion(mv::db::Transaction* Transaktion, const TZeitBuchung& Buchung);
    // One row per calendar row of the run KalenderID (ZEIT_KALENDER_SAETZE),
    // set-up time on the first; the quantity of the booking decides the
    // done flag only.
    TErgebnis<QString> Zeit_Verbuchen_Kalender(int KalenderID, const TZeitBuchung& Buchung);
    // the same inside the caller's running transaction (as
    // Zeit_Verbuchen_In_Transaktion)
    TErgebnis<QString> Zeit_Verbuchen_Kalender_In_Transaktion(mv::db::Transaction* Transaktion, int KalenderID,
                                                              const TZeitBuchung& Buchung);
    // the done test: "J" when what was booked so far and Menge reach the
    // operation's target
    TErgebnis<QString> Erledigt_Pruefen(const TZeitBuchung& Buchung);
    TErgebnis<TErledigtMenge> Zeit_Menge_Erledigt(int AuftrNr, int AuftrPos, const QString& ArtikelNr, int KostenSt,
                                                  int TeileID, int KostResNr);
    // Deletes the time records of the comma list, all or none; an entry
    // that is no number deletes nothing. An empty list is done.
    TErgebnis<> Zeiten_Loeschen(const QString& ZeitNummern);
    // Writes the changed columns of a time record; when its minutes or its
    // work centre changed, its costs are those of the new minutes at the
    // work centre's rate.
    TErgebnis<> Zeit_Aendern(const TZeitAenderung& Aenderung);
    // the deviation records with that reason
    TErgebnis<int> Anzahl_Zeitabw_Grund(int GrundNr);

    // --- the stock after a finished operation ---------------------------------------
    // Whether a finished quantity of the node's operation (by its number
    // when above 0, else by the work centre) adds the node's part to stock
    // and consumes its reservations: the settings of the node's part kind
    // for the first and last operation, and the work centre's own flags.
    TErgebnis<TLagerbuchungsRegel> Lagerbuchungen_Ermitteln(int TeileID, int KostResNr, int KostenSt);
    // Books the finished part in (at most its open demand unless the setting
    // FERTIGMENGE_LAGER_BUCHEN is "Istmenge") and consumes the reservations
    // of its sub-parts and material, or the purchased part itself; a parent
    // without operations of its own receives its open demand. Each movement
    // goes through the stock service.
    TErgebnis<TFertigmengenBuchung> Fertigmenge_Lager_Buchen(const TFertigmeldung& Meldung);
    // A time with its finished quantity: the time records and the stock
    // that follows (the finished part to LagerortNr) in one transaction,
    // all of it or nothing.
    TErgebnis<TFertigmengenBuchung> Zeit_Und_Fertigmenge_Verbuchen(const TZeitBuchung& Buchung, int LagerortNr);
    // A movement the user agreed to after its question (Rueckfragen of the
    // answer above): booked although the stock goes negative. The movement
    // number; refusals and failures come back with their text.
    TErgebnis<int> Lagerbewegung_Bestaetigen(const TLagerbewegung& Bewegung);

    // --- by name -----------------------------------------------------------------------
    Q_INVOKABLE QVariantMap _Zeit_Verbuchen(const QVariantMap& Werte);
    Q_INVOKABLE QVariantMap _Zeit_Verbuchen_In_Transaktion(QObject* Transaktion, const QVariantMap& Werte);
    Q_INVOKABLE QVariantMap _Zeit_Verbuchen_Kalender(int KalenderID, const QVariantMap& Werte);
    Q_INVOKABLE QVariantMap _Fertigmenge_Lager_Buchen(const QVariantMap& Werte);
    Q_INVOKABLE QVariantMap _Zeit_Und_Fertigmenge_Verbuchen(const QVariantMap& Werte);
    Q_INVOKABLE bool _Lagerbuchungen_Ermitteln(int TeileID, int KostResNr, int KostenSt);
    Q_INVOKABLE bool _Zeiten_Loeschen(const QString& ZeitNummern);
    Q_INVOKABLE int _Get_Anzahl_Zeitabw_Grund(int GrundNr);

    mv::db::Transaction* ta_Exec;
    mv::db::Transaction* ta_View;

private:
    QDateTime jetzt() const;
    // the rows of a booking in the running transaction of `a`
    QString zeilenSchreiben(zeiterfassung::TZeitAnweisungen& a, const TZeitBuchung& b);
    QString erledigtIn(zeiterfassung::TZeitAnweisungen& a, const TZeitBuchung& b);
    QString kalenderSchreiben(zeiterfassung::TZeitAnweisungen& a, int KalenderID, const TZeitBuchung& b);

    // the statements of the bookings in ta_Exec, prepared once
    std::unique_ptr<zeiterfassung::TZeitAnweisungen> m_buchung;
};

inline T_data_Zeit* _data_Zeit = nullptr;
