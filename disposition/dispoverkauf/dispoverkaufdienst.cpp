// The sales-side disposition of a customer-order position, headless.
#include "disposition/dispoverkauf/dispoverkaufdienst.h"

#include <QHash>
#include <stdexcept>

#include "core/data/dataglobal.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "disposition/daten/datadisposition.h"
#include "disposition/daten/intern.h"
#include "disposition/daten/teilbestaende.h"
#include "disposition/dispoauftrag/direktbestellung.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "stock/daten/datalager.h"

using namespace datenzugriff;
using namespace dispo;

namespace {

const QVariantMap positionsWerte(const TVerkaufsposition& P)
{
    return {{QStringLiteral("NR"), P.AuftragNr}, {QStringLiteral("POS"), P.AufPos}};
}

} // namespace

// The SQL in this class runs on the one transaction m_ta, created here and finished in the
// destructor. A method has to end its work on it before another begins, so helpers such as Zahlen
// and Reservierung are called before their caller opens its own guard.
TDispoVerkaufDienst::TDispoVerkaufDienst(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("TDispoVerkaufDienst"));
    m_ta = neueTransaktion(this, QStringLiteral("TransactionView"));
}

TDispoVerkaufDienst::~TDispoVerkaufDienst()
{
    transaktionAbschliessen(m_ta);
}

QString TDispoVerkaufDienst::Anforderungsart(const QString& Typ)
{
    if (Typ == QLatin1String("K") || Typ == QLatin1String("D") || Typ == QLatin1String("M"))
        return Typ;
    return QStringLiteral("A");
}

// Master data come first, from MATSTAMM or ARTIKEL, then the stock figures from
// _Teil_Bestaende_Lesen, and the derived sums last. An unknown part is a success with Vorhanden
// false and figures of 0, so test Vorhanden as well as the result. Exceptions from the queries are
// not caught here.
TErgebnis<TVerkaufZahlen> TDispoVerkaufDienst::Zahlen(const QString& TeileNr, const QString& TeileArt,
                                                      const QDate& Termin)
{
    TVerkaufZahlen z;
    const bool material = TeileArt == QLatin1String("M");
    {
        TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
        // Both selects deliver the same seven columns in the same order, so the reading below
        // serves either table. For a material, literals fill three of them: type 'M', 'N' so that
        // the minimum stock counts in full, and lot size 0.
        auto q = material
                     ? abfrage(m_ta,
                               QStringLiteral("select 'M', MINBESTAND, 'N', MAXBESTAND, 0, LIEFERZEIT, LIEFERANT from "
                                              "MATSTAMM where MATERIALNR = :NR"),
                               {{QStringLiteral("NR"), TeileNr.trimmed().toInt()}})
                     : abfrage(m_ta,
                               QStringLiteral("select TYP, MINBESTAND, MINBESTAND_UNTERSCHREITUNG, MAXBESTAND, "
                                              "LOSGROESSE, LIEFERZEIT, LIEFERANT from ARTIKEL where ARTIKELNR = :NR"),
                               {{QStringLiteral("NR"), TeileNr}});
        q->open();
        if (!q->eof()) {
            z.Vorhanden = true;
            z.Typ = q->field(0).asString().trimmed();
            // a minimum stock that may be fallen short of counts as 0
            z.Mindestbestand = q->field(2).asString().trimmed() == QLatin1String("J") ? 0 : q->field(1).asDouble();
            z.Maxbestand = q->field(3).asDouble();
            z.Losgroesse = q->field(4).asDouble();
            z.Lieferzeit = q->field(5).asDouble();
            z.Lieferant = q->field(6).asInteger();
        }
        q->close();
        if (z.Lieferant > 0)
            z.Lieferantname = wert(m_ta, QStringLiteral("select SUCHNAME from LIEFERST where LIEFNR = :NR"),
                                   {{QStringLiteral("NR"), z.Lieferant}})
                                  .toString();
        ta.festschreiben();
    }
    if (!z.Vorhanden)
        return z;
    const TErgebnis<TTeilBestaende> gelesen =
        _Teil_Bestaende_Lesen(TeileArt, TeileNr, material ? QStringLiteral("M") : Anforderungsart(z.Typ), Termin);
    if (!gelesen)
        return gelesen;
    const TTeilBestaende& b = *gelesen;
    // A negative stock counts as 0 and does not enlarge the shortfall. Frei may well be negative:
    // stock 50, minimum 10 and reserved 60 give 50 − 10 − 60 = −20, and with 5 in production and
    // nothing on order Verfuegbar is −15.
    z.Lagerbestand = std::max(0.0, b.Lagerbestand);
    z.Reserviert = b.Reserviert;
    z.Bestellt = b.Bestellt;
    z.InFertigung = b.InFertigung;
    z.Angefordert = b.Angefordert;
    z.Frei = z.Lagerbestand - z.Mindestbestand - z.Reserviert;
    // Angefordert is left out here; Vorschlag adds it, so that a quantity already requested is not
    // suggested again.
    z.Verfuegbar = z.Frei + z.InFertigung + z.Bestellt;
    return z;
}

// Mindestbestand and Reserviert are already inside Frei and must not be subtracted again. With
// Frei −20, nothing on order, 5 in production and 3 requisitioned the sum is −12 and the
// suggestion 12; a sum of exactly 0 suggests nothing.
double TDispoVerkaufDienst::Vorschlag(const TVerkaufZahlen& Z)
{
    const double summe = Z.Frei + Z.Bestellt + Z.InFertigung + Z.Angefordert;
    return summe < 0 ? -summe : 0;
}

// The lot size is a lower limit, not a multiple: 12 missing become 25 with a lot size of 25, but
// stay 12 with one of 10 or 0. When nothing is missing the result stays 0 whatever the lot size.
double TDispoVerkaufDienst::Vorschlag_Los(const TVerkaufZahlen& Z)
{
    const double v = Vorschlag(Z);
    return v > 0 && Z.Losgroesse > v ? Z.Losgroesse : v;
}

// Should the position have several reservations, the one with the lowest NUMMER counts. Without
// one the result is 0 and *Menge keeps the caller's value, so the caller has to initialise it.
int TDispoVerkaufDienst::Reservierung(const TVerkaufsposition& P, double* Menge)
{
    TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
    auto q = abfrage(m_ta,
                     QStringLiteral("select first 1 NUMMER, RESERVIERUNGSMENGE from LAGERRES where OBERAUFNR = :NR and "
                                    "OBERAUFPOS = :POS and OBERAUFART = 'K' order by NUMMER"),
                     positionsWerte(P));
    q->open();
    int nr = 0;
    if (!q->eof()) {
        nr = q->field(0).asInteger();
        if (Menge)
            *Menge = q->field(1).asDouble();
    }
    q->close();
    ta.festschreiben();
    return nr;
}

// Reads the figures, looks for an existing row, writes and commits, then reads the figures again
// for the suggestion. Zahlen and Reservierung run before the guard below because they open their
// own on the same m_ta.
TErgebnis<double> TDispoVerkaufDienst::Reservieren(const TVerkaufsposition& P, double Menge)
{
    // the figures go into the reservation: none without them
    const TErgebnis<TVerkaufZahlen> zahlen = Zahlen(P.ArtikelNr, P.TeileArt, P.Termin);
    if (!zahlen)
        return zahlen;
    const TVerkaufZahlen& vorher = *zahlen;
    const int vorhanden = Reservierung(P);
    try {
        TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
        // Changing the existing row keeps the position at one reservation. The update touches
        // quantity, date and user; the stock figures and TERMIN in the row remain those of its
        // creation.
        if (vorhanden > 0) {
            ausfuehren(m_ta,
                       QStringLiteral("update LAGERRES set RESERVIERUNGSMENGE = :MENGE, DATUM = :DATUM, BENUTZER = :B "
                                      "where NUMMER = :NR"),
                       {{QStringLiteral("MENGE"), Menge},
                        {QStringLiteral("DATUM"), datumWert(QDate::currentDate())},
                        {QStringLiteral("B"), benutzer()},
                        {QStringLiteral("NR"), vorhanden}});
        } else {
            auto p = prozedur(m_ta, QStringLiteral("LAGERRES_NEXTNUMMER"));
            p->execProc();
            const int nummer = p->paramByName(QStringLiteral("NEXT_ID")).value().toInt();
            // LAGERBESTAND to BESTELLT_GESAMT are a snapshot from before this write, so
            // RESERVIERUNGGESAMT does not contain the quantity being reserved here.
            ausfuehren(m_ta,
                       QStringLiteral("insert into LAGERRES (NUMMER, OBERAUFNR, OBERAUFPOS, OBERAUFART, TEILENR, TEILEART, "
                                      "LAGERBESTAND, MINDESTBESTAND, RESERVIERUNGGESAMT, IN_FERTIGUNG, BESTELLT_GESAMT, "
                                      "RESERVIERUNGSMENGE, DATUM, BENUTZER, TERMIN, ERLEDIGT) values (:NUMMER, :NR, :POS, "
                                      "'K', :TEILENR, 'A', :LB, :MB, :RG, :IF, :BG, :MENGE, :DATUM, :B, :TERMIN, 'N')"),
                       {{QStringLiteral("NUMMER"), nummer},
                        {QStringLiteral("NR"), P.AuftragNr},
                        {QStringLiteral("POS"), P.AufPos},
                        {QStringLiteral("TEILENR"), P.ArtikelNr},
                        {QStringLiteral("LB"), vorher.Lagerbestand},
                        {QStringLiteral("MB"), vorher.Mindestbestand},
                        {QStringLiteral("RG"), vorher.Reserviert},
                        {QStringLiteral("IF"), vorher.InFertigung},
                        {QStringLiteral("BG"), vorher.Bestellt},
                        {QStringLiteral("MENGE"), Menge},
                        {QStringLiteral("DATUM"), datumWert(QDate::currentDate())},
                        {QStringLiteral("B"), benutzer()},
                        {QStringLiteral("TERMIN"), datumWert(P.Termin)}});
        }
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Speichern der Reservierung."), e);
    }
    // Read anew after the commit, because the old figures do not know the quantity just written. A
    // failure from here on leaves the reservation in the table.
    const TErgebnis<TVerkaufZahlen> nachher = Zahlen(P.ArtikelNr, P.TeileArt, P.Termin);
    if (!nachher)
        return nachher;
    return Vorschlag_Los(*nachher);
}

TErgebnis<> TDispoVerkaufDienst::Reservierung_Loeschen(int Nummer)
{
    try {
        // committed at once: a closed window never leaves the delete hanging
        festSchreiben(m_ta, QStringLiteral("delete from LAGERRES where NUMMER = :NR"), {{QStringLiteral("NR"), Nummer}});
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Löschen der Reservierung."), e);
    }
}

int TDispoVerkaufDienst::Anzahl_Anforderungen(const TVerkaufsposition& P)
{
    return festLesen(m_ta,
                 QStringLiteral("select count(*) from ANFORDERUNG where OBERAUFNR = :NR and OBERAUFPOS = :POS and "
                                "OBERAUFART = 'K'"),
                 positionsWerte(P))
        .toInt();
}

int TDispoVerkaufDienst::Anzahl_Fertigungsauftraege(const TVerkaufsposition& P)
{
    return festLesen(m_ta,
                 QStringLiteral("select count(*) from LAUFPOS where OBERAUFTRAGNR = :NR and OBERAUFTRAGPOS = :POS"),
                 positionsWerte(P))
        .toInt();
}

// BELEGART stands in the head, hence the join: positions of documents of another kind than 'B' are
// not counted.
int TDispoVerkaufDienst::Anzahl_Bestellungen(const TVerkaufsposition& P)
{
    return festLesen(m_ta,
                 QStringLiteral("select count(*) from BESTPOS b join BESTKOPF k on (k.BESTNR = b.BESTNR) where "
                                "k.BELEGART = 'B' and b.AUFTRAGNR = :NR and b.AUFPOS = :POS"),
                 positionsWerte(P))
        .toInt();
}

// The figures are read for the position's own date, while the new row gets the Termin passed in
// separately.
TErgebnis<> TDispoVerkaufDienst::Anfordern(const TVerkaufsposition& P, double Menge, const QDate& Termin)
{
    try {
        // the kind of the requisition comes from the figures
        const TErgebnis<TVerkaufZahlen> zahlen = Zahlen(P.ArtikelNr, P.TeileArt, P.Termin);
        // Thrown so that the catch below puts the general message around the reason, as it does
        // for a failed write.
        if (!zahlen)
            throw std::runtime_error(zahlen.Meldung().toStdString());
        const TVerkaufZahlen& z = *zahlen;
        TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
        auto p = prozedur(m_ta, QStringLiteral("ANFORDERUNG_NEXTNUMMER"));
        p->execProc();
        const int nummer = p->paramByName(QStringLiteral("NEXT_ID")).value().toInt();
        // Only "K" and "D" are taken over as TEILEART; every other type, "M" or empty included, is
        // written as "A". ERLEDIGT starts at 'N', which lets Anforderung_Loeschen delete the row:
        // it refuses one with 'J'.
        ausfuehren(m_ta,
                   QStringLiteral("insert into ANFORDERUNG (NUMMER, OBERAUFNR, OBERAUFPOS, OBERAUFART, MENGE, MEHNR, "
                                  "TEILEART, TEILENR, TERMIN, DATUM, BENUTZER, ERLEDIGT) values (:NUMMER, :NR, :POS, 'K', "
                                  ":MENGE, :MEHNR, :ART, :TEILENR, :TERMIN, :DATUM, :B, 'N')"),
                   {{QStringLiteral("NUMMER"), nummer},
                    {QStringLiteral("NR"), P.AuftragNr},
                    {QStringLiteral("POS"), P.AufPos},
                    {QStringLiteral("MENGE"), Menge},
                    {QStringLiteral("MEHNR"), P.MehNr},
                    {QStringLiteral("ART"), z.Typ == QLatin1String("K") || z.Typ == QLatin1String("D")
                                                ? z.Typ
                                                : QStringLiteral("A")},
                    {QStringLiteral("TEILENR"), P.ArtikelNr},
                    {QStringLiteral("TERMIN"), datumWert(Termin)},
                    {QStringLiteral("DATUM"), datumWert(QDate::currentDate())},
                    {QStringLiteral("B"), benutzer()}});
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Speichern der Anforderung."), e);
    }
}

// Looks the row up first, then decides. Check and delete share one transaction, and each return
// path commits first, so that m_ta is free for the next call. A number that no longer exists gives
// the empty text too, the same as a deletion.
QString TDispoVerkaufDienst::Anforderung_Loeschen(const TVerkaufsposition& P, int Nummer)
{
    TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
    auto q = abfrage(m_ta,
                     QStringLiteral("select OBERAUFNR, OBERAUFPOS, OBERAUFART, ERLEDIGT from ANFORDERUNG where NUMMER = :NR"),
                     {{QStringLiteral("NR"), Nummer}});
    q->open();
    if (q->eof()) {
        q->close();
        ta.festschreiben();
        return QString();
    }
    const bool eigene = q->field(0).asInteger() == P.AuftragNr && q->field(1).asInteger() == P.AufPos
                        && q->field(2).asString().trimmed() == QLatin1String("K");
    const bool erledigt = q->field(3).asString().trimmed() == QLatin1String("J");
    q->close();
    if (!eigene) {
        ta.festschreiben();
        return QStringLiteral("Anforderungen können nur vom zugehörigen Auftrag gelöscht werden.");
    }
    if (erledigt) {
        ta.festschreiben();
        return QStringLiteral("Die Anforderung wurde bereits weiterbearbeitet.\n\rLöschen ist daher nicht mehr "
                              "möglich.\n\r(evtl. Fertigungsauftrag oder Bestellung löschen).");
    }
    ausfuehren(m_ta, QStringLiteral("delete from ANFORDERUNG where NUMMER = :NR"), {{QStringLiteral("NR"), Nummer}});
    ta.festschreiben();
    return QString();
}

// The head in LAUFSTM comes first, then the one position in LAUFPOS that refers to it by nr; one
// commit covers both, so no head is stored without its position. OBERAUFTRAGNR and OBERAUFTRAGPOS
// tie the order to the customer position, and Anzahl_Fertigungsauftraege finds it by them.
TErgebnis<int> TDispoVerkaufDienst::Fertigungsauftrag_Anlegen(const TVerkaufsposition& P, double Menge,
                                                              const QDate& Termin)
{
    try {
        const QString bez = festLesen(m_ta, QStringLiteral("select ARTIKELBEZ from ARTIKEL where ARTIKELNR = :NR"),
                                  {{QStringLiteral("NR"), P.ArtikelNr}})
                                .toString();
        TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
        auto kopf = prozedur(m_ta, QStringLiteral("LAUFSTM_NEXTAUFTRAGNR"));
        kopf->execProc();
        const int nr = kopf->paramByName(QStringLiteral("NEXT_ID")).value().toInt();
        ausfuehren(m_ta, QStringLiteral("insert into LAUFSTM (AUFTRAGNR, DATUM, BENUTZER, DMS_GRUPPE_NR) values (:NR, "
                                        ":DATUM, :B, :DMS)"),
                   {{QStringLiteral("NR"), nr},
                    {QStringLiteral("DATUM"), datumWert(QDate::currentDate())},
                    {QStringLiteral("B"), benutzer()},
                    {QStringLiteral("DMS"), _dataGlobal ? QVariant(_dataGlobal->_Get_DMS_GruppenNummer()) : QVariant()}});
        auto pos = prozedur(m_ta, QStringLiteral("LAUFPOS_NEXTNUMMER"));
        pos->execProc();
        const int nummer = pos->paramByName(QStringLiteral("NEXT_ID")).value().toInt();
        ausfuehren(m_ta,
                   QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, MENGE, MEHNR, TEILENR, BEZEICHNUNG, "
                                  "TERMIN, ERLKZ, OBERAUFTRAGNR, OBERAUFTRAGPOS, OBERAUFTRAGART) values (:NUMMER, :NR, 1, "
                                  ":MENGE, :MEHNR, :TEILENR, :BEZ, :TERMIN, 'N', :ONR, :OPOS, 'K')"),
                   {{QStringLiteral("NUMMER"), nummer},
                    {QStringLiteral("NR"), nr},
                    {QStringLiteral("MENGE"), Menge},
                    {QStringLiteral("MEHNR"), P.MehNr},
                    {QStringLiteral("TEILENR"), P.ArtikelNr},
                    {QStringLiteral("BEZ"), bez},
                    {QStringLiteral("TERMIN"), datumWert(Termin)},
                    {QStringLiteral("ONR"), P.AuftragNr},
                    {QStringLiteral("OPOS"), P.AufPos}});
        ta.festschreiben();
        return nr;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Anlegen des Fertigungsauftrags !"), e);
    }
}

// Supplier and unit factor are looked up and committed before _Direktbestellung_Anlegen writes the
// order; its result goes back unchanged. If the article is missing, b keeps its default supplier
// and factor.
TErgebnis<int> TDispoVerkaufDienst::Bestellung_Anlegen(const TVerkaufsposition& P, double Menge, const QDate& Termin)
{
    TDirektbestellung b;
    b.TeileNr = P.ArtikelNr;
    {
        TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
        auto q = abfrage(m_ta, QStringLiteral("select LIEFERANT, FAKTOR_BESTME from ARTIKEL where ARTIKELNR = :NR"),
                         {{QStringLiteral("NR"), P.ArtikelNr}});
        q->open();
        if (!q->eof()) {
            b.Lieferant = q->field(0).asInteger();
            // A null factor means one to one. A stored 0 is passed on as 0 and left to the direct
            // order.
            b.Faktor = q->field(1).isNull() ? 1.0 : q->field(1).asDouble();
        }
        q->close();
        ta.festschreiben();
    }
    b.Menge = Menge;
    b.Termin = Termin;
    b.AuftragNr = P.AuftragNr;
    b.AufPos = P.AufPos;
    return _Direktbestellung_Anlegen(b);
}

// One pass is enough because parents come before their children: a child sees the finished mark of
// its parent, so the mark runs down to any depth. Each node is compared with the full available
// quantity, without deducting what other nodes need: with 10 available, two nodes of 6 are both
// marked.
TErgebnis<> TDispoVerkaufDienst::Verfuegbarkeit_Pruefen(QList<TStrukturKnoten>& Knoten, const QDate& Termin)
{
    QHash<QString, double> verfuegbar;  // per kind and part, read once
    for (qsizetype i = 0; i < Knoten.size(); ++i) {
        TStrukturKnoten& k = Knoten[i];
        const int e = k.Eltern;
        // The test e < i ignores a parent that comes later or is the node itself, since its mark
        // is not settled yet; the -1 of the top node goes on to the comparison.
        if (e >= 0 && e < i && Knoten.at(e).Verfuegbar) {
            k.Verfuegbar = true;
            continue;
        }
        const QString schluessel = k.TeileArt + QLatin1Char('|') + k.TeileNr;
        if (!verfuegbar.contains(schluessel)) {
            const TErgebnis<TVerkaufZahlen> z = Zahlen(k.TeileNr, k.TeileArt, Termin);
            if (!z)
                return z;
            verfuegbar.insert(schluessel, z->Verfuegbar);
        }
        // Equal is enough: 5 required and 5 available marks the node. An unknown part has 0
        // available, so it is marked only for a quantity of 0 or less.
        k.Verfuegbar = k.Menge <= verfuegbar.value(schluessel);
    }
    return {};
}
