#pragma once
// What every new quotation head starts with: the standard header and footer
// texts of quotations and the next quotation number.
#include <QString>

#include "admin/texts/textbausteinedm.h"
#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

// The standard texts (empty without the text module); read them before the
// head's transaction starts. Fehler when a text cannot be read.
TErgebnis<TVorUndNachspann> _Angebot_Standardtexte();

// The next number from ANGEBOTSTAMM_NEXTNUMMER in the running transaction;
// errors raise.
int _Angebot_Naechste_Nummer(mv::db::Transaction* Transaktion);
