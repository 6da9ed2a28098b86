// Rows of a quotation from price rows the user chose for an article (a
// master article added with quantity 0).
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "quotations/angebot/dataangebot.h"

using namespace datenzugriff;

// Works in two passes: the chosen prices are first read completely into a local list, then each
// one becomes a row through _Neue_AngebotPos. A failure while reading therefore ends the call
// before a row is written.
TErgebnis<int> T_dataAngebot::_Preise_Einfuegen(int AngebotNr, int Pos, const QString& ArtikelNr,
                                                const QString& ArtikelBez, const QList<int>& PreisNummern,
                                                int AnfragePos, int AnfrageNr)
{
    struct Zeile {
        QString artikelNr, bez, preisart, skonto, wertart;
        double menge = 1, wert = 0, preismenge = 1;
        int mehnr = 0;
    };
    QList<Zeile> zeilen;
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        // Only the first row for the article itself carries ArtikelBez, later scale rows stay
        // without a description. A row with an additional article does not use the flag up.
        bool ersteArtikelzeile = true;
        for (int nummer : PreisNummern) {
            auto q = abfrage(ta_View,
                             QStringLiteral("select p.ARTIKELNR, p.ZUSATZARTIKELNR, p.ABMENGE, p.WERT, p.PREISMENGE, "
                                            "p.SKONTOFAEHIG, p.WERTART, a.ARTIKELBEZ as PREISARTIKELBEZ from PREISE p "
                                            "left outer join ARTIKEL a on (a.ARTIKELNR = p.ZUSATZARTIKELNR) where "
                                            "p.NUMMER = :N"),
                             {{QStringLiteral("N"), nummer}});
            q->open();
            // A number without a price row is passed over, and the remaining choices still become
            // rows.
            if (q->eof())
                continue;
            auto t = [&](const char* f) { return q->fieldByName(QLatin1String(f)).asString().trimmed(); };
            Zeile z;
            const QString zusatz = t("ZUSATZARTIKELNR");
            // An additional article turns the price into a row of kind "P" with that article's own
            // number and description. Otherwise the row is of kind "A" for the article passed in.
            if (!zusatz.isEmpty()) {
                z.artikelNr = zusatz;
                z.bez = q->fieldByName(QStringLiteral("PREISARTIKELBEZ")).asString();
                z.preisart = QStringLiteral("P");
            } else {
                z.artikelNr = ArtikelNr;
                z.bez = ersteArtikelzeile ? ArtikelBez : QString();
                z.preisart = QStringLiteral("A");
                ersteArtikelzeile = false;
            }
            const double ab = q->fieldByName(QStringLiteral("ABMENGE")).asDouble();
            // A price without a starting quantity counts for one piece: 0 becomes 1, while 50
            // stays 50.
            z.menge = ab == 0 ? 1 : ab;
            z.wert = q->fieldByName(QStringLiteral("WERT")).asDouble();
            z.preismenge = q->fieldByName(QStringLiteral("PREISMENGE")).asDouble();
            z.skonto = t("SKONTOFAEHIG");
            z.wertart = t("WERTART");
            q->close();
            // Looked up for the article the row ends up with, so it has to follow the choice
            // between additional and own article. wert here is the query helper, not the field of
            // the same name.
            z.mehnr = wert(ta_View, QStringLiteral("select MEHNR from ARTIKEL where ARTIKELNR = :A"),
                           {{QStringLiteral("A"), z.artikelNr}})
                          .toInt();
            zeilen << z;
        }
        // The reading transaction ends before the first row is written.
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Lesen der gewählten Preise."), e);
    }
    // The writing loop lies outside the try and outside the reading transaction. Every call's
    // result goes to lauf, which forms the answer.
    TZeilenlauf lauf;
    for (const Zeile& z : zeilen)
        lauf.zaehlen(_Neue_AngebotPos(AngebotNr, Pos, z.artikelNr, z.bez, z.menge, z.mehnr, z.wert, z.preismenge, 0,
                                      QString(), z.preisart, z.skonto, z.wertart, AnfrageNr, AnfragePos));
    return lauf.ergebnis();
}
