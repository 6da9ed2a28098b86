/*
 * Runs a tab's list queries in the transaction the caller passes and turns a thrown error into a
 * report and a false return, so tabs need no try block of their own. Ctrl+F5 is routed to the
 * virtual Neu_Laden.
 */
#include "articles/reiter/artikelreiter.h"

#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "core/forms/fehlermeldung.h"

TArtikelReiter::TArtikelReiter(QWidget* owner) : TFQuorForm_MV(owner)
{
    setKeyPreview(true);
}

TArtikelReiter::~TArtikelReiter() = default;

QObject* TArtikelReiter::ownerForm() const
{
    return property("OwnerForm").value<QObject*>();
}

bool TArtikelReiter::abfrageOeffnen(mv::db::Query* q, mv::db::Transaction* t, const artikelreiter::Abfrage& a,
                                    const QString& routine, const QString& was)
{
    q->close();
    try {
        datenzugriff::gebunden(t);
        q->setDatabase(t->defaultDatabase());
        q->setTransaction(t);
        q->setSql(a.sql);
        fensterbau::parameterSetzen(q, a.parameter);
        t->ensureActive();
        q->open();
        return true;
    } catch (const std::exception& e) {
        // Closed before the report is shown, so a failed open never leaves a half-open query
        // behind the message.
        q->close();
        _Fehlermeldung_Query(q, routine,
                                          QStringLiteral("Fehler beim Ausführen der Abfrage (") + was
                                              + QStringLiteral(").\r\n") + datenzugriff::fehlerText(e),
                                          &e);
        return false;
    }
}

void TArtikelReiter::keyDown(mv::vcl::KeyEventArgs& args)
{
    if (args.key == Qt::Key_F5 && (args.modifiers & Qt::ControlModifier)) {
        // A zeroed key marks the stroke as used up, and the return keeps it from the base form.
        args.key = 0;
        Neu_Laden();
        return;
    }
    TFQuorForm_MV::keyDown(args);
}
