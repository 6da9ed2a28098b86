#include "platform/win/files.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

namespace mv::win {

QString localPath(const QString& path)
{
    if (path.isEmpty())
        return path;
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QFileInfo::exists(p))
        return p;

    const bool absolute = p.startsWith(QLatin1Char('/'));
    const bool trailing = p.endsWith(QLatin1Char('/'));
    const QStringList parts = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString out = absolute ? QStringLiteral("/") : QString();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        const QString dir = out.isEmpty() ? QStringLiteral(".") : out;
        QString name = part;
        if (!QFileInfo::exists(QDir(dir).filePath(part))) {
            const QStringList entries =
                QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            auto it = std::find_if(entries.begin(), entries.end(), [&](const QString& e) {
                return e.compare(part, Qt::CaseInsensitive) == 0;
            });
            if (it == entries.end()) {
                // nothing matches: the rest stays as written
                out += parts.mid(i).join(QLatin1Char('/'));
                if (trailing)
                    out += QLatin1Char('/');
                return out;
            }
            name = *it;
        }
        out += name;
        if (i + 1 < parts.size() || trailing)
            out += QLatin1Char('/');
    }
    return out;
}

bool writeFileAtomically(const QString& path, const QByteArray& content, QString* error)
{
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (file.write(content) != content.size()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

QByteArray fileStamp(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QByteArray();
    QByteArray out;
    out.append(reinterpret_cast<const char*>(&st.st_ino), sizeof st.st_ino);
    out.append(reinterpret_cast<const char*>(&st.st_size), sizeof st.st_size);
    out.append(reinterpret_cast<const char*>(&st.st_mtim), sizeof st.st_mtim);
    return out;
}

} // namespace mv::win
