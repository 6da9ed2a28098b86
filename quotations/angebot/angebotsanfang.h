#pragma once
// What every new quotation head starts with: the standard header and footer
// texts of quotations and the next quotation number.
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

struct TAngebotsTexte {
    QString Vorspann;
    QString Nachspann;
};

// The standard texts (empty without the text module); read them before the
// head's transaction starts. Fehler when a text cannot be read.
TErgebnis<TAngebotsTexte> _Angebot_Standardtexte();

// The next number from ANGEBOTSTAMM_NEXTNUMMER in the running transaction;
// errors raise.
int _Angebot_Naechste_Nummer(mv::db::Transaction* Transaktion);
