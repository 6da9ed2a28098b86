/*
 * Picks the due orders from MAILVERSAND, hands their numbers to the outbox module's dispatch and
 * works out how long to wait until the next pass. A pass reads the settings afresh and copies some
 * of them into the outbox module before it sends; the log text and the waiting time use the
 * settings their caller passes in. The reads go through the module's transaction "ta_View", found
 * by its object name, and commit before the results are used. Counting and selecting share one
 * condition, kVersandbereit, so the waiting time and the pass mean the same released orders.
 */
#include "communication/mail/dienst/maildienst.h"

#include "communication/mail/daten/datapostausgang.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

// Starts from the defaults of the struct and overwrites them from the row, so an empty table still
// gives usable settings: every 10 minutes, any time of day, no limit.
TMaildienstEinstellungen TMaildienst::Einstellungen_Lesen()
{
    TMaildienstEinstellungen e;
    mv::db::Transaction* t = gebunden(m_post.findChild<mv::db::Transaction*>(QStringLiteral("ta_View")));
    TransaktionsWaechter ta(t, TransaktionsBeginn::Neu);
    auto q = abfrage(t, QStringLiteral("select first 1 * from SYSTEM_EMAIL_EINSTELLUNGEN order by NUMMER"));
    q->open();
    if (!q->eof()) {
        // Null keeps the default of 10; 0 or a negative number becomes 1, so that passes never
        // follow each other without a pause.
        if (!q->fieldByName(QStringLiteral("PRUEFINTERVALL")).isNull())
            e.Pruefintervall = qMax(1, q->fieldByName(QStringLiteral("PRUEFINTERVALL")).asInteger());
        if (!q->fieldByName(QStringLiteral("STARTZEITPUNKT")).isNull())
            e.Startzeitpunkt = q->fieldByName(QStringLiteral("STARTZEITPUNKT")).asDateTime().time();
        // Negative numbers count as 0, which means no limit here and no delay in the next line.
        e.AnzahlMax = qMax(0, q->fieldByName(QStringLiteral("DIENST_ANZAHL_EMAILS_MAX")).asInteger());
        e.VersandNachMin = qMax(0, q->fieldByName(QStringLiteral("DIENST_VERSAND_NACH_MIN")).asInteger());
        e.AblageClient = q->fieldByName(QStringLiteral("ZENTRALER_ABLAGEPFAD")).asString().trimmed();
        e.AblageDienst = q->fieldByName(QStringLiteral("DIENST_ZENTRALER_ABLAGEPFAD")).asString().trimmed();
    }
    q->close();
    const QVariant lb = wert(t, QStringLiteral("select coalesce(WERT, DEFAULT_WERT) from SYSTEMPARAMETER where "
                                               "PARAM_NAME = 'Versand_mit_Lesebestaetigung'"));
    // A missing or blank parameter keeps the default "N"; a value like " j " becomes "J".
    if (lb.isValid() && !lb.toString().trimmed().isEmpty())
        e.Lesebestaetigung = lb.toString().trimmed().toUpper();
    ta.festschreiben();
    return e;
}

namespace {
// the orders a pass sends (as the settings limit them further)
const char* const kVersandbereit = "VERSAND_ART = 'A' and ERLEDIGT = 'N' and FREIGABE_VERSAND = 'J' and BELEGART is not null";
} // namespace

// Optional parts appear only when they apply: interval 10, start 06:00, no delay and a limit of 50
// end in "alle 10 Minute(n) im Postausgang nach, täglich ab 06:00 Uhr; höchstens 50 E-Mail(s) je
// Durchgang."
QString TMaildienst::Startmeldung(const TMaildienstEinstellungen& e)
{
    QString t = QStringLiteral("Der E-Mail-Versanddienst wartet auf freigegebene Versandaufträge der Versandart "
                               "\"Automatisch (Dienst)\" und sieht alle %1 Minute(n) im Postausgang nach")
                    .arg(e.Pruefintervall);
    if (e.Startzeitpunkt.isValid())
        t += QStringLiteral(", täglich ab %1 Uhr").arg(e.Startzeitpunkt.toString(QStringLiteral("hh:mm")));
    if (e.VersandNachMin > 0)
        t += QStringLiteral("; ein Auftrag geht frühestens %1 Minute(n) nach seiner Anlage oder letzten Änderung hinaus")
                 .arg(e.VersandNachMin);
    if (e.AnzahlMax > 0)
        t += QStringLiteral("; höchstens %1 E-Mail(s) je Durchgang").arg(e.AnzahlMax);
    return t + QLatin1Char('.');
}

// Example: at 10:00:00 with interval 10 and delay 5, an order last changed at 09:58:00 is due at
// 10:03:00, before the regular pass at 10:10:00, so the result is 180 + 1 = 181 seconds.
int TMaildienst::Wartezeit(const TMaildienstEinstellungen& e, const QDateTime& Jetzt)
{
    QDateTime naechster = Jetzt.addSecs(60LL * qMax(1, e.Pruefintervall));
    QDateTime aeltester;
    int wartend = 0;
    {
        mv::db::Transaction* t = gebunden(m_post.findChild<mv::db::Transaction*>(QStringLiteral("ta_View")));
        TransaktionsWaechter ta(t, TransaktionsBeginn::Neu);
        // The delay is the same for all orders, so the oldest time stamp alone tells which falls
        // due first. An aggregate without grouping returns exactly one row, hence no eof check;
        // the minimum is null when nothing waits.
        auto q = abfrage(t, QStringLiteral("select count(*), min(coalesce(SY_GEAENDERT_AM, ANLAGEDATUM)) from "
                                           "MAILVERSAND where %1")
                                .arg(QLatin1String(kVersandbereit)));
        q->open();
        wartend = q->field(0).asInteger();
        if (!q->field(1).isNull())
            aeltester = q->field(1).asDateTime();
        q->close();
        ta.festschreiben();
    }
    if (wartend == 0 || !aeltester.isValid())
        return int(Jetzt.secsTo(naechster));
    // An order past its delay, such as one left over by AnzahlMax, counts as due now and leads to
    // a wait of one second.
    QDateTime faellig = qMax(aeltester.addSecs(60LL * e.VersandNachMin), Jetzt);
    // The date is that of the due time, not of today: an order due at 00:10 tomorrow with start
    // time 06:00 moves to 06:00 tomorrow.
    if (e.Startzeitpunkt.isValid() && faellig.time() < e.Startzeitpunkt)
        faellig = QDateTime(faellig.date(), e.Startzeitpunkt);
    if (faellig < naechster)
        naechster = faellig;
    if (Protokollieren)
        Protokollieren(QStringLiteral("%1 freigegebene(r) Versandauftrag/-aufträge wartet/warten; nächster Durchgang um %2.")
                           .arg(wartend)
                           .arg(naechster.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"))));
    // secsTo drops fractions of a second; the extra second keeps the next pass from starting just
    // before the order is due.
    return qMax(1, int(Jetzt.secsTo(naechster)) + 1);
}

// A result of 0 can mean too early, nothing due, nothing sent or a failed dispatch; only the log
// tells a failure apart.
int TMaildienst::Durchlauf(const QDateTime& Jetzt)
{
    const TMaildienstEinstellungen e = Einstellungen_Lesen();
    if (e.Startzeitpunkt.isValid() && Jetzt.time() < e.Startzeitpunkt)
        return 0;
    // Set on every pass before the dispatch is called, so changed settings take effect without a
    // restart.
    m_post.Lesebestaetigung = e.Lesebestaetigung;
    m_post.AblageClient = e.AblageClient;
    m_post.AblageDienst = e.AblageDienst;
    QList<int> nummern;
    {
        mv::db::Transaction* t = gebunden(m_post.findChild<mv::db::Transaction*>(QStringLiteral("ta_View")));
        TransaktionsWaechter ta(t, TransaktionsBeginn::Neu);
        // BIS is the latest time stamp that qualifies: at 10:00 with a delay of 5, orders last
        // changed at 09:55 or earlier are taken. Without a limit the "first" clause is left empty.
        auto q = abfrage(t,
                         QStringLiteral("select %1 NUMMER from MAILVERSAND where %2 and "
                                        "coalesce(SY_GEAENDERT_AM, ANLAGEDATUM) <= :BIS order by PRIORITAET, NUMMER")
                             .arg(e.AnzahlMax > 0 ? QStringLiteral("first %1").arg(e.AnzahlMax) : QString(),
                                  QLatin1String(kVersandbereit)),
                         {{QStringLiteral("BIS"), Jetzt.addSecs(-60LL * e.VersandNachMin)}});
        q->open();
        while (!q->eof()) {
            nummern << q->fieldByName(QStringLiteral("NUMMER")).asInteger();
            q->next();
        }
        q->close();
        ta.festschreiben();
    }
    // The dispatch is never called with an empty list of numbers.
    if (nummern.isEmpty())
        return 0;
    const TErgebnis<TVersandLauf> r = m_post._EMails_Versenden(QString(), nummern, 3, QStringLiteral("A"));
    if (!r) {
        if (Protokollieren)
            Protokollieren(QStringLiteral("FEHLER ") + r.Meldung() + QLatin1Char(' ') + r.Detail());
        return 0;
    }
    if (Protokollieren)
        Protokollieren(QStringLiteral("%1 E-Mail(s) versendet, %2 fehlgeschlagen, %3 übersprungen")
                           .arg(r->Gesendet)
                           .arg(r->Fehlgeschlagen)
                           .arg(r->Uebersprungen));
    return r->Gesendet;
}
