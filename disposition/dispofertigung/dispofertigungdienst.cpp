// The disposition of a production-order position, headless.
#include "disposition/dispofertigung/dispofertigungdienst.h"

#include <QDateTime>
#include <cmath>
#include <memory>

#include "core/data/dataglobal.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "disposition/daten/datadisposition.h"
#include "disposition/daten/fertigungsauftrag.h"
#include "disposition/daten/intern.h"
#include "disposition/daten/teilbestaende.h"
#include "disposition/dispoauftrag/direktbestellung.h"
#include "disposition/dispoauftrag/sperrwiederholung.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/text/format.h"
#include "stock/daten/datalager.h"

using namespace datenzugriff;
using namespace dispo;

namespace {

// Snapshot of one article master row for building the tree. The defaults describe an article that
// does not exist, so callers must test vorhanden before they rely on the type or the material
// number.
struct FertArtikel {
    bool vorhanden = false;
    QString typ;
    int materialNr = 0;
    double teileProFormat = 0;
};

// Reads the master data inside the caller's transaction and neither begins nor commits one. A
// number without an ARTIKEL row is no error here: the struct comes back with vorhanden false, and
// the tree build ends on that.
FertArtikel fertArtikel(mv::db::Transaction* t, const QString& nr)
{
    FertArtikel a;
    auto q = abfrage(t, QStringLiteral("select TYP, MATERIALNR, TEILEPROFORMAT from ARTIKEL where ARTIKELNR = :NR"),
                     {{QStringLiteral("NR"), nr}});
    q->open();
    if (!q->eof()) {
        a.vorhanden = true;
        a.typ = q->field(0).asString().trimmed();
        a.materialNr = q->field(1).asInteger();
        a.teileProFormat = q->field(2).asDouble();
    }
    q->close();
    return a;
}

// the six leading columns of a requisition or production-order row: number,
// node, order, position, quantity and date
TFertBelegZeile belegZeileLesen(mv::db::Query& q)
{
    TFertBelegZeile z;
    z.Nummer = q.field(0).asInteger();
    z.TeileID = q.field(1).asInteger();
    z.Auftrag = q.field(2).asInteger();
    z.Pos = q.field(3).asInteger();
    z.Menge = q.field(4).asDouble();
    z.Termin = alsDatum(q.field(5).value());
    return z;
}

} // namespace

// The service keeps one transaction object, m_ta, which its database methods share, and a tree
// service, m_baum, to which work on the node tree is delegated. m_baum is handed this as its
// owner, so the destructor does not delete it.
TDispoFertigungDienst::TDispoFertigungDienst(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("TDispoFertigungDienst"));
    m_ta = neueTransaktion(this, QStringLiteral("TransactionView"));
    m_baum = new TDispoAuftragDienst(this);
}

TDispoFertigungDienst::~TDispoFertigungDienst()
{
    transaktionAbschliessen(m_ta);
}

// Runs the build through the lock-retry helper. The lambda may therefore be executed more than
// once, which is why the build itself starts by resetting *Neu and does all its writing in one
// transaction.
TErgebnis<int> TDispoFertigungDienst::Stueckliste_Anlegen(const TFertDispoPosition& P, bool* Neu)
{
    return _Bei_Sperre_Wiederholen([&] { return stuecklisteAnlegen(P, Neu); });
}

// Returns the root node number of the position's tree and creates the tree if there is none. A
// result of 0 means that the position's article has no master row. *Neu becomes true only when
// this call has built and committed a tree, so a caller can tell a fresh tree from one it merely
// found.
TErgebnis<int> TDispoFertigungDienst::stuecklisteAnlegen(const TFertDispoPosition& P, bool* Neu)
{
    // Cleared before anything can return or throw, so a found tree, a missing article or a
    // repeated attempt never leaves an old true behind.
    if (Neu)
        *Neu = false;
    TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
    // the position's row lock: a second window waits and then finds the tree
    ausfuehren(m_ta, QStringLiteral("update LAUFPOS set TEILEID = TEILEID where AUFTRAGNR = :NR and POS = :POS"),
               {{QStringLiteral("NR"), P.AuftragNr}, {QStringLiteral("POS"), P.AufPos}});
    // A root is a node without a parent, stored as NULL or 0. Should a position have several, the
    // lowest number wins, so repeated calls agree on the same root.
    const int vorhanden =
        wert(m_ta,
             QStringLiteral("select first 1 NUMMER from STUECKFERT where AUFTRAGNR = :NR and AUFPOS = :POS and "
                            "coalesce(OBERTEILEID, 0) = 0 order by NUMMER"),
             {{QStringLiteral("NR"), P.AuftragNr}, {QStringLiteral("POS"), P.AufPos}})
            .toInt();
    if (vorhanden > 0) {
        // Committed although no row has changed in content: the update above holds the row lock on
        // the position, and a waiting window can go on only when this transaction ends.
        ta.festschreiben();
        return vorhanden;
    }
    const FertArtikel wurzel = fertArtikel(m_ta, P.TeileNr);
    if (!wurzel.vorhanden) {
        ta.festschreiben();
        return 0;
    }
    // Inserts one STUECKFERT node and returns its number. Values outside their range stand for
    // "none" and are stored as NULL: auftrag or ober of 0, and a negative menge. Only the root is
    // written with an order and position; its descendants are tied to it through OBERTEILEID
    // alone. Each node starts undisposed with the position's date.
    const auto zeile = [&](int auftrag, int pos, double menge, const QString& teil, const QString& art, int ober,
                           const QVariant& vorlauf, const QVariant& bedarf, const QVariant& stpos) {
        // The number is drawn before the insert because the caller needs it as parent number for
        // the next level.
        const int nr = naechsteNummer(m_ta, QStringLiteral("STUECKFERT_NEXTNUMMER"));
        ausfuehren(m_ta,
                   QStringLiteral("insert into STUECKFERT (NUMMER, AUFTRAGNR, AUFPOS, MENGE, TEILENR, TEILEART, TERMIN, "
                                  "OBERTEILEID, VORLAUFTAGE, DISPONIERT, BEDARF, STPOS) values (:NUMMER, :NR, :POS, :MENGE, "
                                  ":TEILENR, :ART, :TERMIN, :OBER, :VORLAUF, 'N', :BEDARF, :STPOS)"),
                   {{QStringLiteral("NUMMER"), nr},
                    {QStringLiteral("NR"), auftrag > 0 ? QVariant(auftrag) : QVariant()},
                    {QStringLiteral("POS"), auftrag > 0 ? QVariant(pos) : QVariant()},
                    {QStringLiteral("MENGE"), menge >= 0 ? QVariant(menge) : QVariant()},
                    {QStringLiteral("TEILENR"), teil},
                    {QStringLiteral("ART"), art},
                    {QStringLiteral("TERMIN"), datumWert(P.Termin)},
                    {QStringLiteral("OBER"), ober > 0 ? QVariant(ober) : QVariant()},
                    {QStringLiteral("VORLAUF"), vorlauf},
                    {QStringLiteral("BEDARF"), bedarf},
                    {QStringLiteral("STPOS"), stpos}});
        return nr;
    };
    // The root stands for one piece of the article, hence quantity 1. The number of pieces wanted
    // goes into BEDARF, which stays NULL on the nodes below until they are disposed.
    const int wurzelNr = zeile(P.AuftragNr, P.AufPos, 1, P.TeileNr, wurzel.typ, 0, QVariant(), P.Bedarf, QVariant());
    // One node whose bill of material is still to be expanded. pfad lists the article numbers from
    // the root down to and including this node, which is what the check for cycles needs.
    struct Eintrag {
        QString teil;
        int nummer;
        QStringList pfad;
    };
    // Work list for a breadth-first walk. With root A holding B and C, the list grows from A to A,
    // B, C, and the parts of B are queued behind C.
    QList<Eintrag> liste{{P.TeileNr, wurzelNr, {P.TeileNr}}};
    QString fehler;
    bool ende = false;
    // The bound is evaluated anew on each pass because the body appends to the list. The walk also
    // stops on a cycle, which undoes everything, and on a missing article, which keeps the nodes
    // inserted so far and still commits them.
    for (int i = 0; i < liste.size() && !ende && fehler.isEmpty(); ++i) {
        // A copy on purpose: appending to liste further down can move its elements, and a
        // reference into it would then dangle while e.nummer and e.pfad are still in use.
        const Eintrag e = liste.at(i);
        const FertArtikel a = fertArtikel(m_ta, e.teil);
        if (!a.vorhanden)
            break;
        // An article made from a material gets that material as an extra child of kind M. Its
        // quantity is the share of one format used per piece: with 8 parts per format, 1.0 / 8 =
        // 0.125. Without a usable figure, -1 is passed, which the lambda stores as NULL. Material
        // nodes are never queued, so they stay leaves.
        if (a.materialNr > 0)
            zeile(0, 0, a.teileProFormat > 0 ? 1.0 / a.teileProFormat : -1, QString::number(a.materialNr),
                  QStringLiteral("M"), e.nummer, 0, QVariant(), QVariant());
        auto q = abfrage(m_ta, QStringLiteral("select UTEILNR, UTEILMENGE, VORLAUF, POS from STUECK_A where ARTIKELNR = "
                                              ":NR order by POS, NUMMER"),
                         {{QStringLiteral("NR"), e.teil}});
        // The rows are gathered and the query closed before the loop below runs further selects
        // and inserts on the same transaction.
        QList<std::tuple<QString, double, int, int>> bom;
        for (q->open(); !q->eof(); q->next())
            bom.append({q->field(0).asString(), q->field(1).asDouble(), q->field(2).asInteger(), q->field(3).asInteger()});
        q->close();
        for (const auto& [uteil, menge, vorlauf, pos] : bom) {
            // Checks the path and not the whole tree, so the same article may occur in several
            // branches. A contains B contains A is refused: when B is expanded, its path is A, B
            // and already holds A. The second condition caps the nesting depth and ends with the
            // same message.
            if (e.pfad.contains(uteil) || e.pfad.size() > T_dataDisposition::Max_Stuecklistentiefe) {
                fehler = QStringLiteral("Die Stückliste von Artikel %1 enthält den Artikel %2 in sich selbst.")
                             .arg(P.TeileNr, uteil);
                break;
            }
            const FertArtikel u = fertArtikel(m_ta, uteil);
            if (!u.vorhanden) {
                ende = true;  // a missing article ends the build
                break;
            }
            const int nr = zeile(0, 0, menge, uteil, u.typ, e.nummer, vorlauf, QVariant(), pos);
            // Only a call with Aufruf_Aus_Belegung goes deeper. Otherwise nothing is queued, the
            // loop ends after the root, and the tree has the root, its material and its direct
            // parts.
            if (P.Aufruf_Aus_Belegung)
                liste << Eintrag{uteil, nr, e.pfad + QStringList{uteil}};
        }
    }
    // A cycle is found only after nodes have been inserted, so the whole transaction is taken back
    // and no partial tree remains.
    if (!fehler.isEmpty()) {
        ta.zuruecknehmen();
        return TErgebnis<>::Fehler(fehler + QStringLiteral(" Die Fertigungsstückliste wurde nicht erzeugt."));
    }
    // Links the position to its root as the last step, in the same transaction as the nodes, so
    // LAUFPOS never points to a root that was not committed.
    ausfuehren(m_ta, QStringLiteral("update LAUFPOS set TEILEID = :T where AUFTRAGNR = :NR and POS = :POS"),
               {{QStringLiteral("T"), wurzelNr}, {QStringLiteral("NR"), P.AuftragNr}, {QStringLiteral("POS"), P.AufPos}});
    ta.festschreiben();
    if (Neu)
        *Neu = true;
    return wurzelNr;
}

// Translates the production position into the position type of the tree service and lets that
// service read the tree. Only order, position and demand are passed on; the other members of p
// keep their defaults.
QList<TDispoKnoten> TDispoFertigungDienst::Baum_Lesen(const TFertDispoPosition& P)
{
    TDispoPosition p;
    p.AuftragNr = P.AuftragNr;
    p.AufPos = P.AufPos;
    p.BMenge = P.Bedarf;
    return m_baum->Baum_Lesen(p);
}

// Works in two steps: limits and lot size come from the master row, the stock movements from the
// shared stock reader. A missing master row is no error; Vorhanden stays false and the limits stay
// at their defaults. A failed stock read is returned as an error, so a caller must not take it for
// figures of zero.
TErgebnis<TFertZahlen> TDispoFertigungDienst::Zahlen(const QString& TeileArt, const QString& TeileNr,
                                                     const QDate& Termin)
{
    TFertZahlen z;
    // The kind M decides between the two master tables: materials are found by an integer number
    // in MATSTAMM, articles by their text number in ARTIKEL. The other methods here split the same
    // way.
    const bool material = TeileArt == QLatin1String("M");
    {
        // The block ends this guard before the stock figures are read further down.
        TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
        // Both selects deliver the same six columns in the same order, so one block can read
        // either. The material branch supplies constants where it has no column of its own: type
        // M, stock part J and lot size 0, which Bestellmenge treats as no lot size.
        auto q = material ? abfrage(m_ta,
                                    QStringLiteral("select 'M', 'J', MINBESTAND, MINBESTAND_UNTERSCHREITUNG, MAXBESTAND, 0 "
                                                   "from MATSTAMM where MATERIALNR = :NR"),
                                    {{QStringLiteral("NR"), TeileNr.trimmed().toInt()}})
                          : abfrage(m_ta,
                                    QStringLiteral("select TYP, LAGERTEIL, MINBESTAND, MINBESTAND_UNTERSCHREITUNG, "
                                                   "MAXBESTAND, LOSGROESSE from ARTIKEL where ARTIKELNR = :NR"),
                                    {{QStringLiteral("NR"), TeileNr}});
        q->open();
        if (!q->eof()) {
            z.Vorhanden = true;
            z.Typ = q->field(0).asString().trimmed();
            z.Lagerteil = q->field(1).asString().trimmed();
            // Where the master row permits going below the minimum (J), the minimum is set to 0,
            // so that it reduces neither the free stock nor raises the order quantity.
            z.Mindestbestand = q->field(3).asString().trimmed() == QLatin1String("J") ? 0 : q->field(2).asDouble();
            z.Maximalbestand = q->field(4).asDouble();
            z.Losgroesse = q->field(5).asDouble();
        }
        q->close();
        ta.festschreiben();
    }
    // Depends on z.Typ from the master row, so this must come after the block above.
    const QString anfArt = material ? QStringLiteral("M") : TDispoAuftragDienst::Anforderungsart(z.Typ);
    const TErgebnis<TTeilBestaende> gelesen = _Teil_Bestaende_Lesen(TeileArt, TeileNr, anfArt, Termin);
    if (!gelesen)
        return gelesen;
    const TTeilBestaende& b = *gelesen;
    z.Lagerbestand = b.Lagerbestand;
    z.Reserviert = b.Reserviert;
    z.Bestellt = b.Bestellt;
    z.InFertigung = b.InFertigung;
    z.Angefordert = b.Angefordert;
    // A negative stock counts as 0 here, while Bestellmenge uses the raw stock. Example: stock
    // 100, minimum 20 and reserved 30 give 50 free; with 10 in production and 40 on order, 100 are
    // available. Both results may be negative.
    z.Freibestand = std::max(z.Lagerbestand, 0.0) - z.Mindestbestand - z.Reserviert;
    z.Verfuegbar = z.Freibestand + z.InFertigung + z.Bestellt;
    return z;
}

// Computes how much is still to be procured: what is reserved plus the minimum, less stock,
// orders, production and open requests. Example: 120 reserved, 50 in stock, minimum 10, 20 ordered
// give 120 - 50 + 10 - 20 = 60. The function uses only its arguments and does no database access.
double TDispoFertigungDienst::Bestellmenge(const TFertZahlen& Z, bool Material)
{
    double q = Z.Reserviert - Z.Lagerbestand + Z.Mindestbestand - Z.Bestellt - Z.InFertigung - Z.Angefordert;
    if (q < 0)
        q = 0;
    // The lot size is a lower bound and not a multiple. With a lot size of 100, a need of 60
    // becomes 100, but 150 stays 150. A need of 0 is not raised, and materials are left out.
    if (q > 0 && !Material && Z.Vorhanden && Z.Losgroesse > 0 && q < Z.Losgroesse)
        q = Z.Losgroesse;
    return q;
}

bool TDispoFertigungDienst::Reservierung_Vorhanden(int TeileID)
{
    return festLesen(m_ta, QStringLiteral("select count(*) from LAGERRES where TEILEID = :T"), {{QStringLiteral("T"), TeileID}})
               .toInt()
           > 0;
}

// Returns the stock figures as they were stored with the node's reservation, and not the present
// ones. If the node has several reservations, the one with the lowest number is used, hence the
// order by. Vorhanden tells a node without reservation from one whose figures were all 0.
TDispoFertigungDienst::TVorReservierung TDispoFertigungDienst::Vor_Reservierung(int TeileID)
{
    TVorReservierung v;
    TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
    auto q = abfrage(m_ta,
                     QStringLiteral("select first 1 LAGERBESTAND, MINDESTBESTAND, RESERVIERUNGGESAMT, BESTELLT_GESAMT, "
                                    "IN_FERTIGUNG from LAGERRES where TEILEID = :T order by NUMMER"),
                     {{QStringLiteral("T"), TeileID}});
    q->open();
    if (!q->eof()) {
        v.Vorhanden = true;
        v.Lagerbestand = q->field(0).asDouble();
        v.Mindestbestand = q->field(1).asDouble();
        v.Reserviert = q->field(2).asDouble();
        v.Bestellt = q->field(3).asDouble();
        v.InFertigung = q->field(4).asDouble();
    }
    q->close();
    ta.festschreiben();
    return v;
}

// Adds up all reservations of the node; the coalesce turns the NULL that sum yields for no rows
// into 0.
double TDispoFertigungDienst::Reservierungsmenge(int TeileID)
{
    return festLesen(m_ta, QStringLiteral("select coalesce(sum(RESERVIERUNGSMENGE), 0) from LAGERRES where TEILEID = :T"),
                 {{QStringLiteral("T"), TeileID}})
        .toDouble();
}

double TDispoFertigungDienst::Zuteilung(int TeileID)
{
    return festLesen(m_ta, QStringLiteral("select coalesce(ZUTEILUNGSMENGE, 0) from STUECKFERT where NUMMER = :T"),
                 {{QStringLiteral("T"), TeileID}})
        .toDouble();
}

// Writes the reservation together with a snapshot of the stock figures and sets the node's demand
// to the reserved quantity. A quantity of 0 or an existing reservation is answered as a refusal,
// which differs from the error result for failed reads and writes. DISPONIERT is not touched here;
// that is left to the caller.
TErgebnis<> TDispoFertigungDienst::Reservierung_Anlegen(const TFertDispoPosition& P, const TDispoKnoten& Knoten,
                                                        double Menge)
{
    if (Menge == 0)
        return TErgebnis<>::Abgelehnt(QStringLiteral("bitte Reservierungsmenge eintragen"));
    // One reservation per node is the rule this method keeps; to change a quantity, the existing
    // one must first be removed through Reservierung_Loeschen.
    if (Reservierung_Vorhanden(Knoten.Nummer))
        return TErgebnis<>::Abgelehnt(QStringLiteral("es besteht bereits eine Reservierung !"));
    const bool material = Knoten.TeileArt == QLatin1String("M");
    // the figures go into the reservation: none without them
    const TErgebnis<TFertZahlen> zahlen = Zahlen(Knoten.TeileArt, Knoten.TeileNr, P.Termin);
    if (!zahlen)
        return zahlen;
    // Read before the insert, so the stored figures show the state without this reservation.
    // Zahlen also runs and commits its own transaction on m_ta, so it is called before the guard
    // below is opened.
    const TFertZahlen& z = *zahlen;
    try {
        TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
        QString bez;
        double wertEinzeln = 0;
        // The article branch selects an empty second column so that the price has index 2 in both
        // cases. If the master row is missing, the reservation is still written, with an empty
        // description and a value of 0.
        auto q = material ? abfrage(m_ta,
                                    QStringLiteral("select MATBEZEICH, MATWERKST, KALKEKPREIS from MATSTAMM where "
                                                   "MATERIALNR = :NR"),
                                    {{QStringLiteral("NR"), Knoten.TeileNr.trimmed().toInt()}})
                          : abfrage(m_ta, QStringLiteral("select ARTIKELBEZ, '', KALKEKPREIS from ARTIKEL where ARTIKELNR = :NR"),
                                    {{QStringLiteral("NR"), Knoten.TeileNr}});
        q->open();
        if (!q->eof()) {
            bez = q->field(0).asString();
            if (material)
                bez += QStringLiteral("  ") + q->field(1).asString();
            wertEinzeln = q->field(2).asDouble();
        }
        q->close();
        // Asks the database which order position the node belongs to. If that gives no positive
        // position, the insert below uses the position of P instead.
        const int aufPos = wert(m_ta, QStringLiteral("select RAUFTRAGPOS from TEILEID_GET_AUFTRAG(:T)"),
                                {{QStringLiteral("T"), Knoten.Nummer}})
                               .toInt();
        ausfuehren(m_ta,
                   QStringLiteral("insert into LAGERRES (NUMMER, TEILEART, TEILENR, OBERAUFNR, OBERAUFPOS, OBERAUFART, "
                                  "TEILEID, LAGERBESTAND, MINDESTBESTAND, RESERVIERUNGGESAMT, IN_FERTIGUNG, "
                                  "BESTELLT_GESAMT, RESERVIERUNGSMENGE, BENUTZER, DATUM, ERLEDIGT, TERMIN, BEZEICHNUNG, "
                                  "WERT_EINZELN, WERT_GESAMT) values (:NUMMER, :ART, :TEILENR, :NR, :POS, 'F', :T, :LB, "
                                  ":MB, :RG, :IF, :BG, :MENGE, :B, :DATUM, 'N', :TERMIN, :BEZ, :WE, :WG)"),
                   {{QStringLiteral("NUMMER"), naechsteNummer(m_ta, QStringLiteral("LAGERRES_NEXTNUMMER"))},
                    {QStringLiteral("ART"), material ? QStringLiteral("M") : QStringLiteral("A")},
                    {QStringLiteral("TEILENR"), Knoten.TeileNr},
                    {QStringLiteral("NR"), P.AuftragNr},
                    {QStringLiteral("POS"), aufPos > 0 ? aufPos : P.AufPos},
                    {QStringLiteral("T"), Knoten.Nummer},
                    {QStringLiteral("LB"), z.Lagerbestand},
                    {QStringLiteral("MB"), z.Mindestbestand},
                    {QStringLiteral("RG"), z.Reserviert},
                    {QStringLiteral("IF"), z.InFertigung},
                    {QStringLiteral("BG"), z.Bestellt},
                    {QStringLiteral("MENGE"), Menge},
                    {QStringLiteral("B"), benutzer()},
                    {QStringLiteral("DATUM"), datumWert(QDate::currentDate())},
                    {QStringLiteral("TERMIN"), datumWert(P.Termin)},
                    {QStringLiteral("BEZ"), bez.left(100)},
                    {QStringLiteral("WE"), wertEinzeln},
                    {QStringLiteral("WG"), wertEinzeln * Menge}});
        // In the same transaction as the insert, so that demand and reservation cannot drift apart
        // if one of the two writes fails.
        ausfuehren(m_ta, QStringLiteral("update STUECKFERT set BEDARF = :B where NUMMER = :T"),
                   {{QStringLiteral("B"), Menge}, {QStringLiteral("T"), Knoten.Nummer}});
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Speichern der Reservierung."), e);
    }
    return {};
}

// Removes the node's reservations and its unplanned operations and sets the allocation back to 0,
// all in one transaction. BEDARF and DISPONIERT of the node keep their values, so a caller that
// wants the node open again has to write them itself.
TErgebnis<> TDispoFertigungDienst::Reservierung_Loeschen(int TeileID)
{
    try {
        TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
        const QVariantMap w{{QStringLiteral("T"), TeileID}};
        ausfuehren(m_ta, QStringLiteral("delete from LAGERRES where TEILEID = :T"), w);
        // operations the planning board has placed stay
        ausfuehren(m_ta, QStringLiteral("delete from KOSTRES where TEILEID = :T and coalesce(EINGEPLANT, 'N') <> 'J'"), w);
        ausfuehren(m_ta, QStringLiteral("update STUECKFERT set ZUTEILUNGSMENGE = 0 where NUMMER = :T"), w);
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Löschen der Reservierung."), e);
    }
}

// Creates an open request: ERLEDIGT is N and no order number is set, which is the state in which
// Anforderung_Loeschen will still remove it. Contrast Bestellen, whose request is written as done
// and already carries the order.
TErgebnis<> TDispoFertigungDienst::Anfordern(const TFertDispoPosition& P, const TDispoKnoten& Knoten, double Menge,
                                      const QDate& Termin, const QString& Bemerkung)
{
    const bool material = Knoten.TeileArt == QLatin1String("M");
    try {
        TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
        // The unit is taken from the master row at this moment and stored with the request, so a
        // later change of the master data does not alter it.
        const int mehNr = material ? wert(m_ta, QStringLiteral("select MEHNR from MATSTAMM where MATERIALNR = :NR"),
                                          {{QStringLiteral("NR"), Knoten.TeileNr.trimmed().toInt()}})
                                         .toInt()
                                   : wert(m_ta, QStringLiteral("select MEHNR from ARTIKEL where ARTIKELNR = :NR"),
                                          {{QStringLiteral("NR"), Knoten.TeileNr}})
                                         .toInt();
        const int aufPos = wert(m_ta, QStringLiteral("select RAUFTRAGPOS from TEILEID_GET_AUFTRAG(:T)"),
                                {{QStringLiteral("T"), Knoten.Nummer}})
                               .toInt();
        ausfuehren(m_ta,
                   QStringLiteral("insert into ANFORDERUNG (NUMMER, OBERAUFNR, OBERAUFPOS, OBERAUFART, MENGE, MEHNR, "
                                  "TEILEART, TEILENR, TEILEID, TERMIN, DATUM, BENUTZER, ERLEDIGT, BEMERKUNG) values (:NUMMER, "
                                  ":NR, :POS, 'F', :MENGE, :MEHNR, :ART, :TEILENR, :T, :TERMIN, :DATUM, :B, 'N', :BEM)"),
                   {{QStringLiteral("NUMMER"), naechsteNummer(m_ta, QStringLiteral("ANFORDERUNG_NEXTNUMMER"))},
                    {QStringLiteral("NR"), P.AuftragNr},
                    {QStringLiteral("POS"), aufPos > 0 ? aufPos : P.AufPos},
                    {QStringLiteral("MENGE"), Menge},
                    {QStringLiteral("MEHNR"), mehNr},
                    {QStringLiteral("ART"), material ? QStringLiteral("M") : TDispoAuftragDienst::Anforderungsart(Knoten.TeileArt)},
                    {QStringLiteral("TEILENR"), Knoten.TeileNr},
                    {QStringLiteral("T"), Knoten.Nummer},
                    {QStringLiteral("TERMIN"), datumWert(Termin)},
                    {QStringLiteral("DATUM"), datumWert(QDate::currentDate())},
                    {QStringLiteral("B"), benutzer()},
                    {QStringLiteral("BEM"), Bemerkung}});
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Speichern der Anforderung."), e);
    }
}

// Places a direct order for the node and records a matching request. Returns the order number, or
// -1 with the reason in Meldung. The quantity arrives as typed text; text that is no number, 0 and
// negative values are all refused before the database is touched.
int TDispoFertigungDienst::Bestellen(const TFertDispoPosition& P, const TDispoKnoten& Knoten, const QString& Menge,
                                     const QDate& Termin, const QString& Bemerkung, QString* Meldung)
{
    double menge = 0;
    if (!mv::text::tryStrToFloat(Menge, menge) || menge <= 0) {
        if (Meldung)
            *Meldung = QStringLiteral("Sie haben keine Menge eingetragen !");
        return -1;
    }
    const bool material = Knoten.TeileArt == QLatin1String("M");
    TDirektbestellung b;
    b.Kennzeichen = material ? QStringLiteral("M") : QStringLiteral("A");
    b.TeileNr = Knoten.TeileNr;
    b.Menge = menge;
    b.Termin = Termin;
    b.AuftragNr = P.AuftragNr;
    b.Aufart = QStringLiteral("F");
    {
        // This transaction only collects supplier, factor and position. It is committed before the
        // order is placed, and the request is then written under a guard of its own in the
        // callback.
        TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
        auto q = material ? abfrage(m_ta, QStringLiteral("select LIEFERANT, FAKTOR_BESTME from MATSTAMM where MATERIALNR = :NR"),
                                    {{QStringLiteral("NR"), Knoten.TeileNr.trimmed().toInt()}})
                          : abfrage(m_ta, QStringLiteral("select LIEFERANT, FAKTOR_BESTME from ARTIKEL where ARTIKELNR = :NR"),
                                    {{QStringLiteral("NR"), Knoten.TeileNr}});
        q->open();
        if (!q->eof()) {
            b.Lieferant = q->field(0).asInteger();
            // A NULL factor means no conversion and must become 1.0, whereas a stored 0 is passed
            // on unchanged.
            b.Faktor = q->field(1).isNull() ? 1.0 : q->field(1).asDouble();
        }
        q->close();
        b.AufPos = wert(m_ta, QStringLiteral("select RAUFTRAGPOS from TEILEID_GET_AUFTRAG(:T)"), {{QStringLiteral("T"), Knoten.Nummer}})
                       .toInt();
        // Settled here, before the order is created, so that order and request carry the same
        // position.
        if (b.AufPos <= 0)
            b.AufPos = P.AufPos;
        ta.festschreiben();
    }
    // the order and its requisition stand or fall together
    const TErgebnis<int> bestellung = _Direktbestellung_Verknuepft_Anlegen(
        b, QStringLiteral("Fehler beim Anlegen der Bestellung !"), [&](int bestNr) {
            // Called with the number of the new order. The request is marked done (J) and points
            // to position 1 of that order, which links the two: Bestellpositionen finds the node
            // through exactly these columns.
            TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
            ausfuehren(m_ta,
                       QStringLiteral("insert into ANFORDERUNG (NUMMER, OBERAUFNR, OBERAUFPOS, OBERAUFART, MENGE, "
                                      "TEILEART, TEILENR, TEILEID, TERMIN, DATUM, BENUTZER, ERLEDIGT, BESTELLNR, "
                                      "BESTPOS, BEMERKUNG) values (:NUMMER, :NR, :POS, 'F', :MENGE, :ART, :TEILENR, "
                                      ":T, :TERMIN, :DATUM, :B, 'J', :BNR, 1, :BEM)"),
                       {{QStringLiteral("NUMMER"), naechsteNummer(m_ta, QStringLiteral("ANFORDERUNG_NEXTNUMMER"))},
                        {QStringLiteral("NR"), P.AuftragNr},
                        {QStringLiteral("POS"), b.AufPos},
                        {QStringLiteral("MENGE"), menge},
                        {QStringLiteral("ART"), material ? QStringLiteral("M")
                                                         : TDispoAuftragDienst::Anforderungsart(Knoten.TeileArt)},
                        {QStringLiteral("TEILENR"), Knoten.TeileNr},
                        {QStringLiteral("T"), Knoten.Nummer},
                        {QStringLiteral("TERMIN"), datumWert(Termin)},
                        {QStringLiteral("DATUM"), datumWert(QDate::currentDate())},
                        {QStringLiteral("B"), benutzer()},
                        {QStringLiteral("BNR"), bestNr},
                        {QStringLiteral("BEM"), Bemerkung}});
            ta.festschreiben();
        });
    if (!bestellung && Meldung)
        *Meldung = bestellung.Meldung();
    // The error text has been copied out above; here a failure is reduced to -1, so callers must
    // test for a positive number.
    return bestellung.wertOder(-1);
}

// Replaces the node's unplanned operations with those of the article's work plan and returns how
// many were inserted. Delete and inserts share one transaction, so a failure does not leave the
// node stripped. With a quantity of 0 or less only the delete takes place and the result is 0.
int TDispoFertigungDienst::Arbeitsgaenge_Aus_Stamm(int TeileID, const QString& TeileNr, double Menge,
                                                   const QDate& Termin)
{
    TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
    ausfuehren(m_ta, QStringLiteral("delete from KOSTRES where TEILEID = :T and coalesce(EINGEPLANT, 'N') <> 'J'"),
               {{QStringLiteral("T"), TeileID}});
    int n = 0;
    if (Menge > 0) {
        auto q = abfrage(m_ta, QStringLiteral("select AGPOS, KOSTST, ARBGANG, RZEIT, EZEIT, PROGWERKZEUG from ARBEIT_A "
                                              "where ARTIKELNR = :NR order by AGPOS, NUMMER"),
                         {{QStringLiteral("NR"), TeileNr}});
        // The plan is read completely and the query closed before the inserts start on the same
        // transaction. The list indexes 0 to 5 used below follow the column order of the select.
        QList<QVariantList> plan;
        for (q->open(); !q->eof(); q->next())
            plan << QVariantList{q->field(0).value(), q->field(1).value(), q->field(2).value(),
                                 q->field(3).value(), q->field(4).value(), q->field(5).value()};
        q->close();
        for (const QVariantList& z : plan) {
            ausfuehren(m_ta,
                       QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST, ARBGANG, RZEIT, FZEIT, "
                                      "PROGWERKZEUG, TERMIN, DATUM, BENUTZER, ERLEDIGT) values (:NUMMER, :T, :AGPOS, :KS, "
                                      ":ARBGANG, :RZEIT, :FZEIT, :PROG, :TERMIN, :DATUM, :B, 'N')"),
                       {{QStringLiteral("NUMMER"), naechsteNummer(m_ta, QStringLiteral("KOSTRES_NEXTNUMMER"))},
                        {QStringLiteral("T"), TeileID},
                        {QStringLiteral("AGPOS"), z.at(0)},
                        {QStringLiteral("KS"), z.at(1)},
                        {QStringLiteral("ARBGANG"), z.at(2)},
                        {QStringLiteral("RZEIT"), z.at(3)},
                        {QStringLiteral("FZEIT"), z.at(4).toDouble() * Menge},
                        {QStringLiteral("PROG"), z.at(5)},
                        {QStringLiteral("TERMIN"), datumWert(Termin)},
                        {QStringLiteral("DATUM"), datumWert(QDate::currentDate())},
                        {QStringLiteral("B"), benutzer()}});
            ++n;
        }
    }
    ta.festschreiben();
    return n;
}

// The read in advance exists to give the user a proper reason. NULL in EINGEPLANT counts as
// unplanned, both here and in the delete condition, where the coalesce is needed because a
// comparison with NULL would not match the row.
QString TDispoFertigungDienst::Arbeitsgang_Loeschen(int Nummer)
{
    const QString eingeplant =
        festLesen(m_ta, QStringLiteral("select EINGEPLANT from KOSTRES where NUMMER = :NR"), {{QStringLiteral("NR"), Nummer}})
            .toString()
            .trimmed();
    if (eingeplant == QLatin1String("J"))
        return QStringLiteral("Löschen des Arbeitsgangs nicht möglich:\r\nDer Arbeitsgang wurde bereits verplant.");
    // the condition holds also when the row was planned in the meantime
    festSchreiben(m_ta, QStringLiteral("delete from KOSTRES where NUMMER = :NR and coalesce(EINGEPLANT, 'N') <> 'J'"),
              {{QStringLiteral("NR"), Nummer}});
    return QString();
}

// Sets start date and cost centre together. The check lies in the where clause, so it cannot be
// overtaken by a planning step between reading and writing. An invalid Starttermin is stored as
// NULL and thus clears the date.
QString TDispoFertigungDienst::Arbeitsgang_Aendern(int Nummer, const QDateTime& Starttermin, int KostSt)
{
    const int n = festSchreiben(m_ta,
                            QStringLiteral("update KOSTRES set STARTTERMIN = :S, KOSTST = :K where NUMMER = :NR and "
                                           "coalesce(EINGEPLANT, 'N') <> 'J'"),
                            {{QStringLiteral("S"), Starttermin.isValid() ? QVariant(Starttermin) : QVariant()},
                             {QStringLiteral("K"), KostSt},
                             {QStringLiteral("NR"), Nummer}});
    // Zero changed rows is read as "already planned"; a number that does not exist gives the same
    // message.
    if (n == 0)
        return QStringLiteral("Eingeplante Arbeitsgänge dürfen nicht gelöscht werden. Der Starttermin und\r\ndie "
                              "Kostenstelle eingeplanter Arbeitsgänge dürfen nicht mehr geändert werden.");
    return QString();
}

// Inserts an almost empty operation for the user to fill in and returns its number. Position, cost
// centre and times stay unset; later edits go through Arbeitsgang_Feld field by field.
int TDispoFertigungDienst::Arbeitsgang_Neu(int TeileID)
{
    TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
    const int nummer = naechsteNummer(m_ta, QStringLiteral("KOSTRES_NEXTNUMMER"));
    ausfuehren(m_ta,
               QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, BENUTZER, DATUM, ERLEDIGT, ARBGANG) values (:NR, "
                              ":T, :B, :D, 'N', '')"),
               {{QStringLiteral("NR"), nummer},
                {QStringLiteral("T"), TeileID},
                {QStringLiteral("B"), benutzer()},
                {QStringLiteral("D"), datumWert(QDate::currentDate())}});
    ta.festschreiben();
    return nummer;
}

// Writes one edited cell of the operations grid. The value is checked and converted according to
// its column, then written with a single update. The result is an empty string on success,
// otherwise the text for the user. KOSTST takes its own path because it changes several columns at
// once.
QString TDispoFertigungDienst::Arbeitsgang_Feld(int Nummer, const QString& Feld, const QVariant& Wert)
{
    const QString feld = Feld.toUpper();
    // The list is a precondition for the update at the end: the column name is put into the
    // statement as text, since a name cannot be bound as a parameter. A new editable column must
    // be entered here and, if it is not plain text, also given a conversion below.
    static const QStringList kFelder{QStringLiteral("AGPOS"),        QStringLiteral("KOSTST"),
                                     QStringLiteral("ARBGANG"),      QStringLiteral("RZEIT"),
                                     QStringLiteral("FZEIT"),        QStringLiteral("TERMIN"),
                                     QStringLiteral("PROGWERKZEUG"), QStringLiteral("ERLEDIGT"),
                                     QStringLiteral("STARTTERMIN")};
    if (!kFelder.contains(feld))
        return QStringLiteral("Das Feld %1 kann hier nicht geändert werden.").arg(Feld);
    const QVariantMap nr{{QStringLiteral("NR"), Nummer}};
    if (feld == QLatin1String("KOSTST")) {
        bool ok = false;
        const int ks = Wert.toString().trimmed().toInt(&ok);
        if (!ok)
            return QStringLiteral("Kostenstelle nicht vorhanden !");
        // Lookup and update share one transaction, so the default values come from the cost centre
        // that was just confirmed to exist.
        TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
        auto q = abfrage(m_ta,
                         QStringLiteral("select ARBGANGTEXT, RUESTZEIT_VORGABE from KOSTENST where KOSTENSTNR = :K"),
                         {{QStringLiteral("K"), ks}});
        q->open();
        if (q->eof()) {
            q->close();
            ta.festschreiben();
            return QStringLiteral("Kostenstelle nicht vorhanden !");
        }
        const QVariant text = q->field(0).value();
        const QVariant ruest = q->field(1).value();
        q->close();
        // Choosing a cost centre also brings its operation text and setup time. The coalesce keeps
        // the present value of the row wherever the cost centre has none, so a NULL there does not
        // wipe an entry.
        const int n = ausfuehren(m_ta,
                                 QStringLiteral("update KOSTRES set KOSTST = :K, ARBGANG = coalesce(:TEXT, ARBGANG), "
                                                "RZEIT = coalesce(:RZ, RZEIT) where NUMMER = :NR and "
                                                "coalesce(EINGEPLANT, 'N') <> 'J'"),
                                 {{QStringLiteral("K"), ks},
                                  {QStringLiteral("TEXT"), text},
                                  {QStringLiteral("RZ"), ruest},
                                  {QStringLiteral("NR"), Nummer}});
        ta.festschreiben();
        if (n == 0)
            return QStringLiteral("Eingeplante Arbeitsgänge dürfen nicht gelöscht werden. Der Starttermin und\r\ndie "
                                  "Kostenstelle eingeplanter Arbeitsgänge dürfen nicht mehr geändert werden.");
        return QString();
    }
    // From here on this local hides the helper function wert used elsewhere in the file, so that
    // helper cannot be called by its plain name in the rest of the method. ARBGANG and
    // PROGWERKZEUG have no branch below and are written as given.
    QVariant wert = Wert;
    if (feld == QLatin1String("AGPOS")) {
        bool ok = false;
        wert = Wert.toString().trimmed().toInt(&ok);
        if (!ok)
            return Wert.toString() + QStringLiteral(" ist keine gültige Nummer!");
    } else if (feld == QLatin1String("RZEIT") || feld == QLatin1String("FZEIT")) {
        double zahl = 0;
        if (!mv::text::tryStrToFloat(Wert.toString(), zahl))
            return Wert.toString() + QStringLiteral(" ist keine gültige Zahl!");
        wert = zahl;
    } else if (feld == QLatin1String("TERMIN")) {
        const QDate d = alsDatum(Wert);
        if (!d.isValid())
            return Wert.toString() + QStringLiteral(" ist kein gültiges Datum!");
        wert = datumWert(d);
    } else if (feld == QLatin1String("ERLEDIGT")) {
        // Upper-cased first, so j and n are accepted and stored as J and N. The readers compare
        // with a capital J only.
        const QString j = Wert.toString().trimmed().toUpper();
        if (j != QLatin1String("J") && j != QLatin1String("N"))
            return Wert.toString() + QStringLiteral(" ist kein gültiger Wert (J/N)!");
        wert = j;
    } else if (feld == QLatin1String("STARTTERMIN")) {
        // Text and date values arrive on different paths: text goes through the application's own
        // parser instead of Qt's conversion. Blank text is allowed and clears the start date,
        // while text that cannot be read is refused.
        QDateTime dt = Wert.toDateTime();
        if (Wert.typeId() == QMetaType::QString) {
            const QString text = Wert.toString().trimmed();
            dt = QDateTime();
            if (!text.isEmpty() && !mv::text::tryStrToDateTime(text, dt))
                return text + QStringLiteral(" ist kein gültiges Datum!");
        }
        wert = dt.isValid() ? QVariant(dt) : QVariant();
    }
    QVariantMap werte = nr;
    werte.insert(QStringLiteral("W"), wert);
    // the column name comes from the list above only; a planned operation
    // keeps its start date
    const QString bedingung = feld == QLatin1String("STARTTERMIN")
                                  ? QStringLiteral(" and coalesce(EINGEPLANT, 'N') <> 'J'")
                                  : QString();
    // Zero rows is reported only for STARTTERMIN, where the added condition can exclude a planned
    // row. For the other fields there is no such condition, so they can also be changed on planned
    // operations.
    if (festSchreiben(m_ta, QStringLiteral("update KOSTRES set %1 = :W where NUMMER = :NR%2").arg(feld, bedingung), werte) == 0
        && !bedingung.isEmpty())
        return QStringLiteral("Eingeplante Arbeitsgänge dürfen nicht gelöscht werden. Der Starttermin und\r\ndie "
                              "Kostenstelle eingeplanter Arbeitsgänge dürfen nicht mehr geändert werden.");
    return QString();
}

// Fetches demand and allocation for the whole subtree with one query, keyed by node number, so a
// view need not query each node. A root of 0 or less means there is no tree and gives an empty
// result without a database access.
QHash<int, TDispoFertigungDienst::TZuteilung> TDispoFertigungDienst::Zuteilungen(int Wurzel)
{
    QHash<int, TZuteilung> werte;
    if (Wurzel <= 0)
        return werte;
    TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
    auto q = abfrage(m_ta, QStringLiteral("select NUMMER, coalesce(BEDARF, 0), ZUTEILUNGSMENGE from STUECKFERT_UNTERBAUM(:W, 1, 0)"),
                     {{QStringLiteral("W"), Wurzel}});
    for (q->open(); !q->eof(); q->next())
        werte.insert(q->field(0).asInteger(), TZuteilung{q->field(1).asDouble(), q->field(2).asDouble()});
    q->close();
    ta.festschreiben();
    return werte;
}

// Lists two kinds of requests: all that belong to this node, done or not, and the still open ones
// for the same part number from anywhere. The TeileID in each row lets the caller tell them apart.
QList<TFertBelegZeile> TDispoFertigungDienst::Anforderungen(int TeileID, const QString& TeileNr)
{
    QList<TFertBelegZeile> liste;
    TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
    auto q = abfrage(m_ta,
                     QStringLiteral("select NUMMER, TEILEID, OBERAUFNR, OBERAUFPOS, MENGE, TERMIN, BESTELLNR, UNTERAUFNR, "
                                    "ERLEDIGT_LIEFERUNG from ANFORDERUNG where (TEILEID = :T or (TEILENR = :NR and "
                                    "coalesce(ERLEDIGT, 'N') <> 'J')) order by NUMMER"),
                     {{QStringLiteral("T"), TeileID}, {QStringLiteral("NR"), TeileNr}});
    for (q->open(); !q->eof(); q->next()) {
        // The first six columns must stay in the order that belegZeileLesen expects; the extra
        // columns start at index 6.
        TFertBelegZeile z = belegZeileLesen(*q);
        z.BestellNr = q->field(6).asInteger();
        z.UnterAufNr = q->field(7).asInteger();
        z.Erledigt = q->field(8).asString().trimmed() == QLatin1String("J");
        liste << z;
    }
    q->close();
    ta.festschreiben();
    return liste;
}

// Same selection rule as Anforderungen, applied to production positions: those of the node in any
// state, plus open ones (ERLKZ N) for the same part. The select has exactly the six columns of
// belegZeileLesen.
QList<TFertBelegZeile> TDispoFertigungDienst::Fertigungspositionen(int TeileID, const QString& TeileNr)
{
    QList<TFertBelegZeile> liste;
    TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
    auto q = abfrage(m_ta,
                     QStringLiteral("select lap.NUMMER, lap.TEILEID, lap.AUFTRAGNR, lap.POS, lap.MENGE, lap.TERMIN from "
                                    "LAUFPOS lap where lap.TEILEID = :T or (lap.TEILENR = :NR and lap.ERLKZ = 'N') "
                                    "order by lap.NUMMER"),
                     {{QStringLiteral("T"), TeileID}, {QStringLiteral("NR"), TeileNr}});
    for (q->open(); !q->eof(); q->next())
        liste << belegZeileLesen(*q);
    q->close();
    ta.festschreiben();
    return liste;
}

// Shows undelivered order positions for the part, plus those linked to the node through a request,
// whatever their delivery state. The outer join keeps orders that have no request. An order
// position with several requests appears once for each.
QList<TFertBelegZeile> TDispoFertigungDienst::Bestellpositionen(int TeileID, const QString& TeileNr)
{
    QList<TFertBelegZeile> liste;
    TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
    auto q = abfrage(m_ta,
                     QStringLiteral("select B.BESTNR, B.BESTPOS, B.BMENGE, B.TERMIN, B.MKKZ, A.TEILEID from BESTPOS B "
                                    "join BESTKOPF K on (K.BESTNR = B.BESTNR) left outer join ANFORDERUNG A on "
                                    "(A.BESTELLNR = B.BESTNR and A.BESTPOS = B.BESTPOS) where ((B.TEILENR = :NR) and "
                                    "(B.LIEFERKZ = 'N')) or (A.TEILEID = :T) order by B.AUFTRAGNR, B.AUFPOS"),
                     {{QStringLiteral("T"), TeileID}, {QStringLiteral("NR"), TeileNr}});
    for (q->open(); !q->eof(); q->next()) {
        // Filled by hand because the columns do not have the order of belegZeileLesen. The order
        // number serves both as Nummer and as Auftrag, since an order position has no number of
        // its own here.
        TFertBelegZeile z;
        z.Nummer = q->field(0).asInteger();
        z.Auftrag = z.Nummer;
        z.Pos = q->field(1).asInteger();
        z.Menge = q->field(2).asDouble();
        z.Termin = alsDatum(q->field(3).value());
        z.Mahnung = q->field(4).asString().trimmed() == QLatin1String("J");
        z.TeileID = q->field(5).asInteger();
        liste << z;
    }
    q->close();
    ta.festschreiben();
    return liste;
}

// A request may be removed only while no order is attached. NULL, 0 and -1 in BESTELLNR all count
// as no order, and the delete repeats that test in its condition.
QString TDispoFertigungDienst::Anforderung_Loeschen(int Nummer)
{
    const int bestellNr = festLesen(m_ta, QStringLiteral("select coalesce(BESTELLNR, 0) from ANFORDERUNG where NUMMER = :NR"),
                                {{QStringLiteral("NR"), Nummer}})
                              .toInt();
    if (bestellNr != 0 && bestellNr != -1)
        return QStringLiteral("Anforderung kann nicht gelöscht werden,\n\rweil bereits eine Bestellung läuft !");
    // the condition holds also when an order was placed in the meantime
    if (festSchreiben(m_ta,
                  QStringLiteral("delete from ANFORDERUNG where NUMMER = :NR and coalesce(BESTELLNR, 0) in (0, -1)"),
                  {{QStringLiteral("NR"), Nummer}})
        == 0)
        return QStringLiteral("Problem beim Löschen der Anforderung");
    return QString();
}

// Disposes a part that is not kept in stock: demand and allocation are set to the same quantity
// and the node is marked disposed, without any reservation in LAGERRES.
void TDispoFertigungDienst::Nicht_Lagerteil_Disponieren(int TeileID, double Bedarf)
{
    festSchreiben(m_ta,
              QStringLiteral("update STUECKFERT set BEDARF = :B, ZUTEILUNGSMENGE = :B, DISPONIERT = 'J' where NUMMER = :T"),
              {{QStringLiteral("B"), Bedarf}, {QStringLiteral("T"), TeileID}});
}

TErgebnis<int> TDispoFertigungDienst::Teil_Hinzufuegen(int OberteileID, const QString& TeileNr, const QString& Art)
{
    return m_baum->Teil_Hinzufuegen(OberteileID, TeileNr, Art);
}

// Removes a node with its subtree through the tree service, but only if nothing in that subtree is
// reserved or requested. Returns an empty string on success. The checks cover all descendants,
// because a reservation deep below would otherwise lose its node.
QString TDispoFertigungDienst::Knoten_Loeschen(int TeileID)
{
    // The table name is inserted as text and comes only from the two literals below; the node
    // number is bound as a parameter.
    const auto anzahl = [&](const char* tabelle) {
        return festLesen(m_ta,
                     QStringLiteral("select count(*) from %1 x where x.TEILEID in (select u.NUMMER from "
                                    "STUECKFERT_UNTERBAUM(:T, 1, 0) u)")
                         .arg(QLatin1String(tabelle)),
                     {{QStringLiteral("T"), TeileID}})
            .toInt();
    };
    if (anzahl("LAGERRES") > 0)
        return QStringLiteral("Achtung !\r\nEs existieren bereits Reservierungen für Teile oder Material !\r\nDie "
                              "Fertigungsstückliste kann nur neu erzeugt werden, wenn\r\nfür diesen Auftrag keine "
                              "Reservierungen bestehen.");
    if (anzahl("ANFORDERUNG") > 0)
        return QStringLiteral("Achtung !\r\nEs wurden bereits Teile/Material angefordert, deshalb kann\r\ndie "
                              "Fertigungsstückliste nicht neu erzeugt werden.\r\nBitte erst Anforderungen löschen.");
    QString meldung;
    if (!m_baum->Teil_Loeschen(TeileID, &meldung))
        return meldung.isEmpty() ? QStringLiteral("Das Teil konnte nicht gelöscht werden.") : meldung;
    return QString();
}

// Deletes the position's whole tree together with its requests, operations and reservations and
// returns the number of nodes. Unlike Knoten_Loeschen it does not stop at existing bookings, and
// unlike Reservierung_Loeschen it also removes planned operations. Any confirmation therefore has
// to happen before the call.
int TDispoFertigungDienst::Fertigungsstueckliste_Loeschen(const TFertDispoPosition& P, const Fortschritt& Schritt)
{
    TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
    // The node numbers are collected first, since the deletes below change the very tree the
    // procedure reads. Their order matters as well: the reversed delete further down relies on
    // parents being delivered before their children.
    QList<int> knoten;
    auto q = abfrage(m_ta, QStringLiteral("select NUMMER from AUFTR_POS_STUECKLI_TEILEMENGEN(:NR, :POS, 1)"),
                     {{QStringLiteral("NR"), P.AuftragNr}, {QStringLiteral("POS"), P.AufPos}});
    for (q->open(); !q->eof(); q->next())
        if (q->field(0).asInteger() > 0)
            knoten << q->field(0).asInteger();
    q->close();
    const int gesamt = int(knoten.size());
    // Progress is reported from inside the open transaction: first 0 of n, then one step per node
    // for the dependent rows. The final deletes of the nodes themselves are not counted.
    if (Schritt)
        Schritt(0, gesamt);
    for (int i = 0; i < gesamt; ++i) {
        const QVariantMap w{{QStringLiteral("T"), knoten.at(i)}};
        ausfuehren(m_ta, QStringLiteral("delete from ANFORDERUNG where TEILEID = :T"), w);
        ausfuehren(m_ta, QStringLiteral("delete from KOSTRES where TEILEID = :T"), w);
        ausfuehren(m_ta, QStringLiteral("delete from LAGERRES where TEILEID = :T"), w);
        if (Schritt)
            Schritt(i + 1, gesamt);
    }
    // children before their parents
    for (auto it = knoten.crbegin(); it != knoten.crend(); ++it)
        ausfuehren(m_ta, QStringLiteral("delete from STUECKFERT where NUMMER = :T"), {{QStringLiteral("T"), *it}});
    // With the reference set to 0 and the root gone, the next Stueckliste_Anlegen for this
    // position finds no tree and builds a new one.
    ausfuehren(m_ta, QStringLiteral("update LAUFPOS set TEILEID = 0 where AUFTRAGNR = :NR and POS = :POS"),
               {{QStringLiteral("NR"), P.AuftragNr}, {QStringLiteral("POS"), P.AufPos}});
    ta.festschreiben();
    return int(knoten.size());
}

// Supplier name, lot size and delivery time for display. The left join keeps the part's own data
// even if its supplier is not on file. Materials get a constant lot size of 0, and an unknown part
// returns the defaults.
TDispoFertigungDienst::TTeilDaten TDispoFertigungDienst::Teildaten(const QString& TeileArt, const QString& TeileNr)
{
    TTeilDaten d;
    const bool material = TeileArt == QLatin1String("M");
    TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
    auto q = material ? abfrage(m_ta,
                                QStringLiteral("select l.SUCHNAME, 0, m.LIEFERZEIT from MATSTAMM m left join LIEFERST l on "
                                               "(l.LIEFNR = m.LIEFERANT) where m.MATERIALNR = :NR"),
                                {{QStringLiteral("NR"), TeileNr.trimmed().toInt()}})
                      : abfrage(m_ta,
                                QStringLiteral("select l.SUCHNAME, a.LOSGROESSE, a.LIEFERZEIT from ARTIKEL a left join "
                                               "LIEFERST l on (l.LIEFNR = a.LIEFERANT) where a.ARTIKELNR = :NR"),
                                {{QStringLiteral("NR"), TeileNr}});
    q->open();
    if (!q->eof()) {
        d.Lieferant = q->field(0).asString().trimmed();
        d.Losgroesse = q->field(1).asDouble();
        d.Lieferzeit = q->field(2).asDouble();
    }
    q->close();
    ta.festschreiben();
    return d;
}

// Finds part numbers in the tree that no longer have an article row. Materials are left out
// because their numbers live in MATSTAMM and would all be reported. The coalesce keeps nodes
// without a kind in the check, since NULL <> 'M' would drop them.
QSet<QString> TDispoFertigungDienst::Fehlende_Artikel(int Wurzel)
{
    QSet<QString> fehlend;
    if (Wurzel <= 0)
        return fehlend;
    TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
    auto q = abfrage(m_ta,
                     QStringLiteral("select distinct u.TEILENR from STUECKFERT_UNTERBAUM(:W, 1, 0) u where "
                                    "coalesce(u.TEILEART, '') <> 'M' and not exists (select 1 from ARTIKEL a where "
                                    "a.ARTIKELNR = u.TEILENR)"),
                     {{QStringLiteral("W"), Wurzel}});
    for (q->open(); !q->eof(); q->next())
        fehlend.insert(q->field(0).asString());
    q->close();
    ta.festschreiben();
    return fehlend;
}

TErgebnis<QString> TDispoFertigungDienst::Lagerort(const QString& TeileArt, const QString& TeileNr)
{
    // Uses the application-wide stock data module if there is one. Otherwise a temporary one is
    // created, and the unique_ptr keeps it alive until the call below has returned.
    std::unique_ptr<T_dataLager> eigenes;
    T_dataLager* lager = _dataLager;
    if (!lager) {
        eigenes = std::make_unique<T_dataLager>();
        lager = eigenes.get();
    }
    return lager->_Lag_Lagerort_Bezeichnung(TeileArt == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("A"),
                                            TeileNr);
}

// Reads a system-wide switch; anything other than J, NULL included, means not permitted.
bool TDispoFertigungDienst::Bestellung_Erlaubt()
{
    return festLesen(m_ta, QStringLiteral("select first 1 FERTAUF_ERZ_IN_DISPO from SYSTEM")).toString().trimmed()
           == QLatin1String("J");
}

// Returns the node's operations sorted by position, with the number as tie-breaker so that equal
// positions keep a stable order. Starttermin is invalid when the column is NULL, and
// Arbeitsgang_Aendern writes an invalid date back as NULL.
QList<TFertArbeitsgang> TDispoFertigungDienst::Arbeitsgaenge(int TeileID)
{
    QList<TFertArbeitsgang> liste;
    TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
    auto q = abfrage(m_ta,
                     QStringLiteral("select NUMMER, AGPOS, KOSTST, ARBGANG, RZEIT, FZEIT, TERMIN, PROGWERKZEUG, "
                                    "ERLEDIGT, STARTTERMIN, EINGEPLANT from KOSTRES where TEILEID = :T "
                                    "order by AGPOS, NUMMER"),
                     {{QStringLiteral("T"), TeileID}});
    for (q->open(); !q->eof(); q->next()) {
        TFertArbeitsgang a;
        a.Nummer = q->field(0).asInteger();
        a.AgPos = q->field(1).asInteger();
        a.KostSt = q->field(2).asInteger();
        a.Arbgang = q->field(3).asString();
        a.RZeit = q->field(4).asDouble();
        a.FZeit = q->field(5).asDouble();
        a.Termin = alsDatum(q->field(6).value());
        a.ProgWerkzeug = q->field(7).asString();
        a.Erledigt = q->field(8).asString().trimmed() == QLatin1String("J");
        a.Starttermin = q->field(9).isNull() ? QDateTime() : q->field(9).value().toDateTime();
        a.Eingeplant = q->field(10).asString().trimmed() == QLatin1String("J");
        liste << a;
    }
    q->close();
    ta.festschreiben();
    return liste;
}

bool TDispoFertigungDienst::Arbeitsgang_Eingeplant(int Nummer)
{
    return festLesen(m_ta, QStringLiteral("select EINGEPLANT from KOSTRES where NUMMER = :NR"), {{QStringLiteral("NR"), Nummer}})
               .toString()
               .trimmed()
           == QLatin1String("J");
}

// Derives the root's flag from its descendants: J if none is open, otherwise N, so a root that was
// finished is also reopened. The root is excluded from the count, as its own N would keep it open
// for good. A root without descendants becomes J.
void TDispoFertigungDienst::Wurzel_Abschliessen(int Wurzel)
{
    const int offen = festLesen(m_ta,
                            QStringLiteral("select count(*) from STUECKFERT_UNTERBAUM(:W, 1, 0) u where u.NUMMER <> :W "
                                           "and coalesce(u.DISPONIERT, 'N') <> 'J'"),
                            {{QStringLiteral("W"), Wurzel}})
                          .toInt();
    const QString flag = offen == 0 ? QStringLiteral("J") : QStringLiteral("N");
    festSchreiben(m_ta, QStringLiteral("update STUECKFERT set DISPONIERT = :F where NUMMER = :W"),
              {{QStringLiteral("F"), flag}, {QStringLiteral("W"), Wurzel}});
}

// The demand is computed by a stored procedure in the database, and its output parameter is
// returned as it is. Alle_Disponieren skips the node if the result is 0 or less.
double TDispoFertigungDienst::Bedarf(int TeileID)
{
    return festProzedurAusgabe(m_ta, QStringLiteral("STUECKFERT_BEDARF_MATERIAL"), {{QStringLiteral("INUMMER"), TeileID}},
                           QStringLiteral("DMATBEDARF"))
        .toDouble();
}

// Reserves the demand of every open node directly below the root and returns the number of
// reservations made. Each reservation commits on its own, so after an error or a stop by the user
// the earlier ones remain, and a second run skips them. Deeper nodes are not reserved; they are
// only flagged through their parent.
TErgebnis<int> TDispoFertigungDienst::Alle_Disponieren(const TFertDispoPosition& P, int Wurzel, const Zuteilungsfrage& Weiter,
                                            const Fortschritt& Schritt)
{
    QList<TDispoKnoten> ebene;
    QString wurzelFlag;
    // The tree is read once and split first, because the loop below needs the root's flag for each
    // node, wherever the root stands in the list.
    for (const TDispoKnoten& k : Baum_Lesen(P)) {
        if (k.Nummer == Wurzel)
            wurzelFlag = k.Disponiert;
        else if (k.OberteileID == Wurzel)
            ebene << k;
    }
    auto runden3 = [](double x) { return std::round(x * 1000.0) / 1000.0; };
    int reserviert = 0;
    const int gesamt = int(ebene.size());
    // figures that cannot be read stop the disposition: nothing is
    // reserved or flagged on figures of 0
    const auto zahlenOderAbbruch = [this](const TDispoKnoten& k, const QDate& Termin) {
        // Turns a failed read into an exception, so both calls in the loop end in the single catch
        // below with the message kept.
        const TErgebnis<TFertZahlen> z = Zahlen(k.TeileArt, k.TeileNr, Termin);
        if (!z)
            throw std::runtime_error(z.Meldung().toStdString());
        return *z;
    };
    try {
        for (int i = 0; i < gesamt; ++i) {
            // the bar shows the nodes done so far; a stop leaves it there
            if (Schritt)
                Schritt(i, gesamt);
            const TDispoKnoten& k = ebene.at(i);
            // a disposed node, or one below a disposed root, needs nothing
            if (k.Disponiert == QLatin1String("J") || wurzelFlag == QLatin1String("J"))
                continue;
            if (Reservierung_Vorhanden(k.Nummer)) {
                // The flag is read afresh because k comes from the tree read at the start, and
                // with J there it would have been skipped above. A node that has become disposed
                // since then passes its state on to its parts.
                if (festLesen(m_ta, QStringLiteral("select DISPONIERT from STUECKFERT where NUMMER = :T"),
                          {{QStringLiteral("T"), k.Nummer}})
                        .toString()
                        .trimmed()
                    == QLatin1String("J"))
                    m_baum->Unterteile_Setzen(k.Nummer, true);
                continue;
            }
            const bool material = k.TeileArt == QLatin1String("M");
            // Taken before the reservation on purpose: the comparison at the end of the pass asks
            // whether the quantity was available without counting this node's own reservation.
            const TFertZahlen vorher = zahlenOderAbbruch(k, P.Termin);
            const double bedarf = Bedarf(k.Nummer);
            if (bedarf <= 0)
                continue;  // nothing to reserve
            const TErgebnis<> r = Reservierung_Anlegen(P, k, bedarf);
            if (!r)
                return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Disponieren.\r\n") + r.Meldung(), r.Detail());
            ++reserviert;
            // Read again because the reservation has been committed in between. If something must
            // still be procured with it, the node stays open (N); otherwise it is disposed (J),
            // and so are its parts, since nothing has to be made.
            const TFertZahlen nachher = zahlenOderAbbruch(k, P.Termin);
            const QString flag = Bestellmenge(nachher, material) > 0 ? QStringLiteral("N") : QStringLiteral("J");
            // Demand and allocation both receive the full quantity, even if stock does not cover
            // it; the shortage shows in the flag and in the question below.
            m_baum->Knoten_Speichern(k.Nummer, flag, bedarf, bedarf, P.Termin);
            if (flag == QLatin1String("J"))
                m_baum->Unterteile_Setzen(k.Nummer, true);
            // Both sides are rounded to three decimals so that tiny differences in floating point
            // do not raise the question: 12.0004 against 12 compares as equal. With 30 allocated
            // and 25 available the caller is asked.
            const double zuteilung = runden3(Zuteilung(k.Nummer));
            const double verfuegbar = runden3(vorher.Verfuegbar);
            // Without a callback the run goes on despite the shortage. If the answer is no, the
            // run ends, but the present node is already saved and included in the count.
            if (zuteilung > 0 && zuteilung > verfuegbar && Weiter && !Weiter(k, zuteilung, verfuegbar))
                return reserviert;
        }
        if (Schritt)
            Schritt(gesamt, gesamt);
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Disponieren."), e);
    }
    return reserviert;
}

// Adds a production position for the node to the order of P and returns its position number, or -1
// with the reason in Meldung. The inputs are checked before the transaction starts, and materials
// are refused because only articles can be produced.
int TDispoFertigungDienst::Fertigungsposition_Anlegen(const TFertDispoPosition& P, const TDispoKnoten& Knoten,
                                                      double Menge, const QDate& Termin, QString* Meldung)
{
    auto melden = [&](const QString& m) {
        if (Meldung)
            *Meldung = m;
        return -1;
    };
    // Written as a negation so that NaN is refused too; Menge <= 0 would let it through.
    if (!(Menge > 0))
        return melden(QStringLiteral("Sie haben keine Menge eingetragen !"));
    if (!Termin.isValid())
        return melden(QStringLiteral("Bitte Termin eintragen !"));
    if (Knoten.Nummer <= 0 || Knoten.TeileArt == QLatin1String("M"))
        return melden(QStringLiteral("Artikel-Nr. nicht vorhanden !"));
    try {
        TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
        // the head stays locked to the end: the highest position is ours
        if (ausfuehren(m_ta, QStringLiteral("update LAUFSTM set AUFTRAGNR = AUFTRAGNR where AUFTRAGNR = :NR"),
                       {{QStringLiteral("NR"), P.AuftragNr}})
            == 0) {
            ta.zuruecknehmen();
            // The lock statement changes no value, so zero rows can only mean that the order head
            // does not exist.
            return melden(QStringLiteral("Die angegebene Fertigungsauftragsnummer ist nicht vorhanden."));
        }
        auto a = abfrage(m_ta, QStringLiteral("select ARTIKELBEZ, AENDINDEX, MEHNR from ARTIKEL where ARTIKELNR = :NR"),
                         {{QStringLiteral("NR"), Knoten.TeileNr}});
        a->open();
        if (a->eof()) {
            a->close();
            ta.zuruecknehmen();
            return melden(QStringLiteral("Artikel-Nr. nicht vorhanden !"));
        }
        const QString bez = a->field(0).asString();
        // Cut to five characters before it is stored in AENDERUNGSINDEX.
        const QString index = a->field(1).asString().left(5);
        const int mehnr = a->field(2).asInteger();
        a->close();
        // Must run after the lock on the order head. Otherwise two windows could both be given the
        // same next position.
        const int pos = _Fertigungsposition_Naechste(m_ta, P.AuftragNr);
        // The new position belongs to the same order as its parent: :NR fills both AUFTRAGNR and
        // OBERAUFTRAGNR, and OBERAUFTRAGPOS is the position being disposed. TEILEID ties it to the
        // node, by which Fertigungspositionen finds it.
        ausfuehren(m_ta,
                   QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, MENGE, MEHNR, TEILENR, BEZEICHNUNG, "
                                  "AENDERUNGSINDEX, TERMIN, ERLKZ, FERTIGMENGE, PLANSTATUS, TEILEID, OBERAUFTRAGNR, "
                                  "OBERAUFTRAGPOS, OBERAUFTRAGART) values (:NUMMER, :NR, :POS, :MENGE, :MEHNR, :TEILENR, "
                                  ":BEZ, :IDX, :TERMIN, 'N', 0, 0, :T, :NR, :OBERPOS, 'F')"),
                   {{QStringLiteral("NUMMER"), naechsteNummer(m_ta, QStringLiteral("LAUFPOS_NEXTNUMMER"))},
                    {QStringLiteral("NR"), P.AuftragNr},
                    {QStringLiteral("POS"), pos},
                    {QStringLiteral("MENGE"), Menge},
                    {QStringLiteral("MEHNR"), mehnr},
                    {QStringLiteral("TEILENR"), Knoten.TeileNr},
                    {QStringLiteral("BEZ"), bez},
                    {QStringLiteral("IDX"), index},
                    {QStringLiteral("TERMIN"), datumWert(Termin)},
                    {QStringLiteral("T"), Knoten.Nummer},
                    {QStringLiteral("OBERPOS"), P.AufPos}});
        // Only in this mode does the node also learn its own production position, in the same
        // transaction as the insert. In the other mode the link exists only from the position to
        // the node.
        if (P.Aufruf_Aus_Belegung)
            ausfuehren(m_ta, QStringLiteral("update STUECKFERT set AUFTRAGNR = :NR, AUFPOS = :POS where NUMMER = :T"),
                       {{QStringLiteral("NR"), P.AuftragNr},
                        {QStringLiteral("POS"), pos},
                        {QStringLiteral("T"), Knoten.Nummer}});
        ta.festschreiben();
        return pos;
    } catch (const std::exception& e) {
        // the database's text with it: the window shows the message
        return melden(QStringLiteral("Fehler beim Anlegen der Fertigungsposition.\r\n") + fehlerText(e));
    }
}
