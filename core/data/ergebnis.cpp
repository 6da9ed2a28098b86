#include "core/data/ergebnis.h"

#include "platform/db/fehlertext.h"

TErgebnis<> TErgebnis<void>::Fehler(const QString& meldung, const std::exception& e)
{
    return Fehler(meldung, mv::db::fehlerText(e));
}
