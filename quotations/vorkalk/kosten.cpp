// Pricing a VK article: the values of an operation, the sums of the cost
// lines with the surcharges and the calculated price, the calculation from
// material, operations and parts, and the material need of a single part.
#include <map>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/util/runden.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "quotations/vorkalk/datavorkalk.h"
#include "quotations/vorkalk/parameternamen.h"
#include "quotations/vorkalk/kalkulation.h"

using namespace datenzugriff;
using vorkalk::Kostenzeile;

namespace {

using vorkalk::kArtikelNr;

// Reads the cost lines of one article in the order of NUMMER. That order matters:
// _Kalkulation_Rechnen writes the computed order costs into the first line of a kind, and a stable
// order makes it pick the same line on each run.
std::vector<Kostenzeile> kostenLesen(mv::db::Transaction* t, const QString& ArtikelNr)
{
    std::vector<Kostenzeile> zeilen;
    auto q = abfrage(t,
                     QStringLiteral("select vkak.NUMMER, vkak.KOSTENART, vkak.WERT, vkak.EINHEIT, vkak.BEZUG, "
                                    "vkak.PLUSMINUS, vkak.STANDARDKOSTEN from VKARTIKELKOSTEN vkak "
                                    "where vkak.ARTIKELNR = :cArtikelNr order by vkak.NUMMER"),
                     {{kArtikelNr, ArtikelNr}});
    q->open();
    for (; !q->eof(); q->next()) {
        Kostenzeile z;
        z.nummer = q->fieldByName(QStringLiteral("NUMMER")).asInteger();
        // Trimmed because the kind is compared with short codes such as "MK" or "Z", and padding
        // blanks from a fixed-length column would make the comparison fail.
        z.kostenart = q->fieldByName(QStringLiteral("KOSTENART")).asString().trimmed();
        z.wert = q->fieldByName(QStringLiteral("WERT")).asDouble();
        z.einheit = q->fieldByName(QStringLiteral("EINHEIT")).asInteger();
        z.bezug = q->fieldByName(QStringLiteral("BEZUG")).asInteger();
        z.plusminus = q->fieldByName(QStringLiteral("PLUSMINUS")).asInteger();
        z.standardkosten = q->fieldByName(QStringLiteral("STANDARDKOSTEN")).asString().trimmed() == QLatin1String("J");
        zeilen.push_back(z);
    }
    q->close();
    return zeilen;
}

// Changes WERT alone, so unit, reference and sign of the line stay. A percentage line set to 0
// remains a percentage line.
void wertSetzen(mv::db::Transaction* t, int nummer, double wert)
{
    ausfuehren(t, QStringLiteral("update VKARTIKELKOSTEN set WERT = :WERT where NUMMER = :NUMMER"),
               {{QStringLiteral("WERT"), wert}, {QStringLiteral("NUMMER"), nummer}});
}

// the surcharge lines, those of 100 % or more in "Gesamtkosten im Hundert"
// set to 0 in the database and counted in genullt
double zuschlaege(mv::db::Transaction* t, const std::vector<Kostenzeile>& alle, double M, double F, int& genullt)
{
    // Works on a copy of the Z lines, since zuschlaegeSummieren sets lines to 0 in the vector it
    // gets. The caller's vector is const here and keeps the old values; the database receives the
    // zeros through the loop below.
    std::vector<Kostenzeile> z;
    for (const Kostenzeile& k : alle)
        if (k.kostenart == QLatin1String("Z"))
            z.push_back(k);
    std::vector<int> zurueck;
    const double summe = vorkalk::zuschlaegeSummieren(z, M, F, &zurueck);
    // The count goes up through the reference and becomes the result of the calling method, which
    // lets its caller tell the user that lines were reset.
    for (int nummer : zurueck) {
        wertSetzen(t, nummer, 0);
        ++genullt;
    }
    return summe;
}

// Builds the set clause from the keys of the map, which must be column names of VKARTIKEL: GEWICHT
// and TEILEPROFORMAT become "GEWICHT = :GEWICHT, TEILEPROFORMAT = :TEILEPROFORMAT". The map must
// hold at least one field, or the statement would have an empty set clause.
void kopfSetzen(mv::db::Transaction* t, const QString& ArtikelNr, const QVariantMap& felder)
{
    QStringList s;
    for (auto it = felder.begin(); it != felder.end(); ++it)
        s << it.key() + QStringLiteral(" = :") + it.key();
    QVariantMap w = felder;
    w.insert(kArtikelNr, ArtikelNr);
    ausfuehren(t, QStringLiteral("update VKARTIKEL set ") + s.join(QStringLiteral(", "))
                      + QStringLiteral(" where ARTIKELNR = :cArtikelNr"),
               w);
}

// Adds a cost line for an amount that found no line to go into. Unit 1, reference 0 and sign 1
// make it a plain positive amount, and it is marked as a standard cost line.
int neueZeile(mv::db::Transaction* t, const QString& ArtikelNr, const QString& bez, const QString& art, double wert)
{
    auto p = prozedur(t, QStringLiteral("VKARTIKELKOSTEN_NEXTNUMMER"));
    p->execProc();
    const int nummer = p->paramByName(QStringLiteral("NEXT_ID")).asInteger();
    ausfuehren(t,
               QStringLiteral("insert into VKARTIKELKOSTEN (NUMMER, ARTIKELNR, KOSTENBEZEICHNUNG, KOSTENART, WERT, "
                              "EINHEIT, BEZUG, PLUSMINUS, EDITIERBAR, ANZEIGEIMANGEBOT, STANDARDKOSTEN) values "
                              "(:NUMMER, :cArtikelNr, :BEZ, :ART, :WERT, 1, 0, 1, 'J', 'J', 'J')"),
               {{QStringLiteral("NUMMER"), nummer},
                {kArtikelNr, ArtikelNr},
                {QStringLiteral("BEZ"), bez},
                {QStringLiteral("ART"), art},
                {QStringLiteral("WERT"), wert}});
    return nummer;
}

} // namespace

// Recalculates the two values of one operation from its stored times and rates. Sums in the head
// and in the cost lines are left alone; they follow with _Kalkulation_Rechnen.
TErgebnis<> T_dataVorkalk::_Arbeitsgang_Werte_Rechnen(int Nummer)
{
    const bool sekunden = _Zeiteinheit_Sekunden();
    const QString meldung = QStringLiteral("Problem beim Rechnen der Werte des Arbeitsgangs.");
    return _Transaktion_Ausfuehren(gebunden(ta_Exec), meldung, [&] {
                               auto q = abfrage(ta_Exec,
                                                QStringLiteral("select EZEIT, RZEIT, STDSATZ_EK, STDSATZ_RK, ANZAHL, "
                                                               "ARBWERT, RUESTWERT from VKARBEIT where NUMMER = :NUMMER"),
                                                {{QStringLiteral("NUMMER"), Nummer}});
                               q->open();
                               // An operation that no longer exists is no error: the action ends
                               // without writing.
                               if (q->eof())
                                   return;
                               auto d = [&](const char* n) { return q->fieldByName(QLatin1String(n)).asDouble(); };
                               const auto w = vorkalk::arbeitsgangWerte(d("EZEIT"), d("RZEIT"), d("STDSATZ_EK"),
                                                                        d("STDSATZ_RK"), d("ANZAHL"), sekunden);
                               // Must be evaluated before the close, since `d` reads from the open
                               // query. Exact comparison is enough here: a difference merely
                               // causes an update with the rounded values, and equality saves a
                               // needless write.
                               const bool gleich = d("ARBWERT") == w.arbwert && d("RUESTWERT") == w.ruestwert;
                               q->close();
                               if (!gleich)
                                   ausfuehren(ta_Exec,
                                              QStringLiteral("update VKARBEIT set ARBWERT = :A, RUESTWERT = :R "
                                                             "where NUMMER = :NUMMER"),
                                              {{QStringLiteral("A"), w.arbwert},
                                               {QStringLiteral("R"), w.ruestwert},
                                               {QStringLiteral("NUMMER"), Nummer}});
                           });
}

// Sums the cost lines as they are stored, without looking at operations or parts;
// _Kalkulation_Rechnen does that. On success the result is the number of surcharge lines that were
// reset to 0, so 0 means that none was touched.
TErgebnis<int> T_dataVorkalk::_Kosten_Summieren(const QString& ArtikelNr)
{
    int genullt = 0;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Summieren der Artikelkosten."),
        [&] {
            const auto zeilen = kostenLesen(ta_Exec, ArtikelNr);
            std::map<QString, double> s;
            for (const Kostenzeile& z : zeilen)
                s[z.kostenart] += z.wert;
            // operator[] creates a missing kind with 0, so an article without material or
            // production lines needs no special case. The same holds for the order costs written
            // below.
            const double M = s[QStringLiteral("MK")], F = s[QStringLiteral("FK")];
            const double Z = zuschlaege(ta_Exec, zeilen, M, F, genullt);
            // The price consists of material, production and surcharges: 100 + 50 + 33.33 gives
            // 183.33. Set-up, program and tool costs are written to their own columns and are not
            // part of it.
            kopfSetzen(ta_Exec, ArtikelNr,
                       {{QStringLiteral("MATKOST"), M},
                        {QStringLiteral("FERTKOST"), F},
                        {QStringLiteral("HERSTELLKOSTEN"), M + F},
                        {QStringLiteral("RUESTKOSTEN"), s[QStringLiteral("RK")]},
                        {QStringLiteral("PROGRAMMKOSTEN"), s[QStringLiteral("PK")]},
                        {QStringLiteral("WERKZEUGKOSTEN"), s[QStringLiteral("WK")]},
                        {QStringLiteral("KALKPREIS"), F + M + Z}});
        });
    if (!r)
        return r;
    return genullt;
}

// Collects material M, production F and the order costs R, PK and WK from head, operations and
// parts, writes them into the cost lines, and then builds surcharges and head sums from those
// lines. The order is essential: the surcharges need the updated material and production lines. On
// success it returns the number of surcharge lines reset to 0.
TErgebnis<int> T_dataVorkalk::_Kalkulation_Rechnen(const QString& ArtikelNr)
{
    int genullt = 0;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Rechnen der Kalkulation."),
        [&] {
            const QVariantMap w{{kArtikelNr, ArtikelNr}};
            double PK = 0, WK = 0, W = 0;
            // the weight is the parts' weight only for an article with parts:
            // a single part keeps the weight of its material need
            bool mitTeilen = false;
            // material of the article itself
            auto kopf = abfrage(ta_Exec,
                                QStringLiteral("select TYP, KALKEKPREIS, GERECHNETE_MATKOSTEN from VKARTIKEL "
                                               "where ARTIKELNR = :cArtikelNr"),
                                w);
            kopf->open();
            // Here a missing article is an error, since there would be no head to write the sums
            // to. The exception leaves the lambda and is handled by _Transaktion_Ausfuehren.
            if (kopf->eof())
                throw std::runtime_error(
                    QStringLiteral("Der Vorkalkulationsartikel %1 ist nicht vorhanden.").arg(ArtikelNr).toStdString());
            const QString typ = kopf->fieldByName(QStringLiteral("TYP")).asString().trimmed();
            // The source of the article's own material cost depends on TYP: the purchase price for
            // K and D, the computed material cost for E and B. With another type it starts at 0
            // and grows only through the parts. For E and B, _Materialbedarf_Rechnen has to run
            // first, as it writes GERECHNETE_MATKOSTEN.
            double M = 0;
            if (typ == QLatin1String("K") || typ == QLatin1String("D"))
                M = kopf->fieldByName(QStringLiteral("KALKEKPREIS")).asDouble();
            else if (typ == QLatin1String("E") || typ == QLatin1String("B"))
                M = kopf->fieldByName(QStringLiteral("GERECHNETE_MATKOSTEN")).asDouble();
            kopf->close();
            // operations
            double F = 0, R = 0;
            {
                auto q = abfrage(ta_Exec,
                                 QStringLiteral("select sum(coalesce(ARBWERT, 0)) as F, sum(coalesce(RUESTWERT, 0)) as R "
                                                "from VKARBEIT where ARTIKELNR = :cArtikelNr"),
                                 w);
                // No eof check is needed: sums without a group by return exactly one row, even for
                // an article without operations.
                q->open();
                F = q->fieldByName(QStringLiteral("F")).asDouble();
                R = q->fieldByName(QStringLiteral("R")).asDouble();
                q->close();
            }
            // parts: VK parts bring their cost lines, master parts their set-up costs
            {
                // The join gives one row per cost line of each part with UTEILKZ 'A', so a part
                // without cost lines adds nothing here.
                auto q = abfrage(ta_Exec,
                                 QStringLiteral("select s.UTEILKZ, s.UTEILMENGE, k.KOSTENART, k.WERT from VKSTUECK s "
                                                "join VKARTIKELKOSTEN k on (k.ARTIKELNR = s.UTEILNR) "
                                                "where s.ARTIKELNR = :cArtikelNr and s.UTEILKZ = 'A'"),
                                 w);
                q->open();
                for (; !q->eof(); q->next()) {
                    const QString art = q->fieldByName(QStringLiteral("KOSTENART")).asString().trimmed();
                    const double wert = q->fieldByName(QStringLiteral("WERT")).asDouble();
                    const double menge = q->fieldByName(QStringLiteral("UTEILMENGE")).asDouble();
                    // Order costs arise once per part, whatever the quantity, while material and
                    // production count per piece. With UTEILMENGE 4, an MK line of 5 adds 20 to M,
                    // but an RK line of 20 adds just 20 to R. Surcharge lines of the part match no
                    // branch and are left out; the article has surcharges of its own.
                    if (art == QLatin1String("RK"))
                        R += wert;
                    else if (art == QLatin1String("PK"))
                        PK += wert;
                    else if (art == QLatin1String("WK"))
                        WK += wert;
                    else if (art == QLatin1String("MK"))
                        M += menge * wert;
                    else if (art == QLatin1String("FK"))
                        F += menge * wert;
                }
                q->close();
            }
            {
                // Goes over the complete parts list this time, one row per part. The left join is
                // needed so that parts without a master article still count for the weight.
                auto q = abfrage(ta_Exec,
                                 QStringLiteral("select s.UTEILKZ, s.UTEILNR, s.UTEILMENGE, s.MATKOSTEN, s.FERTKOSTEN, "
                                                "s.GEWICHT, a.ARTIKELNR as STAMM from VKSTUECK s left join ARTIKEL a "
                                                "on (s.UTEILKZ = 'S' and a.ARTIKELNR = s.UTEILNR) "
                                                "where s.ARTIKELNR = :cArtikelNr"),
                                 w);
                q->open();
                QStringList stammteile;
                for (; !q->eof(); q->next()) {
                    mitTeilen = true;
                    W += q->fieldByName(QStringLiteral("GEWICHT")).asDouble();
                    // STAMM is null for parts with UTEILKZ 'A', whose costs were added above, and
                    // for numbers not found in the master. Both give only their weight.
                    if (q->fieldByName(QStringLiteral("STAMM")).isNull())
                        continue;
                    const double menge = q->fieldByName(QStringLiteral("UTEILMENGE")).asDouble();
                    M += menge * q->fieldByName(QStringLiteral("MATKOSTEN")).asDouble();
                    F += menge * q->fieldByName(QStringLiteral("FERTKOSTEN")).asDouble();
                    stammteile << q->fieldByName(QStringLiteral("UTEILNR")).asString();
                }
                q->close();
                // The set-up costs are fetched after the parts query has been closed. A part that
                // is listed twice is also in stammteile twice and brings its set-up costs twice.
                // `wert` is the query helper here; the local variable of that name ended with its
                // loop further up.
                for (const QString& teil : stammteile)
                    R += wert(ta_Exec, QStringLiteral("select r.WERT from ART_GET_RUESTKOSTEN(:cArtikelNr, 1) r"),
                              {{kArtikelNr, teil}})
                             .toDouble();
            }
            // standard cost lines of material and production: the amounts
            // (a line in percent is an overhead rate and keeps it)
            auto zeilen = kostenLesen(ta_Exec, ArtikelNr);
            double MKsum = 0, FKsum = 0;
            for (Kostenzeile& z : zeilen) {
                const bool mk = z.kostenart == QLatin1String("MK"), fk = z.kostenart == QLatin1String("FK");
                // Only standard lines holding an amount receive the computed cost. Other MK and FK
                // lines keep what was entered and come on top: with M = 100 and an extra MK line
                // of 20, MKsum becomes 120.
                if (z.standardkosten && (mk || fk) && z.einheit != 2) {
                    const double soll = mk ? M : F;
                    // The value is changed in memory as well as in the database, because the sums
                    // right below and the later steps read it from `zeilen`. An unchanged line
                    // causes no write.
                    if (z.wert != soll) {
                        z.wert = soll;
                        wertSetzen(ta_Exec, z.nummer, soll);
                    }
                }
                if (mk)
                    MKsum += z.wert;
                if (fk)
                    FKsum += z.wert;
            }
            // From here on the sums of the lines count, not M and F: extra lines are part of the
            // production cost and of the base for the surcharges.
            const double HK = MKsum + FKsum;
            const double Z = zuschlaege(ta_Exec, zeilen, MKsum, FKsum, genullt);
            // order costs: the first set-up line takes the computed set-up costs
            double sumRK = 0, sumPK = 0, sumWK = 0;
            for (Kostenzeile& z : zeilen) {
                // After the first RK line has taken R, R is set to 0 so that further lines keep
                // their own amount. With R = 45 and lines of 30 and 10 they become 45 and 10, and
                // sumRK is 55. If nothing was computed, the first line keeps its value too.
                if (z.kostenart == QLatin1String("RK")) {
                    if (R != 0) {
                        if (z.wert != R)
                            wertSetzen(ta_Exec, z.nummer, R);
                        z.wert = R;
                        R = 0;
                    }
                    sumRK += z.wert;
                } else if (z.kostenart == QLatin1String("PK")) {
                    // Same scheme as for the set-up costs, with PK as the amount still to be
                    // placed; WK follows in the next branch.
                    if (PK != 0) {
                        if (z.wert != PK)
                            wertSetzen(ta_Exec, z.nummer, PK);
                        z.wert = PK;
                        PK = 0;
                    }
                    sumPK += z.wert;
                } else if (z.kostenart == QLatin1String("WK")) {
                    if (WK != 0) {
                        if (z.wert != WK)
                            wertSetzen(ta_Exec, z.nummer, WK);
                        z.wert = WK;
                        WK = 0;
                    }
                    sumWK += z.wert;
                }
            }
            // A rest here means that there was no line of this kind to take the amount. The new
            // line is found by the next run, which updates it instead of adding another. The same
            // goes for program and tool costs below.
            if (R > 0) {
                neueZeile(ta_Exec, ArtikelNr, QStringLiteral("Rüstkosten"), QStringLiteral("RK"), R);
                sumRK += R;
            }
            if (PK != 0) {
                neueZeile(ta_Exec, ArtikelNr, QStringLiteral("Programmkosten"), QStringLiteral("PK"), PK);
                sumPK += PK;
            }
            if (WK != 0) {
                neueZeile(ta_Exec, ArtikelNr, QStringLiteral("Werkzeugkosten"), QStringLiteral("WK"), WK);
                sumWK += WK;
            }
            // The two rounding functions differ at exact halves: _Runden_Kaufmaennisch rounds away
            // from zero, _Runden to even. KALKPREIS is written without another rounding, and
            // HERSTELLKOSTEN is rounded from the full sum, so it can differ by a cent from MATKOST
            // plus FERTKOST.
            QVariantMap summen{{QStringLiteral("MATKOST"), _Runden_Kaufmaennisch(2, MKsum)},
                               {QStringLiteral("FERTKOST"), _Runden_Kaufmaennisch(2, FKsum)},
                               {QStringLiteral("HERSTELLKOSTEN"), _Runden_Kaufmaennisch(2, HK)},
                               {QStringLiteral("KALKPREIS"), HK + Z},
                               {QStringLiteral("RUESTKOSTEN"), _Runden(2, sumRK)},
                               {QStringLiteral("PROGRAMMKOSTEN"), _Runden(2, sumPK)},
                               {QStringLiteral("WERKZEUGKOSTEN"), _Runden(2, sumWK)}};
            if (mitTeilen)
                summen.insert(QStringLiteral("GEWICHT"), _Runden_Kaufmaennisch(3, W));
            kopfSetzen(ta_Exec, ArtikelNr, summen);
        });
    if (!r)
        return r;
    return genullt;
}

// Works out parts per format, weight per part and material cost, and stores them in the head.
// _Kalkulation_Rechnen then picks up the material cost for the types E and B, so it has to run
// afterwards for the price to follow.
TErgebnis<bool> T_dataVorkalk::_Materialbedarf_Rechnen(const QString& ArtikelNr)
{
    bool gefunden = false;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Rechnen der Teile pro Format und der Materialkosten."), [&] {
            auto q = abfrage(ta_Exec,
                             QStringLiteral("select v.MATERIALNR, v.TEILEMASS1, v.TEILEMASS2, v.STEGBREITE_MM, "
                                            "v.MATERIALREST_NICHT_VERRECHNEN, v.MATERIALPREIS, v.TEILEPROFORMAT, "
                                            "m.FORMATX, m.FORMATY, m.KALKMASSX, m.KALKMASSY, m.GEWICHT "
                                            "from VKARTIKEL v join MATSTAMM m on (m.MATERIALNR = v.MATERIALNR) "
                                            "where v.ARTIKELNR = :cArtikelNr"),
                             {{kArtikelNr, ArtikelNr}});
            q->open();
            // The inner join with MATSTAMM returns no row either when the article is missing or
            // when its material is unknown. Both end as false, with nothing written.
            if (q->eof())
                return;
            gefunden = true;
            auto d = [&](const char* n) { return q->fieldByName(QLatin1String(n)).asDouble(); };
            vorkalk::Format f{d("FORMATX"), d("FORMATY"), d("KALKMASSX"), d("KALKMASSY"), d("GEWICHT")};
            const int matNr = q->fieldByName(QStringLiteral("MATERIALNR")).asInteger();
            const double preis = d("MATERIALPREIS");
            // The stored number of parts is the fallback: without dimensions teileProFormat
            // computes nothing, and a value already in the head is used for the material cost and
            // stays there.
            double tpf = d("TEILEPROFORMAT");
            const auto e = vorkalk::teileProFormat(
                f, d("TEILEMASS1"), d("TEILEMASS2"), d("STEGBREITE_MM"),
                q->fieldByName(QStringLiteral("MATERIALREST_NICHT_VERRECHNEN")).asString().trimmed() == QLatin1String("J"));
            q->close();
            QVariantMap felder;
            if (e.gerechnet) {
                tpf = e.teileProFormat;
                felder.insert(QStringLiteral("TEILEPROFORMAT"), tpf);
                felder.insert(QStringLiteral("GEWICHT"), e.gewicht);
            }
            double materialwert = 0;
            // The procedure is called only with a positive number of parts; otherwise the material
            // cost is written as 0, which also replaces an older value.
            if (tpf > 0) {
                auto p = prozedur(ta_Exec, QStringLiteral("MAT_GET_MATERIALWERT"),
                                  {{QStringLiteral("MATERIALNR"), matNr},
                                   {QStringLiteral("TEILEPROFORMAT"), tpf},
                                   {QStringLiteral("EKPREIS"), preis}});
                p->execProc();
                materialwert = p->paramByName(QStringLiteral("WERT")).asDouble();
            }
            // Added in every case, so `felder` is not empty when it reaches kopfSetzen, even if no
            // parts were computed.
            felder.insert(QStringLiteral("GERECHNETE_MATKOSTEN"), materialwert);
            kopfSetzen(ta_Exec, ArtikelNr, felder);
        });
    if (!r)
        return r;
    return gefunden;
}
