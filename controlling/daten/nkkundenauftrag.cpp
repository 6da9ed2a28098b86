/*
 * Turns a customer order filter into a single call of a selectable database procedure and returns
 * its rows as maps keyed by column name. Ermitteln brings each filter value into the form that is
 * bound, taking the ordering from Sortiercode, and runs the query inside _Transaktion_Ausfuehren.
 * The rows are copied and the query closed within that callback, so the caller gets plain data and
 * no open cursor.
 */
#include "controlling/daten/nkkundenauftrag.h"

#include "core/data/datenzugriff.h"
#include "core/data/filterbindung.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace nkkundenauftrag {

// Just the first item counts: "Kunde", "Auftrag" with Absteigend gives "KUNDE DESC". With an empty
// list, value(0) yields an empty string, which has no entry, so it falls back to AUFTRAG as an
// unknown item does.
QString Sortiercode(const QStringList& Sortierung, bool Absteigend)
{
    static const QMap<QString, QString> codes{{QStringLiteral("Artikelnummer"), QStringLiteral("ARTIKEL")},
                                              {QStringLiteral("Auftrag"), QStringLiteral("AUFTRAG")},
                                              {QStringLiteral("Lieferdatum"), QStringLiteral("LIEFERDATUM")},
                                              {QStringLiteral("Kunde"), QStringLiteral("KUNDE")}};
    const QString code = codes.value(Sortierung.value(0), QStringLiteral("AUFTRAG"));
    return Absteigend ? code + QStringLiteral(" DESC") : code;
}

TErgebnis<QList<QVariantMap>> Ermitteln(const TNKKundenFilter& f)
{
    // Each name is both the field read and the key in the returned map, so a column renamed in the
    // procedure has to be renamed here and wherever the maps are read.
    static const char* const spalten[] = {
        "O_IAUFTRAGNR",    "O_IAUFTRAGPOS",     "O_CKUNDENNR",         "O_CSUCHNAME",     "O_DLIEFDATUM",
        "O_CARTIKELNR",    "O_CARTIKELBEZ",     "O_DBESTELLMENGE",     "O_DLIEFERMENGE",  "O_DMATERIALKOSTEN",
        "O_DFERTIGUNGSKOSTEN", "O_DGESAMTKOSTEN", "O_DBESTELLWERT",     "O_DERLOES",       "O_DGEWINN_SOLL",
        "O_DGEWINN_IST"};
    const TTextfilter artikel = _Textfilter(f.ArtikelNr);
    // Zero and negative numbers are both bound as -1. A status other than J or N, such as X, is
    // bound as a null string.
    const QVariantMap w{
        {QStringLiteral("I_IFILTER_AUFTRAGNR"), f.AuftragNr > 0 ? f.AuftragNr : -1},
        {QStringLiteral("I_IFILTER_AUFTRAGPOS"), f.AufPos > 0 ? f.AufPos : -1},
        {QStringLiteral("I_CFILTER_ARTIKELNR"), artikel.Wert},
        {QStringLiteral("I_CFILTER_LIEFERKZ"),
         f.Status == QLatin1String("J") || f.Status == QLatin1String("N") ? f.Status : QString()},
        {QStringLiteral("I_CFILTER_KUNDENNR"), f.KundenNr.trimmed()},
        {QStringLiteral("I_DFILTER_LIEFERDATUM_VON"), datumWert(f.LieferVon)},
        {QStringLiteral("I_DFILTER_LIEFERDATUM_BIS"), datumWert(f.LieferBis)},
        {QStringLiteral("I_CFILTER_SORTIERUNG"), Sortiercode(f.Sortierung, f.Absteigend)}};
    // Declared outside the callback because the lambda fills it by reference; rows read before an
    // error are dropped, as the error is returned first.
    QList<QVariantMap> zeilen;
    mv::db::Transaction t;
    t.setParams(rcParameter());
    const TErgebnis<> e = _Transaktion_Ausfuehren(gebunden(&t), QStringLiteral("Fehler bei der Nachkalkulation."), [&] {
        auto q = abfrage(&t,
                         QStringLiteral("select nk.* from NACHKALKULATION_KUNDENAUFTRAEGE(:I_IFILTER_AUFTRAGNR, "
                                        ":I_IFILTER_AUFTRAGPOS, :I_CFILTER_ARTIKELNR, :I_CFILTER_LIEFERKZ, "
                                        ":I_CFILTER_KUNDENNR, :I_DFILTER_LIEFERDATUM_VON, :I_DFILTER_LIEFERDATUM_BIS, "
                                        ":I_CFILTER_SORTIERUNG) nk"),
                         w);
        q->open();
        for (; !q->eof(); q->next()) {
            QVariantMap z;
            for (const char* s : spalten)
                z.insert(QLatin1String(s), q->fieldByName(QLatin1String(s)).value());
            zeilen << z;
        }
        q->close();
    });
    if (!e)
        return e;
    return zeilen;
}

} // namespace nkkundenauftrag
