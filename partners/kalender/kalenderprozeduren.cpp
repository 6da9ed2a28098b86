/*
 * Hands calendar entries to two stored procedures. Each writer pairs its values with the
 * procedure's parameter names, and aufrufen executes the call and turns answer or exception into
 * one text. Nothing is committed here, so the caller must end the transaction, also after a
 * non-empty result.
 */
#include "partners/kalender/kalenderprozeduren.h"

#include <QVariant>

#include "core/data/datenzugriff.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {

// An invalid time becomes null, meaning no time given. Midnight is a valid QTime and is sent as
// 00:00.
QVariant zeit(const QTime& t)
{
    return t.isValid() ? QVariant(t) : QVariant();
}

// Binding and starting the transaction lie inside the try, so their errors come back as text too.
// Trimming makes an answer of blanks count as empty, thus as success.
QString aufrufen(mv::db::Transaction* t, const QString& name, const QVariantMap& werte)
{
    try {
        auto p = prozedur(gebunden(t), name, werte);
        t->ensureActive();
        p->execProc();
        return p->paramByName(QStringLiteral("STRERGEBNIS")).asString().trimmed();
    } catch (const std::exception& e) {
        const QString text = fehlerText(e);
        // An empty text would be read as success, so an error without a text gets a general one.
        return text.isEmpty() ? QStringLiteral("Datenbankfehler") : text;
    }
}

} // namespace

QString _Betrieb_Kalender_Setzen(mv::db::Transaction* Transaktion, const QDate& DatumVon, const QDate& DatumBis,
                                 int ZeitmodellNr, const QString& Kz, double Stunden, const QTime& ZeitVon,
                                 const QTime& ZeitBis)
{
    return aufrufen(Transaktion, QStringLiteral("BETRIEB_KALENDER_SETZEN"),
                    {{QStringLiteral("DATUMVON"), DatumVon},
                     {QStringLiteral("DATUMBIS"), DatumBis},
                     {QStringLiteral("ZEITMODELLNR"), ZeitmodellNr},
                     {QStringLiteral("KZ"), Kz},
                     {QStringLiteral("STUNDEN"), Stunden},
                     {QStringLiteral("ZEITVON"), zeit(ZeitVon)},
                     {QStringLiteral("ZEITBIS"), zeit(ZeitBis)}});
}

// ZeitBis stands before ZeitVon, unlike in the firm writer. Both are QTime, so the compiler does
// not notice a swap.
QString _Kost_Kalender_Setzen(mv::db::Transaction* Transaktion, int KstNr, const QDate& DatumVon,
                              const QDate& DatumBis, int ZeitmodellNr, const QString& Kz, const QTime& ZeitBis,
                              const QTime& ZeitVon, double Stunden, double KapaFaktor)
{
    return aufrufen(Transaktion, QStringLiteral("KOST_KALENDER_SETZEN"),
                    {{QStringLiteral("KSTNR"), KstNr},
                     {QStringLiteral("DATUMVON"), DatumVon},
                     {QStringLiteral("DATUMBIS"), DatumBis},
                     {QStringLiteral("ZEITMODELLNR"), ZeitmodellNr},
                     {QStringLiteral("KZ"), Kz},
                     {QStringLiteral("ZEITBIS"), zeit(ZeitBis)},
                     {QStringLiteral("ZEITVON"), zeit(ZeitVon)},
                     {QStringLiteral("STUNDEN"), Stunden},
                     {QStringLiteral("KAPAFAKTOR"), KapaFaktor}});
}
