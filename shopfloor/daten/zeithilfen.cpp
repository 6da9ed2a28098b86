#include "shopfloor/daten/zeithilfen.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QStringList>
#include <QThread>
#include <QTimeZone>
#include <cmath>

#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace zeiterfassung {

qint64 ganzeSekunden(const QDateTime& d)
{
    const qint64 ms = d.toMSecsSinceEpoch();
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

int laufMinuten(const QDateTime& von, const QDateTime& bis)
{
    return int(std::round(double(ganzeSekunden(bis) - ganzeSekunden(von)) / 60.0));
}

namespace {

// a time of the day of `d` in the zone `d` is given in
QDateTime amTag(const QDateTime& d, QTime zeit)
{
    switch (d.timeSpec()) {
    case Qt::TimeZone:
        return QDateTime(d.date(), zeit, d.timeZone());
    case Qt::OffsetFromUTC:
        return QDateTime(d.date(), zeit, Qt::OffsetFromUTC, d.offsetFromUtc());
    case Qt::UTC:
        return QDateTime(d.date(), zeit, Qt::UTC);
    default:
        return QDateTime(d.date(), zeit);
    }
}

} // namespace

QDateTime tagesende(const QDateTime& d)
{
    return amTag(d, QTime(23, 59, 59));
}

QDateTime tagesanfang(const QDateTime& d)
{
    return amTag(d, QTime(0, 0));
}

namespace {

// a year of minutes, and pieces no shop makes in one booking: beyond them
// a value is a typing or device error, and its cost would not be a number
constexpr double kHoechstMinuten = 366.0 * 24 * 60;
constexpr double kHoechstMenge = 1e9;

QString zahlFehler(const QString& name, double wert, double hoechst)
{
    if (!std::isfinite(wert))
        return name + QStringLiteral(" ist keine gültige Zahl.");
    if (wert < 0)
        return name + QStringLiteral(" darf nicht negativ sein.");
    if (wert > hoechst)
        return name + QStringLiteral(" ist zu groß (höchstens %1).").arg(hoechst, 0, 'f', 0);
    return QString();
}

} // namespace

QString zeitwerteFehler(double Menge, double Fertigungsminuten, double Ruestminuten)
{
    QStringList fehler;
    for (const QString& f : {zahlFehler(QStringLiteral("Die Menge"), Menge, kHoechstMenge),
                             zahlFehler(QStringLiteral("Die Fertigungszeit"), Fertigungsminuten, kHoechstMinuten),
                             zahlFehler(QStringLiteral("Die Rüstzeit"), Ruestminuten, kHoechstMinuten)})
        if (!f.isEmpty())
            fehler << f;
    return fehler.join(QStringLiteral("\r\n"));
}

QString zeitraumFehler(const QDateTime& Start, const QDateTime& Ende)
{
    if (Start.isValid() && Ende.isValid() && Ende < Start)
        return QStringLiteral("Das Ende (%1) liegt vor dem Beginn (%2).")
            .arg(Ende.toString(QStringLiteral("dd.MM.yyyy hh:mm")), Start.toString(QStringLiteral("dd.MM.yyyy hh:mm")));
    return QString();
}

double kostensatz(mv::db::Transaction* t, int KostenSt)
{
    return TZeitAnweisungen(t).kostensatz(KostenSt);
}

int zeitZeileSchreiben(mv::db::Transaction* t, const TZeitZeile& z)
{
    return TZeitAnweisungen(t).zeileSchreiben(z);
}

TZeitAnweisungen::TZeitAnweisungen(mv::db::Transaction* t) : m_t(t) {}

TZeitAnweisungen::~TZeitAnweisungen() = default;

mv::db::Statement& TZeitAnweisungen::ausfuehren(const QString& sql, const QVariantMap& werte)
{
    std::shared_ptr<mv::db::Statement>& s = m_anweisungen[sql];
    if (!s) {
        gebunden(m_t);
        s = std::make_shared<mv::db::Statement>(m_t->defaultDatabase(), m_t);
        s->setSql(sql);
    }
    for (auto it = werte.cbegin(); it != werte.cend(); ++it)
        s->paramByName(it.key()).setValue(it.value());
    s->execQuery();
    return *s;
}

double TZeitAnweisungen::kostensatz(int KostenSt)
{
    mv::db::Statement& q =
        ausfuehren(QStringLiteral("select coalesce(KSTDSATZ, 0), coalesce(KGEMKOST, 0) from KOSTENST where "
                                  "KOSTENSTNR = :iKostenstNr"),
                   {{QStringLiteral("iKostenstNr"), KostenSt}});
    double satz = 0;
    if (!q.eof()) {
        const double stunde = q.field(0).asDouble();
        satz = stunde + q.field(1).asDouble() * stunde / 100.0;
    }
    q.close();
    return satz;
}

int TZeitAnweisungen::zeileSchreiben(const TZeitZeile& z)
{
    const auto text = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    // the number comes from ZEIT_NEXTNUMMER through the insert trigger
    mv::db::Statement& s = ausfuehren(
        QStringLiteral("insert into ZEIT (PERSNR, AUFTRNR, AUFTRPOS, ARTIKELNR, ERFASSDAT, KOSTENST, RUESTZEIT, FERTIGVON, "
                       "FERTIGBIS, FERTIGZEIT, RUESTKOST, FERTIGKOST, MENGE, AUSSCHUSS_MENGE, ERLEDIGT, ZEITART, "
                       "BEMERKUNG, SOLLKOSTNR, AUFTRAG_ART, TEILEID, KOSTRESNR, ERFASSART, LIEFERSCHEINNR) values "
                       "(:PERSNR, :AUFTRNR, :AUFTRPOS, :ARTIKELNR, :ERFASSDAT, :KOSTENST, :RUESTZEIT, :FERTIGVON, "
                       ":FERTIGBIS, :FERTIGZEIT, :RUESTKOST, :FERTIGKOST, :MENGE, :AUSSCHUSS_MENGE, :ERLEDIGT, :ZEITART, "
                       ":BEMERKUNG, :SOLLKOSTNR, :AUFTRAG_ART, :TEILEID, :KOSTRESNR, :ERFASSART, :LIEFERSCHEINNR) "
                       "returning ZEITNR"),
        {{QStringLiteral("PERSNR"), z.PersNr},
         {QStringLiteral("AUFTRNR"), z.AuftrNr},
         {QStringLiteral("AUFTRPOS"), z.AuftrPos},
         {QStringLiteral("ARTIKELNR"), text(z.ArtikelNr)},
         {QStringLiteral("ERFASSDAT"), z.ErfassDat},
         {QStringLiteral("KOSTENST"), text(z.KostenSt)},
         {QStringLiteral("RUESTZEIT"), z.RuestZeit},
         {QStringLiteral("FERTIGVON"), z.FertigVon},
         {QStringLiteral("FERTIGBIS"), z.FertigBis},
         {QStringLiteral("FERTIGZEIT"), z.FertigZeit},
         {QStringLiteral("RUESTKOST"), z.RuestKost},
         {QStringLiteral("FERTIGKOST"), z.FertigKost},
         {QStringLiteral("MENGE"), z.Menge},
         {QStringLiteral("AUSSCHUSS_MENGE"), z.Ausschuss},
         {QStringLiteral("ERLEDIGT"), z.Erledigt},
         {QStringLiteral("ZEITART"), z.ZeitArt},
         {QStringLiteral("BEMERKUNG"), text(z.Bemerkung)},
         {QStringLiteral("SOLLKOSTNR"), z.SollKostNr},
         {QStringLiteral("AUFTRAG_ART"), text(z.AuftragArt)},
         {QStringLiteral("TEILEID"), z.TeileID},
         {QStringLiteral("KOSTRESNR"), z.KostresNr},
         {QStringLiteral("ERFASSART"), text(z.ErfassArt)},
         {QStringLiteral("LIEFERSCHEINNR"), z.LieferscheinNr}});
    const int nummer = s.field(0).asInteger();
    s.close();
    return nummer;
}

void belegungBeenden(mv::db::Transaction* t, int Nummer, int PersNr, const QString& Unbekannt)
{
    const QVariantMap nr{{QStringLiteral("NR"), Nummer}};
    QElapsedTimer uhr;
    uhr.start();
    int entfernt = 0;
    for (;;) {
        try {
            // the removal claims the row: a second terminal waits here until
            // the first has committed, and then finds nothing to remove
            entfernt = ausfuehren(t, QStringLiteral("delete from KOSTZEIT where NUMMER = :NR"), nr);
            break;
        } catch (const mv::db::Error&) {
            if (uhr.elapsed() > 20000)
                throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(
                    QStringLiteral("Der Zeitsatz wird gerade an einem anderen Terminal beendet.\r\nBitte versuchen "
                                   "Sie es erneut."))};
            QThread::msleep(2 + QRandomGenerator::global()->bounded(10));
        }
    }
    if (entfernt > 0) {
        ausfuehren(t,
                   QStringLiteral("update or insert into KOSTZEIT_ENDE (NUMMER, PERSONALNR, BENUTZER, ZEITPUNKT) values "
                                  "(:NR, :P, :B, current_timestamp) matching (NUMMER)"),
                   {{QStringLiteral("NR"), Nummer},
                    {QStringLiteral("P"), PersNr},
                    {QStringLiteral("B"), Anmeldename.left(31)}});
        return;
    }
    const QList<QVariantMap> ende = zeilenLesen(
        t,
        QStringLiteral("select e.PERSONALNR, e.BENUTZER, e.ZEITPUNKT, trim(coalesce(p.VORNAME, '') || ' ' || "
                       "coalesce(p.NACHNAME, '')) as NAME from KOSTZEIT_ENDE e left outer join PERSONAL p on (p.PERSNR = "
                       "e.PERSONALNR) where e.NUMMER = :NR"),
        nr);
    if (ende.isEmpty())
        throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(Unbekannt)};
    const QVariantMap& e = ende.first();
    QString wer = e.value(QStringLiteral("NAME")).toString().trimmed();
    if (wer.isEmpty() && e.value(QStringLiteral("PERSONALNR")).toInt() > 0)
        wer = QStringLiteral("Personal-Nr. %1").arg(e.value(QStringLiteral("PERSONALNR")).toInt());
    const QString benutzer = e.value(QStringLiteral("BENUTZER")).toString().trimmed();
    if (!benutzer.isEmpty())
        wer = wer.isEmpty() ? benutzer : QStringLiteral("%1 (Benutzer %2)").arg(wer, benutzer);
    throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(
        QStringLiteral("Der Zeitsatz wurde bereits am %1 von %2 beendet.")
            .arg(e.value(QStringLiteral("ZEITPUNKT")).toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")),
                 wer.isEmpty() ? QStringLiteral("einem anderen Terminal") : wer))};
}

} // namespace zeiterfassung
