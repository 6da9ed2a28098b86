#pragma once
// One row of the error log FEHLERPROTOKOLL, written in its own short piece
// of work: the number from FEHLERPROTOKOLL_NEXTNUMMER and the row commit
// together or not at all. Used by the report window of the main program and
// by the runs that log an error without a window.
#include <QDateTime>
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

struct TFehlerprotokollZeile {
    QString FormCaption;
    QString FormKlasse;
    QString Benutzer;
    QDateTime Zeitpunkt;
    int KdNr = 0;
    QString Routine;
    QString Fehlertext;
    QString Querytext;
    QString Version;
    QString Fehlerart;
    QString Computerinfos;
    QString Allgemein;
    // "J" when the report was mailed
    bool Gemailt = false;
};

// The row written in `t` (begun anew and committed); its number, or the
// error with the database's text (nothing is kept then).
TErgebnis<int> _Fehlerprotokoll_Eintragen(mv::db::Transaction* t, const TFehlerprotokollZeile& Zeile);
