// The standard texts and the next number of a new quotation.
#include "quotations/angebot/angebotsanfang.h"

#include "admin/texts/textbausteinedm.h"
#include "core/data/datenzugriff.h"
#include "platform/db/statement.h"

TErgebnis<TAngebotsTexte> _Angebot_Standardtexte()
{
    TAngebotsTexte t;
    if (TTextbausteineDM* texte = _TextbausteineDM()) {
        const TErgebnis<QString> vorspann = texte->_Get_Standard_Textbaustein(0, 1, QString());
        if (!vorspann)
            return vorspann;
        const TErgebnis<QString> nachspann = texte->_Get_Standard_Textbaustein(0, 2, QString());
        if (!nachspann)
            return nachspann;
        t.Vorspann = *vorspann;
        t.Nachspann = *nachspann;
    }
    return t;
}

int _Angebot_Naechste_Nummer(mv::db::Transaction* Transaktion)
{
    auto p = datenzugriff::prozedur(Transaktion, QStringLiteral("ANGEBOTSTAMM_NEXTNUMMER"));
    p->execProc();
    return p->paramByName(QStringLiteral("NEXT_ID")).asInteger();
}
