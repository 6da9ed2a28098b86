#pragma once
// TOstrimoBelegungen: the running occupations of the "Ostrimo" terminal set
// for several work centres at once to an idle state or to "keine" (the
// terminal's tab "Kostenstellen"). A work centre that still runs an order
// (production or set-up) is left alone and named; an occupation that goes
// on in the new state, or ends with "keine", first books its stretch up to
// now as a time record priced with the work centre's rate. Everything of
// one call is one transaction. An occupation edited in the terminal's list
// is written back as a whole.
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <functional>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

struct TBelegungenGesetzt {
    int Anzahl = 0;
    // the work centres left alone, each as its warning
    QStringList Warnungen;
    // "Es wurden <n> Kostenstellen verbucht." when any was set
    QString Meldung;
};

// An occupation as edited in the terminal's list: the cells it shows that
// belong to the occupation itself (person and state stay as they are).
struct TBelegungAenderung {
    int Nummer = 0;
    int KostNr = 0;
    QDateTime Startzeit;
    int AuftragNr = 0;
    int AuftragPos = 0;
    int SollKostNr = 0;
    int KostresNummer = 0;
};

class TOstrimoBelegungen {
public:
    explicit TOstrimoBelegungen(mv::db::Transaction* t);

    // the clock of the bookings (tests set their own)
    std::function<QDateTime()> Jetzt;

    TErgebnis<TBelegungenGesetzt> Kostenstellen_Setzen(const QList<int>& Kostenstellen, int PersNr, int Belegungsart);
    // Writes an occupation edited in the list; refused when another
    // workstation ended it meanwhile or the start is no date.
    TErgebnis<> Belegung_Speichern(const TBelegungAenderung& Aenderung);

private:
    mv::db::Transaction* m_t;
};
