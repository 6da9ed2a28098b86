/*
 * Keeps one started read transaction per database for as long as the registered object is active.
 * The constructor registers the first object in a file-wide pointer, through which the static fuer
 * reaches it and finds or makes the database's transaction. beenden takes the object out of the
 * pointer and commits what it collected.
 */
#include "core/data/gemeinsameslesen.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"

namespace {
TGemeinsamesLesen* laufendes = nullptr;
}

TGemeinsamesLesen::TGemeinsamesLesen()
{
    // A second object stays inactive, so its own beenden and destructor do nothing and cannot end
    // the first one's reads.
    if (laufendes)
        return;
    laufendes = this;
    m_aktiv = true;
}

TGemeinsamesLesen::~TGemeinsamesLesen()
{
    try {
        beenden();
    } catch (...) {
        // the connection may be gone; nothing was written either way
    }
}

void TGemeinsamesLesen::beenden()
{
    if (!m_aktiv)
        return;
    // Unregistered and emptied before the commits: if one of them throws, the object already
    // counts as ended, and the destructor's call does not commit again.
    m_aktiv = false;
    laufendes = nullptr;
    const auto transaktionen = std::move(m_transaktionen);
    m_transaktionen.clear();
    for (const auto& t : transaktionen)
        if (t->active() && t->defaultDatabase())
            t->commit();
}

bool TGemeinsamesLesen::geteilt()
{
    return laufendes != nullptr;
}

mv::db::Transaction* TGemeinsamesLesen::fuer(mv::db::Database* db)
{
    return laufendes && db ? laufendes->transaktion(db) : nullptr;
}

mv::db::Transaction* TGemeinsamesLesen::transaktion(mv::db::Database* db)
{
    mv::db::Transaction* t = nullptr;
    // A transaction is recognised by its default database, which is what keeps it to one per
    // database.
    for (const auto& v : m_transaktionen)
        if (v->defaultDatabase() == db)
            t = v.get();
    if (!t) {
        // one of a database gone (its transactions forget it) is not reused
        m_transaktionen.removeIf([](const auto& v) { return !v->defaultDatabase(); });
        auto neu = std::make_shared<mv::db::Transaction>();
        neu->setObjectName(QStringLiteral("GemeinsamesLesen"));
        neu->setParams({QStringLiteral("read"), QStringLiteral("read_committed"), QStringLiteral("rec_version"),
                        QStringLiteral("nowait")});
        neu->setDefaultAction(mv::db::Transaction::Action::Commit);
        neu->setDefaultDatabase(db);
        m_transaktionen << neu;
        t = neu.get();
    }
    // a reconnect ended it (the new attachment starts its own)
    t->ensureActive();
    return t;
}
