// Taking back from ZorIrevu: the planned operations and project ends.
#include "interfaces/zorirevu/daten/dataplanungfauser.h"

#include <QCoreApplication>
#include <cmath>

#include "core/data/aenderungen.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "interfaces/zorirevu/daten/fauserhilfen.h"
#include "interfaces/zorirevu/daten/zorirevuwerte.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;
using namespace zorirevu;
using namespace zorirevu::intern;

// --- planned dates back ------------------------------------------------------------------------

TFauserZaehler T_dataPlanungFauser::_Hole_Planzeiten()
{
    TFauserZaehler z;
    // Claiming comes first so that the set of rows is fixed: a row that arrives later with
    // interface 0 is not matched by the select below and waits for the next run. If the claim
    // fails, nothing is read and the count stays 0.
    if (!fauserAusfuehren(QStringLiteral("update Exp_MES set interface = 1 where Interface = 0"), {}, z.Fehler))
        return z;
    // A claimed row is done (2) once it was taken over or found nothing to
    // change; a row whose operation could not be saved, and every row after
    // a general error, stays claimed and is read again by the next run.
    const QString erledigt =
        QStringLiteral("update exp_mes set interface = 2 where interface = 1 and orname = ? and opname = ?");
    try {
        // The loop reads the columns by position, so the order of this list must stay: 0 is the
        // work place, 2 and 3 the names, 4 and 5 the start, 6 and 7 the end. Rows come in cDate
        // order, so of two rows read for one operation the later one's dates stand.
        QSqlQuery q = fauserAbfrage(dbFauser, QStringLiteral("select wPlace, supplier, opname, orname, startDate, "
                                                             "Startsec, EndDate, EndeSec from Exp_MES where Interface = 1 "
                                                             "order by cDate"));
        TransaktionsWaechter ta(gebunden(ta_Fauser), TransaktionsBeginn::Neu);
        while (q.next()) {
            // The unchanged values are kept beside the trimmed ones because the final update finds
            // the row by what EXP_MES holds; a name stored with blanks would parse as a number but
            // might not match once trimmed.
            const QVariant orRoh = q.value(3), opRoh = q.value(2);
            const QString orname = orRoh.toString().trimmed();
            const QString opname = opRoh.toString().trimmed();
            const QString satz = orname + QLatin1Char('/') + opname;
            fortschritt(TFauserSchritt::Planzeiten, 0, 0, satz);
            bool ok1 = false, ok2 = false;
            const int teileId = orname.toInt(&ok1);
            const int agPos = opname.toInt(&ok2);
            // Stays true for names that are not whole numbers and for operations not found in
            // KOSTRES. A row "4711/abc" therefore changes nothing, counts neither as taken over
            // nor as an error, and still ends at 2.
            bool fertig = true;
            if (ok1 && ok2) {
                const int kostSt = KostenstelleAusArbeitsplatz(q.value(0).toString());
                try {
                    auto k = abfrage(ta_Fauser,
                                     QStringLiteral("select NUMMER, KOSTST from KOSTRES where TeileID = :TeileID and "
                                                    "AGPos = :AGPos order by Nummer"),
                                     {{QStringLiteral("TeileID"), teileId}, {QStringLiteral("AGPos"), agPos}});
                    k->open();
                    if (!k->eof()) {
                        const int nr = k->fieldByName(QStringLiteral("NUMMER")).asInteger();
                        const int alteKst = k->fieldByName(QStringLiteral("KOSTST")).asInteger();
                        k->next();
                        // Several operations with the same part and position are reported, but the
                        // one with the lowest NUMMER is still updated, so such a row adds one to
                        // Fehler and one to Anzahl.
                        if (!k->eof()) {
                            ++z.Fehler;
                            protokollieren(QStringLiteral("Planzeiten: mehrere Kostres-DS TeileID/AgPos: ") + satz);
                        }
                        k->close();
                        const QDateTime start = Planzeitpunkt(q.value(4), q.value(5));
                        const QDateTime ende = Planzeitpunkt(q.value(6), q.value(7));
                        // A typed null: an invalid start or end clears the field in KOSTRES
                        // instead of leaving the old date there.
                        const QVariant leer(QMetaType::fromType<QDateTime>());
                        // A work place that yields no cost centre above 0 keeps the operation's
                        // present one; the dates are written either way.
                        ausfuehren(ta_Fauser,
                                   QStringLiteral("update KOSTRES set KOSTST = :K, STARTTERMIN = :S, TERMIN = :T where "
                                                  "NUMMER = :NR"),
                                   {{QStringLiteral("K"), kostSt > 0 ? kostSt : alteKst},
                                    {QStringLiteral("S"), start.isValid() ? QVariant(start) : leer},
                                    {QStringLiteral("T"), ende.isValid() ? QVariant(ende) : leer},
                                    {QStringLiteral("NR"), nr}});
                        // Committed per operation and before the row is set to 2. If the run
                        // breaks off in between, the row is read again and the same values are
                        // written once more.
                        ta.festschreibenBehalten();
                        ++z.Anzahl;
                    } else {
                        k->close();
                    }
                } catch (const std::exception& e) {
                    // Only this row is held back at 1; the loop goes on with the next one.
                    fertig = false;
                    ++z.Fehler;
                    protokollieren(QStringLiteral("Planzeiten: TeileID/AgPos: ") + satz + QStringLiteral("\r\n") +
                                   fehlerText(e));
                }
            }
            if (fertig)
                fauserAusfuehren(erledigt, {orRoh, opRoh}, z.Fehler);
            QCoreApplication::processEvents();
        }
        ta.festschreiben();
    } catch (const std::exception& e) {
        ++z.Fehler;
        protokollieren(QStringLiteral("Planzeiten: allg. Fehler\r\n") + QString::fromUtf8(e.what()));
        z.Anzahl = 0;
    }
    return z;
}

TFauserZaehler T_dataPlanungFauser::_Hole_Projekttermine()
{
    TFauserZaehler z;
    // the orders whose positions took a date, told once the run is through
    QList<int> geaendert;
    if (!fauserAusfuehren(QStringLiteral("update Exp_PRMES set interface = 1 where Interface = 0"), {}, z.Fehler))
        return z;
    try {
        // Claimed rows whose Einlast is not 1 are passed over and keep interface 1, so a later run
        // takes them once Einlast is 1.
        QSqlQuery q = fauserAbfrage(dbFauser, QStringLiteral("select PRName, EndDate from Exp_PRMES where Interface = 1 "
                                                             "and Einlast = 1 order by cDate"));
        while (q.next()) {
            const QString name = q.value(0).toString().trimmed();
            // ZorIrevu's empty date is 01.01.1753
            const QDateTime ende = Planzeitpunkt(q.value(1), 0);
            if (!ende.isValid() || ende.date() <= QDate(1753, 1, 1))
                continue;
            // "4711/10" gives order 4711 and position 10. "4711" or "4711/10/2" does not split
            // into two parts, so both flags stay false and the row is skipped without an error,
            // still claimed.
            const QStringList teile = name.split(QLatin1Char('/'));
            bool ok1 = false, ok2 = false;
            const int auftrag = teile.size() == 2 ? teile[0].trimmed().toInt(&ok1) : 0;
            const int pos = teile.size() == 2 ? teile[1].trimmed().toInt(&ok2) : 0;
            if (!ok1 || !ok2)
                continue;
            fortschritt(TFauserSchritt::Projekttermine, 0, 0, QString::number(auftrag) + QLatin1Char('/') + QString::number(pos));
            // Counted before the update, so a row whose update throws appears in both Anzahl and
            // Fehler.
            ++z.Anzahl;
            try {
                // The null test is needed because in SQL a null PLANTERMIN never satisfies <>.
                // Positions that already have this date are not written again.
                festSchreiben(ta_Fauser,
                              QStringLiteral("update AUFPOS set PLANTERMIN = :D where AUFTRAGNR = :A and AUFPOS = :P and "
                                             "PREISART = 'A' and (PLANTERMIN is null or PLANTERMIN <> :D)"),
                              {{QStringLiteral("D"), ende.date()}, {QStringLiteral("A"), auftrag}, {QStringLiteral("P"), pos}});
                // Positions 4711/10 and 4711/20 leave a single entry, so order 4711 is announced
                // once.
                if (!geaendert.contains(auftrag))
                    geaendert << auftrag;
                if (!fauserAusfuehren(QStringLiteral("update exp_PrMes set interface = 2 where PrName = ?"), {name},
                                      z.Fehler))
                    continue;
            } catch (const std::exception& e) {
                ++z.Fehler;
                protokollieren(QStringLiteral("Planzeiten:Aufpos-Speicherfehler Auftragnr./Pos: ") + name +
                               QStringLiteral("\r\n") + fehlerText(e));
            }
            QCoreApplication::processEvents();
        }
    } catch (const std::exception& e) {
        ++z.Fehler;
        protokollieren(QStringLiteral("Planzeiten: allg. Fehler\r\n") + QString::fromUtf8(e.what()));
    }
    // Outside the try block, so orders saved before a general error are announced too.
    for (const int nr : geaendert)
        aenderung::melden(aenderung::Auftrag{nr}, TAenderung::Geaendert, this);
    return z;
}
