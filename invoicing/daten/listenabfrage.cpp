// The whole-number fields of an invoicing list's filter.
#include "invoicing/daten/listenabfrage.h"

namespace rechnung_intern {

bool ganzeZahlOderLeer(const QString& Text, QVariant& Wert)
{
    const QString t = Text.trimmed();
    Wert = QVariant();
    if (t.isEmpty())
        return true;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (ok)
        Wert = n;
    return ok;
}

} // namespace rechnung_intern
