#pragma once
// TQeltoTerminal: the rules of the "Qelto" barcode terminal. A worker gives
// a personnel number, a work centre (or "N" and an operation number, which
// names the work centre and the production-order position) and an operating
// state. The state opens an occupation of the work centre (KOSTZEIT), ends
// the running one and opens the next, or ends it ("keine"). Ending books the
// stretch as time records (one row per calendar day, the quantity and scrap
// on the first), raises the position's finished quantity, removes the
// occupation, all in one transaction; the stock follows through the time
// booking service. Nothing here opens a dialog.
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/data/ergebnis.h"
#include "shopfloor/daten/zeitbuchung.h"

class T_data_Zeit;
namespace mv::db {
class Transaction;
}

// the entry being made (one per terminal)
struct TNeuer_ZeitSatz {
    int PersonalNr = 0;
    int KostNr = 0;
    int SollKostNr = 0;
    int Belegungsart = 0;
    QString Laufzeitart;
    int AuftragID = 0;
    QString Auftragsart;
    int AuftragNr = 0;
    int AuftragPos = 0;
    QString TeileNr;
    int KostresNr = 0;
};

// the running occupation found for the entry
struct TLaufender_ZeitSatz {
    bool Gefunden = false;
    int Nummer = 0;
    int PersonalNr = 0;
    int SollKostNr = 0;
    int KostNr = 0;
    int Belegungsart = 0;
    QString Laufzeitart;
    int AuftragID = 0;
    QString TeileNr;
    QDateTime Startzeit;
    int KostresNummer = 0;
    QString Mehrfachbelegung;
    QString Typ;
    QString AuftragArt;
};

// the work centre of a code
struct TQeltoKostenstelle {
    int Kostenstelle = 0;
    QString Kostbez;
    int Anzahl_Belegungen = 0;
    // "N1234": the operation and its part
    int Arbeitsgang_Nr = 0;
    int TeileID = 0;
};

// what a state does with the running occupation
enum class TQeltoSchritt {
    KeinLaufender,    // "keine" without a running occupation
    Beenden,          // "keine": the running one ends
    Eroeffnen,        // a new occupation
    Wechseln,         // the running one ends, the new one opens
    AndererAuftrag,   // both run orders that differ: refused
    Nichts,           // nothing changes
};

// the dialog an end asks its values in
enum class TQeltoDialog {
    Keiner,       // an idle stretch: the minutes up to now, no quantity
    Verbrauch2,   // good quantity, scrap, minutes less a pause
    Verbrauch3,   // the minutes typed for a machine running several orders
};

// Whether a finished quantity of the part's kind ("E", "B", "K"; other kinds
// nothing) adds the part and consumes its reservations: the settings of the
// kind for the first and last operation; the work centre's flags count only
// where the setting says "Kostenstelle".
TLagerbuchungsRegel Qelto_Lagerregel(const QString& Typ, bool Erster, bool Letzter, bool KstZubuchen, bool KstAbbuchen);

class TQeltoTerminal : public QObject {
    Q_OBJECT
public:
    explicit TQeltoTerminal(T_data_Zeit& Zeit, QObject* owner = nullptr);

    // the clock (tests set their own)
    std::function<QDateTime()> Jetzt;

    // The work centre or operation code; refused with "Kostenstelle muss
    // eine Zahl sein!", "Arbeitsgang nicht gefunden !" or "Kostenstellen-Nr.
    // wurde nicht gefunden !".
    TErgebnis<TQeltoKostenstelle> Kostenstelle_Pruefen(const QString& Text);
    // refused with the capacity message when `Erlaubt` occupations of other
    // persons already run on the work centre
    TErgebnis<> Kapazitaet_Pruefen(int KostNr, int PersonalNr, int Erlaubt);
    // the person's first occupation planned for the work centre (of the
    // operation when above 0), started last first
    TErgebnis<TLaufender_ZeitSatz> Laufenden_Zeitsatz_Suchen(int KostNr, int PersonalNr, int KostresNr);
    // the person's occupations of the work centre with an order ID
    TErgebnis<int> Auftraege_Zaehlen(int KostNr, int PersonalNr);

    static TQeltoSchritt Zustand_Entscheiden(const TNeuer_ZeitSatz& Neu, const TLaufender_ZeitSatz& Laufend);
    static TQeltoDialog Dialog(const TLaufender_ZeitSatz& Laufend);

    // a new occupation from now, marked as multiple when the person then
    // holds more than one order on the work centre; its number
    TErgebnis<int> Zeitsatz_Eroeffnen(const TNeuer_ZeitSatz& Neu);
    // Ends the running occupation: its time rows, the finished quantity of
    // the position and the removal in one transaction, then the stock. An
    // idle stretch books its minutes up to now and no quantity. The answer
    // holds the stock movements: booked, not booked, and those waiting for
    // the user's answer.
    TErgebnis<TFertigmengenBuchung> Zeitsatz_Beenden(const TNeuer_ZeitSatz& Neu, const TLaufender_ZeitSatz& Laufend,
                                                     double Menge, double Ausschuss, double Minuten,
                                                     const QString& Bemerkung);

    mv::db::Transaction* ta_Exec;

private:
    QDateTime jetzt() const;

    T_data_Zeit& m_zeit;
};
