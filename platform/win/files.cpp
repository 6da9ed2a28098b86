#include "platform/win/files.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

namespace mv::win {

namespace {

// the names in `dir` that equal `part` but for case: the name as written
// first, then the others in their listed order
QStringList caseVariants(const QString& dir, const QString& part)
{
    QStringList out;
    if (QFileInfo::exists(QDir(dir).filePath(part)))
        out << part;
    const QStringList entries =
        QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : entries)
        if (e != part && e.compare(part, Qt::CaseInsensitive) == 0)
            out << e;
    return out;
}

// the rest of the path from parts[i] on below `out`, where it exists in
// some case: a name that exists in several cases (a folder "Daten" beside
// "daten") is followed in each until the whole path is found, so that a
// path given in capitals finds the one folder that holds its file
bool resolveExisting(const QString& out, const QStringList& parts, qsizetype i, QString& found)
{
    if (i == parts.size()) {
        found = out;
        return true;
    }
    const QString dir = out.isEmpty() ? QStringLiteral(".") : out;
    for (const QString& name : caseVariants(dir, parts[i])) {
        const QString next = out.isEmpty() || out.endsWith(QLatin1Char('/')) ? out + name : out + QLatin1Char('/') + name;
        if (resolveExisting(next, parts, i + 1, found))
            return true;
    }
    return false;
}

} // namespace

QString localPath(const QString& path, const QString& base)
{
    if (path.isEmpty())
        return path;
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!base.isEmpty() && !p.startsWith(QLatin1Char('/'))) {
        // a relative name is looked up below its base folder, in any case
        // there as an absolute one is (not in the process's working folder)
        QString b = base;
        b.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!b.endsWith(QLatin1Char('/')))
            b += QLatin1Char('/');
        p.prepend(b);
    }
    if (QFileInfo::exists(p))
        return p;

    const bool absolute = p.startsWith(QLatin1Char('/'));
    const bool trailing = p.endsWith(QLatin1Char('/'));
    const QStringList parts = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QString root = absolute ? QStringLiteral("/") : QString();
    QString found;
    if (resolveExisting(root, parts, 0, found))
        return trailing && !found.endsWith(QLatin1Char('/')) ? found + QLatin1Char('/') : found;

    // the path does not exist in any case: the existing part in the case
    // found first, the rest as written
    QString out = root;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString dir = out.isEmpty() ? QStringLiteral(".") : out;
        const QStringList variants = caseVariants(dir, parts[i]);
        if (variants.isEmpty()) {
            out += parts.mid(i).join(QLatin1Char('/'));
            if (trailing)
                out += QLatin1Char('/');
            return out;
        }
        out += variants.first();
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
