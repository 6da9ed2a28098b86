#pragma once
// The number of a new row from its numbering procedure (<TABLE>_NEXTNUMMER
// with the output NEXT_ID, SP_GEN_<TABLE>_ID with the output ID), run in the
// page's transaction (started when it is not running). Errors are raised.
#include <QString>

namespace mv::db {
class Transaction;
}

int _Neue_Nummer(mv::db::Transaction* t, const QString& Prozedur);
