// The change-notice service: a signal per notice; notices of work in a
// transaction wait for its end. Subscribing, which filters by the
// receiving form's class, is in aenderungsabo.cpp, with the windows.
#include "core/data/aenderungsdienst.h"

#include <QMutexLocker>
#include <QThread>

#include "platform/db/transaction.h"

namespace {

bool gleich(const TAenderung& a, const TAenderung& b)
{
    return a.Satzart == b.Satzart && a.Schluessel == b.Schluessel && a.Aenderungsart == b.Aenderungsart
           && a.Absender == b.Absender && a.Formularklasse == b.Formularklasse && a.Text == b.Text
           && a.Wert == b.Wert;
}

} // namespace

TAenderungsdienst& TAenderungsdienst::Instanz()
{
    static TAenderungsdienst dienst;
    return dienst;
}

void TAenderungsdienst::Melden(const QString& Satzart, const QString& Schluessel, TAenderung::Art Art,
                               const QObject* Absender)
{
    TAenderung a;
    a.Satzart = Satzart;
    a.Schluessel = Schluessel;
    a.Aenderungsart = Art;
    a.Absender = Absender;
    Melden(a);
}

void TAenderungsdienst::Melden(const TAenderung& Aenderung)
{
    TAenderung a = Aenderung;
    a.Satzart = a.Satzart.toUpper();
    // the receivers (windows, lists) live in the program's thread: work of
    // another thread is told there, once its thread has gone on
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this, a] { emit Geaendert(a); }, Qt::QueuedConnection);
        return;
    }
    emit Geaendert(a);
}

int TAenderungsdienst::Wartende(const mv::db::Transaction* t) const
{
    QMutexLocker sperre(&m_sperre);
    return int(m_wartend.value(t).size());
}

void TAenderungsdienst::Melden_Nach_Festschreiben(mv::db::Transaction* t, const TAenderung& Aenderung)
{
    if (!t || !t->active()) {
        Melden(Aenderung);
        return;
    }
    QMutexLocker sperre(&m_sperre);
    auto it = m_wartend.find(t);
    if (it == m_wartend.end()) {
        it = m_wartend.insert(t, {});
        // direct: the end is handled in the transaction's own thread while
        // it still exists (queued, it would reach this service after a
        // transaction of another thread was gone)
        connect(
            t, &mv::db::Transaction::ended, this,
            [this, t](mv::db::Transaction::Action a) {
                beendet(t, a == mv::db::Transaction::Action::Commit || a == mv::db::Transaction::Action::CommitRetaining);
            },
            Qt::DirectConnection);
        connect(
            t, &QObject::destroyed, this,
            [this, t] {
                QMutexLocker sperre(&m_sperre);
                m_wartend.remove(t);
            },
            Qt::DirectConnection);
    }
    for (const TAenderung& w : std::as_const(*it))
        if (gleich(w, Aenderung))
            return;
    it->append(Aenderung);
}

void TAenderungsdienst::beendet(mv::db::Transaction* t, bool festgeschrieben)
{
    QList<TAenderung> wartend;
    {
        QMutexLocker sperre(&m_sperre);
        wartend = m_wartend.take(t);
    }
    disconnect(t, nullptr, this, nullptr);
    if (!festgeschrieben)
        return;
    for (const TAenderung& a : wartend)
        Melden(a);
}

void TAenderungsdienst::Abbestellen(QObject* Empfaenger)
{
    disconnect(this, &TAenderungsdienst::Geaendert, Empfaenger, nullptr);
}
