#include "partners/daten/telefonwahl.h"

#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"

void _Partner_Anrufen(const QString& Nummer, const QString& Ansprechpartner, const QString& Name,
                      const QString& Bezeichnung, const QString& Plz, const QString& Ort)
{
    if (Nummer.trimmed().isEmpty())
        return;
    QObject* tapi = _Bereichsmodul_Fuer_Befehl(QStringLiteral("TDM_TAPI"));
    if (!tapi)
        return;
    _Modul_Aufrufen(tapi, "_Telefonnummer_Waehlen", Q_ARG(QString, Nummer.trimmed()),
                    Q_ARG(QString, Ansprechpartner.trimmed()), Q_ARG(QString, Name.trimmed()),
                    Q_ARG(QString, Bezeichnung.trimmed()), Q_ARG(QString, Plz.trimmed()), Q_ARG(QString, Ort.trimmed()));
}
