// Positions from the price rows marked in the price choice.
#include "orders/aktionen/preiswahl.h"

#include <memory>

#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace auftragaktionen {

// Turns the marked sales prices into rows for new positions, reading everything in one
// transaction. The description of the chosen article is fetched once, then each price row is read
// with its price article, if it has one, and that decides whose article data the row carries. The
// price data itself comes from PREISE in both cases. Exceptions are not caught here, so the caller
// gets either the whole list or the exception.
QList<TPreiswahlZeile> _Preiswahl_Zeilen(const QList<int>& PreisNummern, const QString& ArtikelNr, double Menge,
                                        int MehNr, const QString& Preisart)
{
    QList<TPreiswahlZeile> zeilen;
    std::unique_ptr<mv::db::Transaction> t(datenzugriff::neueTransaktion(nullptr, QStringLiteral("ta_Preiswahl")));
    TransaktionsWaechter ta(t.get(), TransaktionsBeginn::Neu);
    auto artikel = datenzugriff::abfrage(t.get(), QStringLiteral("select ARTIKELBEZ from ARTIKEL where ARTIKELNR = :NR"),
                                       {{QStringLiteral("NR"), ArtikelNr}});
    artikel->open();
    // An article number missing from ARTIKEL gives an empty description, not a failure.
    const QString bezeichnung = artikel->isEmpty() ? QString() : artikel->fieldByName(QStringLiteral("ARTIKELBEZ")).asString();
    artikel->close();
    // The loop keeps the marking order; a number given twice yields two rows.
    for (int nummer : PreisNummern) {
        // The outer join keeps prices that have no price article.
        auto q = datenzugriff::abfrage(t.get(),
                                     QStringLiteral("select p.ZUSATZARTIKELNR, p.WERTART, p.SKONTOFAEHIG, p.PROZENT, "
                                                    "p.PREISMENGE, p.WERT, a.ARTIKELBEZ as PREISARTIKELBEZ, "
                                                    "a.MEHNR as PREISARTIKELMEH from PREISE p left outer join ARTIKEL "
                                                    "a on (a.ARTIKELNR = p.ZUSATZARTIKELNR) where p.NUMMER = :NR"),
                                     {{QStringLiteral("NR"), nummer}});
        q->open();
        if (q->isEmpty())
            continue;
        const auto f = [&q](const char* n) -> const mv::db::Field& { return q->fieldByName(QLatin1String(n)); };
        TPreiswahlZeile z;
        // Trimmed first, so a ZUSATZARTIKELNR of blanks counts as none.
        const QString preisartikel = f("ZUSATZARTIKELNR").asString().trimmed();
        if (!preisartikel.isEmpty()) {
            z.ArtikelNr = preisartikel;
            z.Bezeichnung = f("PREISARTIKELBEZ").asString();
            // Set-up costs, for example, count once: the Menge passed in is not used for a price
            // article.
            z.Menge = 1;
            z.MehNr = f("PREISARTIKELMEH").asInteger();
            z.Preisart = QStringLiteral("P");
        } else {
            z.ArtikelNr = ArtikelNr;
            z.Bezeichnung = bezeichnung;
            z.Menge = Menge;
            z.MehNr = MehNr;
            z.Preisart = Preisart;
        }
        z.Wertart = f("WERTART").asString();
        z.Skontofaehig = f("SKONTOFAEHIG").asString();
        z.Rabatt = f("PROZENT").asDouble();
        // Null, 0 and negative values become 1, anything above 0 stays: 100 remains 100, 0 becomes
        // 1.
        z.Preismenge = f("PREISMENGE").isNull() || f("PREISMENGE").asDouble() <= 0 ? 1 : f("PREISMENGE").asDouble();
        z.Wert = f("WERT").asDouble();
        q->close();
        zeilen << z;
    }
    ta.festschreiben();
    return zeilen;
}

} // namespace auftragaktionen
