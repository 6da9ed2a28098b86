/*
 * Looks at the marked invoices one after the other and collects a text line for each problem,
 * without changing the database. Both checks run the same way: a query on the head finds what
 * blocks the export, and then, if positions are wanted, a second query finds missing positions or
 * accounts, which only give warnings. Whether a line blocks is carried by its text alone, in the
 * prefix that sperre writes and sperrt looks for.
 */
#include "invoicing/fibu/fibupruefung.h"

#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using datenzugriff::abfrage;

namespace fibu {

namespace {

// Gives lines such as "! Rech.-Nr. 4711: kein Druckdatum". sperrt compares with exactly this
// start, so the two texts must change together.
QString sperre(const QString& nr, const QString& text)
{
    return QStringLiteral("! Rech.-Nr. ") + nr + QStringLiteral(": ") + text;
}

// The same wording without the leading "! ", so sperrt passes over it.
QString warnung(const QString& nr, const QString& text)
{
    return QStringLiteral("Rech.-Nr. ") + nr + QStringLiteral(": ") + text;
}

} // namespace

// An empty list does not block. A single line can be tested as a list of one, as rhvExportieren
// does to pick out the blocking lines.
bool sperrt(const QStringList& zeilen)
{
    for (const QString& z : zeilen)
        if (z.startsWith(QStringLiteral("! Rech.-Nr. ")))
            return true;
    return false;
}

QString zeitraumFehlt(bool vonGesetzt, bool bisGesetzt)
{
    if (vonGesetzt && bisGesetzt)
        return QString();
    return QStringLiteral("Bitte \"Von-Datum\" und \"Bis-Datum\" eingeben!");
}

// The head checks do not stop at the first hit, so one invoice can give several lines; a number
// that is not found gives one line and skips the rest. The positions are looked at even when the
// head already blocks, so one pass lists everything.
QStringList pruefeAusgang(mv::db::Transaction* t, const QList<int>& rechnungen, const QString& defaultErloeskonto,
                          bool mitPositionen)
{
    QStringList z;
    // prepared once, run per invoice
    auto q = abfrage(t, QStringLiteral("select r.EXPORTIERT, r.GESAMT, r.DRUCKDATUM, r.WAEHRUNGNR, r.RECHGUTKZ, k.DEBITORNR "
                                       "from RECHKOPF r left join KUNDEN k on k.KUNDENNR = r.KUNDENNR "
                                       "where r.RECHNR = :R"));
    auto g = abfrage(t, QStringLiteral("select RERLOESKONTO from RECHPOS_KONTEN_MWST(:R)"));
    t->ensureActive();
    for (int rechNr : rechnungen) {
        const QString nr = QString::number(rechNr);
        q->paramByName(QStringLiteral("R")).setValue(rechNr);
        q->open();
        if (q->eof()) {
            // The query is used again for the next number, so it is closed on this way out as
            // well.
            q->close();
            z << sperre(nr, QStringLiteral("nicht gefunden"));
            continue;
        }
        if (q->fieldByName(QStringLiteral("EXPORTIERT")).asString() == QStringLiteral("J"))
            z << sperre(nr, QStringLiteral("wurde schon exportiert"));
        // Compared with exactly 0, so a negative total passes.
        if (q->fieldByName(QStringLiteral("GESAMT")).asDouble() == 0)
            z << sperre(nr, QStringLiteral("kein Bruttobetrag"));
        // The left join keeps an invoice whose customer is missing, so it reaches these checks
        // instead of being reported as "nicht gefunden".
        if (q->fieldByName(QStringLiteral("DEBITORNR")).asString().trimmed().isEmpty())
            z << sperre(nr, QStringLiteral("keine Debitorennr."));
        if (q->fieldByName(QStringLiteral("DRUCKDATUM")).isNull())
            z << sperre(nr, QStringLiteral("kein Druckdatum"));
        if (q->fieldByName(QStringLiteral("WAEHRUNGNR")).isNull())
            z << sperre(nr, QStringLiteral("keine Währungsangabe"));
        if (q->fieldByName(QStringLiteral("RECHGUTKZ")).asString() == QStringLiteral("P"))
            z << sperre(nr, QStringLiteral("Proforma-Rechnung"));
        q->close();
        if (!mitPositionen)
            continue;

        g->paramByName(QStringLiteral("R")).setValue(rechNr);
        g->open();
        // Two flags tell an invoice without rows from one whose rows lack an account. One row with
        // an account of 0 or less is enough for the second warning, and the invoice still gets
        // just one line.
        bool gruppen = false, ohneKonto = false;
        for (; !g->eof(); g->next()) {
            gruppen = true;
            if (g->fieldByName(QStringLiteral("RERLOESKONTO")).asInteger() <= 0)
                ohneKonto = true;
        }
        g->close();
        if (!gruppen)
            z << warnung(nr, QStringLiteral("keine Positionen"));
        else if (ohneKonto)
            z << warnung(nr, QStringLiteral("fehlende Erlöskonto-Angabe in Position/en - es wird Default-Erlöskonto "
                                            "verwendet: ")
                                 + defaultErloeskonto);
    }
    return z;
}

// Works as pruefeAusgang does, with these differences: the number is bound as text, there is no
// pro-forma check, the positions are read directly instead of through a procedure, and the warning
// about accounts names no default.
QStringList pruefeEingang(mv::db::Transaction* t, const QStringList& rechnungen, bool mitPositionen)
{
    QStringList z;
    auto q = abfrage(t, QStringLiteral("select r.EXPORTIERT, r.GPREISBRUTTO, r.DATUM, r.WAEHRUNGNR, l.KREDITORNR "
                                       "from BESTRECHKOPF r left join LIEFERST l on l.LIEFNR = r.LIEFNR "
                                       "where r.RECHNR = :R"));
    auto p = abfrage(t, QStringLiteral("select P.KONTO from BESTRECHPOS P where P.RECHNR = :R"));
    t->ensureActive();
    for (const QString& nr : rechnungen) {
        q->paramByName(QStringLiteral("R")).setValue(nr);
        q->open();
        if (q->eof()) {
            q->close();
            z << sperre(nr, QStringLiteral("nicht gefunden"));
            continue;
        }
        if (q->fieldByName(QStringLiteral("EXPORTIERT")).asString() == QStringLiteral("J"))
            z << sperre(nr, QStringLiteral("wurde schon exportiert"));
        if (q->fieldByName(QStringLiteral("GPREISBRUTTO")).asDouble() == 0)
            z << sperre(nr, QStringLiteral("kein Bruttobetrag"));
        if (q->fieldByName(QStringLiteral("KREDITORNR")).asString().trimmed().isEmpty())
            z << sperre(nr, QStringLiteral("keine Kreditorennr."));
        if (q->fieldByName(QStringLiteral("DATUM")).isNull())
            z << sperre(nr, QStringLiteral("kein Druckdatum"));
        if (q->fieldByName(QStringLiteral("WAEHRUNGNR")).isNull())
            z << sperre(nr, QStringLiteral("keine Währungsangabe"));
        q->close();
        if (!mitPositionen)
            continue;

        p->paramByName(QStringLiteral("R")).setValue(nr);
        p->open();
        bool positionen = false, ohneKonto = false;
        for (; !p->eof(); p->next()) {
            positionen = true;
            if (p->fieldByName(QStringLiteral("KONTO")).asInteger() <= 0)
                ohneKonto = true;
        }
        p->close();
        if (!positionen)
            z << warnung(nr, QStringLiteral("keine Positionen."));
        else if (ohneKonto)
            z << warnung(nr, QStringLiteral("fehlende Erlöskonto-Angabe in Position/en."));
    }
    return z;
}

} // namespace fibu
