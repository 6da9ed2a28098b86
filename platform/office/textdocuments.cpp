#include "platform/office/textdocuments.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include "platform/office/error.h"

namespace mv::office {

QStringList fillTemplate(const QString& templatePath, const QString& target, const QList<QPair<QString, QString>>& fields,
                         SpreadsheetEngine& engine)
{
    const QFileInfo vorlage(templatePath);
    if (!vorlage.isFile())
        throw OfficeError(QStringLiteral("Textverarbeitung: die Vorlage %1 wurde nicht gefunden").arg(templatePath));
    QJsonArray felder;
    for (const auto& [name, text] : fields)
        felder.append(QJsonArray{name, text});
    const QJsonObject answer = engine.request({{QStringLiteral("op"), QStringLiteral("fill")},
                                               {QStringLiteral("template"), vorlage.absoluteFilePath()},
                                               {QStringLiteral("target"), QFileInfo(target).absoluteFilePath()},
                                               {QStringLiteral("fields"), felder}});
    QStringList gefuellt;
    for (const QJsonValue& v : answer.value(QStringLiteral("filled")).toArray())
        gefuellt << v.toString();
    return gefuellt;
}

QString documentText(const QString& path, SpreadsheetEngine& engine)
{
    return engine
        .request({{QStringLiteral("op"), QStringLiteral("text")},
                  {QStringLiteral("path"), QFileInfo(path).absoluteFilePath()}})
        .value(QStringLiteral("text"))
        .toString();
}

void convertToPdf(const QString& path, const QString& target, const QString& pages, SpreadsheetEngine& engine)
{
    const QFileInfo dokument(path);
    if (!dokument.isFile())
        throw OfficeError(QStringLiteral("Textverarbeitung: das Dokument %1 wurde nicht gefunden").arg(path));
    const QString ziel = QFileInfo(target).absoluteFilePath();
    engine.request({{QStringLiteral("op"), QStringLiteral("pdf")},
                    {QStringLiteral("path"), dokument.absoluteFilePath()},
                    {QStringLiteral("target"), ziel},
                    {QStringLiteral("pages"), pages}});
    if (!QFileInfo(ziel).isFile())
        throw OfficeError(QStringLiteral("Textverarbeitung: %1 wurde nicht als PDF gespeichert").arg(path));
}

} // namespace mv::office
