#include "schema/tool/schemabuilder.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace mv::schema {

namespace {

const char* const kPhases[] = {"domains", "tables", "constraints", "views", "procedures", "triggers", "data"};

QString readText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw SchemaError(path, QStringLiteral("Datei kann nicht gelesen werden"));
    return QString::fromUtf8(f.readAll());
}

// SQL files of one phase, in folder and name order
QStringList filesOf(const QString& dir, const QString& phase)
{
    QStringList out;
    QDir root(dir);
    const QStringList folders = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& folder : folders) {
        QDir sub(root.filePath(folder));
        const QStringList files = sub.entryList({phase + QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
        for (const QString& f : files)
            out << sub.filePath(f);
    }
    return out;
}

QString relative(const QString& dir, const QString& file)
{
    return QStringLiteral("schema/") + QDir(dir).relativeFilePath(file);
}

class Runner {
public:
    Runner(const QString& path, const BuildOptions& o)
    {
        m_db.setDatabaseName(path);
        m_db.setParams({QStringLiteral("user_name=") + o.user, QStringLiteral("password=") + o.password,
                        QStringLiteral("lc_ctype=WIN1252")});
        m_db.open();
        m_tr.setDefaultDatabase(&m_db);
        m_tr.setParams({QStringLiteral("concurrency"), QStringLiteral("nowait"), QStringLiteral("write")});
        m_stmt.setDatabase(&m_db);
        m_stmt.setTransaction(&m_tr);
        m_stmt.setParamCheck(false);
    }
    ~Runner()
    {
        try {
            if (m_tr.active())
                m_tr.rollback();
            m_db.close();
        } catch (...) {
        }
    }

    void run(const ScriptStatement& s, const QString& sql, const QString& dir)
    {
        try {
            m_stmt.setSql(sql);
            m_tr.ensureActive();
            m_stmt.execQuery();
            m_stmt.close();
            m_tr.commit();
        } catch (const mv::db::Error& e) {
            if (m_tr.active())
                m_tr.rollback();
            throw SchemaError(relative(dir, s.file) + QLatin1Char(':') + QString::number(s.line), e.message());
        }
    }

    qint64 scalar(const QString& sql)
    {
        m_stmt.setSql(sql);
        m_tr.ensureActive();
        m_stmt.execQuery();
        const qint64 v = m_stmt.eof() ? 0 : m_stmt.field(0).asInt64();
        m_stmt.close();
        m_tr.commit();
        return v;
    }

    mv::db::Database& db() { return m_db; }

private:
    mv::db::Database m_db;
    mv::db::Transaction m_tr;
    mv::db::Statement m_stmt;
};

void runPhase(Runner& r, const QString& dir, const QString& phase)
{
    for (const QString& file : filesOf(dir, phase)) {
        for (const ScriptStatement& s : splitScript(readText(file), file))
            r.run(s, s.sql, dir);
    }
}

void buildAll(Runner& r, const QString& dir)
{
    runPhase(r, dir, QStringLiteral("domains"));
    runPhase(r, dir, QStringLiteral("tables"));
    runPhase(r, dir, QStringLiteral("constraints"));
    // procedures with empty bodies first, so views and procedures can refer to them
    std::vector<ScriptStatement> procedures;
    for (const QString& file : filesOf(dir, QStringLiteral("procedures")))
        for (ScriptStatement& s : splitScript(readText(file), file))
            procedures.push_back(std::move(s));
    for (const ScriptStatement& s : procedures) {
        const QString stub = stubOf(s.sql);
        if (!stub.isEmpty())
            r.run(s, stub, dir);
    }
    runPhase(r, dir, QStringLiteral("views"));
    static const QRegularExpression createOnly(QStringLiteral("^\\s*CREATE\\s+(PROCEDURE|FUNCTION)\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    for (const ScriptStatement& s : procedures) {
        QString sql = s.sql;
        // a plain CREATE would meet its own stub
        const auto m = createOnly.match(sql);
        if (m.hasMatch())
            sql.replace(m.capturedStart(1), 0, QStringLiteral("OR ALTER "));
        r.run(s, sql, dir);
    }
    runPhase(r, dir, QStringLiteral("triggers"));
    runPhase(r, dir, QStringLiteral("data"));
}

} // namespace

SchemaError::SchemaError(const QString& where, const QString& message)
    : std::runtime_error((where + QStringLiteral(": ") + message).toStdString()), m_where(where), m_message(message)
{
}

std::vector<ScriptStatement> splitScript(const QString& text, const QString& file)
{
    std::vector<ScriptStatement> out;
    QString term = QStringLiteral(";");
    QString cur;
    int line = 1;
    int startLine = 0;
    static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto finish = [&]() {
        const QString sql = cur.trimmed();
        cur.clear();
        if (sql.isEmpty())
            return;
        const auto m = setTerm.match(sql);
        if (m.hasMatch()) {
            term = m.captured(1);
            return;
        }
        out.push_back({sql, file, startLine});
    };
    while (i < n) {
        const QChar c = text[i];
        if (cur.trimmed().isEmpty() && !c.isSpace() && !(c == QLatin1Char('-') && i + 1 < n && text[i + 1] == QLatin1Char('-')))
            startLine = line;
        if (c == QLatin1Char('\n'))
            ++line;
        if (c == QLatin1Char('-') && i + 1 < n && text[i + 1] == QLatin1Char('-')) {
            qsizetype j = text.indexOf(QLatin1Char('\n'), i);
            if (j < 0)
                j = n;
            if (!cur.trimmed().isEmpty())
                cur += text.mid(i, j - i);
            i = j;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && text[i + 1] == QLatin1Char('*')) {
            qsizetype j = text.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            const QString comment = text.mid(i, j - i);
            line += int(comment.count(QLatin1Char('\n')));
            cur += comment;
            i = j;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype j = i + 1;
            while (j < n) {
                if (text[j] == c) {
                    if (j + 1 < n && text[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            const QString lit = text.mid(i, j - i + 1);
            line += int(lit.count(QLatin1Char('\n')));
            cur += lit;
            i = j + 1;
            continue;
        }
        if (text.mid(i, term.size()) == term) {
            finish();
            i += term.size();
            continue;
        }
        cur += c;
        ++i;
    }
    finish();
    return out;
}

QString stubOf(const QString& statement)
{
    static const QRegularExpression head(
        QStringLiteral("^\\s*CREATE\\s+(OR\\s+ALTER\\s+)?(PROCEDURE|FUNCTION)\\s+"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = head.match(statement);
    if (!m.hasMatch())
        return QString();
    const bool function = m.captured(2).compare(QLatin1String("FUNCTION"), Qt::CaseInsensitive) == 0;
    // find the AS that ends the header: a word at parenthesis depth 0
    int depth = 0;
    const qsizetype n = statement.size();
    for (qsizetype i = m.capturedEnd(); i < n; ++i) {
        const QChar c = statement[i];
        if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype j = statement.indexOf(c, i + 1);
            if (j < 0)
                break;
            i = j;
        } else if (c == QLatin1Char('-') && i + 1 < n && statement[i + 1] == QLatin1Char('-')) {
            const qsizetype j = statement.indexOf(QLatin1Char('\n'), i);
            if (j < 0)
                break;
            i = j;
        } else if (depth == 0 && (c == QLatin1Char('A') || c == QLatin1Char('a')) && i + 1 < n
                   && (statement[i + 1] == QLatin1Char('S') || statement[i + 1] == QLatin1Char('s'))
                   && (i == 0 || (!statement[i - 1].isLetterOrNumber() && statement[i - 1] != QLatin1Char('_')))
                   && (i + 2 >= n || (!statement[i + 2].isLetterOrNumber() && statement[i + 2] != QLatin1Char('_')))) {
            const QString header = statement.mid(m.capturedEnd(), i - m.capturedEnd());
            // a procedure with outputs may be selected from (by views): its stub suspends
            static const QRegularExpression returns(QStringLiteral("\\bRETURNS\\b"),
                                                    QRegularExpression::CaseInsensitiveOption);
            const QString body = function ? QStringLiteral("AS BEGIN RETURN NULL; END")
                : returns.match(header).hasMatch() ? QStringLiteral("AS BEGIN SUSPEND; END")
                                                   : QStringLiteral("AS BEGIN END");
            return QStringLiteral("CREATE OR ALTER ") + m.captured(2).toUpper() + QLatin1Char(' ') + header + body;
        }
    }
    return QString();
}

QString schemaDir()
{
    const QByteArray env = qgetenv("MV_SCHEMA_DIR");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    const QString built = QStringLiteral(MV_SCHEMA_SOURCE_DIR);
    if (QFileInfo::exists(built + QStringLiteral("/LEVEL")))
        return built;
    if (QCoreApplication::instance()) {
        const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/moltrevo/schema");
        if (QFileInfo::exists(installed + QStringLiteral("/LEVEL")))
            return QDir(installed).canonicalPath();
    }
    return built;
}

int schemaLevel(const QString& dir)
{
    QFile f(dir + QStringLiteral("/LEVEL"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return QString::fromLatin1(f.readAll()).trimmed().toInt();
}

QString schemaFingerprint(const QString& dir)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    QStringList files;
    QDir root(dir);
    for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        QDir sub(root.filePath(folder));
        for (const QString& f : sub.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
            files << sub.filePath(f);
    }
    files << root.filePath(QStringLiteral("LEVEL"));
    for (const QString& f : files) {
        h.addData(root.relativeFilePath(f).toUtf8());
        QFile file(f);
        if (file.open(QIODevice::ReadOnly))
            h.addData(file.readAll());
    }
    return QString::fromLatin1(h.result().toHex().left(16));
}

void createDatabase(const QString& path, const QString& dir, const BuildOptions& options)
{
    if (!QFileInfo::exists(dir + QStringLiteral("/LEVEL")))
        throw SchemaError(dir, QStringLiteral("kein Schema-Verzeichnis (LEVEL fehlt)"));
    const bool remote = mv::db::Database::isRemoteName(path);
    if (!remote && QFileInfo::exists(path))
        throw SchemaError(path, QStringLiteral("Datei existiert bereits"));
    const QString target = remote ? path : path + QStringLiteral(".part");
    if (!remote)
        QFile::remove(target);
    try {
        mv::db::Database::createDatabase(target, options.user, options.password, options.pageSize);
    } catch (const mv::db::Error& e) {
        throw SchemaError(path, e.message());
    }
    try {
        Runner r(target, options);
        buildAll(r, dir);
        ScriptStatement s{QString(), dir + QStringLiteral("/LEVEL"), 1};
        r.run(s,
              QStringLiteral("INSERT INTO UPDATEPROTOKOLL (TAETIGKEITNR, VERSIONSNR, TAETIGKEIT) VALUES (%1, '%1', "
                             "'Datenbank angelegt')")
                  .arg(schemaLevel(dir)),
              dir);
    } catch (...) {
        try {
            mv::db::Database d;
            d.setDatabaseName(target);
            d.setParams({QStringLiteral("user_name=") + options.user, QStringLiteral("password=") + options.password});
            d.dropDatabase();
        } catch (...) {
        }
        if (!remote)
            QFile::remove(target);
        throw;
    }
    if (!remote && !QFile::rename(target, path)) {
        QFile::remove(target);
        throw SchemaError(path, QStringLiteral("Datei kann nicht angelegt werden"));
    }
}

bool addDemoData(const QString& path, const QString& dir, const BuildOptions& options)
{
    Runner r(path, options);
    if (r.scalar(QStringLiteral("select count(*) from UPDATEPROTOKOLL where TAETIGKEIT = 'Demodaten'")) > 0)
        return false;
    runPhase(r, dir, QStringLiteral("demo"));
    ScriptStatement s{QString(), dir, 1};
    r.run(s,
          QStringLiteral("INSERT INTO UPDATEPROTOKOLL (TAETIGKEITNR, VERSIONSNR, TAETIGKEIT) VALUES (%1, '%1', "
                         "'Demodaten')")
              .arg(schemaLevel(dir)),
          dir);
    return true;
}

} // namespace mv::schema
