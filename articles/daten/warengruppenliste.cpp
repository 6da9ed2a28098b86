/*
 * Fills group choosers from two sources: the flat list comes from a query in the caller's
 * transaction, the tree from the shared lookup module.
 */
#include "articles/daten/warengruppenliste.h"

#include <QComboBox>

#include "admin/lookup/datalookup.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"

void _Warengruppen_Liste_Fuellen(mv::db::Transaction* T, QComboBox* Liste)
{
    auto g = datenzugriff::abfrage(T, QStringLiteral("select NUMMER, GRUPPENNAME from ARTIKELGRUPPEN order by GRUPPENNAME"));
    for (g->open(); !g->eof(); g->next())
        Liste->addItem(g->field(1).asString(), g->field(0).asInteger());
    g->close();
}

QString _Materialgruppen_Baum_Fuellen(QTreeWidget* Baum)
{
    if (!_dataLookUp)
        return QString();
    _dataLookUp->_Get_Materialgruppen_Baum(Baum, 0);
    // Asked after the tree call, so errors from that call are included; the first one's message is
    // returned.
    const QList<TBenanntesErgebnis> fehler = _dataLookUp->_Ladefehler_Abholen();
    return fehler.isEmpty() ? QString() : fehler.first().Ergebnis.Meldung();
}
