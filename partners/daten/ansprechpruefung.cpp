#include "partners/daten/ansprechpruefung.h"

#include <QStringList>

#include "core/data/dataglobal.h"
#include "platform/db/query.h"

namespace stammdaten {

QString doppelteAnsprechpartner(mv::db::Query* q)
{
    if (!_dataGlobal->_DatasetOpen(q, QStringLiteral("Problem beim Prüfen auf doppelte Ansprechpartner")))
        return QString();
    QStringList namen;
    for (; !q->eof(); q->next())
        namen << q->fieldByName(QStringLiteral("NAME")).asString();
    q->close();
    if (namen.isEmpty())
        return QString();
    return QStringLiteral("Es sind Ansprechpartner doppelt erfasst worden: ") + namen.join(QStringLiteral(", "));
}

QString ansprechProblemText(const QString& partner, const QString& leer, const QString& doppelt)
{
    if (leer.isEmpty() && doppelt.isEmpty())
        return QString();
    const QString crLf = QStringLiteral("\r\n");
    return QStringLiteral("Bei dem ausgewählten ") + partner
           + QStringLiteral(" wurde ein Problem festgestellt,\r\n"
                            "das unbedingt behoben werden sollte!\r\n\r\n")
           + leer + crLf + doppelt + crLf;
}

} // namespace stammdaten
