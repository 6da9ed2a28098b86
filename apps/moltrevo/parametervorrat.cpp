#include "apps/moltrevo/parametervorrat.h"

#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace {

// the value the store keeps for "no value" (a row holding it is rewritten)
const QString kNull = QStringLiteral("_NULL");

} // namespace

TParameterVorrat::TParameterVorrat(SystemParameterQuelle& speicher, std::function<mv::db::Database*()> datenbank)
    : m_speicher(speicher), m_datenbank(std::move(datenbank))
{
}

QString TParameterVorrat::_Get_SystemParameter_Standardwert(const QString& name)
{
    return m_speicher._Get_SystemParameter_Standardwert(name);
}

void TParameterVorrat::einlesen()
{
    m_gelesen = true;
    mv::db::Database* db = m_datenbank ? m_datenbank() : nullptr;
    if (!db || !db->connected())
        return;
    try {
        mv::db::Transaction t;
        t.setDefaultDatabase(db);
        t.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        mv::db::Statement s(db, &t);
        s.setSql(QStringLiteral("select sp.PARAM_NAME, sp.WERT, sp.DEFAULT_WERT from SYSTEMPARAMETER sp"));
        t.start();
        for (s.execQuery(); !s.eof(); s.next()) {
            const QString name = s.field(0).asString();
            auto it = m_zeilen.find(name);
            if (it != m_zeilen.end()) {
                // the store reads one of them, which one is not said: it answers
                it->doppelt = true;
                continue;
            }
            m_zeilen.insert(name, {s.field(1).asString(), s.field(2).asString()});
        }
        s.close();
        t.commit();
    } catch (const std::exception&) {
        // the store reads (and reports) on its own
        m_zeilen.clear();
    }
}

QString TParameterVorrat::_Get_SystemParameter(const QString& name, const QString& standard)
{
    if (!m_gelesen)
        einlesen();
    const auto it = m_zeilen.constFind(name);
    // the store would only read this row: its value, as the store gives it
    if (it != m_zeilen.constEnd() && !it->doppelt
        && (standard.isEmpty() || (it->wert != kNull && it->standard == standard))) {
        ++m_beantwortet;
        return it->wert;
    }
    // the store creates or corrects the row; it is read from the store from now on
    m_zeilen.remove(name);
    return m_speicher._Get_SystemParameter(name, standard);
}
