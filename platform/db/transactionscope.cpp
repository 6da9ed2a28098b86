/*
 * Guards a piece of work by remembering whether this scope still has to end the transaction. The
 * constructor sets m_open unless it joined or has nothing to guard, and the destructor rolls back
 * whatever is still open.
 */
#include "platform/db/transactionscope.h"

#include <exception>

#include "platform/db/transaction.h"

namespace mv::db {

TransactionScope::TransactionScope(Transaction* t, Begin begin) : m_t(t)
{
    if (!m_t)
        return;
    if (begin == Begin::Adopt) {
        m_owns = m_open = m_t->active();
        return;
    }
    // Fresh falls through: it commits the running work and starts again.
    if (m_t->active()) {
        if (begin == Begin::StartOrJoin)
            return;
        if (begin == Begin::Continue) {
            m_owns = m_open = m_retaining = true;
            return;
        }
        m_t->commit();
    }
    m_t->start();
    m_owns = m_open = true;
    m_retaining = begin == Begin::Continue;
}

TransactionScope::~TransactionScope()
{
    if (!m_open || !m_t->active())
        return;
    try {
        if (m_retaining)
            m_t->rollbackRetaining();
        else
            m_t->rollback();
    } catch (const std::exception&) {
        // the connection may be gone; nothing is committed either way
    }
}

void TransactionScope::commit()
{
    if (!m_open)
        return;
    if (m_t->active())
        m_t->commit();
    // Cleared only after a successful commit, so a throwing one is still rolled back by the
    // destructor.
    m_open = false;
}

void TransactionScope::commitRetaining()
{
    if (m_open && m_t->active()) {
        m_t->commitRetaining();
        m_retaining = true;
    }
}

void TransactionScope::rollback()
{
    if (!m_open)
        return;
    // Cleared first, so a failing rollback is not repeated on leaving.
    m_open = false;
    if (m_t->active())
        m_t->rollback();
}

} // namespace mv::db
