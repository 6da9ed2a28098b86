#pragma once
// The end of a module's own transactions when the module goes: what is
// still running is committed, an inactive transaction is left as it is, and
// a commit that fails is passed over (the module is gone either way).
#include <initializer_list>

namespace mv::db {
class Transaction;
}

void transaktionAbschliessen(mv::db::Transaction* t);
void transaktionenAbschliessen(std::initializer_list<mv::db::Transaction*> transaktionen);
