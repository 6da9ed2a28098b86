// The transaction guard with its change notices, the guarded run with its
// answer, and a transaction's end outside a guarded piece of work: what a
// program without windows needs of it (the guarded run with its error report
// is in transaktionsmeldung.cpp).
#include "core/data/transaktionswaechter.h"

#include "core/data/aenderungsdienst.h"
#include "core/data/gemeinsameslesen.h"

#include "platform/db/error.h"
#include "platform/db/transaction.h"

mv::db::Transaction* TransaktionsWaechter::vorbereiten(mv::db::Transaction* t, TransaktionsBeginn beginn)
{
    // a short read: started here (inside the shared read transaction while
    // there is one) and handed to the scope as its own
    if (t && beginn == TransaktionsBeginn::Lesen) {
        if (t->active())
            t->commit();
        transaktionZumLesen(t);
    }
    return t;
}

mv::db::TransactionScope::Begin TransaktionsWaechter::scopeBeginn(TransaktionsBeginn beginn)
{
    switch (beginn) {
    case TransaktionsBeginn::Neu:
        return mv::db::TransactionScope::Begin::Fresh;
    case TransaktionsBeginn::Fortsetzen:
        return mv::db::TransactionScope::Begin::Continue;
    case TransaktionsBeginn::Lesen:
        return mv::db::TransactionScope::Begin::Adopt;
    case TransaktionsBeginn::StartenOderBeitreten:
        break;
    }
    return mv::db::TransactionScope::Begin::StartOrJoin;
}

TransaktionsWaechter::TransaktionsWaechter(mv::db::Transaction* t, TransaktionsBeginn beginn)
    : m_scope(vorbereiten(t, beginn), scopeBeginn(beginn))
{
}

TransaktionsWaechter::~TransaktionsWaechter() = default;

void TransaktionsWaechter::festschreiben()
{
    m_scope.commit();
}

void TransaktionsWaechter::festschreibenBehalten()
{
    m_scope.commitRetaining();
}

void TransaktionsWaechter::melden(const TAenderung& Aenderung)
{
    TAenderungsdienst::Instanz().Melden_Nach_Festschreiben(m_scope.transaction(), Aenderung);
}

void TransaktionsWaechter::zuruecknehmen()
{
    m_scope.rollback();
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
    // a scope that owns the running transaction and is left without a
    // commit: it rolls back (retaining when it continued the transaction)
    // and passes over a failing rollback
    if (t && t->active())
        mv::db::TransactionScope(t, behalten ? mv::db::TransactionScope::Begin::Continue
                                             : mv::db::TransactionScope::Begin::Adopt);
}

void transaktionErneuern(mv::db::Transaction* t)
{
    if (!t)
        return;
    if (t->active())
        t->commit();
    t->start();
}

void _Erledigt_Oder_Werfen(const TErgebnisBasis& r)
{
    if (!r)
        throw std::runtime_error((r.Meldung() + QLatin1Char('\n') + r.Detail()).toStdString());
}
