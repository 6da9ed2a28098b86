// The guarded run of the windows: the work under the guard of core/data,
// its error reported.
#include "core/forms/fehlermeldung.h"

#include "core/data/dataglobal.h"
#include "core/data/intern.h"
#include "platform/db/error.h"

bool _In_Transaktion(mv::db::Transaction* t, const QString& routine, const QString& meldung,
                     const std::function<void()>& arbeit, TransaktionsEnde ende, TransaktionsBeginn beginn)
{
    try {
        transaktion_intern::ausfuehren(t, arbeit, ende, beginn);
        return true;
    } catch (const mv::db::Abort&) {
        return false;
    } catch (const std::exception& e) {
        _Fehlermeldung(routine, meldung, dataglobal_intern::fehlerText(e), &e);
        return false;
    }
}
