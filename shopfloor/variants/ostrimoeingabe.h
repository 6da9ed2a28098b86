#pragma once
// The work-centre entry of the "Ostrimo" terminal: an order code
// "<work centre>A<part ID>", an operation number, or the number of an
// overhead work centre (KOSTART 1). A plain number is an operation unless
// it names an overhead work centre. The answer names the work centre, the
// part and the operation, or the notice to show.
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

struct TOstrimoKostenstelle {
    enum Art { Auftrag, Kostresnummer, Gemeinkostenbuchung };
    Art Eingabeart = Kostresnummer;
    int Kostenstelle = 0;
    QString Kostbez;
    int AnzahlBelegungen = 0;
    int TeileID = 0;
    int KostresNr = 0;
};

// Reads the entry; refused with "Die Arbeitsgangnummer wurde nicht
// gefunden!" or "Kostenstellen-Nr. wurde nicht gefunden !" (notices of
// 2000 ms), or "Personal-Nr. fehlt !" without a person.
TErgebnis<TOstrimoKostenstelle> Ostrimo_Kostenstelle_Pruefen(mv::db::Transaction* t, const QString& Text, int PersNr);
