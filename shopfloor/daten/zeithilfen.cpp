#include "shopfloor/daten/zeithilfen.h"

#include <cmath>

#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace zeiterfassung {

qint64 ganzeSekunden(const QDateTime& d)
{
    return qint64(d.date().toJulianDay()) * 86400 + d.time().msecsSinceStartOfDay() / 1000;
}

int laufMinuten(const QDateTime& von, const QDateTime& bis)
{
    return int(std::round(double(ganzeSekunden(bis) - ganzeSekunden(von)) / 60.0));
}

QDateTime tagesende(const QDateTime& d)
{
    return QDateTime(d.date(), QTime(23, 59, 59));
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

QList<QVariantMap> zeilenLesen(mv::db::Transaction* t, const QString& sql, const QVariantMap& werte)
{
    QList<QVariantMap> zeilen;
    auto q = abfrage(t, sql, werte);
    for (q->open(); !q->eof(); q->next()) {
        QVariantMap z;
        for (mv::db::Field* f : q->fields())
            z.insert(f->fieldName(), f->value());
        zeilen << z;
    }
    q->close();
    return zeilen;
}

} // namespace zeiterfassung
