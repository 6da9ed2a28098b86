#include "core/schnittstellen/schnittstellen.h"

#include "core/schnittstellen/rechnungsanlage.h"

TSchnittstellen& TSchnittstellen::instance()
{
    static TSchnittstellen register_;
    return register_;
}

const QStringList& _Schnittstellen_Alle()
{
    static const QStringList alle = {
        QLatin1String(IRechnungsanlage::Name),
    };
    return alle;
}

QStringList TSchnittstellen::fehlende() const
{
    QStringList fehlt;
    for (const QString& name : _Schnittstellen_Alle())
        if (!m_implementierungen.contains(name))
            fehlt << name;
    return fehlt;
}

void TSchnittstellen::entfernen(const QString& name)
{
    m_implementierungen.remove(name);
}

void TSchnittstellen::leeren()
{
    m_implementierungen.clear();
}

QString _Schnittstellen_Fehlen_Meldung()
{
    const QStringList fehlt = Schnittstellen().fehlende();
    if (fehlt.isEmpty())
        return QString();
    return QStringLiteral("Moltrevo kann nicht starten: Diesen Schnittstellen zwischen den Programmteilen fehlt die "
                          "Implementierung (das Programm ist unvollständig zusammengesetzt):\n")
           + fehlt.join(QLatin1Char('\n'));
}
