#include "core/objects/objekte.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "core/objects/lieferanten.h"
#include "platform/text/win1252.h"

TObjekteDM::TObjekteDM(const QString& iniDatei, QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("ObjekteDM"));
    Datenbank = _Ini_Wert_Lesen(iniDatei, QStringLiteral("Haupt"), QStringLiteral("Database"));
}

TObjekteDM::~TObjekteDM() = default;

QString TObjekteDM::Standard_Ini_Datei()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Haupt.ini"));
}

TObjekteDM& ObjekteDM()
{
    static TObjekteDM* instance = new TObjekteDM(TObjekteDM::Standard_Ini_Datei());
    return *instance;
}

QString _Ini_Wert_Lesen(const QString& datei, const QString& abschnitt, const QString& schluessel,
                        const QString& vorgabe)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return vorgabe;
    const QString text = mv::text::fromWin1252(f.readAll());
    bool inSection = false;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            inSection = line.mid(1, line.size() - 2).trimmed().compare(abschnitt, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && line.left(eq).trimmed().compare(schluessel, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1).trimmed();
    }
    return vorgabe;
}
