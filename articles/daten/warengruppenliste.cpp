#include "articles/daten/warengruppenliste.h"

#include <QComboBox>

#include "core/data/datenzugriff.h"
#include "platform/db/query.h"

void _Warengruppen_Liste_Fuellen(mv::db::Transaction* T, QComboBox* Liste)
{
    auto g = datenzugriff::abfrage(T, QStringLiteral("select NUMMER, GRUPPENNAME from ARTIKELGRUPPEN order by GRUPPENNAME"));
    for (g->open(); !g->eof(); g->next())
        Liste->addItem(g->field(1).asString(), g->field(0).asInteger());
    g->close();
}
