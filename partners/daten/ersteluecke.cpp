/*
 * Walks the ascending numbers until one is missing: 10000, 10001, 10003 gives 10002; a repeated
 * number does not end the run.
 */
#include "partners/daten/ersteluecke.h"

#include "platform/db/query.h"

namespace stammdaten {

int ersteLuecke(mv::db::Query* q, int leer)
{
    if (q->eof())
        return leer;
    int n = q->field(0).asInteger();
    for (;;) {
        q->next();
        if (q->eof())
            return n + 1;
        const int m = q->field(0).asInteger();
        if (m > n + 1)
            return n + 1;
        n = m;
    }
}

} // namespace stammdaten
