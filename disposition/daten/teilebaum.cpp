// The parts tree of an order position: building it from the bill of
// materials, reading it for the disposition forms, changing single nodes
// and the position's link to its tree.
#include <QHash>
#include <QSet>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "disposition/daten/datadisposition.h"
#include "disposition/daten/intern.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;
using namespace dispo;

namespace {

// True for the two order types whose tree ends with the direct children of the root. The
// comparison is exact, so "Lagerauftrag" on its own gets the full depth.
bool ersteEbeneNur(const QString& typ)
{
    return typ == QLatin1String("Lagerauftrag Teilesatz") || typ == QLatin1String("Lagerauftrag Tank");
}

// The fields of an ARTIKEL row that the plan needs. vorhanden stays false when the number has no
// row; such a miss is cached as well.
struct Artikeldaten {
    bool vorhanden = false;
    QString typ;
    int materialNr = 0;
    double teileProFormat = 0;
};

struct Stuecklistenzeile {
    QString uteilNr;
    double menge = 0;
    int vorlauf = 0;
    int pos = 0;
};

} // namespace

// A node planned before anything is written: the whole tree is read and
// checked first, so a bill of materials that contains its own article
// writes nothing.
struct T_dataDisposition::Knoten {
    int index = 0;
    int ober = -1;  // index of the parent, -1 on the root
    QString teileNr;
    QString teileArt;
    // Quantity for one piece of the parent, whereas bedarf is the quantity for the whole order
    // position: 4 assemblies with 2 screws each give the screw menge 2 and bedarf 8.
    double menge = 0;
    double bedarf = 0;
    std::optional<int> vorlauf;
    int stPos = 0;
    int ebene = 0;
};

// Leaves the query open on its first row with ta_Auftragspositionen active, so the caller can walk
// the rows and must end with _Auftragspositionen_Schliessen. An AufPos of 0 or less selects all
// positions of the order that have PREISART 'A'. The result is the number of rows.
int T_dataDisposition::_Auftragspositionen_Oeffnen(int AuftragNr, int AufPos)
{
    qry_Auftragspositionen->close();
    gebunden(ta_Auftragspositionen);
    qry_Auftragspositionen->setDatabase(ta_Auftragspositionen->defaultDatabase());
    qry_Auftragspositionen->setTransaction(ta_Auftragspositionen);
    QString sql = QStringLiteral(
        "select p.NUMMER, p.AUFPOS, p.AUFTRAGNR, p.BMENGE, p.TERMIN, p.INTERNERTERMIN, p.ARTIKELNR, ast.AUFTRAGTYP "
        "from AUFPOS p join AUFSTAMM ast on (ast.AUFTRAGNR = p.AUFTRAGNR) where p.AUFTRAGNR = :AUFTRAGNR ");
    if (AufPos > 0)
        sql += QStringLiteral(" and p.AUFPOS = :AUFPOS ");
    sql += QStringLiteral(" and p.PREISART = 'A' order by p.AUFPOS");
    qry_Auftragspositionen->setSql(sql);
    qry_Auftragspositionen->paramByName(QStringLiteral("AUFTRAGNR")).setValue(AuftragNr);
    if (AufPos > 0)
        qry_Auftragspositionen->paramByName(QStringLiteral("AUFPOS")).setValue(AufPos);
    ta_Auftragspositionen->ensureActive();
    qry_Auftragspositionen->open();
    int n = 0;
    // Counting means walking to the end, so first() below has to put the cursor back for the
    // caller.
    for (qry_Auftragspositionen->first(); !qry_Auftragspositionen->eof(); qry_Auftragspositionen->next())
        ++n;
    qry_Auftragspositionen->first();
    return n;
}

void T_dataDisposition::_Auftragspositionen_Schliessen()
{
    qry_Auftragspositionen->close();
    transaktionFestschreiben(ta_Auftragspositionen);
}

// Only the root of a tree carries AUFTRAGNR and AUFPOS, so this counts roots, not nodes. The count
// query yields a row even without a match, with 0 in it.
bool T_dataDisposition::_Stueckfert_Vorhanden(int AuftragNr, int AufPos)
{
    return festLesen(ta_Lesen,
                 QStringLiteral("select count(*) from STUECKFERT where AUFTRAGNR = :NR and AUFPOS = :POS"),
                 {{QStringLiteral("NR"), AuftragNr}, {QStringLiteral("POS"), AufPos}})
               .toInt()
           > 0;
}

// Plans the whole tree in memory within one read transaction, then writes it node by node. Returns
// 0 when the tree is written, but also when ArtikelNr has no article row and nothing is written;
// -1 means the bill of materials was rejected. It does not look for an earlier tree: a second call
// adds another root for the position and points AUFPOS.TEILEID at it, so _Stueckfert_Vorhanden has
// to be asked beforehand.
int T_dataDisposition::_Stueckfert_Erzeugen(int AuftragNr, int AufPos, const QDate& Termin,
                                            const QString& AuftragTyp, double Bedarf, const QString& ArtikelNr)
{
    const bool nurErsteEbene = ersteEbeneNur(AuftragTyp);

    // what is read of the articles and bills of materials, once per article
    QHash<QString, Artikeldaten> artikel;
    QHash<QString, QList<Stuecklistenzeile>> stuecklisten;
    // Returns a reference into the hash, which the next insertion may invalidate, so it must not
    // be held across another call with a new number.
    auto artikelLesen = [&](const QString& nr) -> const Artikeldaten& {
        auto it = artikel.find(nr);
        if (it != artikel.end())
            return *it;
        Artikeldaten a;
        auto q = abfrage(ta_Lesen, QStringLiteral("select TYP, MATERIALNR, TEILEPROFORMAT from ARTIKEL "
                                                  "where ARTIKELNR = :NR"),
                         {{QStringLiteral("NR"), nr}});
        q->open();
        if (!q->eof()) {
            a.vorhanden = true;
            a.typ = q->field(0).asString();
            a.materialNr = q->field(1).asInteger();
            a.teileProFormat = q->field(2).asDouble();
        }
        q->close();
        return *artikel.insert(nr, a);
    };
    auto stuecklisteLesen = [&](const QString& nr) -> const QList<Stuecklistenzeile>& {
        auto it = stuecklisten.find(nr);
        if (it != stuecklisten.end())
            return *it;
        QList<Stuecklistenzeile> zeilen;
        auto q = abfrage(ta_Lesen, QStringLiteral("select UTEILNR, UTEILMENGE, VORLAUF, POS from STUECK_A "
                                                  "where ARTIKELNR = :NR order by POS, NUMMER"),
                         {{QStringLiteral("NR"), nr}});
        for (q->open(); !q->eof(); q->next())
            zeilen << Stuecklistenzeile{q->field(0).asString(), q->field(1).asDouble(), q->field(2).asInteger(),
                                        q->field(3).asInteger()};
        q->close();
        return *stuecklisten.insert(nr, zeilen);
    };

    // 1. the plan, breadth first
    QList<Knoten> knoten;
    QString fehler;
    {
        TransaktionsWaechter ta(gebunden(ta_Lesen), TransaktionsBeginn::Neu);
        const Artikeldaten& wurzel = artikelLesen(ArtikelNr);
        if (!wurzel.vorhanden) {
            ta.festschreiben();
            return 0;
        }
        Knoten w;
        w.teileNr = ArtikelNr;
        w.teileArt = wurzel.typ;
        w.menge = 1;
        w.bedarf = Bedarf;
        knoten << w;
        // The list grows while it is walked: children are appended at the end and reached later,
        // so every parent stands before its children. The size is read anew on each pass.
        for (int i = 0; i < knoten.size() && fehler.isEmpty(); ++i) {
            // A copy, because appending children below can move the list's elements.
            const Knoten k = knoten.at(i);
            // The number in such a node is a material number and must not be looked up as an
            // article number. The root is exempt, since it is an article whatever its kind.
            if (k.teileArt == QLatin1String("M") && k.ober >= 0)
                continue;  // material nodes are leaves
            // By now the root has been expanded and all its children are in the list, so stopping
            // here drops none of them, only their own parts and materials.
            if (nurErsteEbene && i > 0)
                break;
            const Artikeldaten a = artikelLesen(k.teileNr);
            // The material becomes a child ahead of the bill of materials lines. With 4 parts per
            // format and a need of 10, the node gets menge 0.25 and bedarf 2.5.
            if (a.materialNr > 0) {
                Knoten m;
                m.index = knoten.size();
                m.ober = i;
                m.teileNr = QString::number(a.materialNr);
                m.teileArt = QStringLiteral("M");
                m.vorlauf = 0;
                m.ebene = k.ebene + 1;
                // without parts per format the material's share is unknown:
                // 0, so the node rules find nothing to reserve
                if (a.teileProFormat > 0) {
                    m.menge = 1.0 / a.teileProFormat;
                    m.bedarf = k.bedarf / a.teileProFormat;
                }
                knoten << m;
            }
            // The list stays valid through the loop: the body reads articles, which fill the other
            // hash, and no further bill of materials.
            for (const Stuecklistenzeile& z : stuecklisteLesen(k.teileNr)) {
                const Artikeldaten u = artikelLesen(z.uteilNr);
                // A line naming an unknown article is left out without a message, and so is
                // everything that would hang below it.
                if (!u.vorhanden)
                    continue;
                // the article must not stand above itself
                for (int o = i; o >= 0; o = knoten.at(o).ober) {
                    // Walks from the node itself up to the root, so only a repetition on one path
                    // counts: B below A with A again inside B is refused, while B below two
                    // different parents is allowed. The exception for "M" can only concern the
                    // root, because other nodes of that kind are never expanded; a repeat of such
                    // a root ends as a leaf.
                    if (knoten.at(o).teileNr == z.uteilNr && knoten.at(o).teileArt != QLatin1String("M")) {
                        fehler = QStringLiteral("Die Stückliste von Artikel %1 enthält den Artikel %2 in sich selbst "
                                                "(Stücklistenposition %3).")
                                     .arg(ArtikelNr, z.uteilNr)
                                     .arg(z.pos);
                        break;
                    }
                }
                if (!fehler.isEmpty())
                    break;
                // The root is level 0, so nodes at level Max_Stuecklistentiefe are still accepted
                // and only a part below one of them is refused. Material nodes are added without
                // this test.
                if (k.ebene + 1 > Max_Stuecklistentiefe) {
                    fehler = QStringLiteral("Die Stückliste von Artikel %1 ist tiefer als %2 Ebenen.")
                                 .arg(ArtikelNr)
                                 .arg(Max_Stuecklistentiefe);
                    break;
                }
                Knoten n;
                n.index = knoten.size();
                n.ober = i;
                n.teileNr = z.uteilNr;
                n.teileArt = u.typ;
                n.menge = z.menge;
                // Needs multiply down the tree: for 4 assemblies, a part used twice needs 8, and a
                // part used 3 times in that one needs 24.
                n.bedarf = k.bedarf * z.menge;
                n.vorlauf = z.vorlauf;
                n.stPos = z.pos;
                n.ebene = k.ebene + 1;
                knoten << n;
            }
        }
        ta.festschreiben();
    }
    if (!fehler.isEmpty()) {
        mitteilen(TErgebnis<>::Fehler(fehler + QStringLiteral(" Der Teilebaum der Auftragsposition %1/%2 wurde "
                                                             "nicht erzeugt.")
                                                  .arg(AuftragNr)
                                                  .arg(AufPos)));
        return -1;
    }

    // 2. the rows, each committed on its own; the root first, then the link
    QList<int> nummern;
    for (int i = 0; i < knoten.size(); ++i) {
        const Knoten& k = knoten.at(i);
        const int nummer = festProzedurAusgabe(ta_Schreiben, QStringLiteral("STUECKFERT_NEXTNUMMER"), {},
                                           QStringLiteral("NEXT_ID"))
                               .toInt();
        nummern << nummer;
        if (i == 0) {
            // The root alone carries the order, the position and the date; OBERTEILEID 0 marks it
            // as having no parent.
            stueckfertNeu(nummer, AuftragNr, AufPos, 1, k.teileNr, k.teileArt, Termin, 0, std::nullopt, k.bedarf, 0);
            festSchreiben(ta_Schreiben,
                      QStringLiteral("update AUFPOS set TEILEID = :TEILEID where AUFTRAGNR = :NR and AUFPOS = :POS"),
                      {{QStringLiteral("TEILEID"), nummer},
                       {QStringLiteral("NR"), AuftragNr},
                       {QStringLiteral("POS"), AufPos}});
        } else {
            // Material has no line in the bill of materials, so -1 makes its STPOS NULL. Both
            // kinds of child get neither an order number nor a date.
            const bool material = k.teileArt == QLatin1String("M");
            stueckfertNeu(nummer, 0, 0, k.menge, k.teileNr, k.teileArt, QDate(), nummern.at(k.ober), k.vorlauf,
                              k.bedarf, material ? -1 : k.stPos);
        }
    }
    return 0;
}

// Inserts one node as not yet planned, with DISPONIERT 'N' and FERTIGUNGSMENGE 0. Absent values
// become NULL: order and position together when AuftragNr is not above 0, the lead days when
// empty, STPOS when negative. An STPOS of 0 is a real value and stays.
bool T_dataDisposition::stueckfertNeu(int Nummer, int AuftragNr, int AufPos, double Menge, const QString& TeileNr,
                                      const QString& TeileArt, const QDate& Termin, int OberteileID,
                                      std::optional<int> Vorlauftage, double Bedarf, int StPos)
{
    festSchreiben(ta_Schreiben,
              QStringLiteral("insert into STUECKFERT (NUMMER, AUFTRAGNR, AUFPOS, MENGE, TEILENR, TEILEART, TERMIN, "
                             "OBERTEILEID, VORLAUFTAGE, DISPONIERT, BEDARF, FERTIGUNGSMENGE, STPOS) values (:NUMMER, "
                             ":AUFTRAGNR, :AUFPOS, :MENGE, :TEILENR, :TEILEART, :TERMIN, :OBER, :VORLAUF, 'N', :BEDARF, "
                             "0, :STPOS)"),
              {{QStringLiteral("NUMMER"), Nummer},
               {QStringLiteral("AUFTRAGNR"), AuftragNr > 0 ? QVariant(AuftragNr) : QVariant()},
               {QStringLiteral("AUFPOS"), AuftragNr > 0 ? QVariant(AufPos) : QVariant()},
               {QStringLiteral("MENGE"), Menge},
               {QStringLiteral("TEILENR"), TeileNr},
               {QStringLiteral("TEILEART"), TeileArt},
               {QStringLiteral("TERMIN"), datumWert(Termin)},
               {QStringLiteral("OBER"), OberteileID},
               {QStringLiteral("VORLAUF"), Vorlauftage ? QVariant(*Vorlauftage) : QVariant()},
               {QStringLiteral("BEDARF"), Bedarf},
               {QStringLiteral("STPOS"), StPos >= 0 ? QVariant(StPos) : QVariant()}});
    return true;
}

// Refills Aufpos_Stueckliste with the tree rows of one position, or of the whole order when AufPos
// is 0 or less. It returns false only when no position matches: the tree is outer-joined, so a
// position without one still yields a row.
bool T_dataDisposition::_Aufpos_Stueckliste_Oeffnen(int AuftragNr, int AufPos)
{
    Aufpos_Stueckliste.clear();
    // Only the lowest NUMMER among a node's reservations, and among its requisitions, is joined,
    // so several of them neither multiply the node's row nor get added up. Material rows get no
    // ARTIKELBEZ, as their TEILENR is a material number.
    QString sql = QStringLiteral(
        "select p.AUFTRAGNR, p.AUFPOS, p.NUMMER as AUFPOSNUMMER, ast.AUFTRAGTYP, "
        "  t.NUMMER as TEILEID, t.OBERTEILEID, t.TEILENR, t.TEILEART, t.BEDARF, t.ZUTEILUNGSMENGE, "
        "  t.FERTIGUNGSMENGE, t.TERMIN, t.DISPONIERT, a.ARTIKELBEZ as TEILEBEZEICHNUNG, a.LAGERTEIL, "
        "  lr.RESERVIERUNGSMENGE, lr.NUMMER as RESERVIERUNGSNUMMER, anf.MENGE as ANFORDERUNGSMENGE, "
        "  anf.TERMIN as ANFORDERUNGSTERMIN, anf.UNTERAUFNR, anf.UNTERAUFPOS, anf.BESTELLNR, anf.BESTPOS, "
        "  anf.NUMMER as ANFORDERUNGNUMMER, ag.TERMIN_START, ag.TERMIN_ENDE "
        "from AUFPOS p "
        "  join AUFSTAMM ast on (ast.AUFTRAGNR = p.AUFTRAGNR) "
        "  left outer join AUFTR_POS_STUECKLI_TEILEMENGEN(p.AUFTRAGNR, p.AUFPOS, p.BMENGE) t on (1 = 1) "
        "  left outer join ARTIKEL a on (a.ARTIKELNR = t.TEILENR and t.TEILEART <> 'M') "
        "  left outer join LAGERRES lr on (lr.NUMMER = (select first 1 l2.NUMMER from LAGERRES l2 "
        "                                  where l2.TEILEID = t.NUMMER order by l2.NUMMER)) "
        "  left outer join ANFORDERUNG anf on (anf.NUMMER = (select first 1 a2.NUMMER from ANFORDERUNG a2 "
        "                                  where a2.TEILEID = t.NUMMER order by a2.NUMMER)) "
        "  left outer join AUFPOS_GET_AG_TERMINE(p.AUFTRAGNR, p.AUFPOS, 'EST_LEND') ag on (1 = 1) "
        "where p.AUFTRAGNR = :NR and p.PREISART = 'A' ");
    if (AufPos > 0)
        sql += QStringLiteral(" and p.AUFPOS = :POS ");
    sql += QStringLiteral(" order by p.AUFPOS");
    QVariantMap werte{{QStringLiteral("NR"), AuftragNr}};
    if (AufPos > 0)
        werte.insert(QStringLiteral("POS"), AufPos);
    TransaktionsWaechter ta(gebunden(ta_Lesen), TransaktionsBeginn::Neu);
    auto q = abfrage(ta_Lesen, sql, werte);
    for (q->open(); !q->eof(); q->next()) {
        TDispoBaumZeile z;
        z.AuftragNr = q->fieldByName(QStringLiteral("AUFTRAGNR")).asInteger();
        z.AufPos = q->fieldByName(QStringLiteral("AUFPOS")).asInteger();
        z.AufposNummer = q->fieldByName(QStringLiteral("AUFPOSNUMMER")).asInteger();
        z.AuftragTyp = q->fieldByName(QStringLiteral("AUFTRAGTYP")).asString();
        z.TeileID = q->fieldByName(QStringLiteral("TEILEID")).asInteger();
        z.OberteileID = q->fieldByName(QStringLiteral("OBERTEILEID")).asInteger();
        z.TeileNr = q->fieldByName(QStringLiteral("TEILENR")).asString();
        z.TeileArt = q->fieldByName(QStringLiteral("TEILEART")).asString();
        z.Teilebezeichnung = q->fieldByName(QStringLiteral("TEILEBEZEICHNUNG")).asString();
        z.Lagerteil = q->fieldByName(QStringLiteral("LAGERTEIL")).asString();
        z.Bedarf = q->fieldByName(QStringLiteral("BEDARF")).asDouble();
        z.Zuteilungsmenge = q->fieldByName(QStringLiteral("ZUTEILUNGSMENGE")).asDouble();
        z.Fertigungsmenge = q->fieldByName(QStringLiteral("FERTIGUNGSMENGE")).asDouble();
        z.Termin = alsDatum(q->fieldByName(QStringLiteral("TERMIN")).value());
        z.Disponiert = q->fieldByName(QStringLiteral("DISPONIERT")).asString();
        z.Reservierungsmenge = q->fieldByName(QStringLiteral("RESERVIERUNGSMENGE")).asDouble();
        z.Reservierungsnummer = q->fieldByName(QStringLiteral("RESERVIERUNGSNUMMER")).asInteger();
        z.Anforderungsmenge = q->fieldByName(QStringLiteral("ANFORDERUNGSMENGE")).asDouble();
        z.Anforderungstermin = alsDatum(q->fieldByName(QStringLiteral("ANFORDERUNGSTERMIN")).value());
        z.UnterAufNr = q->fieldByName(QStringLiteral("UNTERAUFNR")).asInteger();
        z.UnterAufPos = q->fieldByName(QStringLiteral("UNTERAUFPOS")).asInteger();
        z.BestellNr = q->fieldByName(QStringLiteral("BESTELLNR")).asInteger();
        z.BestPos = q->fieldByName(QStringLiteral("BESTPOS")).asInteger();
        z.Anforderungnummer = q->fieldByName(QStringLiteral("ANFORDERUNGNUMMER")).asInteger();
        z.StartterminErsterArbeitsgang = alsDatum(q->fieldByName(QStringLiteral("TERMIN_START")).value());
        z.EndeterminLetzterArbeitsgang = alsDatum(q->fieldByName(QStringLiteral("TERMIN_ENDE")).value());
        Aufpos_Stueckliste << z;
    }
    q->close();
    ta.festschreiben();
    return !Aufpos_Stueckliste.isEmpty();
}

// Leaves the node's record open in ta_Dispo_Satz until _Dispo_Satz_Schliessen ends both. The query
// is shared, so a record opened earlier is closed first.
void T_dataDisposition::_Dispo_Satz_Oeffnen(int TeileID)
{
    qry_Dispo_Satz->close();
    gebunden(ta_Dispo_Satz);
    qry_Dispo_Satz->setDatabase(ta_Dispo_Satz->defaultDatabase());
    qry_Dispo_Satz->setTransaction(ta_Dispo_Satz);
    // These joins take every reservation and requisition of the node, so two reservations give two
    // rows, and two of each give four.
    qry_Dispo_Satz->setSql(QStringLiteral(
        "select sf.NUMMER as TEILEID, sf.TEILEART, sf.TERMIN, sf.DISPONIERT, sf.ZUTEILUNGSMENGE, sf.BEDARF, "
        "  sf.FERTIGUNGSMENGE, lr.RESERVIERUNGSMENGE, lr.NUMMER as RESERVIERUNGSNUMMER, "
        "  anf.MENGE as ANFORDERUNGSMENGE, anf.TERMIN as ANFORDERUNGSTERMIN "
        "from STUECKFERT sf "
        "  left outer join LAGERRES lr on (lr.TEILEID = sf.NUMMER) "
        "  left outer join ANFORDERUNG anf on (anf.TEILEID = sf.NUMMER) "
        "where sf.NUMMER = :TEILEID"));
    qry_Dispo_Satz->paramByName(QStringLiteral("TEILEID")).setValue(TeileID);
    ta_Dispo_Satz->ensureActive();
    qry_Dispo_Satz->open();
}

void T_dataDisposition::_Dispo_Satz_Schliessen()
{
    qry_Dispo_Satz->close();
    transaktionFestschreiben(ta_Dispo_Satz);
}

// AufposNummer is the key AUFPOS.NUMMER, not the position number within the order. With 0 or less
// nothing is written.
void T_dataDisposition::_Aufpos_Disponiert_Setzen(int AufposNummer, const QString& Disponiert)
{
    if (AufposNummer <= 0)
        return;
    festSchreiben(ta_Schreiben, QStringLiteral("update AUFPOS set DISPONIERT = :D where NUMMER = :NR"),
              {{QStringLiteral("D"), Disponiert}, {QStringLiteral("NR"), AufposNummer}});
}

// Sets the link only and leaves the tree rows alone. A TeileID of 0 is stored as 0, not as NULL.
void T_dataDisposition::_Aufpos_TeileID_Setzen(int AufposNummer, int TeileID)
{
    if (AufposNummer <= 0)
        return;
    festSchreiben(ta_Schreiben, QStringLiteral("update AUFPOS set TEILEID = :T where NUMMER = :NR"),
              {{QStringLiteral("T"), TeileID}, {QStringLiteral("NR"), AufposNummer}});
}

// Swaps the number only. TEILEART, the quantities and the child nodes stay those of the former
// part.
void T_dataDisposition::_Stueckfert_TeileNr_Aendern(int TeileID, const QString& TeileNr)
{
    festSchreiben(ta_Schreiben, QStringLiteral("update STUECKFERT set TEILENR = :T where NUMMER = :NR"),
              {{QStringLiteral("T"), TeileNr}, {QStringLiteral("NR"), TeileID}});
}

// The number is stored as decimal text, the same form _Stueckfert_Erzeugen gives it. The node's
// kind is not checked.
void T_dataDisposition::_Stueckfert_MaterialNr_Aendern(int TeileID, int MaterialNr)
{
    _Stueckfert_TeileNr_Aendern(TeileID, QString::number(MaterialNr));
}

// Builds the update from the arguments that carry a value. A quantity of -1 is left alone while 0
// is written; an empty Disponiert and a missing Termin leave their columns alone. For example "J",
// 0, -1 and no date become "BEDARF = 0, DISPONIERT = 'J'". A Termin that holds a null date counts
// as given.
void T_dataDisposition::_Stueckfert_Daten_Aendern(int TeileID, const QString& Disponiert, double Bedarf,
                                                  double Fertigungsmenge, std::optional<QDate> Termin)
{
    QStringList teile;
    QVariantMap werte{{QStringLiteral("TEILEID"), TeileID}};
    if (Bedarf > -1) {
        teile << QStringLiteral("BEDARF = :BEDARF");
        werte.insert(QStringLiteral("BEDARF"), Bedarf);
    }
    if (Fertigungsmenge > -1) {
        teile << QStringLiteral("FERTIGUNGSMENGE = :FM");
        werte.insert(QStringLiteral("FM"), Fertigungsmenge);
    }
    if (!Disponiert.isEmpty()) {
        teile << QStringLiteral("DISPONIERT = :D");
        werte.insert(QStringLiteral("D"), Disponiert);
    }
    if (Termin) {
        teile << QStringLiteral("TERMIN = :TERMIN");
        werte.insert(QStringLiteral("TERMIN"), datumWert(*Termin));
    }
    // Without any clause the statement would have nothing after "set" and would not be valid SQL.
    if (teile.isEmpty())
        return;
    festSchreiben(ta_Schreiben,
              QStringLiteral("update STUECKFERT set ") + teile.join(QStringLiteral(", "))
                  + QStringLiteral(" where NUMMER = :TEILEID"),
              werte);
}

// Addresses the one row only; child nodes and the position's TEILEID are not handled here. The
// result does not tell whether a row had the number.
bool T_dataDisposition::_Stueckfert_Loeschen(int TeileID)
{
    festSchreiben(ta_Schreiben, QStringLiteral("delete from STUECKFERT where NUMMER = :NR"),
              {{QStringLiteral("NR"), TeileID}});
    return true;
}

// Does more than set the flag: the direct children also get BEDARF and FERTIGUNGSMENGE 0. Deeper
// levels are not visited. The child numbers are collected first, so the read transaction has ended
// before the first update.
bool T_dataDisposition::_Unterteile_Disponiert_Setzen(int TeileID)
{
    QList<int> kinder;
    {
        TransaktionsWaechter ta(gebunden(ta_Lesen), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Lesen, QStringLiteral("select sf.NUMMER from STUECKFERT sf where sf.OBERTEILEID = :T"),
                         {{QStringLiteral("T"), TeileID}});
        for (q->open(); !q->eof(); q->next())
            kinder << q->field(0).asInteger();
        q->close();
        ta.festschreiben();
    }
    // A row that names itself as its parent is skipped, so the node passed in keeps its
    // quantities.
    for (int k : kinder)
        if (k != TeileID)
            _Stueckfert_Daten_Aendern(k, QStringLiteral("J"), 0, 0, std::nullopt);
    return true;
}

// A std::exception from the read becomes an error result that carries it, so the caller decides
// what to do with the message.
TErgebnis<QString> T_dataDisposition::_Material_Bezeichnung(int MaterialNr)
{
    try {
        return festProzedurAusgabe(ta_Lesen, QStringLiteral("MAT_GET_BEZEICHNUNG"),
                                   {{QStringLiteral("MATERIALNR"), MaterialNr}}, QStringLiteral("BEZEICHNUNG"))
            .toString();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der Materialbezeichnung."), e);
    }
}

// A failed read gives a null date instead of an exception, so callers must test the date before
// reckoning with it.
QDate T_dataDisposition::_Aufpos_Starttermin(int AuftragNr, int AufPos)
{
    try {
        return alsDatum(festLesen(ta_Reserve,
                              QStringLiteral("select ast.TERMIN_START from AUFPOS_GET_AG_TERMINE(:NR, :POS, "
                                             "'EST_LEND') ast"),
                              {{QStringLiteral("NR"), AuftragNr}, {QStringLiteral("POS"), AufPos}}));
    } catch (const std::exception&) {
        return QDate();
    }
}

// Asks the procedure for the whole order instead of one position, with the same null date on
// failure.
QDate T_dataDisposition::_Auftrag_Starttermin(int AuftragNr)
{
    try {
        return alsDatum(festLesen(ta_Reserve,
                              QStringLiteral("select ast.OD_TERMIN_START from AUFTRAG_GET_AG_TERMINE(:NR, 'EST_LEND') "
                                             "ast"),
                              {{QStringLiteral("NR"), AuftragNr}}));
    } catch (const std::exception&) {
        return QDate();
    }
}
