/*
 * Calculates unit prices for quantity scales of a pre-calculation article, stores them in
 * VKARTIKELPREISE and copies them into the price list PREISE. preisIn gathers the cost values and
 * staffelpreis does the arithmetic; preisIn works inside a transaction its caller has already
 * opened on vk.ta_Query. The writing functions run in _Transaktion_Ausfuehren and return a result
 * that can carry an error, while the two reading ones use a transaction guard and return plain
 * values. preiseInPreisliste copies the stored PREIS without calculating it, so after a change of
 * costs staffelpreiseNeuBerechnen has to run first.
 */
#include "quotations/vkartikel/vkpreise.h"

#include <utility>
#include <vector>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/util/runden.h"
#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "quotations/vorkalk/datavorkalk.h"
#include "quotations/vorkalk/kalkulation.h"

using namespace datenzugriff;

namespace vkpreise {

namespace {

// Has to match the placeholder :cArtikelNr in the SQL texts below; renaming one without the other
// breaks the binding.
const QString kPreisArtikelNr = QStringLiteral("cArtikelNr");

// the calculated purchase price of the last scale at or below the quantity
double ekStaffel(mv::db::Transaction* t, const QString& PreisArtikelNr, double Menge)
{
    // Stays 0 when the article has no scale, or when even the smallest one starts above the
    // quantity.
    double preis = 0;
    auto q = abfrage(t, QStringLiteral("select ABMENGE, KALKEKPREIS from PREISE_EK where ARTIKELNR = :cArtikelNr and "
                                       "TYP = 'P' order by ABMENGE, NUMMER"),
                     {{kPreisArtikelNr, PreisArtikelNr}});
    q->open();
    // The rows ascend by ABMENGE, so the last one that fits wins, and among equal ABMENGE the one
    // with the highest NUMMER. With scales 1 at 5.00, 100 at 4.00 and 500 at 3.50, a quantity of
    // 250 gives 4.00.
    for (; !q->eof(); q->next())
        if (q->field(0).asDouble() <= Menge)
            preis = q->field(1).asDouble();
    q->close();
    return preis;
}

// price in the open transaction
double preisIn(mv::db::Transaction* t, const QString& ArtikelNr, double Menge)
{
    auto k = abfrage(t, QStringLiteral("select RUESTKOSTEN, MATKOST, FERTKOST, KALKEKPREIS, TYP, MATERIALNR from "
                                       "VKARTIKEL where ARTIKELNR = :cArtikelNr"),
                     {{kPreisArtikelNr, ArtikelNr}});
    k->open();
    // An unknown article number gives the price 0 and no error.
    if (k->eof())
        return 0;
    // The fields are read by position, so the order here must follow the select list above.
    const double r = k->field(0).asDouble();
    double m = k->field(1).asDouble();
    const double f = k->field(2).asDouble();
    const double kalkEk = k->field(3).asDouble();
    const QString typ = k->field(4).asString().trimmed().toUpper();
    const int material = k->field(5).asInteger();
    k->close();
    // the purchase price of the quantity's scale stands for the material
    if (_dataGlobal && _dataGlobal->VKARTIKEL_EKPREIS.trimmed().toUpper() == QLatin1String("S")) {
        // In this mode the stored MATKOST is always replaced. A positive KALKEKPREIS wins;
        // otherwise types K and D look up scales under the article's own number, and type E under
        // its MATERIALNR. Where nothing fits the material counts as 0: MATKOST 12, KALKEKPREIS 0,
        // type E and MATERIALNR 0 give m = 0.
        if (kalkEk > 0)
            m = kalkEk;
        else if (typ == QLatin1String("K") || typ == QLatin1String("D"))
            m = ekStaffel(t, ArtikelNr, Menge);
        else if (typ == QLatin1String("E") && material > 0)
            m = ekStaffel(t, QString::number(material), Menge);
        else
            m = 0;
    }
    std::vector<vorkalk::Kostenzeile> zeilen;
    auto z = abfrage(t, QStringLiteral("select NUMMER, WERT, EINHEIT, BEZUG, PLUSMINUS from VKARTIKELKOSTEN where "
                                       "ARTIKELNR = :cArtikelNr and KOSTENART = 'Z' order by NUMMER"),
                     {{kPreisArtikelNr, ArtikelNr}});
    z->open();
    for (; !z->eof(); z->next()) {
        vorkalk::Kostenzeile kz;
        kz.nummer = z->field(0).asInteger();
        // Set by hand because the query already restricts KOSTENART to 'Z' and does not select it.
        kz.kostenart = QStringLiteral("Z");
        kz.wert = z->field(1).asDouble();
        kz.einheit = z->field(2).asInteger();
        kz.bezug = z->field(3).asInteger();
        kz.plusminus = z->field(4).asInteger();
        zeilen.push_back(kz);
    }
    z->close();
    // Gets the material value chosen above, not the stored one, so with purchase price scales the
    // surcharges can differ by quantity. The setup cost is not passed in.
    const double zuschlaege = vorkalk::zuschlaegeSummieren(zeilen, m, f);
    return staffelpreis(r, m, f, zuschlaege, Menge);
}

} // namespace

// Setup cost occurs once per lot and is spread over the quantity; the other amounts are per piece
// and go in unchanged. With setup 50, material 2, production 3 and surcharges 0.5, a quantity of
// 100 gives 0.5 + 5 + 0.5 = 6.00, and a quantity of 10 gives 10.50.
double staffelpreis(double Ruestkosten, double Material, double Fertigung, double Zuschlaege, double Menge)
{
    // Keeps the division below from running with zero; negative quantities also give 0.
    if (Menge <= 0)
        return 0;
    // Rounded once, on the sum, so that rounding differences of the single parts do not add up.
    return _Runden_Kaufmaennisch(2, Ruestkosten / Menge + (Material + Fertigung) + Zuschlaege);
}

// Calculates a price without storing it. preisIn needs an open transaction, so this one opens its
// own and commits it after reading.
double staffelpreisRechnen(T_dataVorkalk& vk, const QString& ArtikelNr, double Menge)
{
    TransaktionsWaechter ta(gebunden(vk.ta_Query), TransaktionsBeginn::Neu);
    const double p = preisIn(vk.ta_Query, ArtikelNr, Menge);
    ta.festschreiben();
    return p;
}

TErgebnis<int> staffelpreisNeu(T_dataVorkalk& vk, const QString& ArtikelNr, double Menge)
{
    // Without a quantity no row is made and the database is not touched; the returned 0 then means
    // "nothing created" and is no row number.
    if (Menge <= 0)
        return 0;
    int nummer = -1;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(vk.ta_Query), QStringLiteral("Problem beim Anlegen des Staffelpreises."), [&] {
            // The number, the price and the insert share one transaction, so the price is
            // calculated in the same transaction that stores it.
            nummer = vk._VkArtikelPreise_NextNummer();
            ausfuehren(vk.ta_Query,
                       QStringLiteral("insert into VKARTIKELPREISE (NUMMER, ARTIKELNR, MENGE, PREIS) values (:N, "
                                      ":cArtikelNr, :M, :P)"),
                       {{QStringLiteral("N"), nummer},
                        {kPreisArtikelNr, ArtikelNr},
                        {QStringLiteral("M"), Menge},
                        {QStringLiteral("P"), preisIn(vk.ta_Query, ArtikelNr, Menge)}});
        });
    // nummer may already be set when the insert fails, so the error has to be returned before it.
    if (!r)
        return r;
    return nummer;
}

// Recalculates the price of each scale that has a quantity. Rows with MENGE of 0 or less, or null,
// are left out by the query and keep their PREIS, where staffelpreis would have given 0.
TErgebnis<> staffelpreiseNeuBerechnen(T_dataVorkalk& vk, const QString& ArtikelNr)
{
    const QString meldung = QStringLiteral("Problem beim Berechnen der Staffelpreise.");
    return _Transaktion_Ausfuehren(gebunden(vk.ta_Query), meldung, [&] {
                               // The rows are collected and the cursor closed before the first
                               // update, so the table is not changed while it is still being read.
                               QList<QPair<int, double>> zeilen;
                               auto q = abfrage(vk.ta_Query,
                                                QStringLiteral("select NUMMER, MENGE from VKARTIKELPREISE where "
                                                               "ARTIKELNR = :cArtikelNr and MENGE > 0 order by MENGE"),
                                                {{kPreisArtikelNr, ArtikelNr}});
                               q->open();
                               for (; !q->eof(); q->next())
                                   zeilen.append({q->field(0).asInteger(), q->field(1).asDouble()});
                               q->close();
                               for (const auto& z : zeilen)
                                   ausfuehren(vk.ta_Query,
                                              QStringLiteral("update VKARTIKELPREISE set PREIS = :P where NUMMER = :N"),
                                              {{QStringLiteral("P"), preisIn(vk.ta_Query, ArtikelNr, z.second)},
                                               {QStringLiteral("N"), z.first}});
                           });
}

// Returns the number of rows written to PREISE. Which parts are written depends on whether the
// article has scales at all, and on the two flags.
TErgebnis<int> preiseInPreisliste(T_dataVorkalk& vk, const QString& ArtikelNr, const QList<int>& Staffelnummern,
                                  const QString& KundenNr, bool Auftragskosten, bool Einmalkosten, QString* Hinweis)
{
    int anzahl = 0;
    bool ohneArtikel = false;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(vk.ta_Query), QStringLiteral("Problem beim Übernehmen der Preise in die Preisliste."), [&] {
            mv::db::Transaction* t = vk.ta_Query;
            // The highest LFDNR so far; the rows written below raise it before use. With 7 found,
            // the next ones are 8 and 9; with none found, toInt gives 0 and counting starts at 1.
            // "nulls last" keeps rows without LFDNR, which this function also writes, from hiding
            // the numbered ones.
            int lfdnr = wert(t, QStringLiteral("select first 1 LFDNR from PREISE where ARTIKELNR = :cArtikelNr order "
                                               "by LFDNR desc nulls last, NUMMER desc"),
                             {{kPreisArtikelNr, ArtikelNr}})
                            .toInt();
            // Counts all scales of the article, not those chosen in Staffelnummern. With scales
            // present but none chosen, the single price further down is therefore not written
            // either.
            const int staffeln = wert(t, QStringLiteral("select count(*) from VKARTIKELPREISE where ARTIKELNR = "
                                                        ":cArtikelNr"),
                                      {{kPreisArtikelNr, ArtikelNr}})
                                     .toInt();
            // Writes one PREISE row under a number drawn from the stored procedure. A blank
            // customer or additional article is stored as null and not as empty text.
            // BERECHERLEDIGT is 'N' and GUELTIGBIS is not set here, which are the values
            // angebotsPreise looks for.
            auto schreiben = [&](const QVariant& lfd, double abMenge, double betrag, const QString& zusatz = QString()) {
                auto p = prozedur(t, QStringLiteral("PREISE_NEXTNUMMER"));
                p->execProc();
                const int nummer = p->paramByName(QStringLiteral("NEXT_ID")).asInteger();
                ausfuehren(t,
                           QStringLiteral("insert into PREISE (NUMMER, ARTIKELNR, KUNDENNR, LFDNR, GUELTIGVON, ABMENGE, "
                                          "WERTART, WERT, BERECHERLEDIGT, TYP, SKONTOFAEHIG, PREISMENGE, "
                                          "ZUSATZARTIKELNR) values (:N, :cArtikelNr, :K, :L, :V, :AB, 'Preis', :W, "
                                          "'N', 'P', 'J', 1, :Z)"),
                           {{QStringLiteral("N"), nummer},
                            {QStringLiteral("Z"), zusatz.isEmpty() ? QVariant() : QVariant(zusatz)},
                            {kPreisArtikelNr, ArtikelNr},
                            {QStringLiteral("K"), KundenNr.trimmed().isEmpty() ? QVariant() : QVariant(KundenNr.trimmed())},
                            {QStringLiteral("L"), lfd},
                            {QStringLiteral("V"), QDate::currentDate().startOfDay()},
                            {QStringLiteral("AB"), abMenge},
                            {QStringLiteral("W"), _Runden_Kaufmaennisch(2, betrag)}});
                // Reached only after the insert went through, so the count matches the rows
                // written.
                ++anzahl;
            };
            // The article number in the condition makes a number that is gone or belongs to
            // another article find no row. It is then skipped without using up an LFDNR, because
            // ++lfdnr is evaluated only when a row is written.
            for (int nr : Staffelnummern) {
                auto q = abfrage(t, QStringLiteral("select MENGE, PREIS from VKARTIKELPREISE where NUMMER = :N and "
                                                   "ARTIKELNR = :cArtikelNr"),
                                 {{QStringLiteral("N"), nr}, {kPreisArtikelNr, ArtikelNr}});
                q->open();
                if (!q->eof())
                    schreiben(++lfdnr, q->field(0).asDouble(), q->field(1).asDouble());
                q->close();
            }
            // An article without scales gets its KALKPREIS as one price from quantity 1, without
            // LFDNR. A missing, zero or negative KALKPREIS writes nothing.
            if (staffeln == 0) {
                const double kalkpreis = wert(t, QStringLiteral("select KALKPREIS from VKARTIKEL where ARTIKELNR = "
                                                                ":cArtikelNr"),
                                              {{kPreisArtikelNr, ArtikelNr}})
                                             .toDouble();
                if (kalkpreis > 0)
                    schreiben(QVariant(), 1, kalkpreis);
                // Has an effect only for an article without scales; otherwise the flag is never
                // looked at.
                if (Auftragskosten) {
                    auto q = abfrage(t, QStringLiteral("select ZUSATZARTIKELNR, WERT from VKARTIKELKOSTEN where "
                                                       "ARTIKELNR = :cArtikelNr and KOSTENART = 'RK' order by NUMMER"),
                                     {{kPreisArtikelNr, ArtikelNr}});
                    q->open();
                    // Read to the end before anything is written, so the cursor is closed while
                    // schreiben runs its own statements. Amounts of 0 are dropped, negative ones
                    // kept.
                    QList<std::pair<QString, double>> zeilen;
                    for (; !q->eof(); q->next())
                        if (q->field(1).asDouble() != 0)
                            zeilen.append({q->field(0).asString().trimmed(), q->field(1).asDouble()});
                    q->close();
                    for (const auto& [zusatz, betrag] : zeilen)
                        schreiben(QVariant(), 1, betrag, zusatz);
                }
            }
            // Unlike the costs above, these are added with or without scales, and amounts of 0 are
            // written as well.
            if (Einmalkosten) {
                auto q = abfrage(t, QStringLiteral("select ZUSATZARTIKELNR, WERT from VKARTIKELKOSTEN where ARTIKELNR "
                                                   "= :cArtikelNr and KOSTENART in ('PK', 'WK') order by NUMMER"),
                                 {{kPreisArtikelNr, ArtikelNr}});
                q->open();
                QList<std::pair<QString, double>> zeilen;
                for (; !q->eof(); q->next())
                    zeilen.append({q->field(0).asString().trimmed(), q->field(1).asDouble()});
                q->close();
                for (const auto& [zusatz, betrag] : zeilen) {
                    // The first line without an additional article ends the loop but is no error:
                    // rows already written stay. For lines with articles A1, blank and A2, only A1
                    // is written, and the hint is given at the end.
                    if (zusatz.isEmpty()) {
                        ohneArtikel = true;
                        break;
                    }
                    // Carries on the numbering of the scale prices: after scales 8 and 9 the first
                    // one-off cost gets 10.
                    schreiben(++lfdnr, 1, betrag, zusatz);
                }
            }
        });
    if (!r)
        return r;
    // The hint accompanies a successful result and is written only in this case. A caller that
    // wants to test it must pass in an empty string, or null to do without it.
    if (ohneArtikel && Hinweis)
        *Hinweis = QStringLiteral("Artikelnummer fehlt bei einmaligen Kosten!\n\rBitte in Kalkulationswerte "
                                  "eintragen, dann in \n\rKalkulation neu hinzufügen.");
    return anzahl;
}

// Lists the numbers of the article's prices not yet charged and still valid on the given day.
// Stichtag is compared as the start of its day, so a GUELTIGBIS of that same day still counts and
// one of the day before does not; a null GUELTIGBIS never expires.
QList<int> angebotsPreise(T_dataVorkalk& vk, const QString& ArtikelNr, const QDate& Stichtag)
{
    QList<int> l;
    TransaktionsWaechter ta(gebunden(vk.ta_Query), TransaktionsBeginn::Neu);
    auto q = abfrage(vk.ta_Query,
                     // an empty mark counts as not charged, as the price list writes "N"
                     QStringLiteral("select P.NUMMER from PREISE P where P.ARTIKELNR = :cArtikelNr and "
                                    "coalesce(nullif(trim(P.BERECHERLEDIGT), ''), 'N') = 'N' and (P.GUELTIGBIS is "
                                    "null or P.GUELTIGBIS >= :D) order by P.LFDNR, P.NUMMER"),
                     {{kPreisArtikelNr, ArtikelNr}, {QStringLiteral("D"), Stichtag.startOfDay()}});
    q->open();
    for (; !q->eof(); q->next())
        l << q->field(0).asInteger();
    q->close();
    // The list is complete and the query closed before the commit ends the transaction.
    ta.festschreiben();
    return l;
}

} // namespace vkpreise
