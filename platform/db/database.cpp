#include "platform/db/database.h"

#include <QRegularExpression>

#include "platform/db/client.h"
#include "platform/db/dbobject.h"
#include "platform/db/sqlstatement.h"
#include "platform/db/transaction.h"

using namespace Firebird;

namespace mv::db {

namespace {

QByteArray buildDpb(const QStringList& params, bool create, int pageSize, const QString& charset)
{
    QString user, password, role;
    QString lcType = QStringLiteral("WIN1252");
    int forceWrite = -1;
    int pageBuffers = -1;
    for (const QString& line : params) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = line.left(eq).trimmed().toLower();
        const QString value = line.mid(eq + 1);
        if (key == QLatin1String("user_name"))
            user = value.trimmed();
        else if (key == QLatin1String("password"))
            password = value;
        else if (key == QLatin1String("lc_ctype"))
            lcType = value.trimmed();
        else if (key == QLatin1String("sql_role_name"))
            role = value.trimmed();
        else if (key == QLatin1String("force_write"))
            forceWrite = value.trimmed().toInt() != 0 ? 1 : 0;
        else if (key == QLatin1String("page_buffers"))
            pageBuffers = qMax(0, value.trimmed().toInt());
    }
    return fb::call([&](fb::Status& st) {
        IXpbBuilder* b = fb::util()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        // every text of the parameter block and the database's name in UTF-8,
        // as the server compares logins: a password with umlauts or Cyrillic
        // letters is the same one that isql or another client sets and sends
        b->insertTag(&st, isc_dpb_utf8_filename);
        if (!user.isEmpty())
            b->insertString(&st, isc_dpb_user_name, user.toUtf8().constData());
        if (!password.isEmpty())
            b->insertString(&st, isc_dpb_password, password.toUtf8().constData());
        if (!role.isEmpty())
            b->insertString(&st, isc_dpb_sql_role_name, role.toUtf8().constData());
        b->insertString(&st, isc_dpb_lc_ctype, lcType.toLatin1().constData());
        b->insertInt(&st, isc_dpb_sql_dialect, 3);
        if (forceWrite >= 0)
            b->insertInt(&st, isc_dpb_force_write, forceWrite);
        if (pageBuffers >= 0)
            b->insertInt(&st, isc_dpb_set_page_buffers, pageBuffers);
        if (create) {
            b->insertInt(&st, isc_dpb_page_size, pageSize);
            b->insertString(&st, isc_dpb_set_db_charset, charset.toLatin1().constData());
        }
        QByteArray out(reinterpret_cast<const char*>(b->getBuffer(&st)), int(b->getBufferLength(&st)));
        b->dispose();
        return out;
    });
}

QByteArray connectName(const QString& name)
{
    // UTF-8, as the parameter block announces (isc_dpb_utf8_filename)
    return name.toUtf8();
}

} // namespace

Database::Database(QObject* parent) : QObject(parent)
{
    m_params << QStringLiteral("lc_ctype=WIN1252");
}

Database::~Database()
{
    try {
        close();
    } catch (...) {
    }
    for (Transaction* t : m_transactions)
        t->m_database = nullptr;
    for (DbObject* d : m_dataSets)
        d->m_database = nullptr;
}

void Database::setDatabaseName(const QString& name)
{
    if (connected())
        throw Error(QStringLiteral("Datenbankname kann bei offener Verbindung nicht geändert werden"));
    m_name = name;
}

void Database::setParams(const QStringList& params)
{
    m_params = params;
}

QString Database::param(const QString& name) const
{
    const QString key = name.toLower();
    for (const QString& line : m_params) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && line.left(eq).trimmed().toLower() == key)
            return line.mid(eq + 1);
    }
    return QString();
}

void Database::setParam(const QString& name, const QString& value)
{
    const QString key = name.toLower();
    for (QString& line : m_params) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && line.left(eq).trimmed().toLower() == key) {
            line = key + QLatin1Char('=') + value;
            return;
        }
    }
    m_params << key + QLatin1Char('=') + value;
}

bool Database::isRemoteName(const QString& name)
{
    // "host:path", "host/port:path"; a single drive letter is no host
    static const QRegularExpression re(QStringLiteral("^[^/\\\\:]{2,}(/\\d+)?:"));
    return re.match(name).hasMatch() || name.startsWith(QLatin1String("inet://"));
}

IAttachment* Database::attach(const QString& name, const QStringList& params)
{
    if (name.isEmpty())
        throw Error(QStringLiteral("Kein Datenbankname angegeben"));
    const QByteArray dpb = buildDpb(params, false, 0, QString());
    try {
        return fb::call([&](fb::Status& st) {
            IProvider* prov = fb::master()->getDispatcher();
            IAttachment* att = nullptr;
            try {
                att = prov->attachDatabase(&st, connectName(name).constData(), unsigned(dpb.size()),
                                           reinterpret_cast<const unsigned char*>(dpb.constData()));
            } catch (...) {
                prov->release();
                throw;
            }
            prov->release();
            return att;
        });
    } catch (const Error& e) {
        trace::emitIf(this, TraceKind::Error, [&] { return QStringLiteral("Verbinden mit ") + name + QStringLiteral(": ") + e.message(); });
        throw;
    }
}

void Database::open()
{
    if (connected())
        return;
    m_attachment = attach(m_name, m_params);
    forgetKept();
    ++m_connectionId;
    // the parameters are not traced: they hold the password
    trace::emitIf(this, TraceKind::Connect, [&] {
        return QStringLiteral("Verbunden: ") + m_name + QStringLiteral(" als ") + param(QStringLiteral("user_name"));
    });
    if (afterConnect)
        afterConnect(*this);
}

void Database::leaveCurrent()
{
    if (beforeDisconnect)
        beforeDisconnect(*this);
    trace::emitIf(this, TraceKind::Connect, [&] { return QStringLiteral("Trennen: ") + m_name; });
    const QList<DbObject*> objects = m_dataSets;
    for (DbObject* d : objects)
        d->databaseClosing();
    const QList<Transaction*> transactions = m_transactions;
    for (Transaction* t : transactions)
        t->databaseClosing();
    // the kept statements are freed while their attachment still exists
    forgetKept();
}

void Database::forgetKept()
{
    m_keptStatements.clear();
    m_procedures.clear();
}

const Database::ProcedureSignature* Database::procedureSignature(const QString& name) const
{
    const auto it = m_procedures.find(name);
    return it == m_procedures.end() ? nullptr : &it->second;
}

void Database::rememberProcedure(const QString& name, const ProcedureSignature& signature)
{
    if (connected())
        m_procedures[name] = signature;
}

namespace {
QString keptKey(const QString& sql, bool paramCheck)
{
    return (paramCheck ? QStringLiteral("1") : QStringLiteral("0")) + sql;
}
} // namespace

std::unique_ptr<SqlStatement> Database::takeStatement(const QString& sql, bool paramCheck)
{
    const auto it = m_keptStatements.find(keptKey(sql, paramCheck));
    if (it == m_keptStatements.end() || it->second.empty())
        return nullptr;
    std::unique_ptr<SqlStatement> s = std::move(it->second.back());
    it->second.pop_back();
    return s;
}

void Database::keepStatement(std::unique_ptr<SqlStatement> statement)
{
    // a few of each text: callers nest calls of the same procedure rarely
    constexpr size_t kJeText = 4;
    if (!statement || !statement->preparedOn(this) || statement->cursorOpen())
        return;
    auto& kept = m_keptStatements[keptKey(statement->sql(), statement->paramCheck())];
    if (kept.size() < kJeText)
        kept.push_back(std::move(statement));
}

void Database::detachAttachment(IAttachment*& attachment)
{
    if (!attachment)
        return;
    fb::Status st;
    try {
        attachment->detach(&st);
    } catch (const FbException&) {
        attachment->release();
    }
    attachment = nullptr;
}

void Database::detachCurrent()
{
    leaveCurrent();
    detachAttachment(m_attachment);
    if (afterDisconnect)
        afterDisconnect(*this);
}

void Database::close()
{
    detachReplaced();
    if (!connected())
        return;
    detachCurrent();
}

void Database::detachReplaced()
{
    detachAttachment(m_replaced);
}

void Database::reconnect(const QStringList& params, const QString& name)
{
    reconnect(params, name, OldAttachment::Detach);
}

void Database::reconnect(const QStringList& params, const QString& name, OldAttachment old)
{
    const QString ziel = name.isEmpty() ? m_name : name;
    if (!connected()) {
        m_name = ziel;
        m_params = params;
        open();
        return;
    }
    IAttachment* neu = nullptr;
    try {
        neu = attach(ziel, params);
    } catch (const Error&) {
        close();
        m_name = ziel;
        m_params = params;
        throw;
    }
    if (old == OldAttachment::Detach) {
        detachCurrent();
    } else {
        // nothing runs on the old attachment any more; only the engine's
        // detach waits for detachReplaced()
        leaveCurrent();
        detachAttachment(m_replaced);
        m_replaced = m_attachment;
        m_attachment = nullptr;
        if (afterDisconnect)
            afterDisconnect(*this);
    }
    m_attachment = neu;
    m_name = ziel;
    m_params = params;
    forgetKept();
    ++m_connectionId;
    trace::emitIf(this, TraceKind::Connect, [&] {
        return QStringLiteral("Verbunden: ") + m_name + QStringLiteral(" als ") + param(QStringLiteral("user_name"));
    });
    if (afterConnect)
        afterConnect(*this);
}

void Database::createDatabase(const QString& name, const QString& user, const QString& password, int pageSize,
                              const QString& charset)
{
    QStringList params;
    if (!user.isEmpty())
        params << QStringLiteral("user_name=") + user;
    if (!password.isEmpty())
        params << QStringLiteral("password=") + password;
    const QByteArray dpb = buildDpb(params, true, pageSize, charset);
    fb::call([&](fb::Status& st) {
        IProvider* prov = fb::master()->getDispatcher();
        IAttachment* att = nullptr;
        try {
            att = prov->createDatabase(&st, connectName(name).constData(), unsigned(dpb.size()),
                                       reinterpret_cast<const unsigned char*>(dpb.constData()));
            att->detach(&st);
        } catch (...) {
            if (att)
                att->release();
            prov->release();
            throw;
        }
        prov->release();
    });
}

void Database::dropDatabase()
{
    if (!connected())
        open();
    const QList<DbObject*> objects = m_dataSets;
    for (DbObject* d : objects)
        d->databaseClosing();
    const QList<Transaction*> transactions = m_transactions;
    for (Transaction* t : transactions)
        t->databaseClosing();
    trace::emitIf(this, TraceKind::Service, [&] { return QStringLiteral("Datenbank löschen: ") + m_name; });
    fb::call([&](fb::Status& st) {
        m_attachment->dropDatabase(&st);
        m_attachment = nullptr;
    });
}

qint64 Database::generatorValue(const QString& generator, int step)
{
    if (!connected())
        open();
    const QByteArray sql = QStringLiteral("select gen_id(%1, %2) from rdb$database")
                               .arg(generator.trimmed(), QString::number(step))
                               .toLatin1();
    static const QRegularExpression ident(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    if (!ident.match(generator.trimmed()).hasMatch())
        throw Error(QStringLiteral("Ungültiger Generatorname '%1'").arg(generator));
    trace::emitIf(this, TraceKind::Misc, [&] {
        return QStringLiteral("Generator %1 (Schritt %2)").arg(generator.trimmed()).arg(step);
    });
    return fb::call([&](fb::Status& st) {
        ITransaction* tra = m_attachment->startTransaction(&st, 0, nullptr);
        qint64 value = 0;
        try {
            IMessageMetadata* out = nullptr;
            IStatement* stmt = m_attachment->prepare(&st, tra, 0, sql.constData(), 3,
                                                     IStatement::PREPARE_PREFETCH_METADATA);
            out = stmt->getOutputMetadata(&st);
            std::vector<char> buf(out->getMessageLength(&st));
            IResultSet* rs = stmt->openCursor(&st, tra, nullptr, nullptr, out, 0);
            rs->fetchNext(&st, buf.data());
            std::memcpy(&value, buf.data() + out->getOffset(&st, 0), sizeof value);
            rs->close(&st);
            out->release();
            stmt->free(&st);
            tra->commit(&st);
        } catch (...) {
            tra->release();
            throw;
        }
        return value;
    });
}

QList<Transaction*> Database::transactions() const
{
    return m_transactions;
}

void Database::attachTransaction(Transaction* t)
{
    if (!m_transactions.contains(t))
        m_transactions << t;
}

void Database::detachTransaction(Transaction* t)
{
    m_transactions.removeAll(t);
}

void Database::attachDataSet(DbObject* d)
{
    if (!m_dataSets.contains(d))
        m_dataSets << d;
}

void Database::detachDataSet(DbObject* d)
{
    m_dataSets.removeAll(d);
}

} // namespace mv::db
