/*
 * Runs each statement of the filter panel through one query on a private connection. The
 * constructor opens the connection and begins the transaction; reading methods go through oeffnen,
 * copy what they need and close the query, changing ones go through ausfuehren. Several calls on
 * one object share a transaction until Festschreiben, which lets a caller combine a search and a
 * write into one unit. Without that call the changes are lost when the object goes.
 */
#include "output/lists/filterverbindung.h"

#include <exception>

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

// Copies only name and parameters from the given database, so its own connection and transactions
// are not touched. If open() throws, the destructor does not run, but the unique_ptr members still
// free what was created.
TqvcFilterVerbindung::TqvcFilterVerbindung(const mv::db::Database& vorlage)
{
    m_db = std::make_unique<mv::db::Database>();
    m_db->setDatabaseName(vorlage.databaseName());
    m_db->setParams(vorlage.params());
    m_db->open();
    m_tr = std::make_unique<mv::db::Transaction>();
    m_tr->setDefaultDatabase(m_db.get());
    // Reads see what others have committed, even while a newer uncommitted version of a row
    // exists. With nowait, a conflict with another transaction's lock raises an error at once
    // instead of blocking the window.
    m_tr->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    m_query = std::make_unique<mv::db::Query>(m_db.get(), m_tr.get());
    m_query->setObjectName(QStringLiteral("qryFilter"));
    beginnen();
}

TqvcFilterVerbindung::~TqvcFilterVerbindung()
{
    // An exception leaving a destructor would end the program, in particular while another one is
    // already on its way to the caller.
    try {
        m_query->close();
    } catch (const std::exception&) {
        // the operation's own error is the one the caller sees
    }
    // Released from the inside out: the scope needs its transaction, the query uses transaction
    // and database, and the database closes last.
    m_arbeit.reset();
    m_query.reset();
    m_tr.reset();
    try {
        m_db->close();
    } catch (const std::exception&) {
    }
}

void TqvcFilterVerbindung::Festschreiben()
{
    m_query->close();
    if (m_arbeit)
        m_arbeit->commit();
}

// Does nothing while the transaction runs, which keeps consecutive statements together. After a
// commit m_arbeit still holds the finished scope, so the active() check is what makes the next
// statement start a new one.
void TqvcFilterVerbindung::beginnen()
{
    if (!m_arbeit || !m_tr->active())
        m_arbeit.emplace(m_tr.get());
}

// The SQL text must be set before the values, since the parameters belong to that text. Keys carry
// no colon: "user" fills :user. Nothing is committed here.
void TqvcFilterVerbindung::ausfuehren(const QString& sql, const QVariantMap& parameter)
{
    m_query->close();
    m_query->setSql(sql);
    for (auto it = parameter.begin(); it != parameter.end(); ++it)
        m_query->paramByName(it.key()).setValue(it.value());
    beginnen();
    m_query->execSql();
}

// Leaves the query open on its first row, or at eof when there is none; the caller reads and then
// closes it.
void TqvcFilterVerbindung::oeffnen(const QString& sql, const QVariantMap& parameter)
{
    m_query->close();
    m_query->setSql(sql);
    for (auto it = parameter.begin(); it != parameter.end(); ++it)
        m_query->paramByName(it.key()).setValue(it.value());
    beginnen();
    m_query->open();
}

// Reads the current row, so callers check eof first.
TqvcFilterZeile TqvcFilterVerbindung::zeileLesen()
{
    TqvcFilterZeile z;
    z.Nummer = m_query->fieldByName(QStringLiteral("NUMMER")).asInteger();
    z.UserdatenNummer = m_query->fieldByName(QStringLiteral("USERDATEN_NUMMER")).asInteger();
    z.Bezeichnung = m_query->fieldByName(QStringLiteral("BEZEICHNUNG")).asString();
    z.Beschreibung = m_query->fieldByName(QStringLiteral("BESCHREIBUNG")).asString();
    z.AttrStandard = m_query->fieldByName(QStringLiteral("ATTR_STANDARD")).asString();
    z.Json = m_query->fieldByName(QStringLiteral("JSON")).asString();
    return z;
}

QList<TqvcFilterZeile> TqvcFilterVerbindung::Menue(int subkind, const QString& form, int user)
{
    oeffnen(QStringLiteral("SELECT * FROM configuration WHERE kind = 2 AND subkind=:subkind AND form = :form AND "
                           "((userdaten_nummer = :user) OR (userdaten_nummer = 0)) ORDER BY userdaten_nummer, "
                           "bezeichnung"),
            {{QStringLiteral("subkind"), subkind}, {QStringLiteral("form"), form}, {QStringLiteral("user"), user}});
    QList<TqvcFilterZeile> zeilen;
    // Copied out in full, so the list remains usable after the connection is gone.
    for (m_query->first(); !m_query->eof(); m_query->next())
        zeilen.append(zeileLesen());
    m_query->close();
    return zeilen;
}

bool TqvcFilterVerbindung::ErsteZeile(int subkind, const QString& form, int user, const QString& bedingung,
                                      const QVariantMap& parameter, TqvcFilterZeile& zeile)
{
    QVariantMap p = parameter;
    // Inserted after the caller's values, so these three replace entries of the same name; a
    // condition cannot use :subkind, :form or :user with other values.
    p.insert(QStringLiteral("subkind"), subkind);
    p.insert(QStringLiteral("form"), form);
    p.insert(QStringLiteral("user"), user);
    // The brackets keep an OR inside the condition from bypassing the limits on window and user.
    // Descending order puts the rows of user 7 before those of user 0, so an own filter wins over
    // a common one.
    oeffnen(QStringLiteral("SELECT FIRST(1) * FROM configuration WHERE kind = 2 AND subkind = :subkind AND "
                           "form = :form AND ((userdaten_nummer = :user) OR (userdaten_nummer = 0)) AND (")
                + bedingung + QStringLiteral(") ORDER BY userdaten_nummer DESC"),
            p);
    const bool gefunden = !m_query->eof();
    if (gefunden)
        zeile = zeileLesen();
    m_query->close();
    return gefunden;
}

// Looks at the number alone, without window, user or kind. When no row is found, zeile keeps its
// previous content.
bool TqvcFilterVerbindung::ZeileLesen(int nummer, TqvcFilterZeile& zeile)
{
    oeffnen(QStringLiteral("SELECT * FROM configuration WHERE nummer = :nummer"), {{QStringLiteral("nummer"), nummer}});
    const bool gefunden = !m_query->eof();
    if (gefunden)
        zeile = zeileLesen();
    m_query->close();
    return gefunden;
}

// Matches exactly one owner: with owner 0 it finds common filters only, and a user's own filter of
// the same name does not count.
int TqvcFilterVerbindung::ZeileSuchen(int owner, int subkind, const QString& form, const QString& bezeichnung)
{
    oeffnen(QStringLiteral("SELECT * FROM configuration WHERE userdaten_nummer = :user AND kind = 2 AND "
                           "subkind=:subkind AND form = :form AND bezeichnung = :bezeichnung"),
            {{QStringLiteral("user"), owner},
             {QStringLiteral("subkind"), subkind},
             {QStringLiteral("form"), form},
             {QStringLiteral("bezeichnung"), bezeichnung}});
    const int nummer = m_query->eof() ? 0 : m_query->fieldByName(QStringLiteral("NUMMER")).asInteger();
    m_query->close();
    return nummer;
}

// Touches neither common rows nor other users, windows or subkinds, provided user is not 0.
// SaveFilter marks the new standard afterwards in the same transaction.
void TqvcFilterVerbindung::StandardZuruecksetzen(int user, int subkind, const QString& form)
{
    ausfuehren(QStringLiteral("UPDATE configuration SET attr_standard='N' where userdaten_nummer = :user and "
                              "kind = 2 and subkind = :subkind and form = :form"),
               {{QStringLiteral("user"), user}, {QStringLiteral("subkind"), subkind}, {QStringLiteral("form"), form}});
}

// The row number is not supplied and not returned; assigning it is left to the database.
void TqvcFilterVerbindung::Einfuegen(int owner, int subkind, const QString& form, const QString& bezeichnung,
                                     const QString& beschreibung, const QString& attrStandard, const QString& json)
{
    ausfuehren(QStringLiteral("INSERT INTO configuration (userdaten_nummer, kind, subkind, form, bezeichnung, "
                              "beschreibung, attr_standard, json) VALUES (:user, 2, :subkind, :form, :bezeichnung, "
                              ":beschreibung, :attr_std, :json)"),
               {{QStringLiteral("user"), owner},
                {QStringLiteral("subkind"), subkind},
                {QStringLiteral("form"), form},
                {QStringLiteral("bezeichnung"), bezeichnung},
                {QStringLiteral("beschreibung"), beschreibung},
                {QStringLiteral("attr_std"), attrStandard},
                {QStringLiteral("json"), json}});
}

// Kind, subkind and form keep their stored values, so a filter cannot move to another window this
// way.
void TqvcFilterVerbindung::Aendern(int nummer, int owner, const QString& bezeichnung, const QString& beschreibung,
                                   const QString& attrStandard, const QString& json)
{
    ausfuehren(QStringLiteral("UPDATE configuration SET userdaten_nummer = :user, bezeichnung = :bezeichnung, "
                              "beschreibung = :beschreibung, attr_standard = :attr_std, json = :json WHERE "
                              "nummer = :nummer"),
               {{QStringLiteral("user"), owner},
                {QStringLiteral("bezeichnung"), bezeichnung},
                {QStringLiteral("beschreibung"), beschreibung},
                {QStringLiteral("attr_std"), attrStandard},
                {QStringLiteral("json"), json},
                {QStringLiteral("nummer"), nummer}});
}

// A number without a row deletes nothing and goes unnoticed; the removal lasts only once
// Festschreiben has run.
void TqvcFilterVerbindung::Loeschen(int nummer)
{
    ausfuehren(QStringLiteral("DELETE FROM configuration WHERE nummer = :nummer"), {{QStringLiteral("nummer"), nummer}});
}
