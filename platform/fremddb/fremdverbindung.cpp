/*
 * Keeps one named entry per Verbindung in Qt's connection registry and runs transactions on it.
 * SqliteOeffnen and OdbcOeffnen both end in oeffnen, which registers the driver under m_name and
 * takes the entry out again when opening fails. A Transaktion holds just that name and looks the
 * connection up at each step, so the Verbindung must stay open while it lives.
 */
#include "platform/fremddb/fremdverbindung.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <atomic>
#include <stdexcept>

namespace mv::fremd {

namespace {
std::atomic<int> g_verbindungen{0};
}

Verbindung::Verbindung(const QString& Praefix, QObject* owner) : QObject(owner)
{
    // The counter is shared by all prefixes, so two objects with the same prefix still differ:
    // "X_1", then "X_2".
    m_name = QStringLiteral("%1_%2").arg(Praefix).arg(++g_verbindungen);
}

Verbindung::~Verbindung()
{
    Schliessen();
}

bool Verbindung::Connected() const
{
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

void Verbindung::Schliessen()
{
    if (!QSqlDatabase::contains(m_name))
        return;
    QSqlDatabase::database(m_name, false).close();
    QSqlDatabase::removeDatabase(m_name);
}

bool Verbindung::SqliteOeffnen(const QString& Datei)
{
    if (Datei.isEmpty() || !QFileInfo(Datei).isFile()) {
        m_fehler = QStringLiteral("Die Datenbank ist nicht vorhanden.");
        return false;
    }
    return oeffnen(QStringLiteral("QSQLITE"), Datei, QString());
}

bool Verbindung::OdbcOeffnen(const QString& Datenquelle, const QString& Benutzer)
{
    return oeffnen(QStringLiteral("QODBC"), Datenquelle, Benutzer);
}

bool Verbindung::oeffnen(const QString& Treiber, const QString& Name, const QString& Benutzer)
{
    if (Connected())
        return true;
    m_fehler.clear();
    {
        // db lives in a block of its own because removeDatabase below needs every handle to the
        // connection gone.
        QSqlDatabase db = QSqlDatabase::addDatabase(Treiber, m_name);
        db.setDatabaseName(Name);
        if (!Benutzer.isEmpty())
            db.setUserName(Benutzer);
        if (db.open())
            return true;
        m_fehler = db.lastError().text();
    }
    QSqlDatabase::removeDatabase(m_name);
    return false;
}

Transaktion::Transaktion(const Verbindung& V) : m_name(V.Verbindungsname())
{
    m_offen = QSqlDatabase::database(m_name, false).transaction();
}

Transaktion::~Transaktion()
{
    if (m_offen)
        QSqlDatabase::database(m_name, false).rollback();
}

void Transaktion::festschreiben()
{
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    // A failed commit throws with m_offen still true, so the destructor then rolls back.
    if (m_offen && !db.commit())
        throw std::runtime_error(db.lastError().text().toStdString());
    m_offen = false;
}

} // namespace mv::fremd
