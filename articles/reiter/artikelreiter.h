#pragma once
// The common part of the article tabs: a frameless form that the article
// form hosts by class name (it sets "OwnerForm"), keeps the article number
// it shows, owns its transactions and opens its lists with bound values,
// reporting a failed load under the tab's routine label.
#include <QVariantMap>

#include "articles/reiter/reiterdienste.h"
#include "core/forms/quorform_mv.h"

namespace mv::db {
class DataSet;
class Query;
class Transaction;
}

class TArtikelReiter : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TArtikelReiter(QWidget* owner = nullptr);
    ~TArtikelReiter() override;

    QString artikelNr() const { return m_artikelNr; }
    // the host form (property "OwnerForm"), nullptr when the tab stands alone
    QObject* ownerForm() const;

protected:
    // closes the query, binds the statement's values and opens it in the
    // transaction; on an error the query is closed and the problem report
    // shows "Fehler beim Ausführen der Abfrage (<was>).\r\n" and the
    // database message under the routine label; false then
    bool abfrageOeffnen(mv::db::Query* q, mv::db::Transaction* t, const artikelreiter::Abfrage& a,
                        const QString& routine, const QString& was);
    // Ctrl+F5 reloads the tab
    void keyDown(mv::vcl::KeyEventArgs& args) override;
    virtual void Neu_Laden() {}

    QString m_artikelNr;
};
