/*
 * Gives a production status its text and colours, and holds the rules for new order heads,
 * position numbers and the deletion check. The database functions work in the caller's
 * transaction: they make sure it is active but never commit, so a caller can join them with its
 * own writes and commit once. Errors are thrown to the caller.
 */
#include "disposition/daten/fertigungsauftrag.h"

#include <QDate>

#include "disposition/daten/intern.h"
#include "core/data/datenzugriff.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

// Code 9 and unknown codes share the text "Fertig"; Gefaerbt tells them apart. When it is false
// both colours are invalid QColor values, so test it before painting.
TFertigungsstatusAnzeige _Fertigungsstatus_Anzeige(int Status)
{
    const QColor weiss(Qt::white);
    switch (Status) {
    case 0: return {QStringLiteral("Nicht disponiert"), true, QColor(Qt::red), QColor(Qt::black)};
    case 1: return {QStringLiteral("Arbeitsgänge reserviert"), true, QColor(Qt::red), QColor(Qt::black)};
    case 2: return {QStringLiteral("Disponiert"), true, QColor(Qt::magenta), QColor(Qt::black)};
    case 3: return {QStringLiteral("Fertigbar"), true, QColor(Qt::blue), weiss};
    case 4: return {QStringLiteral("Begonnen"), true, QColor(128, 128, 0), weiss};
    case 5: return {QStringLiteral("In Arbeit"), true, QColor(Qt::yellow), QColor(Qt::black)};
    case 6: return {QStringLiteral("Teilweise fertigbar"), true, QColor(0, 128, 128), weiss};
    case 7: return {QStringLiteral("Bei Lieferant"), true, QColor(128, 0, 128), weiss};
    case 9: return {QStringLiteral("Fertig"), true, weiss, QColor(Qt::black)};
    default: return {QStringLiteral("Fertig"), false, QColor(), QColor()};
    }
}

// Draws the number and inserts the head in the same transaction; until the caller commits, the
// head is not permanent.
int _Fertigungsauftrag_Anlegen(mv::db::Transaction* t, const QString& Benutzer)
{
    gebunden(t)->ensureActive();
    auto p = prozedur(t, QStringLiteral("LAUFSTM_NEXTAUFTRAGNR"));
    p->execProc();
    const int nummer = p->paramByName(QStringLiteral("NEXT_ID")).asInteger();
    ausfuehren(t, QStringLiteral("insert into LAUFSTM (AUFTRAGNR, DATUM, BENUTZER) values (:NR, :DATUM, :BENUTZER)"),
               {{QStringLiteral("NR"), nummer},
                {QStringLiteral("DATUM"), datenzugriff::datumWert(QDate::currentDate())},
                {QStringLiteral("BENUTZER"), Benutzer}});
    return nummer;
}

// Positions 1, 2 and 5 give 6: gaps are not refilled. Nothing is reserved, so two transactions
// could get the same number; _Artikel_Hinzu locks the head first for that reason.
int _Fertigungsposition_Naechste(mv::db::Transaction* t, int AuftragNr)
{
    gebunden(t)->ensureActive();
    return wert(t, QStringLiteral("select coalesce(max(POS), 0) + 1 from LAUFPOS where AUFTRAGNR = :NR"),
                {{QStringLiteral("NR"), AuftragNr}})
        .toInt();
}

bool _Fertigungsposition_Loeschbar(mv::db::Transaction* t, int AuftragNr, int Pos, QString& Grund)
{
    gebunden(t)->ensureActive();
    const QVariantMap werte{{QStringLiteral("NR"), AuftragNr}, {QStringLiteral("POS"), Pos}};
    // The outer join on (1 = 1) keeps the position's row even if the status procedure returns
    // none. The missing status then counts as 0 and the row counts below decide.
    const int status =
        wert(t, QStringLiteral("select s.STATUS from LAUFPOS lp left outer join AUFTR_POS_FERTIG_STATUS(lp.AUFTRAGNR, "
                               "lp.POS, lp.TEILEID) s on (1 = 1) where lp.AUFTRAGNR = :NR and lp.POS = :POS"),
             werte)
            .toInt();
    // Status 0 alone does not release the position, as tree rows in STUECKFERT may already exist.
    // They are counted only when the status has not settled the matter.
    if (status > 0
        || wert(t, QStringLiteral("select count(*) from STUECKFERT where AUFTRAGNR = :NR and AUFPOS = :POS"), werte).toInt()
               > 0) {
        Grund = QStringLiteral("Die Position %1 ist bereits disponiert und kann nicht gelöscht werden.").arg(Pos);
        return false;
    }
    if (wert(t, QStringLiteral("select count(*) from LAGERBEW where BELEGART = 'F' and BELEGNR = :NR and BELEGPOS = :POS"),
             werte)
            .toInt()
        > 0) {
        Grund = QStringLiteral("Die Position kann nicht gelöscht werden, da für sie bereits Lagerbewegungen gebucht "
                               "sind.");
        return false;
    }
    Grund.clear();
    return true;
}
