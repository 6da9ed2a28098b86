/*
 * Commits running transactions one by one, each with its own error handling, so a failed commit
 * does not keep the later ones from theirs.
 */
#include "core/data/transaktionsabschluss.h"

#include <exception>

#include "platform/db/transaction.h"

void transaktionAbschliessen(mv::db::Transaction* t)
{
    try {
        if (t && t->active())
            t->commit();
    } catch (const std::exception&) {
    }
}

void transaktionenAbschliessen(std::initializer_list<mv::db::Transaction*> transaktionen)
{
    for (mv::db::Transaction* t : transaktionen)
        transaktionAbschliessen(t);
}
