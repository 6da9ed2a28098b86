// The standard texts and the next number of a new quotation.
#include "quotations/angebot/angebotsanfang.h"

#include "admin/texts/textbausteinedm.h"
#include "core/data/datenzugriff.h"
#include "platform/db/statement.h"

TErgebnis<TAngebotsTexte> _Angebot_Standardtexte()
{
    TAngebotsTexte t;
    if (TTextbausteineDM* texte = _TextbausteineDM()) {
        const TErgebnis<TVorUndNachspann> standard = texte->_Get_Standard_Vor_Und_Nachspann(0);
        if (!standard)
            return standard;
        t.Vorspann = standard->Vorspann;
        t.Nachspann = standard->Nachspann;
    }
    return t;
}

int _Angebot_Naechste_Nummer(mv::db::Transaction* Transaktion)
{
    auto p = datenzugriff::prozedur(Transaktion, QStringLiteral("ANGEBOTSTAMM_NEXTNUMMER"));
    p->execProc();
    return p->paramByName(QStringLiteral("NEXT_ID")).asInteger();
}
