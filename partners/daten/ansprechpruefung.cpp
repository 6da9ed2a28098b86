#include "partners/daten/ansprechpruefung.h"

#include <QStringList>

#include "core/data/dataglobal.h"
#include "platform/db/query.h"
#include "platform/vcl/messages.h"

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

bool ansprechProblemMelden(const QString& partner, const QString& leer, const QString& doppelt)
{
    if (leer.isEmpty() && doppelt.isEmpty())
        return false;
    const QString crLf = QStringLiteral("\r\n");
    mv::vcl::messageDlg(QStringLiteral("Bei dem ausgewählten ") + partner
                            + QStringLiteral(" wurde ein Problem festgestellt,\r\n"
                                             "das unbedingt behoben werden sollte!\r\n\r\n")
                            + leer + crLf + doppelt + crLf,
                        mv::vcl::MsgType::Warning, mv::vcl::mbOK);
    return true;
}

} // namespace stammdaten
