/*
 * Helpers that turn typed filter text into where conditions with bound values, collect the marked
 * rows of a grid and drive a DATEV run from a window. The condition builders append to the
 * caller's list and map and leave both untouched when the input is empty or unreadable.
 * datevAusfuehren works in two steps: it writes the export, then sets the marks if the user
 * agrees, with messages shown in between.
 */
#include "invoicing/fibufenster/fensterhilfe.h"

#include <QDateTime>
#include <QPlainTextEdit>

#include "components/grid/dbgrid.h"
#include "core/data/datenzugriff.h"
#include "core/forms/ergebnisanzeige.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"

namespace fibufenster {

// The second format admits days and months without a leading zero, such as 1.3.2025.
QDate datumAusText(const QString& text)
{
    const QString t = text.trimmed();
    QDate d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("d.M.yyyy"));
    return d;
}

QVariant systemWert(const QString& feld)
{
    // The column name becomes part of the SQL text, since a name cannot be a bound parameter;
    // `feld` therefore has to be a fixed name, not typed text. Of several rows the one with the
    // lowest NUMMER counts.
    mv::db::Transaction t;
    datenzugriff::gebunden(&t);
    t.setParams(datenzugriff::rcParameter());
    return datenzugriff::festLesen(&t, QStringLiteral("select first 1 %1 from SYSTEM order by NUMMER").arg(feld));
}

QStringList markierteWerte(const mv::comp::TwowDBGrid* grid, const QString& feld)
{
    QStringList l;
    for (int i = 0; i < grid->Count(); ++i) {
        mv::comp::TwowDBGridNode n;
        // The loop runs over display positions, but the mark sits on the node of the record, so
        // the position is translated first. Positions without a record or node are skipped.
        const int satz = grid->DataLink().RecNoOfIndex(i);
        if (satz >= 0 && grid->DataLink().GetNodeByRecNo(satz, n) && n.Selected) {
            const QString k = grid->GetAsStringByIndex(i, feld).trimmed();
            // Several marked rows can carry the same value: 4711, 4711, 4712 yields two entries.
            if (!k.isEmpty() && !l.contains(k))
                l << k;
        }
    }
    return l;
}

void zeitraumBedingung(QStringList& sql, QVariantMap& werte, const QString& spalte, const QDate& von, const QDate& bis)
{
    if (von.isValid()) {
        sql << spalte + QStringLiteral(" >= :DATUMVON");
        werte.insert(QStringLiteral("DATUMVON"), QDateTime(von, QTime(0, 0)));
    }
    // The end is exclusive at the next midnight, so a time of 15:30 on the last day still falls
    // into the range. The parameter names are fixed; a second range in the same statement would
    // overwrite the first one's values.
    if (bis.isValid()) {
        sql << spalte + QStringLiteral(" < :DATUMBIS");
        werte.insert(QStringLiteral("DATUMBIS"), QDateTime(bis.addDays(1), QTime(0, 0)));
    }
}

void exportBedingungen(QStringList& sql, QVariantMap& werte, const QString& alias, int exportiert,
                       const QString& exportNr)
{
    // Any other choice adds no condition. Rows whose EXPORTIERT is null match neither comparison
    // and appear only then.
    if (exportiert == 1)
        sql << alias + QStringLiteral(".EXPORTIERT = 'J'");
    else if (exportiert == 2)
        sql << alias + QStringLiteral(".EXPORTIERT = 'N'");
    bool ok = false;
    const int nr = exportNr.trimmed().toInt(&ok);
    if (ok) {
        sql << alias + QStringLiteral(".EXPORTNR = :EXPORTNR");
        werte.insert(QStringLiteral("EXPORTNR"), nr);
    }
}

void betragBedingung(QStringList& sql, QVariantMap& werte, const QString& spalte, const QString& name,
                     int relation, const QString& betrag)
{
    bool ok = false;
    // "12,50" is read as 12.5. With a thousands point, "1.234,50" turns into "1.234.50", which is
    // no number, and the condition is left out.
    const double wert = QString(betrag.trimmed()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok)
        return;
    static const QStringList relationen{QStringLiteral("="), QStringLiteral(">"), QStringLiteral("<")};
    sql << spalte + QLatin1Char(' ') + relationen.value(relation, QStringLiteral("=")) + QStringLiteral(" :") + name;
    werte.insert(name, wert);
}

bool datevFrage(bool extf)
{
    return mv::vcl::messageDlg(
               extf ? QStringLiteral("Sollen jetzt die markierten Rechnungen\r\nin das DATEV-Format exportiert werden?")
                    : QStringLiteral("Sollen jetzt die markierten Rechnungen\r\nin das Datev-Format exportiert werden?"),
               mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
           == mv::vcl::mrYes;
}

void fibuMeldungenZeigen(const QList<fibu::FibuMeldung>& meldungen)
{
    // The answers to these boxes are not evaluated; the one question that matters travels
    // separately in `Entscheidung`.
    for (const fibu::FibuMeldung& m : meldungen)
        mv::vcl::messageDlg(m.Text, m.Typ, m.Knoepfe);
}

fibu::DatevErgebnis datevAusfuehren(const fibu::DatevAuftrag& auftrag, QPlainTextEdit* protokoll, QWidget* panel)
{
    protokoll->clear();
    panel->show();
    fibu::DatevErgebnis e;
    {
        // The inner block ends the wait cursor before the first message box waits for the user.
        mv::vcl::WaitCursor sanduhr;
        e = fibu::DatevLauf().ausfuehren(auftrag);
    }
    fibuMeldungenZeigen(e.Meldungen);
    // the marks on the user's "Ja", asked with no transaction open
    if (e.Entscheidung.art() == TErgebnisBasis::Rueckfrage && _Rueckfrage_Bestaetigt(e.Entscheidung)) {
        {
            mv::vcl::WaitCursor sanduhr;
            // The second step receives the first result and replaces it. That is why the first
            // messages are shown before, and why error, protocol and code below belong to the last
            // step that ran.
            e = fibu::DatevLauf().kennzeichnen(auftrag, e);
        }
        fibuMeldungenZeigen(e.Meldungen);
    }
    // an error of the database or the log, under the routine the run names
    if (!e.Fehler)
        _Ergebnis_Zeigen(e.Fehler, e.FehlerRoutine);
    protokoll->setPlainText(e.Protokoll.join(QLatin1Char('\n')));
    panel->setVisible(e.Code != 5);
    return e;
}

} // namespace fibufenster
