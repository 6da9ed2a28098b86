/*
 * Reads and changes the row of MODULE_RECHTE that says who may edit a module. Both methods share
 * the transaction ta_Lokal and run their work through _Transaktion_Ausfuehren, which turns a
 * failure into a result. Taking or returning the right needs no earlier read: the where clause of
 * a single update decides, and the number of changed rows is the answer.
 */
#include "planning/daten/planungsrecht.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>

#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/error.h"
#include "platform/db/query.h"

using namespace datenzugriff;

T_dataPlanungsrecht::T_dataPlanungsrecht(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("_dataPlanungsrecht"));
    ta_Lokal = neueTransaktion(this, QStringLiteral("ta_Lokal"));
}

T_dataPlanungsrecht::~T_dataPlanungsrecht() = default;

TErgebnis<TPlanungsrecht> T_dataPlanungsrecht::_PlanungBerechtigung_Ermitteln(const QString& ModulName)
{
    TPlanungsrecht recht;
    // Set inside the lambda and tested after it, so that a missing row can be told from a failed
    // read: the first is a refusal with its own text, the second returns the error.
    bool gefunden = false;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Lokal), QStringLiteral("Fehler beim Ermitteln der Planungsberechtigung.\r\n"), [&] {
            auto q = abfrage(ta_Lokal,
                             QStringLiteral("select mr.STATUS_BEARBEITUNG, mr.MITARBEITER, mr.IP_ADRESSE, "
                                            "mr.STATUS_BEARBEITUNG_DATUM from MODULE_RECHTE mr where mr.MODUL_NAME = :M"),
                             {{QStringLiteral("M"), ModulName.toUpper()}});
            q->open();
            if (!q->eof()) {
                gefunden = true;
                recht.Status = q->field(0).asString();
                recht.Mitarbeiter = q->field(1).asString();
                recht.IpAdresse = q->field(2).asString();
                recht.Datum = q->field(3).isNull() ? QDateTime() : q->field(3).asDateTime();
            }
            q->close();
        });
    if (!r)
        return r;
    if (!gefunden)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Für das Modul %1 ist keine Planungsberechtigung eingerichtet.")
                                          .arg(ModulName.toUpper()));
    return recht;
}

TErgebnis<bool> T_dataPlanungsrecht::_PlanungBerechtigung_Zuweisen(const QString& ModulName, const QString& IpAdresse,
                                                                   const QString& Status, const QString& Mitarbeiter,
                                                                   bool Administrator)
{
    const bool nehmen = Status == QLatin1String("J");
    // The comparison is exact, so "j" or an empty status is refused before the database is
    // touched.
    if (!nehmen && Status != QLatin1String("N"))
        return TErgebnis<>::Abgelehnt(QStringLiteral("Unbekannter Bearbeitungsstatus \"%1\".").arg(Status));
    int geaendert = 0;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Lokal), QStringLiteral("Fehler beim Zuweisen der Bearbeitungsstaus.\r\n"), [&] {
            QVariantMap werte{{QStringLiteral("M"), ModulName.toUpper()},
                              {QStringLiteral("IP"), IpAdresse},
                              {QStringLiteral("WER"), Mitarbeiter}};
            // Bound just for giving back, as the statement that takes the right has no :ADMIN
            // parameter.
            if (!nehmen)
                werte.insert(QStringLiteral("ADMIN"), Administrator ? QStringLiteral("J") : QStringLiteral("N"));
            // two workstations taking the right at once: the second waits
            // for the first's commit and then finds the right taken (a lock
            // conflict is tried again, it is no failure)
            QElapsedTimer uhr;
            uhr.start();
            for (;;) {
                try {
            // Both branches yield the number of rows changed. Taking a right the caller already
            // holds matches too and renews its time stamp. Giving back changes the status alone,
            // so name, address and time still tell who had it last.
            geaendert =
                nehmen ? ausfuehren(ta_Lokal,
                                    QStringLiteral("update MODULE_RECHTE set STATUS_BEARBEITUNG = 'J', MITARBEITER = :WER, "
                                                   "IP_ADRESSE = :IP, STATUS_BEARBEITUNG_DATUM = current_timestamp\n"
                                                   "where MODUL_NAME = :M and (STATUS_BEARBEITUNG = 'N'\n"
                                                   "  or (MITARBEITER = :WER and IP_ADRESSE = :IP))"),
                                    werte)
                       : ausfuehren(ta_Lokal,
                                    QStringLiteral("update MODULE_RECHTE set STATUS_BEARBEITUNG = 'N'\n"
                                                   "where MODUL_NAME = :M and STATUS_BEARBEITUNG = 'J'\n"
                                                   "  and (cast(:ADMIN as char(1)) = 'J'\n"
                                                   "    or (MITARBEITER = :WER and IP_ADRESSE = :IP))"),
                                    werte);
                    break;
                } catch (const mv::db::Error& e) {
                    // Other errors leave at once. The 20 seconds count from the first attempt and
                    // are checked after a failed one, so an attempt that is itself waiting is not
                    // cut short.
                    if (!e.isLockConflict() || uhr.elapsed() > 20000)
                        throw;
                    // A random pause of 2 to 11 ms keeps two workstations from colliding again in
                    // step.
                    QThread::msleep(2 + QRandomGenerator::global()->bounded(10));
                }
            }
        });
    if (!r)
        return r;
    // No changed row means that the condition did not match: someone else holds the right, there
    // was nothing to give back, or the module has no row. The last case is plain false here, while
    // the reading method refuses it.
    return geaendert == 1;
}
