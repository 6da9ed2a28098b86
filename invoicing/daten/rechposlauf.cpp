// One run of new invoice rows in one transaction with prepared statements
// and the look-ups of the run kept.
#include "invoicing/daten/rechposlauf.h"

#include <QDate>
#include <stdexcept>

#include "articles/daten/dataartikel.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "invoicing/daten/datarechnung.h"
#include "invoicing/daten/meldung.h"
#include "invoicing/daten/rechenregeln.h"
#include "platform/db/error.h"

namespace {

// Gives the article service, creating it on first use. The pointer from new is not kept here: the
// return value relies on the constructor having set _dataArtikel.
T_dataArtikel* artikeldienstLauf()
{
    if (!_dataArtikel)
        new T_dataArtikel(_dataGlobal ? static_cast<QObject*>(_dataGlobal) : nullptr);
    return _dataArtikel;
}

// The text is built once and the same string is handed out afterwards. Columns and placeholders
// pair up by position, and the placeholder names must match the keys einfuegen binds, so a new
// column needs a change in three places.
const QString& einfuegeSql()
{
    static const QString sql = QStringLiteral(
        "insert into Rechpos (NUMMER, RECHNR, RECHPOS, AUFTRAGNR, AUFPOS, PREISART, RMENGE, MEHNR, "
        "ARTIKELBEZ, ARTIKELNR, EPREIS, RABATT, GPREIS, MWST, GPREISBRUTTO, MWSTPROZ, BESTELLNR, "
        "SKONTOFAEHIG, ERLOESKONTO, BEMERKUNG, SATZNR, LIEFERSCHEINNR, LIEFERSCHEINPOS, "
        "PREISMENGE, BESTPOS, MWSTNR, MWSTFIBUCODE, SN_START, SN_ENDE, HN_START, HN_ENDE) values "
        "(:NUMMER, :RECHNR, :RECHPOS, :AUFTRAGNR, :AUFPOS, :PREISART, :RMENGE, :MEHNR, "
        ":ARTIKELBEZ, :ARTIKELNR, :EPREIS, :RABATT, :GPREIS, :MWST, :GPREISBRUTTO, :MWSTPROZ, "
        ":BESTELLNR, :SKONTOFAEHIG, :ERLOESKONTO, :BEMERKUNG, :SATZNR, :LIEFERSCHEINNR, "
        ":LIEFERSCHEINPOS, :PREISMENGE, :BESTPOS, :MWSTNR, :MWSTFIBUCODE, :SN_START, :SN_ENDE, "
        ":HN_START, :HN_ENDE)");
    return sql;
}

} // namespace

RechPosLauf::RechPosLauf(mv::db::Transaction* t) : TransaktionsLauf(t) {}

// Returns a reference into m_koepfe. QHash does not promise that it outlives a later insert into
// the same hash, so a caller should be done with it before asking for another invoice. In
// einfuegen this holds, since steuer only adds to m_steuern.
const RechPosLauf::Kopf& RechPosLauf::kopf(int RechNr)
{
    auto it = m_koepfe.find(RechNr);
    if (it != m_koepfe.end())
        return it.value();
    Kopf k;
    const QList<QVariantMap> z =
        zeilen(QStringLiteral("select rk.KUNDENNR, k.LAND from RECHKOPF rk left join KUNDEN k on "
                              "(k.KUNDENNR = rk.KUNDENNR) where rk.RECHNR = :NR"),
               {{QStringLiteral("NR"), RechNr}});
    if (!z.isEmpty()) {
        k.kunde = z.first().value(QStringLiteral("KUNDENNR")).toString();
        k.land = z.first().value(QStringLiteral("LAND")).toString();
    }
    // An invoice that was not found is kept too, with empty customer and country, so it is not
    // queried again for the next row.
    return m_koepfe.insert(RechNr, k).value();
}

// Account and rate depend on customer, country and article together, so two invoices of the same
// customer in one run share the entry. Nothing is stored when a look-up fails, because both checks
// throw before the insert.
const RechPosLauf::Steuer& RechPosLauf::steuer(const Kopf& k, const QString& ArtikelNr)
{
    // The separator character keeps the parts apart: without it, customer "12" with country "3"
    // would give the same key as customer "1" with country "23".
    const QString schluessel = k.kunde + QChar(0x1f) + k.land + QChar(0x1f) + ArtikelNr;
    auto it = m_steuern.find(schluessel);
    if (it != m_steuern.end())
        return it.value();
    Steuer s;
    T_dataArtikel* a = artikeldienstLauf();
    // an account that cannot be read ends the run
    const TErgebnis<int> konto = a->_ART_GET_ERLOESKTO(ArtikelNr, k.kunde);
    _Erledigt_Oder_Werfen(konto);
    s.konto = *konto;
    // a rate that cannot be read ends the run as well (no rate of 0 stored)
    const TErgebnis<bool> ust = a->_Art_Get_USt(ArtikelNr, k.kunde, s.code, s.satz, s.nr, k.land,
                                                QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    _Erledigt_Oder_Werfen(ust);
    // An answer of false is not an error but means that no rate applies. The output values are
    // reset so that nothing the call may have left in them reaches the row; the account read
    // before stays.
    if (!*ust) {
        s.code.clear();
        s.satz = 0;
        s.nr = 0;
    }
    return m_steuern.insert(schluessel, s).value();
}

// Fills the four numbers from the delivery note position; 0 stands for "no range". Both ranges are
// cleared first, so a position that is not found leaves no old values with the caller.
void RechPosLauf::seriennummern(int Ls, int LsPos, int& snStart, int& snEnde, int& hnStart, int& hnEnde)
{
    snStart = snEnde = hnStart = hnEnde = 0;
    // Should several rows share the same note and position number, the one with the lowest NUMMER
    // decides.
    const QList<QVariantMap> z = zeilen(
        QStringLiteral("select first 1 lp.SN_START, lp.SN_ENDE, lp.HN_START, lp.HN_ENDE from LIEFPOS lp "
                       "where (lp.LIEFERSCHEINNR = :LS) and (lp.LIEFERSCHEINPOS = :POS) order by lp.NUMMER"),
        {{QStringLiteral("LS"), Ls}, {QStringLiteral("POS"), LsPos}});
    if (z.isEmpty())
        return;
    const QVariantMap& r = z.first();
    // The end is taken over only together with a start; an end without a start is ignored.
    if (!r.value(QStringLiteral("SN_START")).isNull()) {
        snStart = r.value(QStringLiteral("SN_START")).toInt();
        snEnde = r.value(QStringLiteral("SN_ENDE")).toInt();
    }
    if (!r.value(QStringLiteral("HN_START")).isNull()) {
        hnStart = r.value(QStringLiteral("HN_START")).toInt();
        hnEnde = r.value(QStringLiteral("HN_ENDE")).toInt();
    }
}

// Collects everything the row needs before writing it: head, account and rate, amounts, number
// ranges, then the new number. An exception on the way leaves before the insert, and rows inserted
// earlier in the run remain uncommitted until festschreiben.
int RechPosLauf::einfuegen(int RechNr, const TNeueRechPos& p)
{
    const Kopf& k = kopf(RechNr);
    // A row without an article keeps these defaults, so it gets rate 0, no VAT and account 0.
    Steuer st;
    if (!p.ARTIKELNR.isEmpty())
        st = steuer(k, p.ARTIKELNR);
    const TRechPosWerte w = _Rechne_Position_Werte(p.RMENGE, p.EPREIS, p.PREISMENGE, p.RABATT, st.satz);
    int snStart = 0, snEnde = 0, hnStart = 0, hnEnde = 0;
    // Only a row linked to a delivery note position has ranges to look up; both numbers are needed
    // to find it.
    if (p.LIEFERSCHEINNR > 0 && p.LIEFERSCHEINPOS > 0) {
        seriennummern(p.LIEFERSCHEINNR, p.LIEFERSCHEINPOS, snStart, snEnde, hnStart, hnEnde);
        // The end follows the invoiced quantity, not the delivered one: a note covering 100 to
        // 149, invoiced with quantity 40, stores 139. With start 0 the end stays as read.
        snEnde = _Nummernbereich_Ende(snStart, p.RMENGE, snEnde);
        hnEnde = _Nummernbereich_Ende(hnStart, p.RMENGE, hnEnde);
    }
    const QList<QVariantMap> n = zeilen(QStringLiteral("execute procedure RECHPOS_NEXTNUMMER"));
    // Both an empty answer and a NULL NEXT_ID end up as 0 and are turned into an error, so no row
    // is written under number 0.
    const int nummer = n.isEmpty() ? 0 : n.first().value(QStringLiteral("NEXT_ID")).toInt();
    if (nummer <= 0)
        throw mv::db::Error(QStringLiteral("Keine neue Positionsnummer erhalten (RECHPOS_NEXTNUMMER)."));
    using rechnung_intern::oderNull;
    // The rate stored as MWSTPROZ is the one the amounts were calculated with. An empty
    // SKONTOFAEHIG is stored as 'J'. Range ends become NULL unless their start is above 0, so no
    // end stands in the table without a start.
    ausfuehren(einfuegeSql(),
               {{QStringLiteral("NUMMER"), nummer},
                {QStringLiteral("RECHNR"), RechNr},
                {QStringLiteral("RECHPOS"), p.RECHPOS},
                {QStringLiteral("AUFTRAGNR"), oderNull(p.AUFTRAGNR)},
                {QStringLiteral("AUFPOS"), oderNull(p.AUFPOS)},
                {QStringLiteral("PREISART"), p.PREISART},
                {QStringLiteral("RMENGE"), p.RMENGE},
                {QStringLiteral("MEHNR"), oderNull(p.MEHNR)},
                {QStringLiteral("ARTIKELBEZ"), oderNull(p.ARTIKELBEZ)},
                {QStringLiteral("ARTIKELNR"), oderNull(p.ARTIKELNR)},
                {QStringLiteral("EPREIS"), p.EPREIS},
                {QStringLiteral("RABATT"), p.RABATT},
                {QStringLiteral("GPREIS"), w.GPREIS},
                {QStringLiteral("MWST"), w.MWST},
                {QStringLiteral("GPREISBRUTTO"), w.GPREISBRUTTO},
                {QStringLiteral("MWSTPROZ"), st.satz},
                {QStringLiteral("BESTELLNR"), oderNull(p.BESTELLNR)},
                {QStringLiteral("SKONTOFAEHIG"), p.SKONTOFAEHIG.isEmpty() ? QStringLiteral("J") : p.SKONTOFAEHIG},
                {QStringLiteral("ERLOESKONTO"), oderNull(st.konto)},
                {QStringLiteral("BEMERKUNG"), oderNull(p.BEMERKUNG)},
                {QStringLiteral("SATZNR"), oderNull(p.SATZNR)},
                {QStringLiteral("LIEFERSCHEINNR"), oderNull(p.LIEFERSCHEINNR)},
                {QStringLiteral("LIEFERSCHEINPOS"), oderNull(p.LIEFERSCHEINPOS)},
                {QStringLiteral("PREISMENGE"), p.PREISMENGE},
                {QStringLiteral("BESTPOS"), p.BESTPOS},
                {QStringLiteral("MWSTNR"), oderNull(st.nr)},
                {QStringLiteral("MWSTFIBUCODE"), oderNull(st.code)},
                {QStringLiteral("SN_START"), oderNull(snStart)},
                {QStringLiteral("SN_ENDE"), snStart > 0 ? QVariant(snEnde) : QVariant()},
                {QStringLiteral("HN_START"), oderNull(hnStart)},
                {QStringLiteral("HN_ENDE"), hnStart > 0 ? QVariant(hnEnde) : QVariant()}});
    return nummer;
}
