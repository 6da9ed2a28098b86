#include "invoicing/fibufenster/fensterhilfe.h"

#include "components/grid/dbgrid.h"
#include "partners/daten/datenzugriff.h"
#include "platform/db/transaction.h"

namespace fibufenster {

QDate datumAusText(const QString& text)
{
    const QString t = text.trimmed();
    QDate d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("d.M.yyyy"));
    return d;
}

QVariant systemWert(const QString& feld)
{
    mv::db::Transaction t;
    stammdaten::gebunden(&t);
    t.setParams(stammdaten::rcParameter());
    const QVariant v = stammdaten::wert(&t, QStringLiteral("select first 1 %1 from SYSTEM order by NUMMER").arg(feld));
    if (t.active())
        t.commit();
    return v;
}

QStringList markierteWerte(const mv::comp::TwowDBGrid* grid, const QString& feld)
{
    QStringList l;
    for (int i = 0; i < grid->Count(); ++i) {
        mv::comp::TwowDBGridNode n;
        const int satz = grid->DataLink().RecNoOfIndex(i);
        if (satz >= 0 && grid->DataLink().GetNodeByRecNo(satz, n) && n.Selected) {
            const QString k = grid->GetAsStringByIndex(i, feld).trimmed();
            if (!k.isEmpty() && !l.contains(k))
                l << k;
        }
    }
    return l;
}

} // namespace fibufenster
