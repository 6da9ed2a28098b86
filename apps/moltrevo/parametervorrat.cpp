#include "apps/moltrevo/parametervorrat.h"

#include "core/data/transaktionswaechter.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace {

// the value the store keeps for "no value" (a row holding it is rewritten)
const QString kNull = QStringLiteral("_NULL");

} // namespace

TParameterVorrat::TParameterVorrat(SystemParameterQuelle& speicher, std::function<mv::db::Database*()> datenbank,
                                   std::function<mv::db::Transaction*()> laufende)
    : m_speicher(speicher), m_datenbank(std::move(datenbank)), m_laufende(std::move(laufende))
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
    mv::db::Transaction* laufend = m_laufende ? m_laufende() : nullptr;
    if (laufend && !(laufend->active() && laufend->defaultDatabase() == db))
        laufend = nullptr;
    try {
        mv::db::Transaction eigene;
        eigene.setDefaultDatabase(db);
        eigene.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        mv::db::Transaction* t = laufend ? laufend : &eigene;
        // joins the running one, which goes on as it was
        TransaktionsWaechter ta(t);
        mv::db::Statement s(db, t);
        s.setSql(QStringLiteral("select sp.PARAM_NAME, sp.WERT, sp.DEFAULT_WERT from SYSTEMPARAMETER sp"));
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
        ta.festschreiben();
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
