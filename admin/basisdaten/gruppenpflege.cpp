/*
 * Reads and changes the groups of one hierarchy and the assignment of records to them, with
 * statements put together from the names in a TGruppentabelle. Names are inserted into the SQL
 * text, while values are always bound as parameters. The methods start the given transaction when
 * it is not active, but none of them commits or rolls back, so the caller decides when changes
 * become permanent. Checks that need the whole hierarchy load it as a TGruppenbaum; the others ask
 * the database directly.
 */
#include "admin/basisdaten/gruppenpflege.h"

#include <algorithm>

#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using mv::db::Statement;

namespace {

// runs a select of one value; null gives `vorgabe`
QVariant wert(mv::db::Database* db, mv::db::Transaction* ta, const QString& sql, const QVariantMap& parameter,
              const QVariant& vorgabe = QVariant())
{
    // Reads only the first column of the first row. No row and a null value both give `vorgabe`;
    // with the default, an invalid QVariant, callers can test for existence by isValid(). The
    // transaction must already be started.
    Statement s(db, ta);
    s.setSql(sql);
    for (auto it = parameter.cbegin(); it != parameter.cend(); ++it)
        s.paramByName(it.key()).setValue(it.value());
    s.execQuery();
    QVariant v = vorgabe;
    if (!s.eof() && !s.field(0).isNull())
        v = s.field(0).value();
    s.close();
    return v;
}

// Returns the number of rows touched, from which the callers see whether the group existed.
int ausfuehren(mv::db::Database* db, mv::db::Transaction* ta, const QString& sql, const QVariantMap& parameter)
{
    Statement s(db, ta);
    s.setSql(sql);
    for (auto it = parameter.cbegin(); it != parameter.cend(); ++it)
        s.paramByName(it.key()).setValue(it.value());
    s.execQuery();
    const int n = s.rowsAffected();
    s.close();
    return n;
}

} // namespace

int _Naechste_Nummer(mv::db::Database* Datenbank, mv::db::Transaction* Transaktion, const QString& Prozedur)
{
    mv::db::StoredProcedure sp(Datenbank, Transaktion, Prozedur);
    // Started here as well because this function can be called without a TGruppenpflege object.
    if (Transaktion && !Transaktion->active())
        Transaktion->start();
    sp.execProc();
    mv::db::Params& p = sp.params();
    // The number is the first output parameter; a procedure without one raises an error instead of
    // giving an invented number.
    for (int i = 0; i < p.count(); ++i) {
        if (p[i].isOutput())
            return p[i].asInteger();
    }
    throw mv::db::Error(QStringLiteral("Die Prozedur %1 liefert keine Nummer.").arg(Prozedur));
}

TGruppenpflege::TGruppenpflege(TGruppenart Art, mv::db::Database* Datenbank, mv::db::Transaction* Transaktion)
    : TGruppenpflege(_Gruppentabelle(Art), Datenbank, Transaktion)
{
}

TGruppenpflege::TGruppenpflege(const TGruppentabelle& Tabelle, mv::db::Database* Datenbank,
                               mv::db::Transaction* Transaktion)
    : m_db(Datenbank), m_ta(Transaktion), m_tabelle(Tabelle)
{
}

void TGruppenpflege::starten()
{
    if (m_ta && !m_ta->active())
        m_ta->start();
}

std::vector<TGruppe> TGruppenpflege::zeilen()
{
    starten();
    const TGruppentabelle& t = m_tabelle;
    Statement s(m_db, m_ta);
    // No order is requested because TGruppenbaum sorts the rows itself. Coalesce turns a null
    // parent into 0, the value for the top.
    s.setSql(QStringLiteral("select g.%1, Coalesce(g.%2, 0), g.%3 from %4 g")
                 .arg(t.Schluessel, t.Oberfeld, t.Namensfeld, t.Tabelle));
    s.execQuery();
    std::vector<TGruppe> out;
    while (!s.eof()) {
        out.push_back({s.field(0).asInteger(), s.field(1).asInteger(), s.field(2).asString()});
        s.next();
    }
    s.close();
    return out;
}

// The tree is a snapshot: later changes through this object do not appear in it.
TGruppenbaum TGruppenpflege::laden()
{
    return TGruppenbaum(zeilen(), m_tabelle.NummerImNamen);
}

bool TGruppenpflege::vorhanden(int Nummer)
{
    starten();
    return wert(m_db, m_ta,
                QStringLiteral("select first 1 1 from %1 g where g.%2 = :NR").arg(m_tabelle.Tabelle, m_tabelle.Schluessel),
                {{QStringLiteral("NR"), Nummer}})
        .isValid();
}

// A row that names itself as its parent is not counted as its own subgroup, in line with
// TGruppenbaum, which puts such a row at the top.
bool TGruppenpflege::hatUntergruppen(int Nummer)
{
    starten();
    return wert(m_db, m_ta,
                QStringLiteral("select first 1 1 from %1 g where g.%2 = :NR and g.%3 <> :NR")
                    .arg(m_tabelle.Tabelle, m_tabelle.Oberfeld, m_tabelle.Schluessel),
                {{QStringLiteral("NR"), Nummer}})
        .isValid();
}

int TGruppenpflege::neu(const QString& Name, int Obernummer)
{
    starten();
    // The number is fetched before the insert and returned, so the caller can find the new group
    // without another query.
    const int nummer = _Naechste_Nummer(m_db, m_ta, m_tabelle.Nummernprozedur);
    ausfuehren(m_db, m_ta,
               QStringLiteral("insert into %1 (%2, %3, %4) values (:NR, :NAME, :OBEN)")
                   .arg(m_tabelle.Tabelle, m_tabelle.Schluessel, m_tabelle.Namensfeld, m_tabelle.Oberfeld),
               {{QStringLiteral("NR"), nummer}, {QStringLiteral("NAME"), Name}, {QStringLiteral("OBEN"), Obernummer}});
    return nummer;
}

bool TGruppenpflege::umbenennen(int Nummer, const QString& Name)
{
    starten();
    return ausfuehren(m_db, m_ta,
                      QStringLiteral("update %1 set %2 = :NAME where %3 = :NR")
                          .arg(m_tabelle.Tabelle, m_tabelle.Namensfeld, m_tabelle.Schluessel),
                      {{QStringLiteral("NAME"), Name}, {QStringLiteral("NR"), Nummer}})
           > 0;
}

bool TGruppenpflege::verschieben(int Nummer, int Obernummer)
{
    if (Obernummer == Nummer)
        return false;
    // A move to the top cannot form a ring, so the tree is loaded only for a real parent. The new
    // parent must not lie below the moved group: with 12 below 7 and 20 below 12, moving 7 under
    // 20 is refused because the climb from 20 passes 12 and reaches 7.
    if (Obernummer != 0) {
        const TGruppenbaum baum = laden();
        if (!baum.enthaelt(Nummer) || !baum.enthaelt(Obernummer) || baum.liegtUnter(Obernummer, Nummer))
            return false;
    }
    starten();
    // For a move to the top this row count is also the check that the group exists.
    return ausfuehren(m_db, m_ta,
                      QStringLiteral("update %1 set %2 = :OBEN where %3 = :NR")
                          .arg(m_tabelle.Tabelle, m_tabelle.Oberfeld, m_tabelle.Schluessel),
                      {{QStringLiteral("OBEN"), Obernummer}, {QStringLiteral("NR"), Nummer}})
           > 0;
}

// Values of 0 and below are stored as null, which prioritaet() reads back as 0: 3 stays 3, while
// -1 comes back as 0.
bool TGruppenpflege::prioritaetSetzen(int Nummer, int Prioritaet)
{
    starten();
    return ausfuehren(m_db, m_ta,
                      QStringLiteral("update %1 set PRIORITAET = :PRIO where %2 = :NR")
                          .arg(m_tabelle.Tabelle, m_tabelle.Schluessel),
                      {{QStringLiteral("PRIO"), Prioritaet > 0 ? QVariant(Prioritaet) : QVariant()},
                       {QStringLiteral("NR"), Nummer}})
           > 0;
}

int TGruppenpflege::prioritaet(int Nummer)
{
    starten();
    return wert(m_db, m_ta,
                QStringLiteral("select PRIORITAET from %1 where %2 = :NR").arg(m_tabelle.Tabelle, m_tabelle.Schluessel),
                {{QStringLiteral("NR"), Nummer}}, 0)
        .toInt();
}

int TGruppenpflege::anzahlZugeordnet(int Nummer)
{
    // Hierarchies without an assignment table have nothing to count, and a statement without a
    // table name would fail.
    if (m_tabelle.Zuordnungstabelle.isEmpty())
        return 0;
    starten();
    return wert(m_db, m_ta,
                QStringLiteral("select count(*) from %1 z where z.%2 = :NR")
                    .arg(m_tabelle.Zuordnungstabelle, m_tabelle.Zuordnungsfeld),
                {{QStringLiteral("NR"), Nummer}}, 0)
        .toInt();
}

// Runs the checks in order and stops at the first that applies: missing group, subgroups, assigned
// records. A missing group returns the result object with its initial values.
TLoeschergebnis TGruppenpflege::loeschenPruefen(int Nummer)
{
    TLoeschergebnis e;
    if (!vorhanden(Nummer))
        return e;
    if (hatUntergruppen(Nummer)) {
        e.Pruefung = TLoeschpruefung::HatUntergruppen;
        return e;
    }
    // Only an error while counting becomes a result of its own, with its message; errors of the
    // earlier checks pass through to the caller.
    try {
        e.Anzahl = anzahlZugeordnet(Nummer);
    } catch (const mv::db::Error& f) {
        e.Pruefung = TLoeschpruefung::ZaehlungFehlgeschlagen;
        e.Fehler = f.message();
        return e;
    }
    e.Pruefung = e.Anzahl > 0 ? TLoeschpruefung::Zugeordnet : TLoeschpruefung::Erlaubt;
    return e;
}

TLoeschergebnis TGruppenpflege::loeschen(int Nummer)
{
    // Check and delete run in the same transaction. The caller gets the outcome of the check,
    // which also tells why nothing was deleted.
    TLoeschergebnis e = loeschenPruefen(Nummer);
    if (e.erlaubt())
        ausfuehren(m_db, m_ta,
                   QStringLiteral("delete from %1 where %2 = :NR").arg(m_tabelle.Tabelle, m_tabelle.Schluessel),
                   {{QStringLiteral("NR"), Nummer}});
    return e;
}

// Records may be assigned only to an existing group without subgroups.
bool TGruppenpflege::zuordnenErlaubt(int Gruppe)
{
    return !m_tabelle.Zuordnungstabelle.isEmpty() && vorhanden(Gruppe) && !hatUntergruppen(Gruppe);
}

// -1 means refused, while 0 means that the assignment was allowed but no record matched.
int TGruppenpflege::zuordnen(const QVariantList& Schluessel, int Gruppe)
{
    if (!zuordnenErlaubt(Gruppe))
        return -1;
    return zuordnungSchreiben(Schluessel, Gruppe);
}

// Does not check the group itself, unlike zuordnen(); -1 is returned only when the hierarchy has
// no assignment table.
int TGruppenpflege::zuordnungSchreiben(const QVariantList& Schluessel, int Gruppe)
{
    if (m_tabelle.Zuordnungstabelle.isEmpty())
        return -1;
    starten();
    int geaendert = 0;
    // Writes in portions of at most kInListeGroesse keys, one update each, and adds up the rows.
    // An empty list runs no statement and gives 0. If a later portion fails, the earlier ones
    // remain in the transaction until the caller rolls it back.
    for (qsizetype ab = 0; ab < Schluessel.size(); ab += kInListeGroesse) {
        const QVariantList teil = Schluessel.mid(ab, kInListeGroesse);
        // A fresh map for each portion, because the key names start again at K0 and leftovers from
        // a longer portion would name parameters the statement does not have.
        QVariantMap parameter{{QStringLiteral("GRUPPE"), Gruppe}};
        const QString bedingung = _In_Liste_Bedingung(m_tabelle.Zuordnungsschluessel, teil, QStringLiteral("K"), parameter);
        geaendert += ausfuehren(m_db, m_ta,
                                QStringLiteral("update %1 set %2 = :GRUPPE where %3")
                                    .arg(m_tabelle.Zuordnungstabelle, m_tabelle.Zuordnungsfeld, bedingung),
                                parameter);
    }
    return geaendert;
}

QString _In_Liste_Bedingung(const QString& Feld, const QVariantList& Werte, const QString& Praefix,
                            QVariantMap& Parameter)
{
    // An empty "in ()" is not valid SQL, so no values give a condition that matches no row.
    if (Werte.isEmpty())
        return QStringLiteral("1 = 0");
    QStringList listen;
    for (qsizetype ab = 0; ab < Werte.size(); ab += kInListeGroesse) {
        const qsizetype bis = std::min<qsizetype>(Werte.size(), ab + kInListeGroesse);
        QStringList namen;
        // The index runs on across the lists, so every parameter name is unique. Field NUMMER,
        // prefix K and three values give "NUMMER in (:K0, :K1, :K2)" when they fit into one list.
        // The values are added to `Parameter`, and its other entries stay.
        for (qsizetype i = ab; i < bis; ++i) {
            const QString name = Praefix + QString::number(i);
            namen << QLatin1Char(':') + name;
            Parameter.insert(name, Werte[i]);
        }
        listen << Feld + QStringLiteral(" in (") + namen.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    // Several lists are joined by "or" and put in brackets so that the condition keeps its meaning
    // when the caller combines it with "and".
    return listen.size() == 1 ? listen.first() : QLatin1Char('(') + listen.join(QStringLiteral(" or ")) + QLatin1Char(')');
}
