// The transaction guard with its change notices, the guarded run with its
// answer, and a transaction's end outside a guarded piece of work: what a
// program without windows needs of it (the guarded run with its error report
// is in transaktionsmeldung.cpp).
#include "core/data/transaktionswaechter.h"

#include "core/data/aenderungsdienst.h"
#include "core/data/gemeinsameslesen.h"

#include "platform/db/error.h"
#include "platform/db/transaction.h"

TransaktionsWaechter::TransaktionsWaechter(mv::db::Transaction* t, TransaktionsBeginn beginn) : m_t(t)
{
    if (!m_t)
        return;
    if (m_t->active()) {
        if (beginn == TransaktionsBeginn::StartenOderBeitreten)
            return;
        if (beginn == TransaktionsBeginn::Fortsetzen) {
            m_eigene = true;
            m_offen = true;
            m_behalten = true;
            return;
        }
        m_t->commit();
    }
    if (beginn == TransaktionsBeginn::Lesen)
        transaktionZumLesen(m_t);
    else
        m_t->start();
    m_eigene = true;
    m_offen = true;
    m_behalten = beginn == TransaktionsBeginn::Fortsetzen;
}

TransaktionsWaechter::~TransaktionsWaechter()
{
    if (!m_offen || !m_t->active())
        return;
    transaktionZuruecknehmen(m_t, m_behalten);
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

void TransaktionsWaechter::melden(const TAenderung& Aenderung)
{
    TAenderungsdienst::Instanz().Melden_Nach_Festschreiben(m_t, Aenderung);
}

void TransaktionsWaechter::zuruecknehmen()
{
    if (!m_offen)
        return;
    m_offen = false;
    if (m_t->active())
        m_t->rollback();
}

void transaktion_intern::ausfuehren(mv::db::Transaction* t, const std::function<void()>& arbeit,
                                    TransaktionsEnde ende, TransaktionsBeginn beginn)
{
    TransaktionsWaechter ta(t, beginn);
    arbeit();
    if (ende == TransaktionsEnde::Festschreiben)
        ta.festschreiben();
    else
        ta.festschreibenBehalten();
}

TErgebnis<> _Transaktion_Ausfuehren(mv::db::Transaction* t, const QString& meldung,
                                    const std::function<void()>& arbeit, TransaktionsEnde ende,
                                    TransaktionsBeginn beginn)
{
    try {
        transaktion_intern::ausfuehren(t, arbeit, ende, beginn);
        return {};
    } catch (const TErgebnisAbbruch& a) {
        return a.Ergebnis;
    } catch (const mv::db::Abort&) {
        return TErgebnis<>::Abgebrochen();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(meldung, e);
    }
}

void transaktionFestschreiben(mv::db::Transaction* t)
{
    if (t && t->active())
        t->commit();
}

void transaktionZumLesen(mv::db::Transaction* t)
{
    if (!t || t->active())
        return;
    if (mv::db::Transaction* gemeinsam = TGemeinsamesLesen::fuer(t->defaultDatabase()))
        t->join(*gemeinsam);
    else
        t->start();
}

void transaktionBehalten(mv::db::Transaction* t)
{
    if (t && t->active())
        t->commitRetaining();
}

void transaktionZuruecknehmen(mv::db::Transaction* t, bool behalten)
{
    if (!t || !t->active())
        return;
    try {
        if (behalten)
            t->rollbackRetaining();
        else
            t->rollback();
    } catch (const std::exception&) {
        // the connection may be gone; nothing is committed either way
    }
}

void transaktionErneuern(mv::db::Transaction* t)
{
    if (!t)
        return;
    if (t->active())
        t->commit();
    t->start();
}
