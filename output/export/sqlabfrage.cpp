#include "output/export/sqlabfrage.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <cmath>

#include "core/data/dataglobal.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

bool _SQL_Nur_Abfrage(const QString& sql)
{
    const QString text = sql.toUpper();
    for (const char* wort : {"INSERT ", "UPDATE ", "DELETE ", "CREATE ", "ALTER ", "DROP "})
        if (text.contains(QLatin1String(wort)))
            return false;
    // the statement as the database reads its words
    QString woerter = text;
    // a comment separates words like a blank
    woerter.replace(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption),
                    QStringLiteral(" "));
    woerter.replace(QRegularExpression(QStringLiteral("--[^\\n]*")), QStringLiteral(" "));
    woerter.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    for (const char* wort : {"GEN_ID", "NEXT VALUE FOR", "SET GENERATOR", "ALTER SEQUENCE", "EXECUTE BLOCK"})
        if (woerter.contains(QLatin1String(wort)))
            return false;
    return true;
}

TSQLAbfrage::TSQLAbfrage(QObject* owner) : QObject(owner)
{
    m_tr = new mv::db::Transaction(this);
    m_tr->setObjectName(QStringLiteral("IBTransaction"));
    // read only: the database refuses every change made through it
    m_tr->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait"),
                     QStringLiteral("read")});
    m_query = new mv::db::Query(this);
    m_query->setObjectName(QStringLiteral("IBQuery"));
    m_query->setTransaction(m_tr);
    if (_dataGlobal) {
        _dataGlobal->_Transaktion_DB_Setzen(m_tr);
        _dataGlobal->_Dataset_DB_Setzen(m_query);
        if (m_tr->defaultDatabase())
            m_tr->start();
    }
}

TSQLAbfrage::~TSQLAbfrage()
{
    try {
        Beenden();
    } catch (const std::exception&) {
    }
}

void TSQLAbfrage::Ausfuehren(const QString& sql, int& Sekunden, int& Anzahl)
{
    m_query->close();
    m_query->setSql(sql);
    // the text is the user's own statement; ":" is no parameter mark in it
    m_query->setParamCheck(false);
    if (!m_tr->active())
        m_tr->start();
    QElapsedTimer uhr;
    uhr.start();
    m_query->open();
    Sekunden = int(std::lround(double(uhr.elapsed()) / 1000.0));
    Anzahl = _dataGlobal ? _dataGlobal->_Get_Anzahl_Datensaetze(m_query) : m_query->recordCount();
}

void TSQLAbfrage::Beenden()
{
    m_query->close();
    if (m_tr->active())
        m_tr->commit();
}
