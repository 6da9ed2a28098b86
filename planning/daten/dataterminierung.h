#pragma once
// T_dataTerminierung: the database side of scheduling against work-centre
// capacity. The base date from which an order position's operations were
// scheduled backwards (DISPO_AUFTRAG, one live row per position), the
// operations that make up the load of a work centre on one day, and the
// work-centre groups for check lists. Every routine runs in a short
// transaction of its own and answers instead of showing anything; the
// module keeps nothing between calls, so a caller makes one where it needs it.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

// One open operation of the day load of a work centre, grouped by order
// position, internal date, start time and part.
struct TTagesbelegungZeile {
    int AuftragNr = 0;
    int AufPos = 0;
    QDate InternerTermin;
    QDate Starttermin;
    QString TeileNr;
    double Soll = 0;  // minutes
    double Ist = 0;
    double Rest = 0;  // never below 0
    // with deduction: nothing left (light blue) / booked beyond the target (red)
    bool RestErschoepft = false;
    bool IstUeberSoll = false;
};

struct TTagesbelegung {
    QList<TTagesbelegungZeile> Zeilen;
    // of the first row; 0 when there is none
    double Kapazitaet = 0;  // hours a day, 8 for an empty one
    double KapaFaktor = 0;  // 1 for an empty one
    // "1.290 von 960 Minuten = 134 %": the remaining minutes of the rows
    // against the day capacity (8 hours and factor 1 where none is known),
    // the per cent rounded half to even
    QString Belegungstext() const;
};

// A group (work-centre group or planning group) for a check list.
struct TKostenstGruppe {
    int Nummer = 0;
    QString Bezeichnung;
};

class T_dataTerminierung : public QObject {
    Q_OBJECT
public:
    explicit T_dataTerminierung(QObject* owner = nullptr);
    ~T_dataTerminierung() override;

    // a new DISPO_AUFTRAG number
    TErgebnis<int> _DispoAuftrag_Get_NextID();
    // a new live row of the position with the base date; its number
    TErgebnis<int> _Insert_DispoAuftrag(int AuftragNr, int AufPos, const QDateTime& Basistermin);
    // true when row `Nummer` existed and now holds the base date
    TErgebnis<bool> _DispoAuftrag_Set_Basistermin(int Nummer, const QDateTime& Basistermin);
    // marks every row of the position deleted (the position's disposition
    // is gone)
    TErgebnis<> _DispoAuftrag_Set_Geloescht(int AuftragNr, int AufPos);
    // Stores the position's base date, in one transaction: in row `Nummer`
    // when it is still the position's live row, else in the position's
    // live row, else in a new one; the number of the row written. A
    // position never gets a second live row, and a row marked deleted is
    // never written.
    TErgebnis<int> Basistermin_Speichern(int AuftragNr, int AufPos, int Nummer, const QDateTime& Basistermin);
    // the same in the caller's running transaction (the scheduling's save
    // writes the base date with its operation dates, all or nothing); the
    // number of the row written
    static int Basistermin_Schreiben(mv::db::Transaction* t, int AuftragNr, int AufPos, int Nummer,
                                     const QDateTime& Basistermin);

    // The open operations of the work centre whose start falls on the day,
    // of order positions with price kind "A", on production-relevant inside
    // work centres; with `Abzug` the booked time is deducted from the rest.
    TErgebnis<TTagesbelegung> _Get_Terminierung_Detail(int KostenstNr, const QDate& Tag, bool Abzug);
    // The load in per cent (rounded half to even) of the work centre on each
    // day from Von to Bis with open operations of article positions: their
    // set-up and production minutes against the day capacity.
    TErgebnis<QMap<QDate, double>> Auslastung_Tage(int KostenstNr, const QDate& Von, const QDate& Bis);
    // Art 0: the work-centre groups, 1: the planning groups; by name
    TErgebnis<QList<TKostenstGruppe>> _Fuelle_CheckListEdit_KostenStGruppen(int Art);

private:
    mv::db::Transaction* ta_Exec = nullptr;
};
