#pragma once
// The head of a stocktaking count or evaluation list (INVENTUR_KOPF) as its
// window stores it, and a new head dropped again when the window closes
// before it was stored.
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

struct TZaehllistenKopf {
    QString Titel;
    QString TitelPDA;           // at most 100 characters are kept
    QString Bemerkung;
    QString ListeFuerTeileart;
    QString Tafelformat;        // the list's and the evaluation's sheet format
    bool Erledigt = false;
    bool Auswertungsliste = false;
    bool NurKopfliste = false;
    QString AuswertungArt;
    QString AuswertungTeileart;
    QString FilterBeschreibung;
};

// stores the head of list `Nummer`, committed on its own
TErgebnis<> _Inventurkopf_Speichern(mv::db::Transaction* t, int Nummer, const TZaehllistenKopf& Kopf);
// drops head `Nummer` while no line belongs to it (a head that has lines stays)
TErgebnis<> _Inventurkopf_Verwerfen(mv::db::Transaction* t, int Nummer);
