/*
 * Reads, corrects and books the stock side of one order position: its reservations in LAGERRES,
 * its movements and the receipt of its finished parts. A listing gives the rows, the caller edits
 * them, and _Verbrauch_Abbuchen books them one by one through beanspruchen, _Wert and buchen. The
 * methods share the transaction m_ta, which a TransaktionsWaechter starts and festschreiben
 * commits. knotenLesen, anzeigeLesen, beanspruchen and buchen start none and rely on their
 * caller's. Listings and small edits let database errors through, while the booking methods return
 * them as results.
 */
#include "stock/auftragsbuchung/auftragslagerbuchung.h"

#include <QDateTime>
#include <cmath>

#include "articles/daten/dataartikel.h"
#include "articles/daten/datamaterial.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/util/zahlpruefung.h"
#include "core/data/datenzugriff.h"
#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "stock/daten/datalager.h"

using namespace datenzugriff;

namespace {

// Shared by _Reservierungen and _Entnahme_Reservierungen. zeileAus reads these columns by name, so
// a field added there must be added here, and both queries have to call LAGERRES lr.
const char* const kReservierungSpalten =
    "lr.NUMMER, lr.TEILEART, lr.TEILENR, lr.RESERVIERUNGSMENGE, lr.MENGE, lr.WERT_EINZELN, lr.WERT_GESAMT, "
    "lr.ERLEDIGT, lr.TEILEID, lr.OBERAUFNR, lr.OBERAUFPOS, lr.OBERAUFART";

// For example, 0.125 becomes 0.13 and -0.125 becomes -0.13. _Mengen_Pruefen applies it to stock
// and demand alike, so the two are compared in whole hundredths.
double gerundet2(double v)
{
    // half away from zero, as the customer order dialog compares
    return std::round(v * 100.0) / 100.0;
}

// Copies the record the query stands on; moving on is up to the caller. The kind is trimmed
// because it is later compared with single letters, and a padded "M " would pass for an article.
TReservierungsZeile zeileAus(mv::db::Query& q)
{
    TReservierungsZeile z;
    z.Nummer = q.fieldByName(QStringLiteral("NUMMER")).asInteger();
    z.TeileArt = q.fieldByName(QStringLiteral("TEILEART")).asString().trimmed();
    z.TeileNr = q.fieldByName(QStringLiteral("TEILENR")).asString();
    z.Reservierungsmenge = q.fieldByName(QStringLiteral("RESERVIERUNGSMENGE")).asDouble();
    z.Menge = q.fieldByName(QStringLiteral("MENGE")).asDouble();
    z.WertEinzeln = q.fieldByName(QStringLiteral("WERT_EINZELN")).asDouble();
    z.WertGesamt = q.fieldByName(QStringLiteral("WERT_GESAMT")).asDouble();
    z.Erledigt = q.fieldByName(QStringLiteral("ERLEDIGT")).asString();
    z.TeileID = q.fieldByName(QStringLiteral("TEILEID")).asInteger();
    z.OberAufNr = q.fieldByName(QStringLiteral("OBERAUFNR")).asInteger();
    z.OberAufPos = q.fieldByName(QStringLiteral("OBERAUFPOS")).asInteger();
    z.OberAufArt = q.fieldByName(QStringLiteral("OBERAUFART")).asString();
    return z;
}

// the failure with the database's text appended to the message, as the
// booking dialogs have always shown it
TErgebnis<> fehlschlag(const QString& text, const std::exception& e)
{
    return TErgebnis<>::Fehler(text + fehlerText(e), e);
}

// a value the booking cannot go without: its failure fails the booking
double wertGelesen(const TErgebnis<double>& r)
{
    // Throwing takes the booking straight to its catch, past festschreiben, so nothing written so
    // far is kept and the message with its detail ends up in the result.
    if (!r)
        throw mv::db::Error(r.Meldung() + QStringLiteral("\r\n") + r.Detail());
    return *r;
}

} // namespace

// Ties the object to one order position, whose keys go into the statements below. The stock module
// is borrowed, either the one passed in or the shared _dataLager, and may be null, so the methods
// that lead to it test for that first. The transaction belongs to the object.
TAuftragsLagerbuchung::TAuftragsLagerbuchung(int AuftragNr, int AuftragPos, const QString& AuftragsArt,
                                             const QString& TeileNr, T_dataLager* Lager, mv::db::Database* Datenbank)
    : m_auftragNr(AuftragNr), m_auftragPos(AuftragPos), m_art(AuftragsArt), m_teileNr(TeileNr),
      m_lager(Lager ? Lager : _dataLager), m_ta(std::make_unique<mv::db::Transaction>())
{
    m_ta->setParams(rcParameter());
    if (Datenbank)
        m_ta->setDefaultDatabase(Datenbank);
    gebunden(m_ta.get());
}

TAuftragsLagerbuchung::~TAuftragsLagerbuchung() = default;

// The guard is left without festschreiben, as in the three methods after it, because nothing is
// written.
bool TAuftragsLagerbuchung::_Artikel_Vorhanden()
{
    TransaktionsWaechter ta(m_ta.get(), TransaktionsBeginn::Neu);
    return wert(m_ta.get(), QStringLiteral("select count(*) from ARTIKEL where ARTIKELNR = :NR"),
                {{QStringLiteral("NR"), m_teileNr}})
               .toInt()
           > 0;
}

// True just for the letter J. _Fertige_Teile_Zubuchen applies the same test to decide whether a
// movement is booked.
bool TAuftragsLagerbuchung::_Lagerteil()
{
    TransaktionsWaechter ta(m_ta.get(), TransaktionsBeginn::Neu);
    return wert(m_ta.get(), QStringLiteral("select LAGERTEIL from ARTIKEL where ARTIKELNR = :NR"),
                {{QStringLiteral("NR"), m_teileNr}})
               .toString()
               .trimmed()
           == QLatin1String("J");
}

// LAUFPOS is asked for production orders, kind F; other kinds answer 0 without a query. A 0 can
// therefore mean "no production order" as well as an empty quantity.
double TAuftragsLagerbuchung::_Auftragsmenge()
{
    if (m_art != QLatin1String("F"))
        return 0;
    TransaktionsWaechter ta(m_ta.get(), TransaktionsBeginn::Neu);
    return wert(m_ta.get(), QStringLiteral("select first 1 MENGE from LAUFPOS where AUFTRAGNR = :NR and POS = :POS"),
                {{QStringLiteral("NR"), m_auftragNr}, {QStringLiteral("POS"), m_auftragPos}})
        .toDouble();
}

// Follows the rule of _Auftragsmenge, on the column that _Fertige_Teile_Zubuchen counts up.
double TAuftragsLagerbuchung::_Fertigmenge()
{
    if (m_art != QLatin1String("F"))
        return 0;
    TransaktionsWaechter ta(m_ta.get(), TransaktionsBeginn::Neu);
    return wert(m_ta.get(),
                QStringLiteral("select first 1 FERTIGMENGE from LAUFPOS where AUFTRAGNR = :NR and POS = :POS"),
                {{QStringLiteral("NR"), m_auftragNr}, {QStringLiteral("POS"), m_auftragPos}})
        .toDouble();
}

// Adds the STUECKFERT row the reservation points to by TeileID. Knoten is false for an id of 0 or
// less and also when the row does not exist; the later steps test it before they compute with the
// node's quantity or demand.
void TAuftragsLagerbuchung::knotenLesen(TReservierungsZeile& z)
{
    z.Knoten = false;
    if (z.TeileID <= 0)
        return;
    auto q = abfrage(m_ta.get(),
                     QStringLiteral("select sf.NUMMER, sf.TEILEART, sf.BEDARF, sf.MENGE, sf.ZUTEILUNGSMENGE, "
                                    "sf.FERTIGUNGSMENGE from STUECKFERT sf where sf.NUMMER = :iTeileID"),
                     {{QStringLiteral("iTeileID"), z.TeileID}});
    q->open();
    if (!q->eof()) {
        z.Knoten = true;
        z.KnotenArt = q->fieldByName(QStringLiteral("TEILEART")).asString().trimmed();
        z.KnotenMenge = q->fieldByName(QStringLiteral("MENGE")).asDouble();
        z.KnotenBedarf = q->fieldByName(QStringLiteral("BEDARF")).asDouble();
        z.KnotenFertigungsmenge = q->fieldByName(QStringLiteral("FERTIGUNGSMENGE")).asDouble();
    }
    q->close();
}

// M goes to MATSTAMM and every other kind to ARTIKEL, and the stock is asked for as M or A to
// match. Part numbers are text while MATERIALNR is a number, so a material whose number does not
// convert gets no texts, but its stock is still read.
void TAuftragsLagerbuchung::anzeigeLesen(TReservierungsZeile& z)
{
    const bool material = z.TeileArt == QLatin1String("M");
    if (material) {
        bool ok = false;
        const int nr = z.TeileNr.trimmed().toInt(&ok);
        if (ok) {
            auto q = abfrage(m_ta.get(),
                             QStringLiteral("select m.MATBEZEICH, m.MATWERKST, m.MSTFORMAT, me.MENG_EINH from MATSTAMM m "
                                            "left outer join MENGEINH me on (me.NUMMER = m.MEHNR) where m.MATERIALNR = "
                                            ":iMaterialNr"),
                             {{QStringLiteral("iMaterialNr"), nr}});
            q->open();
            if (!q->eof()) {
                z.Bezeichnung = q->field(0).asString() + QLatin1Char(',') + q->field(1).asString() + QLatin1Char(',')
                                + q->field(2).asString();
                z.Einheit = q->field(3).asString();
            }
            q->close();
        }
    } else {
        auto q = abfrage(m_ta.get(),
                         QStringLiteral("select a.ARTIKELBEZ, me.MENG_EINH from ARTIKEL a left outer join MENGEINH me on "
                                        "(me.NUMMER = a.MEHNR) where a.ARTIKELNR = :cArtikelNr"),
                         {{QStringLiteral("cArtikelNr"), z.TeileNr}});
        q->open();
        if (!q->eof()) {
            z.Bezeichnung = q->field(0).asString();
            z.Einheit = q->field(1).asString();
        }
        q->close();
    }
    if (m_lager) {
        // a stock that could not be read is no 0: the listing fails with it
        const TErgebnis<double> bestand =
            m_lager->_Lagerbestand_Gesamt(z.TeileNr, material ? QStringLiteral("M") : QStringLiteral("A"));
        if (!bestand)
            throw mv::db::Error(bestand.Meldung() + QStringLiteral("\r\n") + bestand.Detail());
        z.Lagerbestand = *bestand;
    }
}

// Lists the position's reservations by number, leaving out those for the part being made. In SQL a
// null TEILENR fails the <> test as well, so such rows are left out too. Errors reach the caller
// as exceptions, so an empty list means there are no rows.
QList<TReservierungsZeile> TAuftragsLagerbuchung::_Reservierungen()
{
    QList<TReservierungsZeile> zeilen;
    {
        TransaktionsWaechter ta(m_ta.get(), TransaktionsBeginn::Neu);
        auto q = abfrage(m_ta.get(),
                         QStringLiteral("select ") + QLatin1String(kReservierungSpalten)
                             + QStringLiteral(" from LAGERRES lr where lr.OBERAUFNR = :iOberAufNr and lr.OBERAUFPOS = "
                                              ":iOberAufPos and lr.OBERAUFART = :cAufKz and lr.TEILENR <> :cTeileNr "
                                              "order by lr.NUMMER"),
                         {{QStringLiteral("iOberAufNr"), m_auftragNr},
                          {QStringLiteral("iOberAufPos"), m_auftragPos},
                          {QStringLiteral("cAufKz"), m_art},
                          {QStringLiteral("cTeileNr"), m_teileNr}});
        q->open();
        for (; !q->eof(); q->next())
            zeilen << zeileAus(*q);
        q->close();
        // The details come in a second pass, once the list query is closed, because both helpers
        // run queries of their own on the same transaction.
        for (TReservierungsZeile& z : zeilen) {
            knotenLesen(z);
            anzeigeLesen(z);
        }
        ta.festschreiben();
    }
    return zeilen;
}

// For a job, kind T, lists the reservations of the whole order whatever their position, and
// TeileID and Filter have no effect. For other kinds it lists those of this position that hang on
// a node of kind M or K; a node without OBERTEILEID is the root and is left out.
QList<TReservierungsZeile> TAuftragsLagerbuchung::_Entnahme_Reservierungen(int TeileID, const QString& Filter)
{
    QList<TReservierungsZeile> zeilen;
    TransaktionsWaechter ta(m_ta.get(), TransaktionsBeginn::Neu);
    const bool job = m_art == QLatin1String("T");
    QString sql = QStringLiteral("select ") + QLatin1String(kReservierungSpalten);
    QVariantMap werte{{QStringLiteral("NR"), m_auftragNr}};
    if (job) {
        // a job's reservations, each once (the tree row by its key, never every row)
        sql += QStringLiteral(", 'M' as KNOTENART from LAGERRES lr left outer join STUECKFERT s on (s.NUMMER = "
                              "lr.TEILEID) where lr.OBERAUFNR = :NR");
    } else {
        // material and purchased parts below the root; the values bound
        sql += QStringLiteral(", s.TEILEART as KNOTENART from LAGERRES lr join STUECKFERT s on (s.NUMMER = lr.TEILEID) "
                              "where s.OBERTEILEID is not null and s.TEILEART in ('M', 'K') and lr.OBERAUFNR = :NR and "
                              "lr.OBERAUFPOS = :POS");
        werte.insert(QStringLiteral("POS"), m_auftragPos);
        if (TeileID > 0) {
            // Filter K picks the node itself, anything else its direct children: TeileID 57 gives
            // lr.TEILEID = 57 for K and s.OBERTEILEID = 57 otherwise. An id of 0 or less sets no
            // limit.
            sql += Filter == QLatin1String("K") ? QStringLiteral(" and lr.TEILEID = :ID")
                                                : QStringLiteral(" and s.OBERTEILEID = :ID");
            werte.insert(QStringLiteral("ID"), TeileID);
        }
    }
    sql += QStringLiteral(" order by lr.NUMMER");
    auto q = abfrage(m_ta.get(), sql, werte);
    q->open();
    for (; !q->eof(); q->next()) {
        TReservierungsZeile z = zeileAus(*q);
        // Replaces the booking kind by the node's kind, or by M for a job. _Verbrauch_Abbuchen
        // expects these letters in its Entnahme mode and maps K back to an article.
        z.TeileArt = q->fieldByName(QStringLiteral("KNOTENART")).asString().trimmed();
        // Proposes the full reserved amount for withdrawal; the stored MENGE is not used.
        z.Menge = z.Reservierungsmenge;
        zeilen << z;
    }
    q->close();
    for (TReservierungsZeile& z : zeilen) {
        knotenLesen(z);
        anzeigeLesen(z);
        // the shown kind is the node's; stock and texts by the booking kind
        if (z.TeileArt != QLatin1String("M")) {
            TReservierungsZeile a = z;
            a.TeileArt = QStringLiteral("A");
            anzeigeLesen(a);
            z.Bezeichnung = a.Bezeichnung;
            z.Einheit = a.Einheit;
            z.Lagerbestand = a.Lagerbestand;
        }
    }
    ta.festschreiben();
    return zeilen;
}

// Brings each row's MENGE in line with the quantity to be made and returns how many rows the stock
// does not cover. A node quantity of 2.5 and a Menge of 4 give 10, written if the row held another
// value. Rows without a node keep their amount but are checked as well. Erledigte may be null.
int TAuftragsLagerbuchung::_Mengen_Pruefen(double Menge, bool Runden, int* Erledigte)
{
    int knapp = 0;
    int erledigt = 0;
    // _Reservierungen finishes its own transaction before the guard below starts, since both work
    // on m_ta.
    QList<TReservierungsZeile> zeilen = _Reservierungen();
    TransaktionsWaechter ta(m_ta.get(), TransaktionsBeginn::Neu);
    for (TReservierungsZeile& z : zeilen) {
        if (z.Knoten && z.Menge != z.KnotenMenge * Menge) {
            z.Menge = z.KnotenMenge * Menge;
            ausfuehren(m_ta.get(), QStringLiteral("update LAGERRES set MENGE = :M where NUMMER = :N"),
                       {{QStringLiteral("M"), z.Menge}, {QStringLiteral("N"), z.Nummer}});
        }
        // With rounding, a stock of 9.996 against a demand of 10 gives 10.00 - 10.00 = 0 and is
        // enough. Without it the rest is -0.004 and the row counts as short.
        const double rest = Runden ? gerundet2(z.Lagerbestand) - gerundet2(z.Menge) : z.Lagerbestand - z.Menge;
        if (rest < 0)
            ++knapp;
        if (z.Erledigt == QLatin1String("J"))
            ++erledigt;
    }
    ta.festschreiben();
    if (Erledigte)
        *Erledigte = erledigt;
    return knapp;
}

// The total is computed here so that the three stored values agree. It is checked as well, because
// two acceptable factors can still give a product that is not. False means the check objected and
// nothing was written.
bool TAuftragsLagerbuchung::_Verbrauch_Setzen(int Nummer, double Menge, double WertEinzeln)
{
    if (!_Zahlen_Pruefen({{QStringLiteral("Die Menge"), Menge},
                          {QStringLiteral("Der Einzelwert"), WertEinzeln},
                          {QStringLiteral("Der Gesamtwert"), Menge * WertEinzeln}})
             .isEmpty())
        return false;
    TransaktionsWaechter ta(m_ta.get(), TransaktionsBeginn::Neu);
    ausfuehren(m_ta.get(),
               QStringLiteral("update LAGERRES set MENGE = :M, WERT_EINZELN = :W, WERT_GESAMT = :G where NUMMER = :N"),
               {{QStringLiteral("M"), Menge},
                {QStringLiteral("W"), WertEinzeln},
                {QStringLiteral("G"), Menge * WertEinzeln},
                {QStringLiteral("N"), Nummer}});
    ta.festschreiben();
    return true;
}

// Adds an open article reservation to this position and returns its number, with which
// _Teil_Setzen then gives it a part. Both amounts start at 0, and _Verbrauch_Abbuchen skips the
// row until a quantity is entered.
int TAuftragsLagerbuchung::_Reservierung_Hinzu()
{
    TransaktionsWaechter ta(m_ta.get(), TransaktionsBeginn::Neu);
    auto p = prozedur(m_ta.get(), QStringLiteral("LAGERRES_NEXTNUMMER"));
    p->execProc();
    const int nummer = p->paramByName(QStringLiteral("NEXT_ID")).asInteger();
    ausfuehren(m_ta.get(),
               QStringLiteral("insert into LAGERRES (NUMMER, DATUM, BENUTZER, OBERAUFNR, OBERAUFPOS, OBERAUFART, TEILEART, "
                              "TEILENR, ERLEDIGT, RESERVIERUNGSMENGE, MENGE) values (:N, :D, :B, :NR, :POS, :ART, 'A', '', "
                              "'N', 0, 0)"),
               {{QStringLiteral("N"), nummer},
                {QStringLiteral("D"), QDateTime(QDate::currentDate(), QTime(0, 0))},
                {QStringLiteral("B"), Aktueller_Anmeldename.left(20)},
                {QStringLiteral("NR"), m_auftragNr},
                {QStringLiteral("POS"), m_auftragPos},
                {QStringLiteral("ART"), m_art}});
    ta.festschreiben();
    return nummer;
}

// Uses the order and position passed in, not the object's own. The insert names no TEILEID: the
// job branch of _Entnahme_Reservierungen keeps rows without a node through its outer join, while
// the other branch needs one.
int TAuftragsLagerbuchung::_Entnahme_Hinzu(int AuftragNr, int AuftragPos)
{
    TransaktionsWaechter ta(m_ta.get(), TransaktionsBeginn::Neu);
    auto p = prozedur(m_ta.get(), QStringLiteral("LAGERRES_NEXTNUMMER"));
    p->execProc();
    const int nummer = p->paramByName(QStringLiteral("NEXT_ID")).asInteger();
    ausfuehren(m_ta.get(),
               QStringLiteral("insert into LAGERRES (NUMMER, TEILENR, OBERAUFNR, OBERAUFPOS, TEILEART) values (:N, '', :NR, "
                              ":POS, 'M')"),
               {{QStringLiteral("N"), nummer}, {QStringLiteral("NR"), AuftragNr}, {QStringLiteral("POS"), AuftragPos}});
    ta.festschreiben();
    return nummer;
}

// Reduces the kind to the two used for booking: " m " becomes M, while K, A or anything else
// becomes A. Whether the part exists is found out later, in _Verbrauch_Abbuchen.
void TAuftragsLagerbuchung::_Teil_Setzen(int Nummer, const QString& TeileArt, const QString& TeileNr)
{
    const QString art = TeileArt.trimmed().toUpper() == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("A");
    TransaktionsWaechter ta(m_ta.get(), TransaktionsBeginn::Neu);
    ausfuehren(m_ta.get(), QStringLiteral("update LAGERRES set TEILEART = :A, TEILENR = :T where NUMMER = :N"),
               {{QStringLiteral("A"), art}, {QStringLiteral("T"), TeileNr.trimmed().left(40)}, {QStringLiteral("N"), Nummer}});
    ta.festschreiben();
}

// Lists the movements whose document is this position, highest number first. A movement joins
// ARTIKEL or MATSTAMM depending on its kind, and coalesce takes description and unit from the side
// that matched. The inner coalesce calls are needed because in SQL one null makes the whole joined
// text null.
QList<TBewegungsZeile> TAuftragsLagerbuchung::_Bewegungen()
{
    QList<TBewegungsZeile> liste;
    TransaktionsWaechter ta(m_ta.get(), TransaktionsBeginn::Neu);
    auto q = abfrage(m_ta.get(),
                     QStringLiteral("select lb.DATUM, lb.MENGE, lb.TEILEART, lb.TEILENR, lb.BENUTZER, lb.WERT, lo.LAGERORT, "
                                    "lb.CHARGENNUMMER, lb.BESTAND_LAGERORT, coalesce(a.ARTIKELBEZ, m.MATBEZEICH || ',' || "
                                    "coalesce(m.MATWERKST, '') || ',' || coalesce(m.MSTFORMAT, '')), me.MENG_EINH "
                                    "from LAGERBEW lb left outer join LAGERORT lo on (lo.NUMMER = lb.LAGERORTNR) "
                                    "left outer join ARTIKEL a on (lb.TEILEART = 'A' and a.ARTIKELNR = lb.TEILENR) "
                                    "left outer join MATSTAMM m on (lb.TEILEART = 'M' and m.MATERIALNR_STR = lb.TEILENR) "
                                    "left outer join MENGEINH me on (me.NUMMER = coalesce(a.MEHNR, m.MEHNR)) "
                                    "where (lb.BELEGNR = :iBelegNr) and (lb.BELEGPOS = :iBelegPos) and (lb.BELEGART = "
                                    ":cAufKz) order by lb.NUMMER desc"),
                     {{QStringLiteral("iBelegNr"), m_auftragNr},
                      {QStringLiteral("iBelegPos"), m_auftragPos},
                      {QStringLiteral("cAufKz"), m_art}});
    q->open();
    for (; !q->eof(); q->next()) {
        TBewegungsZeile z;
        // Read by place, since the description is an expression without a name of its own; the
        // numbers must follow the order of the select list.
        z.Datum = q->field(0).asDateTime();
        z.Menge = q->field(1).asDouble();
        z.TeileArt = q->field(2).asString();
        z.TeileNr = q->field(3).asString();
        z.Benutzer = q->field(4).asString();
        z.Wert = q->field(5).asDouble();
        z.Lagerort = q->field(6).asString();
        z.ChargenNummer = q->field(7).asInteger();
        z.BestandLagerort = q->field(8).asDouble();
        z.Bezeichnung = q->field(9).asString();
        z.Einheit = q->field(10).asString();
        liste << z;
    }
    q->close();
    ta.festschreiben();
    return liste;
}

// For material this is the value of one unit times Menge, so 4.20 and 3 give 12.60; for an article
// _Herstellkosten gets the amount itself and nothing is multiplied here. A material number that
// does not convert or has no row is worth 0, while a valuation that fails is handed on as a
// failure.
TErgebnis<double> TAuftragsLagerbuchung::_Wert(const QString& TeileArt, const QString& TeileNr, double Menge)
{
    if (TeileArt == QLatin1String("M")) {
        bool ok = false;
        const int nr = TeileNr.trimmed().toInt(&ok);
        if (!ok)
            return 0.0;
        double ek = 0;
        {
            TransaktionsWaechter ta(m_ta.get(), TransaktionsBeginn::Neu);
            const QVariant v = wert(m_ta.get(), QStringLiteral("select KALKEKPREIS from MATSTAMM where MATERIALNR = :N"),
                                    {{QStringLiteral("N"), nr}});
            if (!v.isValid())
                return 0.0;
            ek = v.toDouble();
        }
        // Uses the shared module if there is one, otherwise a temporary one that eigenes frees on
        // return. The article branch does the same.
        std::unique_ptr<T_dataMaterial> eigenes;
        T_dataMaterial* m = _dataMaterial;
        if (!m) {
            eigenes = std::make_unique<T_dataMaterial>();
            m = eigenes.get();
        }
        const TErgebnis<double> einheit = m->_Mat_Get_Materialwert(nr, 1, ek);
        if (!einheit)
            return einheit;
        return *einheit * Menge;
    }
    std::unique_ptr<T_dataArtikel> eigenes;
    T_dataArtikel* a = _dataArtikel;
    if (!a) {
        eigenes = std::make_unique<T_dataArtikel>();
        a = eigenes.get();
    }
    return a->_Herstellkosten(TeileNr, Menge);
}

// Books one movement in the caller's transaction and leaves the commit to the caller; m_lager must
// not be null. If the stock module answers with a question and the Rueckfrage handler agrees, the
// booking is repeated with NegativBestaetigt set. Success and Fehler are passed on; a refusal or
// an unconfirmed question becomes 0.
TErgebnis<int> TAuftragsLagerbuchung::buchen(TLagerbewegung& b, QString* meldung)
{
    TErgebnis<int> r = m_lager->_Lagerbuchung(m_ta.get(), b);
    if (r.art() == TErgebnisBasis::Rueckfrage && Rueckfrage && Rueckfrage(r)) {
        b.NegativBestaetigt = true;
        r = m_lager->_Lagerbuchung(m_ta.get(), b);
    }
    if (r || r.art() == TErgebnisBasis::Fehler)
        return r;
    // a declined question is the user's own answer: nothing more to tell
    if (meldung && r.art() == TErgebnisBasis::Abgelehnt)
        *meldung = r.Meldung();
    return 0;
}

// Books finished parts into stock and, for a production order, counts them into LAUFPOS. A result
// of 0 means no movement, because the part is no stock part or the booking was refused or not
// confirmed. Without a stock module it is -1, and an exception is turned into a failed result.
TErgebnis<int> TAuftragsLagerbuchung::_Fertige_Teile_Zubuchen(double Menge, int LagerortNr, QString* Meldung)
{
    if (!m_lager)
        return -1;
    TLagerbewegung b;
    b.TeileArt = QStringLiteral("A");
    b.TeileNr = m_teileNr;
    b.Datum = QDateTime::currentDateTime();
    b.Menge = Menge;
    // Reads "F 1234-2" for position 2 of production order 1234.
    b.Bemerkung = m_art + QLatin1Char(' ') + QString::number(m_auftragNr) + QLatin1Char('-') + QString::number(m_auftragPos);
    b.Buchungsgrund = 1;
    b.BelegNr = m_auftragNr;
    b.BelegPos = m_auftragPos;
    b.BelegArt = m_art == QLatin1String("F") ? QStringLiteral("F") : m_art;
    b.Benutzer = Aktueller_Anmeldename;
    b.ChargenNummer = -1;
    b.Bewertung_Grad = 100;
    TErgebnis<int> ergebnis = -1;
    try {
        // a value that cannot be read books nothing (no movement at 0)
        b.Wert = wertGelesen(_Wert(QStringLiteral("A"), m_teileNr, Menge));
        TransaktionsWaechter ta(m_ta.get(), TransaktionsBeginn::Neu);
        auto a = abfrage(m_ta.get(), QStringLiteral("select LAGERORTNR, LAGERTEIL from ARTIKEL where ARTIKELNR = :N"),
                         {{QStringLiteral("N"), m_teileNr}});
        a->open();
        const int stammLagerort = a->eof() ? 0 : a->field(0).asInteger();
        const bool lagerteil = !a->eof() && a->field(1).asString().trimmed() == QLatin1String("J");
        a->close();
        // 0 counts as a location that was passed in. A negative number asks for the article's own,
        // or 0 when the article has no row.
        b.LagerortNr = LagerortNr >= 0 ? LagerortNr : stammLagerort;
        // With 10 ordered and 6 finished, a receipt of 4 makes 10 and sets ERLKZ to J, while 3
        // makes 9 and leaves it as it was. A MENGE of 0 does not close the position. The sum is
        // repeated in the condition because an update still sees the old FERTIGMENGE on its
        // right-hand side.
        if (m_art == QLatin1String("F"))
            // the finished quantity and the movement are stored together or not at all
            ausfuehren(m_ta.get(),
                       QStringLiteral("update LAUFPOS set FERTIGMENGE = coalesce(FERTIGMENGE, 0) + :M, ERLKZ = case when "
                                      "coalesce(FERTIGMENGE, 0) + :M >= MENGE and MENGE > 0 then 'J' else ERLKZ end where "
                                      "AUFTRAGNR = :NR and POS = :POS"),
                       {{QStringLiteral("M"), Menge},
                        {QStringLiteral("NR"), m_auftragNr},
                        {QStringLiteral("POS"), m_auftragPos}});
        // a part that is no stock part is not booked: the finished quantity
        // of its production order stands alone
        ergebnis = lagerteil ? buchen(b, Meldung) : TErgebnis<int>(0);
        // Commits for a real movement, or for a production order whose part is not kept in stock,
        // where the new FERTIGMENGE is the whole result. A stock part with result 0 is not
        // committed, so the quantity counted up above is dropped with it.
        if (ergebnis.ok() && (*ergebnis > 0 || (*ergebnis == 0 && !lagerteil && m_art == QLatin1String("F"))))
            ta.festschreiben();
    } catch (const std::exception& e) {
        return fehlschlag(QStringLiteral("Fehler beim Ausführen der Lagerbuchung.\r\n"), e);
    }
    return ergebnis;
}

// Each row has its own transaction, so an error in one does not undo those before it, and the loop
// goes on with the next. Rows with Menge 0 give no entry and a stop leaves out the rest, so
// results must be matched by Nummer, not by place. Without a stock module the list is empty.
QList<TVerbrauchsbuchung> TAuftragsLagerbuchung::_Verbrauch_Abbuchen(const QList<TReservierungsZeile>& Zeilen,
                                                                      TReservierungsabzug Abzug,
                                                                      bool StopBeiFehlendemTeil, bool EigenerLagerort)
{
    QList<TVerbrauchsbuchung> ergebnisse;
    if (!m_lager)
        return ergebnisse;
    for (const TReservierungsZeile& z : Zeilen) {
        const double c = z.Menge;
        if (c == 0)
            continue;
        TVerbrauchsbuchung e;
        e.Nummer = z.Nummer;
        // the booking kind: articles for the tree's article kinds, material otherwise
        const bool artikel = Abzug == TReservierungsabzug::Entnahme
                                 ? (z.TeileArt == QLatin1String("B") || z.TeileArt == QLatin1String("E")
                                    || z.TeileArt == QLatin1String("K") || z.TeileArt == QLatin1String("A"))
                                 : z.TeileArt == QLatin1String("A");
        TLagerbewegung b;
        b.TeileArt = artikel ? QStringLiteral("A") : QStringLiteral("M");
        b.TeileNr = z.TeileNr;
        b.Datum = QDateTime::currentDateTime();
        b.Menge = -c;
        // A job's withdrawal list can hold rows from several positions, so there the document is
        // taken from the row; otherwise it is the object's position.
        const int belegNr = Abzug == TReservierungsabzug::Entnahme ? z.OberAufNr : m_auftragNr;
        const int belegPos = Abzug == TReservierungsabzug::Entnahme ? z.OberAufPos : m_auftragPos;
        b.Bemerkung = m_art + QLatin1Char(' ') + QString::number(belegNr) + QLatin1Char('-') + QString::number(belegPos);
        b.Buchungsgrund = 1;
        b.BelegNr = belegNr;
        b.BelegPos = belegPos;
        b.BelegArt = m_art;
        b.Benutzer = Aktueller_Anmeldename;
        b.ChargenNummer = -1;
        b.Bewertung_Grad = 100;
        try {
            TransaktionsWaechter ta(m_ta.get(), TransaktionsBeginn::Neu);
            // the claim: the reservation and the node's demand are ours up to
            // the commit, and still what the row was read with
            if (const QString vergeben = beanspruchen(z, Abzug); !vergeben.isEmpty()) {
                e.Meldung = vergeben;
                ergebnisse << e;
                continue;
            }
            // the part: exists? a stock part? its location and texts
            bool vorhanden = false;
            // Starts as true because just articles have the flag read: material is treated as
            // stock.
            bool lagerteil = true;
            if (artikel) {
                auto q = abfrage(m_ta.get(),
                                 QStringLiteral("select a.LAGERTEIL, a.LAGERORTNR from ARTIKEL a where a.ARTIKELNR = "
                                                ":cArtikelNr"),
                                 {{QStringLiteral("cArtikelNr"), z.TeileNr}});
                q->open();
                if (!q->eof()) {
                    vorhanden = true;
                    lagerteil = q->field(0).asString().trimmed() == QLatin1String("J");
                    if (EigenerLagerort)
                        b.LagerortNr = q->field(1).asInteger();
                }
                q->close();
            } else {
                bool ok = false;
                const int nr = z.TeileNr.trimmed().toInt(&ok);
                if (ok) {
                    auto q = abfrage(m_ta.get(),
                                     QStringLiteral("select m.MATBEZEICH, m.MATWERKST, m.FORMATX, m.FORMATY, m.FORMATZ, "
                                                    "m.LAGERORTNR from MATSTAMM m where m.MATERIALNR = :iMaterialNr"),
                                     {{QStringLiteral("iMaterialNr"), nr}});
                    q->open();
                    if (!q->eof()) {
                        vorhanden = true;
                        if (EigenerLagerort) {
                            b.MatBezeichnung = q->field(0).asString();
                            b.MatWerkstoff = q->field(1).asString();
                            b.MatFormat = q->field(2).asString() + QLatin1Char('x') + q->field(3).asString()
                                          + QLatin1Char('x') + q->field(4).asString();
                            b.LagerortNr = q->field(5).asInteger();
                        }
                    }
                    q->close();
                }
            }
            // Reports the missing part and ends the run; rows booked before it stay booked.
            // Without the flag the row goes on to the booking.
            if (!vorhanden && StopBeiFehlendemTeil) {
                e.TeilFehlt = true;
                ergebnisse << e;
                break;
            }
            // A total held by the row, for instance from _Verbrauch_Setzen, is taken as it is. 0
            // counts as not entered and is worked out by _Wert, except for material that does not
            // exist, which stays at 0.
            double v = z.WertGesamt;
            if (v == 0 && (artikel || vorhanden))
                v = wertGelesen(artikel ? _Wert(QStringLiteral("A"), z.TeileNr, c) : _Wert(QStringLiteral("M"), z.TeileNr, c));
            b.Wert = v;
            // the reservation and the demand go with the movement (a part that
            // is no stock part is not booked, its demand is still lowered)
            if (lagerteil) {
                QString sql;
                QVariantMap werte{{QStringLiteral("N"), z.Nummer}, {QStringLiteral("C"), c}};
                // With a reservation of 5 and a consumption of 8, Untergrenze0 stops at 0,
                // OhneGrenze goes to -3, and Entnahme takes min(8, 5) = 5 for kinds M and K and
                // also ends at 0. A consumption of 3 leaves 2 in these cases.
                switch (Abzug) {
                case TReservierungsabzug::Untergrenze0:
                    sql = QStringLiteral("update LAGERRES lr set lr.RESERVIERUNGSMENGE = maxvalue(coalesce("
                                         "lr.RESERVIERUNGSMENGE, 0) - :C, 0) where lr.NUMMER = :N");
                    break;
                case TReservierungsabzug::OhneGrenze:
                    sql = QStringLiteral("update LAGERRES lr set lr.RESERVIERUNGSMENGE = coalesce(lr.RESERVIERUNGSMENGE, "
                                         "0) - :C where lr.NUMMER = :N");
                    break;
                case TReservierungsabzug::Entnahme:
                    if (z.TeileArt == QLatin1String("M") || z.TeileArt == QLatin1String("K")) {
                        werte.insert(QStringLiteral("C"), std::min(c, z.Reservierungsmenge));
                        sql = QStringLiteral("update LAGERRES lr set lr.RESERVIERUNGSMENGE = lr.RESERVIERUNGSMENGE - :C "
                                             "where lr.NUMMER = :N");
                    } else {
                        // The remaining kinds give up their whole reservation whatever was
                        // consumed. Their statement has no :C, so the value is taken out again.
                        werte.remove(QStringLiteral("C"));
                        sql = QStringLiteral("update LAGERRES lr set lr.RESERVIERUNGSMENGE = 0 where lr.NUMMER = :N");
                    }
                    break;
                }
                ausfuehren(m_ta.get(), sql, werte);
            }
            // The procedure gets the new demand, not a difference: 12 less a consumption of 5
            // passes 7. This holds because beanspruchen has locked the node and compared its
            // demand. It does so under this same condition, so the two must be changed together.
            if (z.Knoten && Abzug != TReservierungsabzug::Entnahme) {
                // the demand as claimed above (the row's is the stored one)
                auto p = prozedur(m_ta.get(), QStringLiteral("FERT_SET_STUECKFERT_BEDARF"),
                                  {{QStringLiteral("INUMMER"), z.TeileID}, {QStringLiteral("FBEDARF"), z.KnotenBedarf - c}});
                p->execProc();
            }
            const TErgebnis<int> r = buchen(b, &e.Meldung);
            e.Ergebnis = r.wertOder(-1);
            e.Fehlschlag = r;
            // The reservation and the demand were lowered in this transaction, so without a commit
            // they go back along with a refused booking. For a part that is no stock part 0 is the
            // expected answer, and the commit keeps its lowered demand.
            if (e.Ergebnis > 0 || (e.Ergebnis == 0 && !lagerteil))
                ta.festschreiben();
        } catch (const std::exception& ex) {
            e.Fehlschlag = fehlschlag(QStringLiteral("Fehler beim Abbuchen des Teile-/Materialverbrauchs.\r\n"), ex);
            e.Ergebnis = -1;
        }
        ergebnisse << e;
    }
    return ergebnisse;
}

// Locks the reservation, and the node's demand where it will be changed, and returns an empty text
// if both still hold what the caller read. Otherwise the text tells whether the list is out of
// date or another booking holds the lock. The lock lasts until the transaction ends, so this must
// be called in the transaction that books.
QString TAuftragsLagerbuchung::beanspruchen(const TReservierungsZeile& z, TReservierungsabzug Abzug)
{
    const QString teil = z.TeileNr.trimmed();
    try {
        // nowait: a booking of it running elsewhere answers at once
        const QList<QVariantMap> res = zeilenLesen(
            m_ta.get(), QStringLiteral("select coalesce(RESERVIERUNGSMENGE, 0) as R from LAGERRES where NUMMER = :N with lock"),
            {{QStringLiteral("N"), z.Nummer}});
        const auto gleichViel = [](double a, double b) { return std::abs(a - b) < 1e-9; };
        // A reservation that no longer exists gives no row and counts as changed. Amounts are
        // doubles, so they are compared with a small tolerance.
        bool gleich = !res.isEmpty() && gleichViel(res.first().value(QStringLiteral("R")).toDouble(), z.Reservierungsmenge);
        if (gleich && z.Knoten && Abzug != TReservierungsabzug::Entnahme) {
            const QList<QVariantMap> knoten = zeilenLesen(
                m_ta.get(), QStringLiteral("select coalesce(BEDARF, 0) as B from STUECKFERT where NUMMER = :T with lock"),
                {{QStringLiteral("T"), z.TeileID}});
            gleich = !knoten.isEmpty() && gleichViel(knoten.first().value(QStringLiteral("B")).toDouble(), z.KnotenBedarf);
        }
        if (gleich)
            return {};
        return QStringLiteral("Die Reservierung von Teil %1 wurde inzwischen an einem anderen Arbeitsplatz gebucht. "
                              "Es wurde nichts gebucht; bitte lesen Sie die Reservierungen neu.")
            .arg(teil);
    } catch (const mv::db::Error& f) {
        // A lock conflict is an ordinary answer here; other database errors go on to the catch in
        // _Verbrauch_Abbuchen and fail the row.
        if (!f.isLockConflict())
            throw;
        return QStringLiteral("Die Reservierung von Teil %1 wird gerade an einem anderen Arbeitsplatz gebucht. "
                              "Es wurde nichts gebucht; bitte versuchen Sie es gleich noch einmal.")
            .arg(teil);
    }
}

// Closes the position. A production order is cut down to what was made, so 10 ordered and 7
// finished end as MENGE 7 with ERLKZ J. Open reservations are set to 0 for every kind of order, in
// the same transaction; their rows remain.
TErgebnis<> TAuftragsLagerbuchung::_Als_Erledigt_Kennzeichnen()
{
    try {
        TransaktionsWaechter ta(m_ta.get(), TransaktionsBeginn::Neu);
        if (m_art == QLatin1String("F"))
            ausfuehren(m_ta.get(),
                       QStringLiteral("update LAUFPOS set MENGE = FERTIGMENGE, ERLKZ = 'J' where AUFTRAGNR = :NR and POS "
                                      "= :POS"),
                       {{QStringLiteral("NR"), m_auftragNr}, {QStringLiteral("POS"), m_auftragPos}});
        ausfuehren(m_ta.get(),
                   QStringLiteral("update LAGERRES set RESERVIERUNGSMENGE = 0 where OBERAUFNR = :NR and OBERAUFPOS = :POS "
                                  "and OBERAUFART = :ART"),
                   {{QStringLiteral("NR"), m_auftragNr},
                    {QStringLiteral("POS"), m_auftragPos},
                    {QStringLiteral("ART"), m_art}});
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return fehlschlag(QStringLiteral("Fehler beim Löschen der offenen Reservierungen.\r\n"), e);
    }
}

// Takes LAGERRES numbers and sets their reserved amounts to 0 in one transaction, so an error at
// one number leaves them all as they were. An empty list succeeds without a write.
TErgebnis<> TAuftragsLagerbuchung::_Reservierungen_Zuruecksetzen(const QList<int>& Nummern)
{
    try {
        TransaktionsWaechter ta(m_ta.get(), TransaktionsBeginn::Neu);
        for (int n : Nummern)
            ausfuehren(m_ta.get(),
                       QStringLiteral("update LAGERRES lr set lr.RESERVIERUNGSMENGE = :dMenge where lr.NUMMER = :iNummer"),
                       {{QStringLiteral("dMenge"), 0.0}, {QStringLiteral("iNummer"), n}});
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return fehlschlag(QStringLiteral("Fehler beim Zurücksetzen der Reservierungen.\r\n"), e);
    }
}
