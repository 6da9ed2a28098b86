/*
 * Tells whether an article type, document class, delivery note type or payment term is still used
 * by other rows. Each question runs one count with a parameter through zaehlen(), on a query of
 * its own in the caller's transaction. An inactive transaction is started and left open, so ending
 * it is up to the caller. Three of the questions turn an exception into a Fehler result;
 * LieferscheinTyp() lets it through to its caller.
 */
#include "admin/settings/verwendung.h"

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace Verwendung {

namespace {

// the first column of the count, raised on error; the query is closed in
// every case
int zaehlen(mv::db::Query& q, mv::db::Transaction* t, const QString& sql, const QString& param,
            const QVariant& wert)
{
    q.setTransaction(t);
    if (t && !q.database())
        q.setDatabase(t->defaultDatabase());
    q.setSql(sql);
    q.paramByName(param).setValue(wert);
    if (t && !t->active())
        t->start();
    // Declared before open(), so its destructor closes the query when open() or the reading of the
    // field throws, and on a normal return only after the count has been read.
    struct Schliessen {
        mv::db::Query& q;
        ~Schliessen() { q.close(); }
    } schliessen{q};
    q.open();
    // A count gives a row even when nothing matches, so 0 normally comes from the field itself.
    return q.isEmpty() ? 0 : q.field(0).asInteger();
}

// the count, or Fehler with the text and the database's message
TErgebnis<int> zaehlenBeantwortet(const char* name, mv::db::Transaction* t, const QString& sql, const QString& param,
                                  const QVariant& wert, const QString& text)
{
    mv::db::Query q;
    q.setObjectName(QLatin1String(name));
    try {
        return zaehlen(q, t, sql, param, wert);
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(text, e);
    }
}

} // namespace

TErgebnis<int> ArtikelTyp(mv::db::Transaction* t, const QString& Code)
{
    return zaehlenBeantwortet(
        "qry_ArtikelTyp_AnzahlVerwendet", t,
        QStringLiteral("select count(a.TYP) as ARTIKELTYP_ANZAHLVERWENDET from ARTIKEL a where a.TYP = :cArtikelTyp"),
        QStringLiteral("cArtikelTyp"), Code,
        QStringLiteral("Fehler beim Ermitteln der Artikelanzahl mit dem Artikeltyp '") + Code
            + QStringLiteral("'.\r\n"));
}

TErgebnis<int> DokumentKlasse(mv::db::Transaction* t, int Nummer, const QString& Name)
{
    return zaehlenBeantwortet("qry_DokumentKlasse_AnzahlVerwendet", t,
                           QStringLiteral("select count(chd.DOKUMENT_KLASSE_NR) as DOKKLASSE_ANZAHLVERWENDET "
                                          "from CHARGEN_DOKUMENTE chd "
                                          "where chd.DOKUMENT_KLASSE_NR = :iChargenDokKlasseNr"),
                           QStringLiteral("iChargenDokKlasseNr"), Nummer,
                           QStringLiteral("Fehler beim Ermitteln der Dokumentenanzahl mit der Dokumentenklasse '")
                               + Name + QStringLiteral("'.\r\n"));
}

int LieferscheinTyp(mv::db::Transaction* t, const QString& Typ)
{
    mv::db::Query q;
    q.setObjectName(QStringLiteral("qry_LieferscheinTyp_AnzahlVerwendet"));
    return zaehlen(q, t,
                   QStringLiteral("select count(lk.TYP) as LIEFERSCHEINTYP_ANZAHLVERWENDET from LIEFKOPF lk "
                                  "where (lk.TYP = :cLieferscheinTyp)"),
                   QStringLiteral("cLieferscheinTyp"), Typ);
}

TErgebnis<bool> Zahlungsziel_In_Rechnungen(mv::db::Transaction* t, int Nummer)
{
    // The inner select stops at the first invoice, so the count is 0 or 1 however many invoices
    // use the term.
    const TErgebnis<int> n = zaehlenBeantwortet(
        "qry_Zahlziel_Rechnungen", t,
        QStringLiteral("select count(*) from (select first (1) RechNr from Rechkopf where ZahlzielNr = :ZahlzielNr)"),
        QStringLiteral("ZahlzielNr"), Nummer,
        QStringLiteral("Problem beim Ermitteln der Rechnungen für Zahlungsziel ") + QString::number(Nummer)
            + QStringLiteral("\r\n"));
    // A failed count is handed on as a failure and not as false. Read as "not used", it could let
    // a caller delete a term that invoices still point to.
    if (!n)
        return n;
    return *n != 0;
}

} // namespace Verwendung
