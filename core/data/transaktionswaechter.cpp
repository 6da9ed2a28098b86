// The transaction guard and the guarded run with its error report.
#include "core/data/transaktionswaechter.h"

#include "core/data/dataglobal.h"
#include "core/data/intern.h"
#include "platform/db/error.h"
#include "platform/db/transaction.h"

TransaktionsWaechter::TransaktionsWaechter(mv::db::Transaction* t, TransaktionsBeginn beginn) : m_t(t)
{
    if (!m_t)
        return;
    if (m_t->active()) {
        if (beginn == TransaktionsBeginn::StartenOderBeitreten)
            return;
        m_t->commit();
    }
    m_t->start();
    m_eigene = true;
    m_offen = true;
}

TransaktionsWaechter::~TransaktionsWaechter()
{
    if (!m_offen || !m_t->active())
        return;
    try {
        if (m_behalten)
            m_t->rollbackRetaining();
        else
            m_t->rollback();
    } catch (const std::exception&) {
        // the connection may be gone; nothing is committed either way
    }
}

void TransaktionsWaechter::festschreiben()
{
    if (!m_offen)
        return;
    if (m_t->active())
        m_t->commit();
    m_offen = false;
}

void TransaktionsWaechter::festschreibenBehalten()
{
    if (m_offen && m_t->active()) {
        m_t->commitRetaining();
        m_behalten = true;
    }
}

void TransaktionsWaechter::zuruecknehmen()
{
    if (!m_offen)
        return;
    m_offen = false;
    if (m_t->active())
        m_t->rollback();
}

bool _In_Transaktion(mv::db::Transaction* t, const QString& routine, const QString& meldung,
                     const std::function<void()>& arbeit, TransaktionsEnde ende, TransaktionsBeginn beginn)
{
    try {
        TransaktionsWaechter ta(t, beginn);
        arbeit();
        if (ende == TransaktionsEnde::Festschreiben)
            ta.festschreiben();
        else
            ta.festschreibenBehalten();
        return true;
    } catch (const mv::db::Abort&) {
        return false;
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _dataGlobal->_Fehlermeldung(routine, meldung, dataglobal_intern::fehlerText(e), &e);
        return false;
    }
}
