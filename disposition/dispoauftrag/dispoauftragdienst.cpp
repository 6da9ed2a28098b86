// The disposition of one customer-order position, headless.
#include "disposition/dispoauftrag/dispoauftragdienst.h"

#include <algorithm>

#include <QHash>
#include <cmath>

#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/services/rtfhilfen.h"
#include "core/util/datum.h"
#include "disposition/daten/datadisposition.h"
#include "disposition/daten/intern.h"
#include "disposition/dispoauftrag/baumschreiber.h"
#include "disposition/dispoauftrag/direktbestellung.h"
#include "disposition/dispoauftrag/sperrwiederholung.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/text/format.h"

using namespace datenzugriff;
using namespace dispo;

namespace {

// The yes value of the one-letter flag columns. The flags are compared as text after trimming, so
// a lower-case letter or a longer value does not count as yes.
const QString kJ = QStringLiteral("J");

// Takes a pointer to the member instead of its value, so that the test for a missing _dataGlobal
// sits here once. Without the global data an empty string goes to einstellung together with the
// default.
QString dispoParameter(QString T_dataGlobal::* feld, const char* standard)
{
    return einstellung(_dataGlobal ? _dataGlobal->*feld : QString(), standard);
}

// The comparison is exact, upper and lower case included. It relies on Position_Laden having
// trimmed AUFTRAGTYP.
bool istTeilesatz(const QString& typ) { return typ == QLatin1String("Lagerauftrag Teilesatz"); }

// Rounds to two decimals, halves away from zero: 2.346 becomes 234.6, then 235, then 2.35.
// Bedarf_Ermitteln and Reservieren pass their results through it.
double runden2(double x) { return std::round(x * 100.0) / 100.0; }

// the engine of the program, or one of our own while there is none
T_dataDisposition* engine(QObject* owner)
{
    if (_dataDisposition)
        return _dataDisposition;
    return new T_dataDisposition(owner);
}

} // namespace

TDispoAuftragDienst::TDispoAuftragDienst(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("TDispoAuftragDienst"));
    // The methods of this class share this one transaction. A method that calls another must
    // therefore have finished its own guard first, which is why several of them commit early or
    // close a block before the next call.
    ta_DispoAuftrag = neueTransaktion(this, QStringLiteral("ta_DispoAuftrag"));
}

TDispoAuftragDienst::~TDispoAuftragDienst()
{
    // Stands in the destructor body because that runs before the QObject base deletes the children
    // of this object.
    transaktionAbschliessen(ta_DispoAuftrag);
}

// --- the position and its tree ------------------------------------------------------------

bool TDispoAuftragDienst::Uebergabe_Lesen(const QString& Auftrag, const QString& Position, int& AuftragNr, int& AufPos)
{
    // Both texts must be whole numbers after trimming. Empty text, letters or a number too large
    // for int fail, and then both results are set to 0: "4711" with "x" gives 0 and 0, not 4711
    // and 0. Zero or negative numbers pass, since no range is checked.
    bool ok1 = false, ok2 = false;
    const int a = Auftrag.trimmed().toInt(&ok1);
    const int p = Position.trimmed().toInt(&ok2);
    if (!ok1 || !ok2) {
        AuftragNr = 0;
        AufPos = 0;
        return false;
    }
    AuftragNr = a;
    AufPos = p;
    return true;
}

// Loads the position into a plain copy that the other methods work with and partly keep up to
// date. Gefunden stays false when there is no such position or its PREISART is not 'A'. The outer
// join still delivers a position whose order head is missing, with an empty AuftragTyp.
TDispoPosition TDispoAuftragDienst::Position_Laden(int AuftragNr, int AufPos)
{
    TDispoPosition p;
    TransaktionsWaechter ta(gebunden(ta_DispoAuftrag), TransaktionsBeginn::Neu);
    auto q = abfrage(ta_DispoAuftrag,
                     QStringLiteral("select p.NUMMER, p.AUFTRAGNR, p.AUFPOS, p.ARTIKELNR, p.BMENGE, p.TERMIN, "
                                    "p.INTERNERTERMIN, p.LAGERAUF, p.DECKUNG_DURCH_LAGERAUFTRAG, p.DISPONIERT, "
                                    "p.PLANFAUSERKZ, p.TEILEID, ast.AUFTRAGTYP from AUFPOS p "
                                    "left outer join AUFSTAMM ast on (ast.AUFTRAGNR = p.AUFTRAGNR) "
                                    "where p.AUFTRAGNR = :NR and p.AUFPOS = :POS and p.PREISART = 'A'"),
                     {{QStringLiteral("NR"), AuftragNr}, {QStringLiteral("POS"), AufPos}});
    q->open();
    if (!q->eof()) {
        p.Gefunden = true;
        p.Nummer = q->fieldByName(QStringLiteral("NUMMER")).asInteger();
        p.AuftragNr = q->fieldByName(QStringLiteral("AUFTRAGNR")).asInteger();
        p.AufPos = q->fieldByName(QStringLiteral("AUFPOS")).asInteger();
        p.ArtikelNr = q->fieldByName(QStringLiteral("ARTIKELNR")).asString();
        p.BMenge = q->fieldByName(QStringLiteral("BMENGE")).asDouble();
        // The setting decides which date the whole tree is scheduled back from: the customer's
        // TERMIN for KUNDEN_TERMIN, otherwise INTERNERTERMIN. The latter also holds when there is
        // no global data.
        const bool kunde =
            _dataGlobal && _dataGlobal->DISPOSITION_TERMIN_BASIS.trimmed() == QLatin1String("KUNDEN_TERMIN");
        p.Basistermin = alsDatum(q->fieldByName(kunde ? QStringLiteral("TERMIN") : QStringLiteral("INTERNERTERMIN"))
                                     .value());
        // The flags are trimmed because later code compares them with single letters such as "J"
        // and "N". A padded value would otherwise count as different and be written again by
        // Dispostatus_Schreiben.
        p.LagerAuf = q->fieldByName(QStringLiteral("LAGERAUF")).asString().trimmed();
        p.Deckung = q->fieldByName(QStringLiteral("DECKUNG_DURCH_LAGERAUFTRAG")).asString().trimmed();
        p.Disponiert = q->fieldByName(QStringLiteral("DISPONIERT")).asString().trimmed();
        p.PlanFauserKz = q->fieldByName(QStringLiteral("PLANFAUSERKZ")).asString();
        p.TeileID = q->fieldByName(QStringLiteral("TEILEID")).asInteger();
        p.AuftragTyp = q->fieldByName(QStringLiteral("AUFTRAGTYP")).asString().trimmed();
    }
    q->close();
    ta.festschreiben();
    return p;
}

namespace {

// a work-list entry of the tree build
struct Eintrag {
    QString teileNr;
    // The total quantity for the whole order position, not the quantity per parent.
    // Teil_Hinzufuegen leaves it at 0 below the first part because it calculates no demand.
    double menge = 0;
    // The STUECKFERT number of the node already written for this article. The nodes of its parts
    // and its material get it as their parent.
    int nummer = 0;
    QDate termin;
    QStringList pfad;  // the articles above, for the cycle check
};

} // namespace

// Hands the complete build over as one step, so that a repetition starts from the beginning. That
// works because baumErzeugen opens its own transaction and resets Neu on entry, and so carries
// nothing over from an earlier attempt.
TErgebnis<int> TDispoAuftragDienst::Baum_Erzeugen(const TDispoPosition& Position, bool* Neu)
{
    return _Bei_Sperre_Wiederholen([&] { return baumErzeugen(Position, Neu); });
}

// Builds the tree level by level from a growing work list, in one transaction. The answer is the
// root's number, whether newly built or already there, 0 when the article does not exist, or a
// failure when the bill of material contains itself or is too deep. Neu tells a new tree from one
// that was found.
TErgebnis<int> TDispoAuftragDienst::baumErzeugen(const TDispoPosition& Position, bool* Neu)
{
    if (Neu)
        *Neu = false;
    const bool lagerauf = Position.LagerAuf == kJ;
    const bool ersteEbeneLager = lagerauf && dispoParameter(&T_dataGlobal::Dispo_Lagerauftrag_ErsteEbene, "N") == kJ;
    const bool teilesatz = istTeilesatz(Position.AuftragTyp);
    // In this mode the tree ends with the direct parts of the root, and only the root gets
    // operations. It applies to a parts-set order, or to a stock order when the setting asks for
    // the first level only.
    const bool nurErsteEbene = ersteEbeneLager || teilesatz;
    const bool planImmer = dispoParameter(&T_dataGlobal::Dispo_Auftrag_Arbeitsplan_Immer_Erzeugen, "J") == kJ;
    // An empty flag means not covered, and a value other than "N" means covered. A covered
    // position gets just its root and, where the article has one, the material node; its bill of
    // material is not resolved.
    const bool gedeckt = Position.Deckung.isEmpty() ? false : Position.Deckung != QLatin1String("N");

    TransaktionsWaechter ta(gebunden(ta_DispoAuftrag), TransaktionsBeginn::Neu);
    // the position's row lock: a second builder waits here and then finds the tree
    ausfuehren(ta_DispoAuftrag, QStringLiteral("update AUFPOS set TEILEID = TEILEID where NUMMER = :NR"),
               {{QStringLiteral("NR"), Position.Nummer}});
    // A root is a node of this position without a parent, where null and 0 mean the same. It must
    // be looked up after the update above, because only the holder of the row lock can rely on the
    // answer. Should there be several, the lowest number wins.
    const int vorhanden =
        wert(ta_DispoAuftrag,
             QStringLiteral("select first 1 sf.NUMMER from STUECKFERT sf where sf.AUFTRAGNR = :NR and sf.AUFPOS = :POS "
                            "and coalesce(sf.OBERTEILEID, 0) = 0 order by sf.NUMMER"),
             {{QStringLiteral("NR"), Position.AuftragNr}, {QStringLiteral("POS"), Position.AufPos}})
            .toInt();
    // The existing tree is returned as it stands, even if the position's quantity or date has
    // changed since. The commit here ends the row lock, and Neu stays false.
    if (vorhanden > 0) {
        ta.festschreiben();
        return vorhanden;
    }
    TBaumSchreiber schreiber(ta_DispoAuftrag);
    const TBaumArtikel wurzel = schreiber.artikel(Position.ArtikelNr);
    // Nothing has been written for an unknown article, so the commit just ends the transaction and
    // its lock. Callers must treat 0 as "no tree", not as a node number.
    if (!wurzel.vorhanden) {
        ta.festschreiben();
        return 0;
    }
    // The root alone carries the order number and position; every node below is written with 0 and
    // 0 and is reached through its parent. The lookup for an existing tree above depends on that.
    // Its quantity per unit is 1 and its demand the full order quantity.
    const int wurzelNr = schreiber.knoten(Position.AuftragNr, Position.AufPos, 1, Position.ArtikelNr, wurzel.typ,
                                          Position.Basistermin, 0, QVariant(), Position.BMenge, QVariant());
    QDate wurzelTermin = Position.Basistermin;
    // With the first level only, the root's operations are written here whatever planImmer says,
    // and the loop below skips them. The date that comes back becomes the starting point for the
    // direct parts.
    if (nurErsteEbene)
        wurzelTermin = schreiber.arbeitsgaenge(Position.ArtikelNr, wurzelNr, Position.BMenge, Position.Basistermin);

    // The path starts with the root article itself, so a part list that leads back to the root is
    // recognised too.
    QList<Eintrag> liste{{Position.ArtikelNr, Position.BMenge, wurzelNr, wurzelTermin, {Position.ArtikelNr}}};
    QString fehler;
    qsizetype gelesenBis = 0;  // the entries whose articles are read
    // The list grows while it is being worked through, so the loop goes by index and asks for the
    // size again each time. New entries go to the end, which makes the order breadth first: a
    // level is complete before the next one begins.
    for (qsizetype i = 0; i < liste.size() && fehler.isEmpty(); ++i) {
        // Reached once per level. With a root and three parts, i = 0 reads entry 0 and sets
        // gelesenBis to 1; i = 1 then finds four entries, reads 1 to 3 and sets it to 4. The
        // entries in between need no further preloading.
        if (i >= gelesenBis) {
            // the articles of the next level in one go
            QStringList nrn;
            for (qsizetype j = i; j < liste.size(); ++j)
                nrn << liste.at(j).teileNr;
            schreiber.knotenVorladen(liste.at(i).nummer, liste.last().nummer, nrn);
            gelesenBis = liste.size();
        }
        // A copy, not a reference: appending to the list further down may move its elements in
        // memory.
        const Eintrag e = liste.at(i);
        QDate d = e.termin;
        // Operations are written for every node of the full tree if the setting asks for them. The
        // date returned replaces the node's own as the basis for its material and parts, so it
        // must be known before those are dated.
        if (planImmer && !gedeckt && !nurErsteEbene)
            d = schreiber.arbeitsgaenge(e.teileNr, e.nummer, e.menge, d);
        const TBaumArtikel a = schreiber.artikel(e.teileNr);
        // The raw material hangs below the part as a node of its own. With 4 parts per format and
        // 10 parts needed it gets 0.25 per part and a demand of 2.5 formats. Without a figure for
        // parts per format both are 0, which avoids the division.
        if (a.materialNr > 0) {
            const double menge = a.teileProFormat > 0 ? 1.0 / a.teileProFormat : 0;
            const double bedarf = a.teileProFormat > 0 ? e.menge / a.teileProFormat : 0;
            schreiber.knoten(0, 0, menge, QString::number(a.materialNr), QStringLiteral("M"), d, e.nummer, 0, bedarf,
                             QVariant());
        }
        // Placed after the material node on purpose: a covered position still shows its material
        // but none of its parts.
        if (gedeckt)
            continue;
        const QList<TBaumStueckZeile> zeilen = schreiber.stueckliste(e.teileNr);
        for (const TBaumStueckZeile& z : zeilen) {
            // The path holds just the articles above this entry, so the same part may occur in
            // different branches, while A containing B containing A is refused. Without this test
            // the work list would never end.
            if (e.pfad.contains(z.uteilNr)) {
                fehler = QStringLiteral("Die Stückliste von Artikel %1 enthält den Artikel %2 in sich selbst.")
                             .arg(Position.ArtikelNr, z.uteilNr);
                break;
            }
            // The path counts the article itself, so the root has length 1. An entry that lies
            // Max_Stuecklistentiefe levels below the root may still exist, but the first part
            // below it is refused. Both tests come before the node is written.
            if (e.pfad.size() > T_dataDisposition::Max_Stuecklistentiefe) {
                fehler = QStringLiteral("Die Stückliste von Artikel %1 ist tiefer als %2 Ebenen.")
                             .arg(Position.ArtikelNr)
                             .arg(T_dataDisposition::Max_Stuecklistentiefe);
                break;
            }
            // The part is due its lead time before the parent needs it, in calendar days: a parent
            // date of the 20th and a lead time of 5 give the 15th. A missing date is passed down
            // as missing.
            const QDate termin = d.isValid() ? d.addDays(-z.vorlauf) : d;
            // The node stores both figures: the quantity per parent and the demand multiplied down
            // the tree. For an order of 10 with 2 pieces each the demand is 20, and a part used 3
            // times in that one gets 60.
            const int nr = schreiber.knoten(0, 0, z.menge, z.uteilNr, z.uteilTyp, termin, e.nummer, z.vorlauf,
                                            z.menge * e.menge, z.pos);
            // Leaving the list unextended is what keeps the first-level mode at one level; the
            // part's node itself has been written already.
            if (!nurErsteEbene)
                liste << Eintrag{z.uteilNr, z.menge * e.menge, nr, termin, e.pfad + QStringList{z.uteilNr}};
        }
    }
    if (!fehler.isEmpty()) {
        // Takes back every node and operation written so far, so a faulty bill of material leaves
        // no half tree that the next call would find and accept as complete.
        ta.zuruecknehmen();
        return TErgebnis<>::Fehler(fehler + QStringLiteral(" Der Teilebaum wurde nicht erzeugt."));
    }
    // The link from the position to its root belongs to the same transaction as the tree. The
    // caller's Position is const and keeps its old TeileID, so the caller has to take over the
    // returned number.
    ausfuehren(ta_DispoAuftrag, QStringLiteral("update AUFPOS set TEILEID = :T where NUMMER = :NR"),
               {{QStringLiteral("T"), wurzelNr}, {QStringLiteral("NR"), Position.Nummer}});
    ta.festschreiben();
    // Set after the commit, so true means that the tree is really stored.
    if (Neu)
        *Neu = true;
    return wurzelNr;
}

// The date is worked out by the database procedure from the position's keys. The Basistermin
// already loaded in Position plays no part in it.
QDate TDispoAuftragDienst::Termin_Der_Position(const TDispoPosition& Position)
{
    TransaktionsWaechter ta(gebunden(ta_DispoAuftrag), TransaktionsBeginn::Neu);
    const QVariant v = wert(ta_DispoAuftrag,
                            QStringLiteral("select O_DAUFPOS_TERMIN from AUFPOS_GET_TERMIN(:NR, :POS, :NUMMER)"),
                            {{QStringLiteral("NR"), Position.AuftragNr},
                             {QStringLiteral("POS"), Position.AufPos},
                             {QStringLiteral("NUMMER"), Position.Nummer}});
    ta.festschreiben();
    return alsDatum(v);
}

// Price, storage place and name come from the material or the article master, depending on Art.
// When the answer is false the three output values are left as the caller set them.
bool TDispoAuftragDienst::Inventurdaten(const QString& Art, const QString& TeileNr, double& Preis, int& LagerortNr,
                                        QString& Bezeichnung)
{
    const bool material = Art == QLatin1String("M");
    // Starts as true so that article numbers, which need not be numeric, pass the test below. A
    // material number that is no whole number is turned away before a transaction is opened.
    bool zahl = true;
    const int materialNr = material ? TeileNr.trimmed().toInt(&zahl) : 0;
    if (!zahl)
        return false;
    TransaktionsWaechter ta(gebunden(ta_DispoAuftrag), TransaktionsBeginn::Neu);
    auto q = material ? abfrage(ta_DispoAuftrag,
                                QStringLiteral("select INVENTURPREIS, LAGERORTNR, MATBEZEICH from MATSTAMM where "
                                               "MATERIALNR = :NR"),
                                {{QStringLiteral("NR"), materialNr}})
                      : abfrage(ta_DispoAuftrag,
                                QStringLiteral("select INVENTURPREIS, LAGERORTNR, ARTIKELBEZ from ARTIKEL where "
                                               "ARTIKELNR = :NR"),
                                {{QStringLiteral("NR"), TeileNr}});
    q->open();
    const bool gefunden = !q->eof();
    if (gefunden) {
        Preis = q->field(0).asDouble();
        LagerortNr = q->field(1).asInteger();
        // Article names are converted from RTF to plain text, while material names are used as
        // stored and merely trimmed. Baum_Lesen makes the same distinction.
        Bezeichnung = material ? q->field(2).asString().trimmed() : _RTF_Klartext(q->field(2).asString());
    }
    q->close();
    ta.festschreiben();
    return gefunden;
}

// Reads the stored tree with the quantities the procedure calculates for the position's order
// quantity. The nodes come in the order of the procedure; position in the tree is given by
// OberteileID and Ebene.
QList<TDispoKnoten> TDispoAuftragDienst::Baum_Lesen(const TDispoPosition& Position)
{
    QList<TDispoKnoten> alle;
    TransaktionsWaechter ta(gebunden(ta_DispoAuftrag), TransaktionsBeginn::Neu);
    // Each node finds its name in one of two masters, chosen by TEILEART. The material number is
    // cast to text rather than the part number to a number, because TEILENR also holds article
    // numbers with letters, on which such a conversion would fail.
    auto q = abfrage(ta_DispoAuftrag,
                     QStringLiteral("select t.NUMMER, t.OBERTEILEID, t.TEILENR, t.TEILEART, t.MENGE_EINZEL, t.BEDARF, "
                                    "t.FERTIGUNGSMENGE, t.TERMIN, t.DISPONIERT, t.STPOS, t.EBENE, a.ARTIKELBEZ, "
                                    "m.MATBEZEICH, m.MATWERKST, a.LAGERTEIL "
                                    "from AUFTR_POS_STUECKLI_TEILEMENGEN(:NR, :POS, :MENGE) t "
                                    "left outer join ARTIKEL a on (a.ARTIKELNR = t.TEILENR and t.TEILEART <> 'M') "
                                    "left outer join MATSTAMM m on (t.TEILEART = 'M' and cast(m.MATERIALNR as varchar(40)) = t.TEILENR)"),
                     {{QStringLiteral("NR"), Position.AuftragNr},
                      {QStringLiteral("POS"), Position.AufPos},
                      {QStringLiteral("MENGE"), Position.BMenge}});
    // The columns are read by their place in the select list, so a column added in the middle
    // shifts all the indexes after it.
    for (q->open(); !q->eof(); q->next()) {
        TDispoKnoten k;
        k.Nummer = q->field(0).asInteger();
        k.OberteileID = q->field(1).asInteger();
        k.TeileNr = q->field(2).asString();
        k.TeileArt = q->field(3).asString().trimmed();
        k.Menge = q->field(4).asDouble();
        k.Bedarf = q->field(5).asDouble();
        k.Fertigungsmenge = q->field(6).asDouble();
        k.Termin = alsDatum(q->field(7).value());
        k.Disponiert = q->field(8).asString().trimmed();
        k.StPos = q->field(9).asInteger();
        k.Ebene = q->field(10).asInteger();
        // Material counts as a stock part without asking. The join to ARTIKEL excludes material,
        // so there is no LAGERTEIL value for it to read.
        k.Lagerteil = k.TeileArt == QLatin1String("M") ? QStringLiteral("J") : q->field(14).asString().trimmed();
        if (k.TeileArt == QLatin1String("M")) {
            k.Bezeichnung = q->field(12).asString().trimmed();
            const QString w = q->field(13).asString().trimmed();
            if (!w.isEmpty())
                k.Bezeichnung += QStringLiteral("  ") + w;
        } else {
            k.Bezeichnung = _RTF_Klartext(q->field(11).asString());
        }
        alle << k;
    }
    q->close();
    ta.festschreiben();
    return alle;
}

// The quantity is a parameter of its own, so the caller decides which of the node's figures
// appears. Material has one blank between number and name, the other parts have two.
QString TDispoAuftragDienst::Knoten_Text(const TDispoKnoten& Knoten, double Menge)
{
    const QString zahl = mv::text::formatFloat(QStringLiteral("0.00"), Menge);
    if (Knoten.TeileArt == QLatin1String("M"))
        return zahl + QStringLiteral("  ") + Knoten.TeileNr + QStringLiteral(" ") + Knoten.Bezeichnung;
    return zahl + QStringLiteral("  ") + Knoten.TeileNr + QStringLiteral("  ") + Knoten.Bezeichnung;
}

// Turns the stored flag into a line of text and a colour: "N" without a root is red, "N" with a
// root is yellow because a tree exists already, and "J" is green whatever the root. For another
// value the answer is false, and Text and Farbe stay untouched.
bool TDispoAuftragDienst::Status_Aufruf(const QString& Zustand, int Wurzel, const QDateTime& Aufrufzeit, QString& Text,
                                        QColor& Farbe)
{
    const QString kopf = QStringLiteral("Status Disposition zum Aufrufzeitpunkt (")
                         + Aufrufzeit.toString(QStringLiteral("dd.MM.yyyy hh:mm")) + QStringLiteral(" Uhr): ");
    if (Zustand == QLatin1String("N")) {
        if (Wurzel <= 0) {
            Text = kopf + QStringLiteral("Nicht disponiert.");
            Farbe = QColor(255, 74, 74);
        } else {
            Text = kopf + QStringLiteral("Disposition begonnen.");
            Farbe = QColor(Qt::yellow);
        }
        return true;
    }
    if (Zustand == kJ) {
        Text = kopf + QStringLiteral("Disponiert.");
        Farbe = QColor(Qt::green);
        return true;
    }
    return false;
}

// Asks the procedure for the state of the tree from this node on and reduces the answer to two
// values: exactly "J" after trimming is yes, and everything else, null included, becomes "N".
QString TDispoAuftragDienst::Disponiert_Auf(int TeileID)
{
    return festProzedurAusgabe(ta_DispoAuftrag, QStringLiteral("STUECKFERT_GET_DISPONIERT_AUF"), {{QStringLiteral("INUMMER"), TeileID}},
                           QStringLiteral("CDISPONIERT"))
               .toString()
               .trimmed()
           == kJ
               ? kJ
               : QStringLiteral("N");
}

// Brings the position's row into line with its tree and returns the state found. Each column is
// written only if it differs from the copy in Position, and the copy follows at once, so a second
// call with the same data writes nothing. Position must therefore hold what is in the database.
QString TDispoAuftragDienst::Dispostatus_Schreiben(TDispoPosition& Position, int Wurzel,
                                                   const QString& Planungskennzeichen)
{
    const QString zustand = Wurzel > 0 ? Disponiert_Auf(Wurzel) : QStringLiteral("N");
    // Without a stored position there is no row to update, but the caller still gets the state of
    // the tree.
    if (Position.Nummer <= 0)
        return zustand;
    // The root is written even when it is 0, which clears a link to a tree that no longer exists.
    if (Position.TeileID != Wurzel) {
        festSchreiben(ta_DispoAuftrag, QStringLiteral("update AUFPOS set TEILEID = :T where NUMMER = :NR"),
                  {{QStringLiteral("T"), Wurzel}, {QStringLiteral("NR"), Position.Nummer}});
        Position.TeileID = Wurzel;
    }
    if (Position.Disponiert != zustand) {
        festSchreiben(ta_DispoAuftrag, QStringLiteral("update AUFPOS set DISPONIERT = :D where NUMMER = :NR"),
                  {{QStringLiteral("D"), zustand}, {QStringLiteral("NR"), Position.Nummer}});
        Position.Disponiert = zustand;
    }
    if (Position.PlanFauserKz != Planungskennzeichen) {
        festSchreiben(ta_DispoAuftrag, QStringLiteral("update AUFPOS set PLANFAUSERKZ = :P where NUMMER = :NR and PREISART = 'A'"),
                  {{QStringLiteral("P"), Planungskennzeichen}, {QStringLiteral("NR"), Position.Nummer}});
        Position.PlanFauserKz = Planungskennzeichen;
    }
    return zustand;
}

void TDispoAuftragDienst::Auftrag_Benachrichtigen(int AuftragNr, int AufPos)
{
    // Order number 0 stands for no order, so no change is announced.
    if (AuftragNr == 0)
        return;
    aenderung::melden(aenderung::Auftrag{AuftragNr, AufPos});
}

// --- node figures and reservation ------------------------------------------------------------

QString TDispoAuftragDienst::Knoten_Speichern(int TeileID, const QString& Disponiert, double Bedarf,
                                              double Fertigungsmenge, const QDate& Termin)
{
    {
        // The block ends the guard before the flag is read over the same transaction. The caller
        // gets what STUECKFERT holds after the procedure has run, not the value it passed in. A
        // flag other than "J" is handed to the procedure as "N".
        TransaktionsWaechter ta(gebunden(ta_DispoAuftrag), TransaktionsBeginn::Neu);
        auto p = prozedur(ta_DispoAuftrag, QStringLiteral("STUECKFERT_DATEN_SPEICHERN"),
                          {{QStringLiteral("INUMMER"), TeileID},
                           {QStringLiteral("DBEDARF"), Bedarf},
                           {QStringLiteral("DFERTIGUNGSMENGE"), Fertigungsmenge},
                           {QStringLiteral("DTERMIN"), datumWert(Termin)},
                           {QStringLiteral("CDISPONIERT"), Disponiert == kJ ? kJ : QStringLiteral("N")}});
        p->execProc();
        ta.festschreiben();
    }
    return festLesen(ta_DispoAuftrag, QStringLiteral("select DISPONIERT from STUECKFERT where NUMMER = :T"),
                 {{QStringLiteral("T"), TeileID}})
        .toString()
        .trimmed();
}

// Calculates what the node needs now. For a part below another it is the parent's production
// quantity times the quantity per parent: 12 to produce at 2.5 each gives 30. If the parent
// produces 0, the part needs 0. The root keeps its own stored demand. Termin may be null and
// otherwise receives the node's own date.
double TDispoAuftragDienst::Bedarf_Ermitteln(int TeileID, QDate* Termin)
{
    TransaktionsWaechter ta(gebunden(ta_DispoAuftrag), TransaktionsBeginn::Neu);
    auto teil = [&](int nr, double& fm, double& menge, double& bedarf, QDate& termin) {
        auto q = abfrage(ta_DispoAuftrag, QStringLiteral("select RFERTIGUNGSMENGE, RSTUECKLIMENGE, RBEDARF, RTERMIN from "
                                              "FERT_GET_STUECKFERT_TEIL(:NR)"),
                         {{QStringLiteral("NR"), nr}});
        q->open();
        fm = q->field(0).asDouble();
        menge = q->field(1).asDouble();
        bedarf = q->field(2).asDouble();
        termin = alsDatum(q->field(3).value());
        q->close();
    };
    const int ober = wert(ta_DispoAuftrag, QStringLiteral("select coalesce(OBERTEILEID, 0) from STUECKFERT where NUMMER = :T"),
                          {{QStringLiteral("T"), TeileID}})
                         .toInt();
    double fm = 0, menge = 0, bedarf = 0;
    QDate termin;
    teil(TeileID, fm, menge, bedarf, termin);
    double ergebnis = bedarf;
    // A node entered as its own parent is treated like a root, so its demand is not multiplied
    // with itself.
    if (ober > 0 && ober != TeileID) {
        double ofm = 0, omenge = 0, obedarf = 0;
        QDate otermin;
        teil(ober, ofm, omenge, obedarf, otermin);
        ergebnis = ofm * menge;
    }
    ta.festschreiben();
    if (Termin)
        *Termin = termin;
    return runden2(ergebnis);
}

// The stock figures and reservations know two kinds: "M" stays "M", and every other kind of part
// is kept as an article under "A".
QString TDispoAuftragDienst::Lagerart(const QString& TeileArt)
{
    return TeileArt == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("A");
}

// Unlike Lagerart this changes just "B" and "E" to "A" and passes every other kind through as it
// is. Writing and summing requisitions must use the same mapping, or Bestaende_Ermitteln would
// miss the entries that anforderungSchreiben makes.
QString TDispoAuftragDienst::Anforderungsart(const QString& TeileArt)
{
    if (TeileArt == QLatin1String("B") || TeileArt == QLatin1String("E"))
        return QStringLiteral("A");
    return TeileArt;
}

// Collects the stock figures of a part, in each case up to the date and in total, and derives from
// them what is free and what is available. It answers with figures only if each one could be read,
// because a missing one would make the result look better or worse than it is.
TErgebnis<TDispoBestaende> TDispoAuftragDienst::Bestaende_Ermitteln(const QString& TeileArt, const QString& TeileNr,
                                                                    const QDate& Termin)
{
    T_dataDisposition* d = engine(this);
    const QString la = Lagerart(TeileArt);
    const QString aa = Anforderungsart(TeileArt);
    TDispoBestaende b;
    // True here means that nothing has failed so far. The lambda keeps the first failure and
    // ignores later ones; the remaining figures are still asked for, but the result is then given
    // up.
    TErgebnis<> fehler;
    // the figure, or the first that could not be read
    auto lesen = [&fehler](const TErgebnis<double>& figur, double& ziel) {
        if (figur)
            ziel = *figur;
        else if (fehler)
            fehler = figur;
    };
    lesen(d->_Lagerbestand(TeileNr, la), b.Lagerbestand);
    // A negative stock counts as 0, so it does not reduce the free quantity any further.
    b.Lagerbestand = std::max(0.0, b.Lagerbestand);
    lesen(d->_Mindestbestand(TeileNr, la), b.Mindestbestand);
    lesen(d->_Reservbestand_Termin(TeileNr, la, Termin), b.ReserviertTermin);
    lesen(d->_Reservbestand(TeileNr, la), b.ReserviertGesamt);
    lesen(d->_Bestellbestand_Termin(TeileNr, la, Termin), b.BestelltTermin);
    lesen(d->_Bestellbestand(TeileNr, la), b.BestelltGesamt);
    lesen(d->_Anforderung_Summe_Termin(TeileNr, aa, Termin), b.BedarfslisteTermin);
    lesen(d->_Anforderung_Summe(TeileNr, aa), b.BedarfslisteGesamt);
    // Figures from production are asked for these two kinds only. For all others the two fields
    // keep their initial value.
    if (TeileArt == QLatin1String("B") || TeileArt == QLatin1String("E")) {
        lesen(d->_Fertbestand_Termin(TeileNr, Termin), b.FertigungTermin);
        lesen(d->_Fertbestand(TeileNr), b.FertigungGesamt);
    }
    if (!fehler)
        return fehler;
    // Both results use the figures up to the date, not the totals. Stock 100, minimum 20 and 30
    // reserved leave 50 free; with 10 on order and 5 on the demand list 65 are available. Either
    // may be negative when more is reserved than there is.
    b.Freibestand = b.Lagerbestand - b.Mindestbestand - b.ReserviertTermin;
    b.Verfuegbar = b.Freibestand + b.BestelltTermin + b.FertigungTermin + b.BedarfslisteTermin;
    return b;
}

// Every row for the node counts, whatever its quantity or ERLEDIGT flag. The demand-list methods
// use this as the sign that the part has been dealt with at all.
bool TDispoAuftragDienst::Reservierung_Vorhanden(int TeileID)
{
    return festLesen(ta_DispoAuftrag, QStringLiteral("select count(*) from LAGERRES where TEILEID = :T"),
                 {{QStringLiteral("T"), TeileID}})
               .toInt()
           > 0;
}

double TDispoAuftragDienst::Zuteilung(int TeileID)
{
    return festProzedurAusgabe(ta_DispoAuftrag, QStringLiteral("FERT_GET_STUECKFERT_ZUTEILUNG"), {{QStringLiteral("INUMMER"), TeileID}},
                           QStringLiteral("DZUTEILUNGSMENGE"))
        .toDouble();
}

// Stores a reservation for the node and returns the quantity that still has to be bought or
// produced. Example: 100 wanted and 60 allotted leave 40; 15 more available leave 25; a lot size
// of 50 raises that to 50. A failure after the insert does not take the reservation back.
TErgebnis<double> TDispoAuftragDienst::Reservieren(const TDispoPosition& Position, const TDispoKnoten& Knoten,
                                                   double Menge)
{
    QDate termin;
    // Called for the node's date, which the stock figures and the reservation need. The quantity
    // to reserve is the caller's Menge.
    const double bedarf = Bedarf_Ermitteln(Knoten.Nummer, &termin);
    const TErgebnis<TDispoBestaende> bestaende = Bestaende_Ermitteln(Knoten.TeileArt, Knoten.TeileNr, termin);
    if (!bestaende)
        return bestaende;
    // These figures are stored with the reservation as the situation before it, so they have to be
    // read ahead of the insert.
    const TDispoBestaende& vorher = *bestaende;
    try {
        // The row carries both the order position and the node number. Reservierung_Loeschen finds
        // it by the node, Alle_Reservierungen_Loeschen by the order position together with the
        // 'K'.
        festSchreiben(ta_DispoAuftrag,
                  QStringLiteral("insert into LAGERRES (TEILEART, TEILENR, OBERAUFNR, OBERAUFPOS, OBERAUFART, TEILEID, "
                                 "LAGERBESTAND, MINDESTBESTAND, RESERVIERUNGGESAMT, IN_FERTIGUNG, BESTELLT_GESAMT, "
                                 "RESERVIERUNGSMENGE, BENUTZER, DATUM, ERLEDIGT, TERMIN, WERT_EINZELN, WERT_GESAMT) "
                                 "values (:ART, :NR, :AUF, :POS, 'K', :T, :LB, :MB, :RG, :IF, :BG, :MENGE, :BENUTZER, "
                                 ":DATUM, 'N', :TERMIN, 0, 0)"),
                  {{QStringLiteral("ART"), Lagerart(Knoten.TeileArt)},
                   {QStringLiteral("NR"), Knoten.TeileNr},
                   {QStringLiteral("AUF"), Position.AuftragNr},
                   {QStringLiteral("POS"), Position.AufPos},
                   {QStringLiteral("T"), Knoten.Nummer},
                   {QStringLiteral("LB"), vorher.Lagerbestand},
                   {QStringLiteral("MB"), vorher.Mindestbestand},
                   {QStringLiteral("RG"), vorher.ReserviertTermin},
                   {QStringLiteral("IF"), vorher.FertigungTermin},
                   {QStringLiteral("BG"), vorher.BestelltTermin},
                   {QStringLiteral("MENGE"), Menge},
                   {QStringLiteral("BENUTZER"), benutzer()},
                   {QStringLiteral("DATUM"), datumWert(QDate::currentDate())},
                   {QStringLiteral("TERMIN"), datumWert(termin)}});
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Die Reservierung konnte nicht gespeichert werden."), e);
    }
    // Asked after the insert, so that the procedure can take the new reservation into account.
    const double zuteilung = Zuteilung(Knoten.Nummer);
    double rest = Menge - zuteilung;
    if (rest > 0) {
        // what is still available lowers the rest, never below 0; unread,
        // the rest is unknown (the reservation stands already)
        const TErgebnis<TDispoBestaende> b = Bestaende_Ermitteln(Knoten.TeileArt, Knoten.TeileNr, termin);
        if (!b)
            return b;
        if (b->Verfuegbar > 0)
            rest = std::max(0.0, rest - b->Verfuegbar);
    }
    // The allotted quantity can be larger than the quantity asked for, and a surplus is not a
    // negative demand.
    if (rest < 0)
        rest = 0;
    // The lot size is a lower limit, not a multiple: a rest of 25 becomes 50 with a lot size of
    // 50, but stays 25 with a lot size of 10. It applies only when something is left to procure,
    // and not to material.
    if (rest > 0 && Knoten.TeileArt != QLatin1String("M")) {
        const double los = festLesen(ta_DispoAuftrag, QStringLiteral("select coalesce(LOSGROESSE, 0) from ARTIKEL where ARTIKELNR = :NR"),
                                 {{QStringLiteral("NR"), Knoten.TeileNr}})
                               .toDouble();
        if (los > rest)
            rest = los;
    }
    // If nothing has to be made, the parts below are not needed either and are marked as disposed.
    // The test on Menge keeps a reservation of 0 from doing that. The comparison with 0 is exact
    // because smaller values were set to 0 above.
    if (rest == 0 && Menge > 0)
        Unterteile_Setzen(Knoten.Nummer, true);
    Q_UNUSED(bedarf);
    return runden2(rest);
}

// Deletes the node's reservations and opens the node again: flag "N", production quantity 0,
// demand calculated afresh. Both happen in one transaction, so a node cannot stay disposed without
// its reservation.
TErgebnis<> TDispoAuftragDienst::Reservierung_Loeschen(int TeileID)
{
    QDate termin;
    // Must come before the guard below, since Bedarf_Ermitteln opens and commits its own on the
    // same transaction.
    const double bedarf = Bedarf_Ermitteln(TeileID, &termin);
    try {
        TransaktionsWaechter ta(gebunden(ta_DispoAuftrag), TransaktionsBeginn::Neu);
        ausfuehren(ta_DispoAuftrag, QStringLiteral("delete from LAGERRES where TEILEID = :T"), {{QStringLiteral("T"), TeileID}});
        auto p = prozedur(ta_DispoAuftrag, QStringLiteral("STUECKFERT_DATEN_SPEICHERN"),
                          {{QStringLiteral("INUMMER"), TeileID},
                           {QStringLiteral("DBEDARF"), bedarf},
                           {QStringLiteral("DFERTIGUNGSMENGE"), 0.0},
                           {QStringLiteral("DTERMIN"), datumWert(termin)},
                           {QStringLiteral("CDISPONIERT"), QStringLiteral("N")}});
        p->execProc();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Die Reservierung konnte nicht gelöscht werden."), e);
    }
    // The counterpart to the marking in Reservieren: with the part open again, its sub-parts are
    // needed again. It runs as a transaction of its own after the deletion has been committed.
    Unterteile_Setzen(TeileID, false);
    return {};
}

// Removes every reservation of the order position and sets the flags of its tree and of the
// position back to "N", all in one transaction. Unlike Unterteile_Setzen it leaves the demand,
// quantities and dates of the nodes alone. The answer is the number of reservations deleted.
int TDispoAuftragDienst::Alle_Reservierungen_Loeschen(TDispoPosition& Position)
{
    TransaktionsWaechter ta(gebunden(ta_DispoAuftrag), TransaktionsBeginn::Neu);
    const int geloescht =
        ausfuehren(ta_DispoAuftrag,
                   QStringLiteral("delete from LAGERRES where OBERAUFNR = :NR and OBERAUFPOS = :POS and OBERAUFART = 'K'"),
                   {{QStringLiteral("NR"), Position.AuftragNr}, {QStringLiteral("POS"), Position.AufPos}});
    // The root is looked up in STUECKFERT rather than taken from Position.TeileID, so an outdated
    // link does no harm. Without a tree just the reservations and the position's flag are dealt
    // with.
    const int wurzel =
        wert(ta_DispoAuftrag,
             QStringLiteral("select first 1 sf.NUMMER from STUECKFERT sf where sf.AUFTRAGNR = :NR and sf.AUFPOS = :POS "
                            "and coalesce(sf.OBERTEILEID, 0) = 0 order by sf.NUMMER"),
             {{QStringLiteral("NR"), Position.AuftragNr}, {QStringLiteral("POS"), Position.AufPos}})
            .toInt();
    if (wurzel > 0)
        ausfuehren(ta_DispoAuftrag,
                   QStringLiteral("update STUECKFERT set DISPONIERT = 'N' where NUMMER in (select u.NUMMER from "
                                  "STUECKFERT_UNTERBAUM(:T, 1, 0) u) and coalesce(DISPONIERT, 'N') <> 'N'"),
                   {{QStringLiteral("T"), wurzel}});
    ausfuehren(ta_DispoAuftrag, QStringLiteral("update AUFPOS set DISPONIERT = 'N' where NUMMER = :NR"),
               {{QStringLiteral("NR"), Position.Nummer}});
    ta.festschreiben();
    // Follows the commit, so the caller's copy changes only when the database has.
    Position.Disponiert = QStringLiteral("N");
    return geloescht;
}

// Marks all parts below a node as disposed or open; the node itself is left out by the condition
// on its number. With true, parts that are already "J" are skipped and keep their figures. With
// false every part below is reset, figures and date included.
void TDispoAuftragDienst::Unterteile_Setzen(int TeileID, bool Disponiert)
{
    TransaktionsWaechter ta(gebunden(ta_DispoAuftrag), TransaktionsBeginn::Neu);
    // The numbers are collected first and the query is closed before the updates begin, because
    // they change the very table that the tree is read from.
    QList<int> unter;
    auto q = abfrage(ta_DispoAuftrag, QStringLiteral("select u.NUMMER from STUECKFERT_UNTERBAUM(:T, 1, 0) u where u.NUMMER <> :T"),
                     {{QStringLiteral("T"), TeileID}});
    for (q->open(); !q->eof(); q->next())
        unter << q->field(0).asInteger();
    q->close();
    for (int nr : unter) {
        if (Disponiert)
            ausfuehren(ta_DispoAuftrag,
                       QStringLiteral("update STUECKFERT set DISPONIERT = 'J', BEDARF = 0, FERTIGUNGSMENGE = 0, "
                                      "TERMIN = null where NUMMER = :T and coalesce(DISPONIERT, 'N') <> 'J'"),
                       {{QStringLiteral("T"), nr}});
        else
            ausfuehren(ta_DispoAuftrag,
                       QStringLiteral("update STUECKFERT set DISPONIERT = 'N', BEDARF = 0, FERTIGUNGSMENGE = 0, "
                                      "TERMIN = null where NUMMER = :T"),
                       {{QStringLiteral("T"), nr}});
    }
    ta.festschreiben();
}

// --- operations ------------------------------------------------------------------------------

QDate TDispoAuftragDienst::Arbeitsgaenge_Erzeugen(const QString& ArtikelNr, int TeileID, double Menge,
                                                  const QDate& Termin)
{
    // Writes the operations of one article for one existing node, with the same writer that the
    // tree build uses. The date returned is the one the writer worked out; the node's own date is
    // not updated here.
    TransaktionsWaechter ta(gebunden(ta_DispoAuftrag), TransaktionsBeginn::Neu);
    TBaumSchreiber schreiber(ta_DispoAuftrag);
    const QDate d = schreiber.arbeitsgaenge(ArtikelNr, TeileID, Menge, Termin);
    ta.festschreiben();
    return d;
}

// Adds an empty operation at the end of the node's list and returns its number, ready to be filled
// in. Cost centre 0 means none yet, and Letzter_Arbeitsgang leaves such an operation out.
int TDispoAuftragDienst::Arbeitsgang_Neu(int TeileID)
{
    TransaktionsWaechter ta(gebunden(ta_DispoAuftrag), TransaktionsBeginn::Neu);
    // Positions go up in steps of ten, which leaves room in between: after 30 comes 40. Without
    // any operation max gives null, which reads as 0, so the first one gets 10.
    const int letzte = wert(ta_DispoAuftrag, QStringLiteral("select max(AGPOS) from KOSTRES where TEILEID = :T"),
                            {{QStringLiteral("T"), TeileID}})
                           .toInt();
    // The procedure has to run before the insert, because its NEXT_ID is the key of the new row
    // and also the return value.
    auto p = prozedur(ta_DispoAuftrag, QStringLiteral("KOSTRES_NEXTNUMMER"));
    p->execProc();
    const int nummer = p->paramByName(QStringLiteral("NEXT_ID")).value().toInt();
    ausfuehren(ta_DispoAuftrag,
               QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST, ARBGANG, RZEIT, FZEIT, PROGWERKZEUG, "
                              "TERMIN, DATUM, BENUTZER, ERLEDIGT) values (:NUMMER, :T, :AGPOS, 0, '', 0, 0, '', :HEUTE, "
                              ":HEUTE, :BENUTZER, 'N')"),
               {{QStringLiteral("NUMMER"), nummer},
                {QStringLiteral("T"), TeileID},
                {QStringLiteral("AGPOS"), letzte + 10},
                {QStringLiteral("HEUTE"), datumWert(QDate::currentDate())},
                {QStringLiteral("BENUTZER"), benutzer()}});
    ta.festschreiben();
    return nummer;
}

// True if a row was really deleted, false for a number that does not exist. The positions of the
// remaining operations are not renumbered.
bool TDispoAuftragDienst::Arbeitsgang_Loeschen(int Nummer)
{
    return festSchreiben(ta_DispoAuftrag, QStringLiteral("delete from KOSTRES where NUMMER = :NR"), {{QStringLiteral("NR"), Nummer}})
           > 0;
}

// Dates all operations after the given one anew, each Schritt days after its predecessor. Starting
// on the 1st with a step of 2, the next ones get the 3rd and the 5th, whatever they held before.
// The given operation keeps its date. Returns the number of rows changed.
int TDispoAuftragDienst::Termine_Verschieben(int TeileID, int Nummer, int Schritt, bool Starttermin)
{
    // A column name cannot be passed as a query parameter, so it is put into the text. It is one
    // of two fixed names and never comes from input.
    const QString spalte = Starttermin ? QStringLiteral("STARTTERMIN") : QStringLiteral("TERMIN");
    TransaktionsWaechter ta(gebunden(ta_DispoAuftrag), TransaktionsBeginn::Neu);
    QList<QPair<int, QDateTime>> zeilen;
    auto q = abfrage(ta_DispoAuftrag,
                     QStringLiteral("select NUMMER, ") + spalte
                         + QStringLiteral(" from KOSTRES where TEILEID = :T order by AGPOS, NUMMER"),
                     {{QStringLiteral("T"), TeileID}});
    for (q->open(); !q->eof(); q->next())
        zeilen << qMakePair(q->field(0).asInteger(), q->field(1).value().toDateTime());
    q->close();
    // Stays -1 when the operation does not belong to this node. In that case, and when it has no
    // valid date to start from, nothing is changed and the answer is 0.
    int ab = -1;
    for (int i = 0; i < zeilen.size(); ++i)
        if (zeilen.at(i).first == Nummer)
            ab = i;
    int n = 0;
    if (ab >= 0 && zeilen.at(ab).second.isValid()) {
        QDateTime d = zeilen.at(ab).second;
        for (int i = ab + 1; i < zeilen.size(); ++i) {
            // Counts on from the date just given, not from the old date of the row. The time of
            // day of the starting operation is carried along.
            d = d.addDays(Schritt);
            ausfuehren(ta_DispoAuftrag, QStringLiteral("update KOSTRES set ") + spalte + QStringLiteral(" = :D where NUMMER = :NR"),
                       {{QStringLiteral("D"), d}, {QStringLiteral("NR"), zeilen.at(i).first}});
            ++n;
        }
    }
    ta.festschreiben();
    return n;
}

// Stores the flag and tells the caller whether this completes the last operation of the part.
// Taking the flag back gives false, and so does an unknown number, because the part number then
// stays 0.
bool TDispoAuftragDienst::Arbeitsgang_Erledigt_Setzen(int Nummer, bool Erledigt)
{
    int teileID = 0, kostSt = 0;
    {
        // The block ends the guard before Letzter_Arbeitsgang reads over the same transaction.
        // Part and cost centre are kept in variables outside it for that call.
        TransaktionsWaechter ta(gebunden(ta_DispoAuftrag), TransaktionsBeginn::Neu);
        ausfuehren(ta_DispoAuftrag, QStringLiteral("update KOSTRES set ERLEDIGT = :E where NUMMER = :NR"),
                   {{QStringLiteral("E"), Erledigt ? QStringLiteral("J") : QStringLiteral("N")},
                    {QStringLiteral("NR"), Nummer}});
        auto q = abfrage(ta_DispoAuftrag, QStringLiteral("select TEILEID, KOSTST from KOSTRES where NUMMER = :NR"),
                         {{QStringLiteral("NR"), Nummer}});
        q->open();
        if (!q->eof()) {
            teileID = q->field(0).asInteger();
            kostSt = q->field(1).asInteger();
        }
        q->close();
        ta.festschreiben();
    }
    return Erledigt && teileID > 0 && Letzter_Arbeitsgang(teileID, kostSt);
}

// Compares cost centres, not operation numbers: the answer is yes when the node's last operation
// has this cost centre. 0 is ruled out first, since a procedure without a result also reads as 0
// and would otherwise match.
bool TDispoAuftragDienst::Letzter_Arbeitsgang(int TeileID, int KostSt)
{
    return KostSt != 0
           && festProzedurAusgabe(ta_DispoAuftrag, QStringLiteral("TEILEID_GET_LAST_AG"), {{QStringLiteral("ITEILEID"), TeileID}},
                              QStringLiteral("LAST_KOSTST"))
                      .toInt()
                  == KostSt;
}

// --- requisitions and purchase orders -----------------------------------------------------------

namespace {

// What a requisition or purchase order needs from the article or material master. The values given
// here apply when the part is not found: no unit, no supplier and a factor of 1.
struct Teiledaten {
    bool vorhanden = false;
    int mehNr = 0;
    int lieferant = 0;
    double faktor = 1;
};

// Reads within the caller's transaction and neither begins nor commits one. Material numbers are
// numeric in their master, so the text is converted, and text that is no number becomes 0.
Teiledaten teiledaten(mv::db::Transaction* t, const QString& TeileArt, const QString& TeileNr)
{
    Teiledaten d;
    std::unique_ptr<mv::db::Query> q;
    if (TeileArt == QLatin1String("M"))
        q = abfrage(t, QStringLiteral("select MEHNR, LIEFERANT, FAKTOR_BESTME from MATSTAMM where MATERIALNR = :NR"),
                    {{QStringLiteral("NR"), TeileNr.trimmed().toInt()}});
    else
        q = abfrage(t, QStringLiteral("select MEHNR, LIEFERANT, FAKTOR_BESTME from ARTIKEL where ARTIKELNR = :NR"),
                    {{QStringLiteral("NR"), TeileNr}});
    q->open();
    if (!q->eof()) {
        d.vorhanden = true;
        d.mehNr = q->field(0).asInteger();
        d.lieferant = q->field(1).asInteger();
        // A missing factor becomes 1, while a stored 0 is passed on as 0. Whoever divides by it
        // must deal with that.
        d.faktor = q->field(2).isNull() ? 1.0 : q->field(2).asDouble();
    }
    q->close();
    return d;
}

// Writes one requisition for the node within the caller's transaction, so the caller decides what
// it stands or falls with. With an order number above 0 it is tied to position 1 of that order,
// the single position a direct order has; otherwise both order columns stay null, not 0.
void anforderungSchreiben(mv::db::Transaction* t, const TDispoPosition& p, const TDispoKnoten& k, double menge,
                          const QDate& termin, int mehNr, int bestellNr, const QString& erledigt)
{
    ausfuehren(t,
               QStringLiteral("insert into ANFORDERUNG (OBERAUFNR, OBERAUFPOS, OBERAUFART, MENGE, MEHNR, TEILEART, "
                              "TEILENR, TERMIN, DATUM, BENUTZER, ERLEDIGT, TEILEID, BESTELLNR, BESTPOS) values (:NR, "
                              ":POS, 'K', :MENGE, :MEHNR, :ART, :TEILENR, :TERMIN, :DATUM, :BENUTZER, :ERL, :T, :BNR, "
                              ":BPOS)"),
               {{QStringLiteral("NR"), p.AuftragNr},
                {QStringLiteral("POS"), p.AufPos},
                {QStringLiteral("MENGE"), menge},
                {QStringLiteral("MEHNR"), mehNr},
                {QStringLiteral("ART"), TDispoAuftragDienst::Anforderungsart(k.TeileArt)},
                {QStringLiteral("TEILENR"), k.TeileNr},
                {QStringLiteral("TERMIN"), datumWert(termin)},
                {QStringLiteral("DATUM"), datumWert(QDate::currentDate())},
                {QStringLiteral("BENUTZER"), benutzer()},
                {QStringLiteral("ERL"), erledigt},
                {QStringLiteral("T"), k.Nummer},
                {QStringLiteral("BNR"), bestellNr > 0 ? QVariant(bestellNr) : QVariant()},
                {QStringLiteral("BPOS"), bestellNr > 0 ? QVariant(1) : QVariant()}});
}

} // namespace

// Puts one part on the demand list and has it procured instead of produced. An empty text means
// success, anything else is the message for the user. Date and quantity are checked before a
// transaction is opened.
QString TDispoAuftragDienst::In_Bedarfsliste(const TDispoPosition& Position, const TDispoKnoten& Knoten, double Menge,
                                             const QDate& Termin)
{
    if (!Termin.isValid())
        return QStringLiteral("Für die Anforderung fehlt der Termin.");
    if (Menge <= 0)
        return QStringLiteral("Sie haben keine Menge eingetragen.");
    TransaktionsWaechter ta(gebunden(ta_DispoAuftrag), TransaktionsBeginn::Neu);
    // One requisition per node is the limit here, and one that is already done counts as well. The
    // check and the insert share a transaction.
    if (wert(ta_DispoAuftrag, QStringLiteral("select count(*) from ANFORDERUNG where TEILEID = :T"),
             {{QStringLiteral("T"), Knoten.Nummer}})
            .toInt()
        > 0) {
        ta.festschreiben();
        return Knoten.TeileArt == QLatin1String("M") ? QStringLiteral("Es wurde bereits Material angefordert.")
                                                      : QStringLiteral("Das Teil wurde bereits angefordert.");
    }
    const Teiledaten d = teiledaten(ta_DispoAuftrag, Knoten.TeileArt, Knoten.TeileNr);
    anforderungSchreiben(ta_DispoAuftrag, Position, Knoten, Menge, Termin, d.mehNr, 0, QStringLiteral("N"));
    // Read so that it can be handed back further down: Knoten_Speichern always writes a flag, and
    // the state of the node is not meant to change here.
    const QString disp =
        wert(ta_DispoAuftrag, QStringLiteral("select DISPONIERT from STUECKFERT where NUMMER = :T"), {{QStringLiteral("T"), Knoten.Nummer}})
            .toString()
            .trimmed();
    QDate termin;
    // The requisition is stored at this point. It has to be, because Bedarf_Ermitteln and
    // Knoten_Speichern each open their own guard on the same transaction.
    ta.festschreiben();
    const double bedarf = Bedarf_Ermitteln(Knoten.Nummer, &termin);
    // Production quantity 0, since the part is no longer made. The node keeps its own date from
    // Bedarf_Ermitteln; the date asked for by the caller stands in the requisition alone.
    Knoten_Speichern(Knoten.Nummer, disp, bedarf, 0, termin);
    // the part is procured through the demand list now, not produced
    festSchreiben(ta_DispoAuftrag, QStringLiteral("delete from KOSTRES where TEILEID = :T"), {{QStringLiteral("T"), Knoten.Nummer}});
    return QString();
}

// Goes through the whole tree and puts every open part with a reservation on the demand list, with
// its production quantity and date. Parts without a reservation are left alone and counted in
// OhneReservierung. The answer is the number of requisitions written.
int TDispoAuftragDienst::Fehlende_In_Bedarfsliste(const TDispoPosition& Position, int* OhneReservierung)
{
    int anzahl = 0, ohne = 0;
    for (const TDispoKnoten& k : Baum_Lesen(Position)) {
        // The root is the ordered article itself and is never requested here. It and the parts
        // already disposed appear in neither of the two counts.
        if (k.OberteileID == 0 || k.Disponiert == kJ)
            continue;
        if (!Reservierung_Vorhanden(k.Nummer)) {
            ++ohne;
            continue;
        }
        // One transaction per part: requisition, node flag and removal of the operations belong
        // together, while parts already finished remain stored if a later one fails.
        TransaktionsWaechter ta(gebunden(ta_DispoAuftrag), TransaktionsBeginn::Neu);
        const Teiledaten d = teiledaten(ta_DispoAuftrag, k.TeileArt, k.TeileNr);
        anforderungSchreiben(ta_DispoAuftrag, Position, k, k.Fertigungsmenge, k.Termin, d.mehNr, 0, QStringLiteral("N"));
        ausfuehren(ta_DispoAuftrag, QStringLiteral("update STUECKFERT set FERTIGUNGSMENGE = 0, DISPONIERT = 'J' where NUMMER = :T"),
                   {{QStringLiteral("T"), k.Nummer}});
        ausfuehren(ta_DispoAuftrag, QStringLiteral("delete from KOSTRES where TEILEID = :T"), {{QStringLiteral("T"), k.Nummer}});
        ta.festschreiben();
        ++anzahl;
    }
    if (OhneReservierung)
        *OhneReservierung = ohne;
    return anzahl;
}

// Does the same as Fehlende_In_Bedarfsliste for the nodes given, in the order of TeileIDs, under
// the same conditions. What it leaves in the node differs, as noted at the update below.
int TDispoAuftragDienst::Selektierte_In_Bedarfsliste(const TDispoPosition& Position, const QList<int>& TeileIDs,
                                                     int* OhneReservierung)
{
    int anzahl = 0, ohne = 0;
    const QList<TDispoKnoten> baum = Baum_Lesen(Position);
    for (int id : TeileIDs) {
        // Looks the number up in the tree of this position, so numbers that belong to another
        // position or no longer exist are passed over without being counted.
        const auto k = std::find_if(baum.cbegin(), baum.cend(), [id](const TDispoKnoten& n) { return n.Nummer == id; });
        if (k == baum.cend() || k->OberteileID == 0 || k->Disponiert == kJ)
            continue;
        if (!Reservierung_Vorhanden(k->Nummer)) {
            ++ohne;
            continue;
        }
        TransaktionsWaechter ta(gebunden(ta_DispoAuftrag), TransaktionsBeginn::Neu);
        const Teiledaten d = teiledaten(ta_DispoAuftrag, k->TeileArt, k->TeileNr);
        anforderungSchreiben(ta_DispoAuftrag, Position, *k, k->Fertigungsmenge, k->Termin, d.mehNr, 0,
                             QStringLiteral("N"));
        // disposed; demand, production quantity, date and operations stay
        ausfuehren(ta_DispoAuftrag, QStringLiteral("update STUECKFERT set DISPONIERT = 'J' where NUMMER = :T"),
                   {{QStringLiteral("T"), k->Nummer}});
        ta.festschreiben();
        ++anzahl;
    }
    if (OhneReservierung)
        *OhneReservierung = ohne;
    return anzahl;
}

// The list also contains open orders of the same part for other nodes. The comparison with the
// node number is therefore needed to find those made for this one.
bool TDispoAuftragDienst::Bestellung_Des_Knotens_Vorhanden(int TeileID, const QString& TeileNr)
{
    for (const TDispoBestellposition& b : Bestellungen_Des_Knotens(TeileID, TeileNr))
        if (b.TeileID == TeileID)
            return true;
    return false;
}

// Orders the part from its supplier at once and records a finished requisition that links the
// order to the node. Returns the order number, or -1 with the reason in Meldung, which may be
// null.
int TDispoAuftragDienst::Direkt_Bestellen(const TDispoPosition& Position, const TDispoKnoten& Knoten,
                                          const QString& Menge, const QDate& Termin, QString* Meldung)
{
    double menge = 0;
    // The quantity arrives as typed by the user. The test rejects text that is not a number; it
    // does not look at the sign or at 0.
    if (!mv::text::tryStrToFloat(Menge, menge)) {
        if (Meldung)
            *Meldung = QStringLiteral("Sie haben keine Bestellmenge in das Feld \"Menge\" eingegeben!");
        return -1;
    }
    Teiledaten d;
    {
        // The master data is read and this transaction finished before the order is placed, since
        // the linking step below opens a guard on the same transaction again.
        TransaktionsWaechter ta(gebunden(ta_DispoAuftrag), TransaktionsBeginn::Neu);
        d = teiledaten(ta_DispoAuftrag, Knoten.TeileArt, Knoten.TeileNr);
        ta.festschreiben();
    }
    TDirektbestellung b;
    // Every kind but material is ordered as an article. Aufart is not set and so keeps its default
    // "K", which matches the 'K' in the requisition.
    b.Kennzeichen = Knoten.TeileArt == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("A");
    b.TeileNr = Knoten.TeileNr;
    b.Lieferant = d.lieferant;
    b.Faktor = d.faktor;  // 0 counts as 1 there, never a divisor
    b.Menge = menge;
    b.Termin = Termin;
    b.AuftragNr = Position.AuftragNr;
    b.AufPos = Position.AufPos;
    // the order and its link stand or fall together
    const TErgebnis<int> bestellung = _Direktbestellung_Verknuepft_Anlegen(
        b, QStringLiteral("Fehler beim Anlegen der Bestellung!"), [&](int bestNr) {
            // Runs once the order exists and its number is known. The requisition is written as
            // done ("J"), so it does not show up as open demand. An exception from here is the
            // signal to remove the order again.
            TransaktionsWaechter ta(gebunden(ta_DispoAuftrag), TransaktionsBeginn::Neu);
            anforderungSchreiben(ta_DispoAuftrag, Position, Knoten, menge, Termin, d.mehNr, bestNr, kJ);
            ta.festschreiben();
        });
    if (!bestellung && Meldung)
        *Meldung = bestellung.Meldung();
    return bestellung.wertOder(-1);
}

// --- editing the tree -------------------------------------------------------------------------

bool TDispoAuftragDienst::Teil_Loeschen(int TeileID, QString* Meldung)
{
    // Deletes a part with everything below it, or nothing at all. All checks are finished before
    // the first delete, and everything happens in one transaction.
    TransaktionsWaechter ta(gebunden(ta_DispoAuftrag), TransaktionsBeginn::Neu);
    // Null, 0 and a missing row all come out as 0. A node without a parent is the root, which may
    // go only together with the whole disposition.
    const int ober = wert(ta_DispoAuftrag, QStringLiteral("select coalesce(OBERTEILEID, 0) from STUECKFERT where NUMMER = :T"),
                          {{QStringLiteral("T"), TeileID}})
                         .toInt();
    if (ober == 0) {
        ta.festschreiben();
        if (Meldung)
            *Meldung = QStringLiteral("Achtung: Dies ist das Hauptteil der Stückliste und kann nicht gelöscht werden\r\n"
                                      "Bitte löschen Sie in diesem Fall die komplette Disposition.");
        return false;
    }
    // The subtree includes the part itself, so the deletion below needs no extra step for it.
    QList<QPair<int, QString>> knoten;
    auto q = abfrage(ta_DispoAuftrag, QStringLiteral("select u.NUMMER, u.TEILENR from STUECKFERT_UNTERBAUM(:T, 1, 0) u"),
                     {{QStringLiteral("T"), TeileID}});
    for (q->open(); !q->eof(); q->next())
        knoten << qMakePair(q->field(0).asInteger(), q->field(1).asString());
    q->close();
    for (const auto& k : knoten) {
        // One requisition that is done, ordered or turned into a production order anywhere in the
        // subtree stops the whole deletion. Open requisitions do not stop it and are deleted along
        // with the part.
        const int bearbeitet =
            wert(ta_DispoAuftrag, QStringLiteral("select count(*) from ANFORDERUNG where TEILEID = :T and (ERLEDIGT = 'J' or "
                                      "coalesce(BESTELLNR, 0) > 0 or coalesce(UNTERAUFNR, 0) > 0)"),
                 {{QStringLiteral("T"), k.first}})
                .toInt();
        if (bearbeitet > 0) {
            ta.festschreiben();
            if (Meldung)
                *Meldung = QStringLiteral("Für das Teil ") + k.second
                           + QStringLiteral(" sind Anforderungen vorhanden. Es kann nicht gelöscht werden!");
            return false;
        }
    }
    // The rows that refer to the node through TEILEID are deleted before the node, so none is left
    // pointing to a number that no longer exists.
    for (const auto& k : knoten) {
        const QVariantMap w{{QStringLiteral("T"), k.first}};
        ausfuehren(ta_DispoAuftrag, QStringLiteral("delete from KOSTRES where TEILEID = :T"), w);
        ausfuehren(ta_DispoAuftrag, QStringLiteral("delete from LAGERRES where TEILEID = :T"), w);
        ausfuehren(ta_DispoAuftrag, QStringLiteral("delete from ANFORDERUNG where TEILEID = :T"), w);
        ausfuehren(ta_DispoAuftrag, QStringLiteral("delete from STUECKFERT where NUMMER = :T"), w);
    }
    ta.festschreiben();
    return true;
}

// Hangs an additional part, with its whole bill of material, below an existing node. Returns the
// new node's number, 0 when the article or material does not exist, or a failure for a bill of
// material that cannot be resolved. Demand stays 0 and dates stay empty, and no operations are
// written.
TErgebnis<int> TDispoAuftragDienst::Teil_Hinzufuegen(int OberteileID, const QString& TeileNr, const QString& Art)
{
    TransaktionsWaechter ta(gebunden(ta_DispoAuftrag), TransaktionsBeginn::Neu);
    if (Art == QLatin1String("M")) {
        // The material node is written without reading the master, so its existence has to be
        // checked here. Material has no parts below it, which is why this branch ends with the
        // single node.
        if (wert(ta_DispoAuftrag, QStringLiteral("select count(*) from MATSTAMM where MATERIALNR = :NR"),
                 {{QStringLiteral("NR"), TeileNr.trimmed().toInt()}})
                .toInt()
            == 0) {
            ta.festschreiben();
            return 0;
        }
        TBaumSchreiber schreiber(ta_DispoAuftrag);
        const int nr = schreiber.knoten(0, 0, 1, TeileNr, QStringLiteral("M"), QDate(), OberteileID, 0, 0, QVariant());
        ta.festschreiben();
        return nr;
    }
    TBaumSchreiber schreiber(ta_DispoAuftrag);
    const TBaumArtikel a = schreiber.artikel(TeileNr);
    if (!a.vorhanden) {
        ta.festschreiben();
        return 0;
    }
    const int erster = schreiber.knoten(0, 0, 1, TeileNr, a.typ, QDate(), OberteileID, 0, 0, QVariant());
    // The same work list as in baumErzeugen, but without preloading: each article is read when its
    // turn comes. The path begins with the added part.
    QList<Eintrag> liste{{TeileNr, 1, erster, QDate(), {TeileNr}}};
    for (int i = 0; i < liste.size(); ++i) {
        const Eintrag e = liste.at(i);
        const TBaumArtikel ea = schreiber.artikel(e.teileNr);
        // With 4 parts per format the material gets 0.25 per part. Without that figure one whole
        // format per part is entered, whereas baumErzeugen enters 0 in this case.
        if (ea.materialNr > 0)
            schreiber.knoten(0, 0, ea.teileProFormat > 0 ? 1.0 / ea.teileProFormat : 1.0,
                             QString::number(ea.materialNr), QStringLiteral("M"), QDate(), e.nummer, 0, 0, QVariant());
        const QList<TBaumStueckZeile> zeilen = schreiber.stueckliste(e.teileNr);
        for (const TBaumStueckZeile& z : zeilen) {
            // The rollback also removes the first node and all parts written up to here, so the
            // existing tree remains as it was.
            if (e.pfad.contains(z.uteilNr) || e.pfad.size() > T_dataDisposition::Max_Stuecklistentiefe) {
                ta.zuruecknehmen();
                return TErgebnis<>::Fehler(
                    QStringLiteral("Die Stückliste von Artikel %1 enthält den Artikel %2 in sich selbst.")
                        .arg(TeileNr, z.uteilNr));
            }
            const int nr = schreiber.knoten(0, 0, z.menge, z.uteilNr, z.uteilTyp, QDate(), e.nummer, z.vorlauf, 0, z.pos);
            liste << Eintrag{z.uteilNr, 0, nr, QDate(), e.pfad + QStringList{z.uteilNr}};
        }
    }
    ta.festschreiben();
    return erster;
}

// Deletes the complete tree of the position with its operations and reservations and resets the
// position's row. It is stricter than Teil_Loeschen: any requisition of the order position, open
// ones included, prevents it, and the message says how many there are.
bool TDispoAuftragDienst::Gesamte_Disposition_Loeschen(TDispoPosition& Position, QString* Meldung)
{
    const QVariantMap pos{{QStringLiteral("NR"), Position.AuftragNr}, {QStringLiteral("POS"), Position.AufPos}};
    TransaktionsWaechter ta(gebunden(ta_DispoAuftrag), TransaktionsBeginn::Neu);
    const int anforderungen =
        wert(ta_DispoAuftrag,
             QStringLiteral("select count(*) from ANFORDERUNG where OBERAUFNR = :NR and OBERAUFPOS = :POS and "
                            "OBERAUFART = 'K'"),
             pos)
            .toInt();
    if (anforderungen > 0) {
        ta.festschreiben();
        if (Meldung)
            *Meldung = QStringLiteral("Die Disposition kann nicht gelöscht werden!\r\nEs sind noch ")
                       + QString::number(anforderungen) + QStringLiteral(" Anforderungen vorhanden.");
        return false;
    }
    ausfuehren(ta_DispoAuftrag,
               QStringLiteral("delete from LAGERRES where OBERAUFNR = :NR and OBERAUFPOS = :POS and OBERAUFART = 'K'"), pos);
    // The node numbers are collected before anything in the tree is deleted, because the procedure
    // reads the tree that is about to go. It is called with quantity 1, since just the numbers are
    // used.
    QList<int> knoten;
    auto q = abfrage(ta_DispoAuftrag, QStringLiteral("select t.NUMMER from AUFTR_POS_STUECKLI_TEILEMENGEN(:NR, :POS, 1) t"),
                     pos);
    for (q->open(); !q->eof(); q->next())
        knoten << q->field(0).asInteger();
    q->close();
    for (int nr : knoten) {
        const QVariantMap w{{QStringLiteral("T"), nr}};
        ausfuehren(ta_DispoAuftrag, QStringLiteral("delete from KOSTRES where TEILEID = :T"), w);
        // The delete by order position above does not reach rows that carry the node number alone,
        // so they are removed here node by node.
        ausfuehren(ta_DispoAuftrag, QStringLiteral("delete from LAGERRES where TEILEID = :T"), w);
        ausfuehren(ta_DispoAuftrag, QStringLiteral("delete from STUECKFERT where NUMMER = :T"), w);
    }
    ausfuehren(ta_DispoAuftrag,
               QStringLiteral("update AUFPOS set TEILEID = 0, DISPONIERT = 'N', DECKUNG_DURCH_LAGERAUFTRAG = 'N' where "
                              "NUMMER = :NR"),
               {{QStringLiteral("NR"), Position.Nummer}});
    ta.festschreiben();
    // The copy is updated after the commit, so that the caller does not go on working with the
    // number of a deleted root. Deckung is not touched in the copy, although its column was set to
    // 'N'.
    Position.TeileID = 0;
    Position.Disponiert = QStringLiteral("N");
    return true;
}

// Switches between "covered by a stock order" and a full disposition. The two produce different
// trees, so the old one is deleted and a new one built. If the deletion is refused, the answer is
// 0, the reason is in Meldung and nothing has changed.
TErgebnis<int> TDispoAuftragDienst::Deckung_Umschalten(TDispoPosition& Position, QString* Meldung)
{
    const QString vorher = Position.Deckung;
    if (!Gesamte_Disposition_Loeschen(Position, Meldung))
        return 0;
    // "J" becomes "N", and everything else, an empty flag included, becomes "J". It has to be set
    // before the build, because baumErzeugen reads the flag from Position.
    Position.Deckung = vorher == kJ ? QStringLiteral("N") : kJ;
    festSchreiben(ta_DispoAuftrag, QStringLiteral("update AUFPOS set DECKUNG_DURCH_LAGERAUFTRAG = :D where NUMMER = :NR"),
              {{QStringLiteral("D"), Position.Deckung}, {QStringLiteral("NR"), Position.Nummer}});
    const TErgebnis<int> wurzel = Baum_Erzeugen(Position);
    // The build has already stored the link in the position's row; this brings the caller's copy
    // into line. With 0 or a failure TeileID stays 0 from the deletion.
    if (wurzel && *wurzel > 0)
        Position.TeileID = *wurzel;
    return wurzel;
}

// Lists the requisitions made for this node, done or not, and in addition the open ones for the
// same part from anywhere else. Callers that want the node's own must compare TeileID.
QList<TDispoAnforderung> TDispoAuftragDienst::Anforderungen_Des_Knotens(int TeileID, const QString& TeileNr)
{
    QList<TDispoAnforderung> l;
    TransaktionsWaechter ta(gebunden(ta_DispoAuftrag), TransaktionsBeginn::Neu);
    auto q = abfrage(ta_DispoAuftrag,
                     QStringLiteral("select * from Anforderung where (TEILEID=:iTeileID) or (TEILENR=:sTeileNr and "
                                    "ERLEDIGT='N') order by NUMMER"),
                     {{QStringLiteral("iTeileID"), TeileID}, {QStringLiteral("sTeileNr"), TeileNr}});
    for (q->open(); !q->eof(); q->next()) {
        // Looks fields up by name because the query selects all columns, whose order depends on
        // the table.
        auto f = [&](const char* n) -> mv::db::Field& { return q->fieldByName(QLatin1String(n)); };
        TDispoAnforderung a;
        a.Nummer = f("NUMMER").asInteger();
        a.Menge = f("MENGE").asDouble();
        a.Termin = f("TERMIN").isNull() ? QDate() : f("TERMIN").asDateTime().date();
        a.OberaufNr = f("OBERAUFNR").asInteger();
        a.OberaufPos = f("OBERAUFPOS").asInteger();
        a.BestellNr = f("BESTELLNR").asInteger();
        a.ErledigtLieferung = f("ERLEDIGT_LIEFERUNG").asString();
        a.UnteraufNr = f("UNTERAUFNR").asInteger();
        a.UnteraufPos = f("UNTERAUFPOS").asInteger();
        a.Erledigt = f("ERLEDIGT").asString();
        a.TeileID = f("TEILEID").asInteger();
        l << a;
    }
    q->close();
    ta.festschreiben();
    return l;
}

// Lists the open positions for this part in orders of kind 'B', whoever they are for, and the
// delivered ones that a requisition ties to this node. TeileID comes from the joined requisition,
// so a position with two requisitions appears twice.
QList<TDispoBestellposition> TDispoAuftragDienst::Bestellungen_Des_Knotens(int TeileID, const QString& TeileNr)
{
    QList<TDispoBestellposition> l;
    TransaktionsWaechter ta(gebunden(ta_DispoAuftrag), TransaktionsBeginn::Neu);
    auto q = abfrage(ta_DispoAuftrag,
                     QStringLiteral("select B.BESTNR, B.BESTPOS,B.BMENGE,B.LMENGE,B.TEILENR, B.TERMIN, B.LIEFERKZ, "
                                    "A.TEILEID from BestPos B join Bestkopf K on (K.BESTNR=B.BESTNR) left outer join "
                                    "Anforderung A on (A.BestellNr=B.BestNr and A.BestPos=B.Bestpos) where "
                                    "(B.TEILENR=:cTeileNr and B.LIEFERKZ='N' and K.BELEGART='B') or (B.TEILENR=:cTeileNr "
                                    "and B.Lieferkz='J' and A.TeileID=:iTeileID) order by B.AUFTRAGNR, B.AUFPOS"),
                     {{QStringLiteral("iTeileID"), TeileID}, {QStringLiteral("cTeileNr"), TeileNr}});
    for (q->open(); !q->eof(); q->next()) {
        auto f = [&](const char* n) -> mv::db::Field& { return q->fieldByName(QLatin1String(n)); };
        TDispoBestellposition b;
        b.BestNr = f("BESTNR").asInteger();
        b.BestPos = f("BESTPOS").asInteger();
        b.Menge = f("BMENGE").asDouble();
        b.Geliefert = f("LMENGE").asDouble();
        b.Termin = f("TERMIN").isNull() ? QDate() : f("TERMIN").asDateTime().date();
        b.LieferKz = f("LIEFERKZ").asString();
        b.TeileID = f("TEILEID").asInteger();
        l << b;
    }
    q->close();
    ta.festschreiben();
    return l;
}

// Deletes a requisition if it belongs to this order position and is not done yet. A number that is
// not found gives false without a message.
bool TDispoAuftragDienst::Anforderung_Loeschen(const TDispoPosition& Position, int Nummer, QString* Meldung)
{
    TransaktionsWaechter ta(gebunden(ta_DispoAuftrag), TransaktionsBeginn::Neu);
    auto q = abfrage(ta_DispoAuftrag,
                     QStringLiteral("select OBERAUFNR, OBERAUFPOS, coalesce(ERLEDIGT, 'N') from ANFORDERUNG where NUMMER "
                                    "= :N"),
                     {{QStringLiteral("N"), Nummer}});
    q->open();
    if (q->eof())
        return false;
    // Order number and position must both match. The list shown for a node also contains
    // requisitions of other orders, so this case does occur.
    const bool fremd = q->field(0).asInteger() != Position.AuftragNr || q->field(1).asInteger() != Position.AufPos;
    const bool erledigt = q->field(2).asString() == QLatin1String("J");
    q->close();
    if (fremd || erledigt) {
        // When both reasons apply, the message about the foreign order is given, since the user
        // would have to go to that order in any case.
        if (Meldung)
            *Meldung = fremd ? QStringLiteral("Anforderungen können nur vom zugehörigen Auftrag gelöscht werden!")
                             : QStringLiteral("Die Anforderung wurde bereits weiterbearbeitet.\n\rDas Löschen ist "
                                              "daher nicht mehr möglich!\n\r(Ggf. sollten Sie den Fertigungsauftrag "
                                              "oder die Bestellung löschen).");
        return false;
    }
    ausfuehren(ta_DispoAuftrag, QStringLiteral("delete from ANFORDERUNG where NUMMER = :N"), {{QStringLiteral("N"), Nummer}});
    ta.festschreiben();
    return true;
}
