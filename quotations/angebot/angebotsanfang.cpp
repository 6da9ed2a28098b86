// The standard texts and the next number of a new quotation.
#include "quotations/angebot/angebotsanfang.h"

#include "admin/texts/textbausteinedm.h"
#include "core/data/datenzugriff.h"
#include "platform/db/statement.h"

// Supplies the starting texts and number of a quotation head; a missing text module gives an empty
// success, not an error.
TErgebnis<TVorUndNachspann> _Angebot_Standardtexte()
{
    if (TTextbausteineDM* texte = _TextbausteineDM())
        return texte->_Get_Standard_Vor_Und_Nachspann(0);
    return TVorUndNachspann{};
}

int _Angebot_Naechste_Nummer(mv::db::Transaction* Transaktion)
{
    // The number comes back in the output parameter NEXT_ID, which is filled only after execProc.
    auto p = datenzugriff::prozedur(Transaktion, QStringLiteral("ANGEBOTSTAMM_NEXTNUMMER"));
    p->execProc();
    return p->paramByName(QStringLiteral("NEXT_ID")).asInteger();
}
