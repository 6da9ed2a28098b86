/*
 * Checks a path in a fixed order and hands it to the desktop only when each check passes. Whether
 * it is a regular file is settled before its kind, so a folder called "x.doc" is Missing, not
 * NotADocument. The two lists serve as the kinds argument and hold suffixes without the dot, as
 * QFileInfo::suffix() returns them.
 */
#include "platform/office/documents.h"

#include "platform/win/files.h"
#include "platform/win/shell.h"

#include <QFileInfo>
#include <QUrl>

namespace mv::office {

OpenResult openDocument(const QString& path, const QStringList& kinds)
{
    const QString local = mv::win::localPath(path.trimmed());
    if (local.isEmpty())
        return OpenResult::Missing;
    const QFileInfo info(local);
    if (!info.exists() || !info.isFile())
        return OpenResult::Missing;
    // The executable bit outranks a fitting suffix. Only the part after the last dot counts:
    // "a.xls.sh" has the suffix "sh".
    if (info.isExecutable() || !kinds.contains(info.suffix(), Qt::CaseInsensitive))
        return OpenResult::NotADocument;
    return mv::win::shellLauncher().openUrl(QUrl::fromLocalFile(info.absoluteFilePath())) ? OpenResult::Opened
                                                                                          : OpenResult::NoProgram;
}

QStringList workbookKinds()
{
    return {QStringLiteral("xls"), QStringLiteral("xlsx"), QStringLiteral("xlsm"), QStringLiteral("xlsb"),
            QStringLiteral("xlt"), QStringLiteral("xltx"), QStringLiteral("ods"), QStringLiteral("fods"),
            QStringLiteral("csv")};
}

QStringList textDocumentKinds()
{
    return {QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("docm"), QStringLiteral("dot"),
            QStringLiteral("dotx"), QStringLiteral("dotm"), QStringLiteral("rtf"), QStringLiteral("odt"),
            QStringLiteral("ott"), QStringLiteral("txt")};
}

} // namespace mv::office
