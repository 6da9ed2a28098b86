/*
 * Fetches and writes what is shown of one production order position: costs with a percentage
 * gauge, operations, the demand tree, documents, requisitions, purchase orders and recorded times.
 * The functions with SQL of their own build a Lesetransaktion, put a guard on its transaction, run
 * the query or update and finish with festschreiben. The cost figures come through the two data
 * classes instead, and a failure there is shown and then counted as 0. The plain reads let an
 * exception pass to the caller, while the two updates turn a std::exception into a Fehler result.
 */
#include "disposition/lagerauf/positionspanels.h"

#include <cmath>
#include <memory>

#include "articles/daten/datamaterial.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/util/zahlpruefung.h"
#include "disposition/daten/datafertigung.h"
#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/text/format.h"

using namespace datenzugriff;

namespace {

// half away from zero, as the panels show their figures
double auf2(double v)
{
    // 0.125 becomes 12.5, rounds to 13 and gives 0.13; -0.125 gives -0.13.
    return std::round(v * 100.0) / 100.0;
}

// Works on its own copy and swaps characters one for one, so the length stays the same and a CR LF
// pair leaves two blanks.
QString einzeilig(QString t)
{
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

// Sets the parameters first and then passes the transaction to gebunden. Despite the name the two
// KOSTRES updates run on it as well. Declare it before the TransaktionsWaechter: locals are
// destroyed in reverse order, so the guard goes before the transaction it points to.
struct Lesetransaktion {
    mv::db::Transaction t;
    Lesetransaktion()
    {
        t.setParams(rcParameter());
        gebunden(&t);
    }
};

} // namespace

// Without a positive target there is nothing to divide by, so the gauge stays at 0 and not red
// even when actual costs exist: Soll 0 and Ist 50 gives 0 per cent. Soll 80 and Ist 100 gives 125
// per cent and red.
TKostenAnzeige _Kosten_Bewerten(double Soll, double Ist)
{
    TKostenAnzeige k;
    k.Soll = Soll;
    k.Ist = Ist;
    if (Soll > 0) {
        // Rounding comes before the test for red. With Soll 1000 an Ist of 1004 is 100.4, rounds
        // to 100 and is not red; 1005 is 100.5, rounds to 101 and is red.
        k.Prozent = _Ganzzahl_Begrenzt(std::round(Ist * 100.0 / Soll));
        k.Rot = k.Prozent > 100;
    }
    return k;
}

// Uses the shared data objects when they exist and otherwise creates its own for this one call.
// TeileNr matters to the actual parts cost alone; the other figures are asked by order and
// position.
TPositionskosten _Kosten_Lesen(int AuftragNr, int Pos, const QString& TeileNr)
{
    TPositionskosten k;
    if (AuftragNr == 0)
        return k;
    // Declared outside the if, so that the object made there lives until the function returns; mat
    // is a plain pointer into it. eigeneFertigung and fert below work the same way.
    std::unique_ptr<T_dataMaterial> eigenesMaterial;
    T_dataMaterial* mat = _dataMaterial;
    if (!mat) {
        eigenesMaterial = std::make_unique<T_dataMaterial>();
        mat = eigenesMaterial.get();
    }
    std::unique_ptr<T_dataFertigung> eigeneFertigung;
    T_dataFertigung* fert = _dataFertigung;
    if (!fert) {
        eigeneFertigung = std::make_unique<T_dataFertigung>();
        fert = eigeneFertigung.get();
    }
    // a cost that cannot be read is reported under its routine and counts 0
    const auto wert = [](const TErgebnis<double>& r, const char* routine) {
        // Shows the result under the class and routine name before the value is taken, so that a
        // failure counted as 0 does not pass unnoticed as a real zero.
        _Ergebnis_Zeigen(r, QStringLiteral("T_dataFertigung.") + QLatin1String(routine) + QStringLiteral("()"));
        return r.wertOder(0);
    };
    const TErgebnis<double> matSoll = mat->_FERT_GET_MATERIALKOSTEN_SOLL(AuftragNr, Pos);
    _Ergebnis_Zeigen(matSoll, QStringLiteral("_FERT_GET_MATERIALKOSTEN_SOLL"));
    const TErgebnis<double> matIst = mat->_FERT_GET_MATERIALKOSTEN_IST(AuftragNr, Pos);
    _Ergebnis_Zeigen(matIst, QStringLiteral("_FERT_GET_MATERIALKOSTEN_IST"));
    k.Material = _Kosten_Bewerten(matSoll.wertOder(0), matIst.wertOder(0));
    // C++ does not fix which of the two arguments is evaluated first, so when both reads fail the
    // order of the two reports is open.
    k.Teile = _Kosten_Bewerten(wert(fert->_Fert_Get_Uteile_Kosten_Soll(AuftragNr, Pos), "_Fert_Get_Uteile_Kosten_Soll"),
                               wert(fert->_Fert_Get_Uteile_Kosten_Ist(AuftragNr, Pos, TeileNr),
                                    "_Fert_Get_Uteile_Kosten_Ist"));
    k.Fertigung = _Kosten_Bewerten(wert(fert->_Fert_Get_FertKosten(AuftragNr, Pos), "_Fert_Get_FertKosten"),
                                   wert(fert->_Fert_Get_FertKosten_Ist(AuftragNr, Pos), "_Fert_Get_FertKosten_Ist"));
    // The total is rated anew from the sums, not from the three percentages. Targets 100, 100, 200
    // with actuals 50, 150, 200 give 400 of 400: 100 per cent and not red, though the parts row
    // shows 150 and is red.
    k.Gesamt = _Kosten_Bewerten(k.Material.Soll + k.Teile.Soll + k.Fertigung.Soll,
                                k.Material.Ist + k.Teile.Ist + k.Fertigung.Ist);
    return k;
}

// An id of 0 or below gives an empty list before any transaction is opened.
QList<TArbeitsgang> _Arbeitsgaenge_Lesen(int TeileID)
{
    QList<TArbeitsgang> liste;
    if (TeileID <= 0)
        return liste;
    Lesetransaktion l;
    TransaktionsWaechter ta(&l.t);
    auto q = abfrage(&l.t,
                     QStringLiteral("select kr.NUMMER, kr.TEILEID, kr.AGPOS, kr.KOSTST, kr.ARBGANG, kr.RZEIT, kr.FZEIT, "
                                    "kr.TERMIN, kr.ERLEDIGT, kr.FERTPLANPOSNR from KOSTRES kr where kr.TEILEID = :iTeileID "
                                    "order by kr.AGPOS"),
                     {{QStringLiteral("iTeileID"), TeileID}});
    q->open();
    for (; !q->eof(); q->next()) {
        TArbeitsgang a;
        // Fields are read by their place in the select list, so a column added or moved there must
        // be followed here.
        a.Nummer = q->field(0).asInteger();
        a.TeileID = q->field(1).asInteger();
        a.AgPos = q->field(2).asInteger();
        a.KostSt = q->field(3).asInteger();
        a.Arbgang = q->field(4).asString();
        a.RZeit = q->field(5).asDouble();
        a.FZeit = q->field(6).asDouble();
        a.Termin = q->field(7).asDateTime();
        a.Erledigt = q->field(8).asString();
        a.FertPlanPosNr = q->field(9).asInteger();
        liste << a;
    }
    q->close();
    ta.festschreiben();
    return liste;
}

// Finds the row by Nummer and leaves TEILEID, AGPOS and FERTPLANPOSNR as they are, so changes to
// those members of the record are not stored.
TErgebnis<> _Arbeitsgang_Speichern(const TArbeitsgang& a)
{
    try {
        Lesetransaktion l;
        TransaktionsWaechter ta(&l.t);
        // An invalid Termin is written as null. ERLEDIGT is normalised: exactly "J" stays "J",
        // while an empty text, "j" or " J" is stored as "N".
        ausfuehren(&l.t,
                   QStringLiteral("update KOSTRES set KOSTST = :KOSTST, ARBGANG = :ARBGANG, RZEIT = :RZEIT, FZEIT = :FZEIT, "
                                  "TERMIN = :TERMIN, ERLEDIGT = :ERLEDIGT where NUMMER = :OLD_NUMMER"),
                   {{QStringLiteral("KOSTST"), a.KostSt},
                    {QStringLiteral("ARBGANG"), a.Arbgang},
                    {QStringLiteral("RZEIT"), a.RZeit},
                    {QStringLiteral("FZEIT"), a.FZeit},
                    {QStringLiteral("TERMIN"), a.Termin.isValid() ? QVariant(a.Termin) : QVariant()},
                    {QStringLiteral("ERLEDIGT"), a.Erledigt == QLatin1String("J") ? QStringLiteral("J") : QStringLiteral("N")},
                    {QStringLiteral("OLD_NUMMER"), a.Nummer}});
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Speichern der Arbeitsgangdaten."), e);
    }
}

// The list is result and work queue in one: the loop walks it by index while children are appended
// behind, until no node adds more. Parents therefore stand before their children, and an index
// once stored in Eltern stays valid because nothing is inserted or removed.
QList<TBedarfsknoten> _Bedarfsbaum(int AuftragNr, int Pos, double OffeneMenge)
{
    QList<TBedarfsknoten> baum;
    if (AuftragNr == 0)
        return baum;
    Lesetransaktion l;
    TransaktionsWaechter ta(&l.t);
    // The row with the lowest NUMMER of the position serves as the root of the tree.
    auto wurzel = abfrage(&l.t,
                          QStringLiteral("select first 1 sf.NUMMER, sf.TEILENR, sf.TEILEART from STUECKFERT sf where "
                                         "sf.AUFTRAGNR = :iAuftragNr and sf.AUFPOS = :iAufpos order by sf.NUMMER"),
                          {{QStringLiteral("iAuftragNr"), AuftragNr}, {QStringLiteral("iAufpos"), Pos}});
    wurzel->open();
    if (wurzel->eof())
        return baum;
    TBedarfsknoten w;
    w.Nummer = wurzel->field(0).asInteger();
    w.TeileNr = wurzel->field(1).asString();
    // Trimmed because the kind is compared with "M" exactly; a blank left from padding would make
    // a material look like an article.
    w.TeileArt = wurzel->field(2).asString().trimmed();
    wurzel->close();
    // coalesce turns a null name into an empty text, so an article without a name still gives a
    // valid value and an invalid one means that no article was found.
    const QVariant bez = wert(&l.t, QStringLiteral("select coalesce(ARTIKELBEZ, '') from ARTIKEL where ARTIKELNR = :N"),
                              {{QStringLiteral("N"), w.TeileNr}});
    if (!bez.isValid())
        return baum;
    w.Text = w.TeileNr + QStringLiteral("  ") + einzeilig(bez.toString().left(30));
    // The root takes the open quantity as handed in, unrounded, and keeps the defaults for lead
    // days and tick. Its text carries no quantities, unlike those of its descendants.
    w.Bedarf = OffeneMenge;
    baum << w;
    // breadth first: the list grows at its end
    for (int i = 0; i < baum.size(); ++i) {
        // Materials are leaves: they are never asked for children.
        if (baum[i].TeileArt == QLatin1String("M"))
            continue;
        // The condition NUMMER <> OBERTEILEID drops a row that names itself as parent. Without it
        // such a node would become its own child and the queue would never run empty.
        auto q = abfrage(&l.t,
                         QStringLiteral("select sf.NUMMER, sf.TEILENR, sf.TEILEART, sf.BEDARF, sf.ZUTEILUNGSMENGE, "
                                        "sf.VORLAUFTAGE from STUECKFERT sf where sf.OBERTEILEID = :iOberTeileID and "
                                        "sf.NUMMER <> sf.OBERTEILEID order by sf.NUMMER"),
                         {{QStringLiteral("iOberTeileID"), baum[i].Nummer}});
        q->open();
        // The children are collected first and the query is closed before the name lookups start,
        // so the two do not overlap on the transaction.
        QList<TBedarfsknoten> kinder;
        for (; !q->eof(); q->next()) {
            TBedarfsknoten k;
            k.Eltern = i;
            k.Nummer = q->field(0).asInteger();
            k.TeileNr = q->field(1).asString();
            k.TeileArt = q->field(2).asString().trimmed();
            // Need and assigned quantity are rounded alike before they are compared, so
            // differences behind the second decimal do not count: need 1.004 and assigned 1.001
            // both become 1.00 and the node is ticked.
            k.Bedarf = auf2(q->field(3).asDouble());
            const double zugeteilt = auf2(q->field(4).asDouble());
            k.Vorlauftage = q->field(5).asInteger();
            // A need of 0 counts as covered even with nothing assigned.
            k.Abgehakt = zugeteilt >= k.Bedarf;
            kinder << k;
            kinder.last().Text = mv::text::formatFloat(QStringLiteral("0.00"), zugeteilt);  // kept until the texts are built
        }
        q->close();
        for (TBedarfsknoten& k : kinder) {
            // Has to be a copy: k is a reference, and k.Text is overwritten with the final text
            // below.
            const QString zugeteilt = k.Text;
            if (k.TeileArt == QLatin1String("M")) {
                bool ok = false;
                // A part number that is not a whole number is looked up as -1, not as the 0 that
                // toInt returns on failure.
                const int nr = k.TeileNr.trimmed().toInt(&ok);
                auto m = abfrage(&l.t,
                                 QStringLiteral("select m.MATERIALNR, m.MATBEZEICH, m.MATWERKST from MATSTAMM m where "
                                                "m.MATERIALNR = :iMaterialNr"),
                                 {{QStringLiteral("iMaterialNr"), ok ? nr : -1}});
                m->open();
                // A missing material stays in the tree with an error text; only a missing root
                // article empties the whole list.
                k.Text = m->eof() ? QStringLiteral("Fehlerhafte Material-Nr. !")
                                  : mv::text::formatFloat(QStringLiteral("0.00"), k.Bedarf) + QLatin1Char(' ') + m->field(0).asString()
                                        + QLatin1Char(' ') + m->field(1).asString() + QStringLiteral("  ")
                                        + m->field(2).asString() + QStringLiteral(" zugeteilt: ") + zugeteilt;
                m->close();
            } else {
                const QVariant b = wert(&l.t, QStringLiteral("select coalesce(ARTIKELBEZ, '') from ARTIKEL where ARTIKELNR = :N"),
                                        {{QStringLiteral("N"), k.TeileNr}});
                // The name is cut to 30 characters before the assigned quantity is appended, so a
                // long name cannot push the quantity out of the text.
                k.Text = !b.isValid() ? QStringLiteral("Fehlerhafte Artikel-Nr. !")
                                      : mv::text::formatFloat(QStringLiteral("0.00"), k.Bedarf) + QLatin1Char(' ') + k.TeileNr
                                            + QStringLiteral("  ")
                                            + einzeilig(b.toString().left(30) + QStringLiteral(" zugeteilt: ") + zugeteilt);
            }
            baum << k;
        }
    }
    ta.festschreiben();
    return baum;
}

QList<TPositionsbeleg> _Belege_Lesen(int AuftragNr, int Pos)
{
    QList<TPositionsbeleg> liste;
    Lesetransaktion l;
    TransaktionsWaechter ta(&l.t);
    auto q = abfrage(&l.t,
                     QStringLiteral("select agb.BELEGART, agb.BELEGBEZEICHNUNG, agb.BELEGNR, agb.BELEGDATUM, agb.BELEG_NAME, "
                                    "agb.BELEG_ERLEDIGT, agb.BELEG_BMENGE, agb.BELEG_LMENGE from "
                                    "AUFPOS_GET_BELEGE(:iAuftragNr, :iAuftragPos, :cBelegArt) agb order by agb.BELEGDATUM"),
                     {{QStringLiteral("iAuftragNr"), AuftragNr},
                      {QStringLiteral("iAuftragPos"), Pos},
                      {QStringLiteral("cBelegArt"), QStringLiteral("L")}});
    q->open();
    for (; !q->eof(); q->next()) {
        TPositionsbeleg b;
        b.BelegArt = q->field(0).asInteger();
        b.Bezeichnung = q->field(1).asString();
        b.BelegNr = q->field(2).asInteger();
        b.Datum = q->field(3).asDateTime();
        b.Name = q->field(4).asString();
        // Anything but "J", blanks aside, reads as not done.
        b.Erledigt = q->field(5).asString().trimmed() == QLatin1String("J");
        b.BMenge = q->field(6).asDouble();
        b.LMenge = q->field(7).asDouble();
        liste << b;
    }
    q->close();
    ta.festschreiben();
    return liste;
}

// The filter is the order number alone, without a position, so each position of the order gets the
// same list. The join also drops requisitions whose order has no row in LAUFSTM.
QList<TSummAnforderung> _Summ_Anforderungen_Lesen(int FertAufNr)
{
    QList<TSummAnforderung> liste;
    Lesetransaktion l;
    TransaktionsWaechter ta(&l.t);
    auto q = abfrage(&l.t,
                     QStringLiteral("select anf.OBERAUFNR, anf.OBERAUFPOS, anf.TEILENR, anf.MENGE from ANFORDERUNG anf "
                                    "join LAUFSTM las on (anf.UNTERAUFNR = las.AUFTRAGNR) where las.AUFTRAGNR = :iFertAufNr "
                                    "order by anf.NUMMER"),
                     {{QStringLiteral("iFertAufNr"), FertAufNr}});
    q->open();
    for (; !q->eof(); q->next()) {
        TSummAnforderung a;
        a.OberAufNr = q->field(0).asInteger();
        a.OberAufPos = q->field(1).asInteger();
        a.TeileNr = q->field(2).asString();
        a.Menge = q->field(3).asDouble();
        liste << a;
    }
    q->close();
    ta.festschreiben();
    return liste;
}

int _Bestellungen_Zaehlen(int AuftragNr, int Pos, const QString& TeileNr)
{
    Lesetransaktion l;
    TransaktionsWaechter ta(&l.t);
    // The test is for a null string, not an empty one: the default QString() counts for the whole
    // position, while "" goes to the part procedure as a part number.
    const QVariant n = TeileNr.isNull()
                           ? wert(&l.t, QStringLiteral("select IANZAHL from FERTAUF_GET_BESTELLUNG(:iAuftragNr, :iPos)"),
                                  {{QStringLiteral("iAuftragNr"), AuftragNr}, {QStringLiteral("iPos"), Pos}})
                           : wert(&l.t,
                                  QStringLiteral("select IANZAHL from FERTAUF_TEIL_GET_BESTELLUNG(:iAuftragNr, :iPos, :cTeileNr)"),
                                  {{QStringLiteral("iAuftragNr"), AuftragNr},
                                   {QStringLiteral("iPos"), Pos},
                                   {QStringLiteral("cTeileNr"), TeileNr}});
    ta.festschreiben();
    // An invalid or null value converts to 0, so no result reads as no purchase orders.
    return n.toInt();
}

// First means the lowest NUMMER in BESTPOS, which need not be the lowest BESTNR.
int _Erste_Bestellung(int AuftragNr, int Pos)
{
    Lesetransaktion l;
    TransaktionsWaechter ta(&l.t);
    const QVariant n = wert(&l.t,
                            QStringLiteral("select first 1 bp.BESTNR from BESTPOS bp where bp.AUFTRAGNR = :iAuftragNr and "
                                           "bp.AUFPOS = :iPos order by bp.NUMMER"),
                            {{QStringLiteral("iAuftragNr"), AuftragNr}, {QStringLiteral("iPos"), Pos}});
    ta.festschreiben();
    return n.toInt();
}

int _Knoten_Aufpos(int Nummer)
{
    Lesetransaktion l;
    TransaktionsWaechter ta(&l.t);
    const QVariant n = wert(&l.t, QStringLiteral("select IAUFPOS from STUECKFERT_GET_AUFPOS(:iNummer)"),
                            {{QStringLiteral("iNummer"), Nummer}});
    ta.festschreiben();
    return n.toInt();
}

// Touches ARBGANG alone, so the times, date or done flag of a record read earlier cannot overwrite
// newer values in the row.
TErgebnis<> _Arbeitsgangtext_Schreiben(const TArbeitsgang& a)
{
    try {
        Lesetransaktion l;
        TransaktionsWaechter ta(&l.t);
        ausfuehren(&l.t, QStringLiteral("update KOSTRES set ARBGANG = :ARBGANG where NUMMER = :OLD_NUMMER"),
                   {{QStringLiteral("ARBGANG"), a.Arbgang}, {QStringLiteral("OLD_NUMMER"), a.Nummer}});
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Speichern der Arbeitsgangbezeichnung."), e);
    }
}

TZeiterfassung _Zeiterfassung_Lesen(int AuftragNr, int Pos, const QString& KostenSt)
{
    TZeiterfassung z;
    Lesetransaktion l;
    TransaktionsWaechter ta(&l.t);
    // ZEIT keeps the order number as text
    QString sql = QStringLiteral("select zt.ZEITNR, zt.PERSNR, p.NACHNAME, zt.KOSTENST, zt.ERFASSDAT, "
                                 "coalesce(zt.RUESTZEIT, 0) + coalesce(zt.FERTIGZEIT, 0), coalesce(zt.MENGE, 0) "
                                 "from ZEIT zt left outer join PERSONAL p on (p.PERSNR = zt.PERSNR) "
                                 "where (zt.AUFTRNR = :cAuftragNr) and (zt.AUFTRPOS = :iAuftragPos) ");
    // Bound as text to match the column; order 12 is sent as "12".
    QVariantMap werte{{QStringLiteral("cAuftragNr"), QString::number(AuftragNr)}, {QStringLiteral("iAuftragPos"), Pos}};
    // A cost centre of blanks counts as none. The condition and its value are added together, so
    // the statement has no placeholder without a value and no value without a placeholder.
    if (!KostenSt.trimmed().isEmpty()) {
        sql += QStringLiteral("and (zt.KOSTENST = :cKostenSt) ");
        werte.insert(QStringLiteral("cKostenSt"), KostenSt.trimmed());
    }
    sql += QStringLiteral("order by zt.ZEITNR");
    auto q = abfrage(&l.t, sql, werte);
    q->open();
    for (; !q->eof(); q->next()) {
        TZeitsatz s;
        s.ZeitNr = q->field(0).asInteger();
        s.PersNr = q->field(1).asInteger();
        s.Name = q->field(2).asString();
        s.KostenSt = q->field(3).asString();
        s.ErfassDat = q->field(4).asDateTime();
        // Each part goes through coalesce in the query, since null plus a number is null in SQL:
        // no set-up time and 1500 of production time gives 1500.
        s.Gesamtzeit = q->field(5).asDouble();
        s.Menge = q->field(6).asDouble();
        // Summed from the rows just read, so the totals follow the cost centre filter and match
        // the list shown.
        z.Menge += s.Menge;
        z.Gesamtzeit += s.Gesamtzeit;
        z.Saetze << s;
    }
    q->close();
    ta.festschreiben();
    return z;
}
