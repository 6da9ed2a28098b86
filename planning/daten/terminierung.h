#pragma once
// Backward scheduling of one order position: the parts tree of the
// position with the operations of each part, scheduled back from the
// position's base date against the lead days and day capacity of the work
// centres (optionally against the free capacity of the start day), the
// load of each operation's start day, and writing the dates back.
//
// The rows are the tree in order: a part row, its operations from the last
// to the first (the first operation row of a part ends on the part's end
// date, each further one where the previous one starts), then its
// sub-parts. Nothing is written before Speichern (which the new scheduling
// and the taking over of a day call themselves).
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

#include "core/data/datenzugriff.h"
#include "core/data/ergebnis.h"

namespace mv::db {
class Query;
class Transaction;
}
class QObject;

struct TTerminierungZeile {
    bool Teil = false;
    int TeileID = 0;
    int OberTeileID = 0;  // 0: the main part
    int Ebene = 0;        // a part's depth from 0; its operations one deeper
    QString TeileNr;
    // operation rows
    int KrNummer = 0;
    int AgPos = 0;
    int KostSt = 0;
    QString KostBez;
    double RZeit = 0;
    double FZeit = 0;
    int Vorlauftage = 0;
    int Kapazitaet = 480;   // minutes a day
    double KapaFaktor = 0;  // as stored (empty reads 0)
    // dates: the start (stored or computed), a computed start beside a
    // stored one, the end; invalid when none
    QDateTime PlanTermin;
    QDateTime PlanTermin1;
    QDateTime Termin;
    QDateTime InternerTermin;
    // load of the work centre on the start day in per cent; empty: not known
    std::optional<double> Belegung;
    // the start lies before now
    bool Rot = false;
};

// One day of the load list of an operation's work centre.
struct TAuslastungTag {
    QDate Datum;
    double Prozent = 0;
    // today or earlier
    bool Vergangen = false;
};

class TTerminierungAuftrag {
public:
    TTerminierungAuftrag(int AuftragNr, int AufPos, QObject* owner = nullptr);
    ~TTerminierungAuftrag();

    // the clock (tests set their own)
    std::function<QDateTime()> Jetzt;
    // "intelligente Terminierung": a start day must have the operation's
    // minutes free
    bool IntelligenteTerminierung = false;

    int AuftragNr() const { return m_auftragNr; }
    int AufPos() const { return m_aufPos; }
    const QList<TTerminierungZeile>& Zeilen() const { return m_zeilen; }
    // the base date as read, and as the planner sets it before saving
    QDateTime GespeicherterBasistermin() const { return m_gespeichert; }
    QDateTime Basistermin;
    int NummerDispoAuftrag() const { return m_nummerDispo; }
    QDate InternerTermin() const { return m_internerTermin; }

    // Reads the tree from the database and schedules it; stored start dates
    // stay (the computed ones go to PlanTermin1). Refused with the list of
    // work centres whose capacity factor is below 1 (the rows stay).
    TErgebnis<> Aktualisieren();
    // Schedules every operation afresh from the base date, saves and reads
    // again.
    TErgebnis<> NeuTerminieren();
    // The operation of row `Zeile` starts on `Tag`; the operations after it
    // in its part and below it are chained again; saved and read again.
    TErgebnis<> TerminUebernehmen(int Zeile, const QDate& Tag);
    // Writes the base date (one live DISPO_AUFTRAG row per position) and, in
    // one transaction, the dates of every operation and part.
    TErgebnis<> Speichern();

    // The working days of the 22 calendar days back from the operation's
    // start (its computed start when that is later), newest first, with the
    // load of its work centre; `Markiert` the day to highlight (the stored
    // start beside a computed one, else the first). Empty for a part row.
    TErgebnis<QList<TAuslastungTag>> Auslastungsliste(int Zeile, int* Markiert = nullptr);

    // --- the rules, also for the load views ---------------------------------------------
    // neither Saturday, Sunday, a public holiday nor a day of
    // NICHTARBEITSTAGE (read with Aktualisieren)
    bool Arbeitstag(const QDate& Tag) const;
    // the days an operation takes: the lead days plus one for each further
    // day capacity its minutes need
    static int Tage(double Minuten, int Tageskapazitaet, int Vorlauftage);
    // counts `Tage` working days back from the end day; with the capacity
    // check the start day must have the minutes free (searched back at most
    // 250 working days; an operation longer than a whole day is not
    // checked)
    TErgebnis<QDate> TageZurueck(int Tage, int KostSt, double Minuten, const QDate& Ende);

    // the longest search back for a day with free capacity
    static constexpr int MaxSuchtage = 250;

private:
    // What a scheduling pass reads, from its first read until it saves or
    // the next pass begins: each work centre's capacity as stored; per work
    // centre and day the planned minutes of all its operations (done or
    // not) and the open minutes by part; whether a part belongs to a
    // position of an order. Each day is read once, when first needed, by one
    // statement prepared per transaction.
    struct Kapazitaet {
        QVariant Faktor;
        QVariant Stunden;
    };
    struct TagesLast {
        double Geplant = 0;
        QList<QPair<int, double>> OffenJeTeil;
    };
    void lastenVergessen();
    // the capacities of the work centres not read yet
    void kapazitaetenLesen(const QList<int>& kostSt);
    const TagesLast& tagesLast(int KostSt, const QDate& Tag);
    // runs `arbeit` in one transaction with the day statement prepared
    TErgebnis<> mitLasten(const QString& meldung, const std::function<void()>& arbeit);
    QDate tageZurueck(int Tage, int KostSt, double Minuten, const QDate& Ende);
    // runs the counting back of a pass, with the capacities read first when
    // the capacity check needs them
    TErgebnis<> zurueckrechnen(const std::function<void()>& arbeit);

    TErgebnis<> strukturLesen();
    TErgebnis<> planen(bool neu);
    QDateTime teilEnde(int zeile) const;
    TErgebnis<> ketteNeu(int zeile);
    TErgebnis<> auslastungenErmitteln();
    void teilTermine();
    int minuten(const TTerminierungZeile& z) const;
    int tageskapazitaet(const TTerminierungZeile& z) const;
    bool vorJetzt(const QDateTime& t) const;

    int m_auftragNr;
    int m_aufPos;
    QList<TTerminierungZeile> m_zeilen;
    QDateTime m_gespeichert;
    int m_nummerDispo = -1;
    QDate m_internerTermin;
    QSet<QDate> m_nichtarbeitstage;
    QHash<int, Kapazitaet> m_kapazitaeten;
    QHash<QPair<int, QDate>, TagesLast> m_tageslasten;
    QHash<int, bool> m_teilImAuftrag;
    mv::db::Query* m_tagAbfrage = nullptr;
    mv::db::Transaction* ta_Exec = nullptr;
    // the statements of the passes, prepared once per order position
    std::unique_ptr<datenzugriff::TGemerkteAbfragen> m_abfragen;
    QObject* m_halter = nullptr;
};
