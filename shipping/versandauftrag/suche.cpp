/*
 * Turns the search filters into a statement text and a map of values bound to its parameters. Both
 * query functions begin with a where clause that is already complete, let gemeinsam() append the
 * filters they share, add their own and finish with nichtGeloescht(), which has to come last
 * because it closes the text with the order by. Filters that are not set add neither text nor
 * value. The date check stands apart: the query functions do not call it, and a reversed range
 * would simply match no order.
 */
#include "shipping/versandauftrag/suche.h"

#include <QDateTime>
#include <QTime>

using lieferschein_intern::TAbfrage;

// Blanks alone do not count as a filter, but Geloescht does: ticking it is enough to lift the
// picker's limit of 100 rows.
bool TVersandauftragFilter::leer() const
{
    for (const QString* t : {&Nummer, &KundeNummer, &KundeName, &LieferungName, &LieferscheinNr, &AuftragNr})
        if (!t->trimmed().isEmpty())
            return false;
    return !Von.isValid() && !Bis.isValid() && !Geloescht;
}

QString versandauftragDatumPruefen(const TVersandauftragFilter& f)
{
    // The to-date is taken at the end of its day, so the same day in both fields passes: 23:59:59
    // is not before 00:00.
    if (f.Von.isValid() && f.Bis.isValid() && QDateTime(f.Bis, QTime(23, 59, 59)) < QDateTime(f.Von, QTime(0, 0)))
        return QStringLiteral("Das Bis-Datum darf nicht kleiner wie das Von-Datum sein.");
    return QString();
}

namespace {

const QString kSpalten = QStringLiteral(
    "va.NUMMER, va.SY_ERSTELLT_AM, va.KUNDE_NUMMER, va.KUNDE_NAME, va.KUNDE_BEZEICHNUNG, va.KUNDE_STRASSE, "
    "va.KUNDE_PLZ_ORT, va.LIEFERUNG_ANREDE, va.LIEFERUNG_NAME, va.LIEFERUNG_BEZEICHNUNG, va.LIEFERUNG_STRASSE, "
    "va.LIEFERUNG_PLZ_ORT, va.SY_GELOESCHT");

// the filters both windows share
void gemeinsam(const TVersandauftragFilter& f, TAbfrage& a)
{
    if (!f.Nummer.trimmed().isEmpty()) {
        a.Sql += QStringLiteral("  and (va.NUMMER = :NUMMER)");
        a.Werte.insert(QStringLiteral("NUMMER"), f.Nummer.trimmed());
    }
    if (f.Von.isValid()) {
        a.Sql += QStringLiteral("  and (va.SY_ERSTELLT_AM >= :VON)");
        a.Werte.insert(QStringLiteral("VON"), QDateTime(f.Von, QTime(0, 0)));
    }
    if (f.Bis.isValid()) {
        a.Sql += QStringLiteral("  and (va.SY_ERSTELLT_AM <= :BIS)");
        // Runs to the last millisecond of the day, so an order created at 17:30 on the to-date is
        // still found.
        a.Werte.insert(QStringLiteral("BIS"), QDateTime(f.Bis, QTime(23, 59, 59, 999)));
    }
    if (!f.KundeNummer.trimmed().isEmpty()) {
        a.Sql += QStringLiteral("  and (va.KUNDE_NUMMER = :KUNDE)");
        a.Werte.insert(QStringLiteral("KUNDE"), f.KundeNummer.trimmed());
    }
}

void nichtGeloescht(const TVersandauftragFilter& f, TAbfrage& a)
{
    if (!f.Geloescht)
        a.Sql += QStringLiteral(" and (va.SY_GELOESCHT <> 'J')");
    a.Sql += QStringLiteral(" order by va.SY_ERSTELLT_AM desc, va.NUMMER desc");
}

} // namespace

TAbfrage versandauftragListeAbfrage(const TVersandauftragFilter& f)
{
    TAbfrage a;
    a.Sql = QStringLiteral("select") + (f.leer() ? QStringLiteral(" first(100) ") : QStringLiteral(" ")) + kSpalten +
            QStringLiteral(" from VERSANDAUF va where (va.NUMMER > 0)");
    gemeinsam(f, a);
    if (!f.KundeName.isEmpty()) {
        a.Sql += QStringLiteral("  and (va.KUNDE_NAME starting with :KNAME)");
        a.Werte.insert(QStringLiteral("KNAME"), f.KundeName);
    }
    if (!f.LieferungName.isEmpty()) {
        a.Sql += QStringLiteral("  and (va.LIEFERUNG_NAME starting with :LNAME)");
        a.Werte.insert(QStringLiteral("LNAME"), f.LieferungName);
    }
    nichtGeloescht(f, a);
    return a;
}

TAbfrage versandauftragUebersichtAbfrage(const TVersandauftragFilter& f)
{
    TAbfrage a;
    a.Sql = QStringLiteral("select ") + kSpalten +
            QStringLiteral(", (select count(vag.NUMMER) from VERSANDAUF_PACKSTUECK vag where (vag.VERSANDAUFTRAG_NUMMER = "
                           "va.NUMMER)) as ANZAHL_PACKSTUECKE from VERSANDAUF va where (va.NUMMER > 0)");
    gemeinsam(f, a);
    // one order once, whether it holds the number in open or packed positions
    auto enthaelt = [&](const char* spalte, const char* name, const QString& wert) {
        const QString s = QString::fromLatin1(spalte);
        const QString n = QString::fromLatin1(name);
        // Using exists instead of a join keeps an order to one row however many of its positions
        // match. Only the fixed column and parameter names below go into %1 and %2; the typed
        // number is bound twice, for example as LSNR for the open and LSNR_P for the packed
        // positions.
        a.Sql += QStringLiteral("  and (exists (select 1 from VERSANDAUF_OFFEN vao where vao.VERSANDAUFTRAG_NUMMER = "
                                "va.NUMMER and vao.%1 = :%2) or exists (select 1 from VERSANDAUF_PACKSTUECK vag2 join "
                                "VERSANDAUF_POS vap on vap.VERSANDAUFTRAG_GRUPPEN_NUMMER = vag2.NUMMER where "
                                "vag2.VERSANDAUFTRAG_NUMMER = va.NUMMER and vap.%1 = :%2_P))")
                     .arg(s, n);
        a.Werte.insert(n, wert.trimmed());
        a.Werte.insert(n + QStringLiteral("_P"), wert.trimmed());
    };
    if (!f.LieferscheinNr.trimmed().isEmpty())
        enthaelt("LIEFERSCHEINNR", "LSNR", f.LieferscheinNr);
    if (!f.AuftragNr.trimmed().isEmpty())
        enthaelt("AUFTRAGNR", "AUFNR", f.AuftragNr);
    nichtGeloescht(f, a);
    return a;
}
