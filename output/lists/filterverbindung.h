#pragma once
// The short-lived connection of the filter panel and its dialog: every
// database operation opens a connection of its own (the database name and
// connection parameters of the panel's Database), a "read_committed,
// rec_version, nowait" transaction and a query; a change is kept with
// Festschreiben(), what an operation leaves without it is rolled back when
// the connection goes. Nothing stays open between operations.
//
// The statements on table configuration (kind 2) that the panel and its
// dialog run; every value is a bound parameter.
#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

#include "platform/db/transactionscope.h"

namespace mv::db {
class Database;
class Query;
class Transaction;
}

// one row of configuration as the panel uses it
struct TqvcFilterZeile {
    int Nummer = 0;
    int UserdatenNummer = 0;
    QString Bezeichnung;
    QString Beschreibung;
    QString AttrStandard;
    QString Json;
};

class TqvcFilterVerbindung {
public:
    // opens the private connection and starts its transaction
    explicit TqvcFilterVerbindung(const mv::db::Database& vorlage);
    // closes the query, rolls back what was not committed and frees
    ~TqvcFilterVerbindung();
    TqvcFilterVerbindung(const TqvcFilterVerbindung&) = delete;
    TqvcFilterVerbindung& operator=(const TqvcFilterVerbindung&) = delete;

    mv::db::Query& Query() { return *m_query; }
    mv::db::Transaction& Transaktion() { return *m_tr; }
    // keeps the changes made so far
    void Festschreiben();

    // --- statements ---------------------------------------------------------------
    // the saved filters of a window for a user: common ones first, each group
    // by name
    QList<TqvcFilterZeile> Menue(int subkind, const QString& form, int user);
    // the first row of the window for the user (own before common) that
    // meets the condition; the condition is program text with its own bound
    // parameters; false when none
    bool ErsteZeile(int subkind, const QString& form, int user, const QString& bedingung,
                    const QVariantMap& parameter, TqvcFilterZeile& zeile);
    bool ZeileLesen(int nummer, TqvcFilterZeile& zeile);
    // the row of an owner with exactly that name, 0 when none
    int ZeileSuchen(int owner, int subkind, const QString& form, const QString& bezeichnung);
    void StandardZuruecksetzen(int user, int subkind, const QString& form);
    void Einfuegen(int owner, int subkind, const QString& form, const QString& bezeichnung,
                   const QString& beschreibung, const QString& attrStandard, const QString& json);
    void Aendern(int nummer, int owner, const QString& bezeichnung, const QString& beschreibung,
                 const QString& attrStandard, const QString& json);
    void Loeschen(int nummer);

private:
    void ausfuehren(const QString& sql, const QVariantMap& parameter);
    void oeffnen(const QString& sql, const QVariantMap& parameter);
    TqvcFilterZeile zeileLesen();
    // the operation's transaction, begun when it is not running
    void beginnen();

    std::unique_ptr<mv::db::Database> m_db;
    std::unique_ptr<mv::db::Transaction> m_tr;
    std::unique_ptr<mv::db::Query> m_query;
    std::optional<mv::db::TransactionScope> m_arbeit;
};
