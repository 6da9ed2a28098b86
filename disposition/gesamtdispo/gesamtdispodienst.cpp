// The overall disposition of a customer order, headless.
#include "disposition/gesamtdispo/gesamtdispodienst.h"

#include <QHash>
#include <QSet>
#include <utility>

#include "core/data/dataglobal.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "disposition/daten/intern.h"
#include "disposition/dispoauftrag/dispoauftragdienst.h"
#include "planning/daten/datagesamtarbplan.h"
#include "planning/daten/dataterminierung.h"
#include "platform/text/format.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {

// Flags are compared in two ways. Counting and skipping test for "not J", while
// Disponiert_Weitergeben tests for "is N". An empty flag therefore counts as open in the totals
// but does not hold back a parent, so the two tests cannot be swapped.
const QString kGJ = QStringLiteral("J");
const QString kGN = QStringLiteral("N");

const QString kBereitsBestellt =
    QStringLiteral("Es sind bereits Teile/Material in eine Bestellung übernommen worden.\r\n"
                   "Ein Löschen der Disposition ist deshalb nicht mehr möglich.");

// Progress convention of the commands: n runs from 1 and is sent before the work on that item
// starts. A closing call with n = 0 marks the end, so an early return has to send it too, as
// Bestellt_Pruefen does.
void melden(const TGesamtDispoDienst::Fortschritt& f, int n, int gesamt)
{
    // The callback is optional; an empty one is skipped.
    if (f)
        f(n, gesamt);
}

} // namespace

TGesamtDispoDienst::TGesamtDispoDienst(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("TGesamtDispoDienst"));
    ta_GesamtDispo = neueTransaktion(this, QStringLiteral("ta_GesamtDispo"));
    // An existing global engine is shared, otherwise a private one is created as a child of this
    // object. When it is shared, its row list and pending messages are shared with its other users
    // as well.
    m_dispo = _dataDisposition ? _dataDisposition : new T_dataDisposition(this);
    m_position = new TDispoAuftragDienst(this);
}

TGesamtDispoDienst::~TGesamtDispoDienst()
{
    // The destructor body runs before QObject deletes its children, so the transaction is finished
    // while the objects it may depend on still exist.
    transaktionAbschliessen(ta_GesamtDispo);
}

// --- loading ----------------------------------------------------------------------------------

int TGesamtDispoDienst::Stuecklisten_Erzeugen(int AuftragNr, int AufPos, QString* AuftragTyp, const Fortschritt& f)
{
    // The position numbers are copied out and the query is closed before the first tree is built,
    // so this cursor is not open while the build transactions run.
    QList<int> positionen;
    const int anzahl = m_dispo->_Auftragspositionen_Oeffnen(AuftragNr, AufPos);
    mv::db::Query* q = m_dispo->qry_Auftragspositionen;
    for (q->first(); !q->eof(); q->next()) {
        positionen << q->fieldByName(QStringLiteral("AUFPOS")).asInteger();
        // The size is 1 only directly after the first append, so the order type comes from the
        // first position. A caller that does not need it passes null.
        if (AuftragTyp && positionen.size() == 1)
            *AuftragTyp = q->fieldByName(QStringLiteral("AUFTRAGTYP")).asString();
    }
    m_dispo->_Auftragspositionen_Schliessen();
    int n = 0;
    for (int pos : positionen) {
        melden(f, ++n, positionen.size());
        // A position that already has its parts is left alone, which makes repeated loading
        // harmless: only missing trees are built.
        if (m_dispo->_Stueckfert_Vorhanden(AuftragNr, pos))
            continue;
        // built under the position's row lock in one transaction: two
        // planners opening the order at once end with one tree, and an
        // interrupted build leaves nothing
        const TDispoPosition p = m_position->Position_Laden(AuftragNr, pos);
        if (!p.Gefunden)
            continue;
        // A build can fail by result or by exception. Both end up in m_ladefehler and the loop
        // goes on, so one broken position does not keep the others from loading.
        try {
            const TErgebnis<int> wurzel = m_position->Baum_Erzeugen(p);
            if (!wurzel)
                m_ladefehler << wurzel;
        } catch (const std::exception& e) {
            m_ladefehler << TErgebnis<>::Fehler(QStringLiteral("Der Teilebaum der Auftragsposition %1/%2 konnte nicht "
                                                               "erzeugt werden.")
                                                    .arg(AuftragNr)
                                                    .arg(pos),
                                                e);
        }
    }
    // The value returned is what opening the positions reported, not the number of trees built in
    // this call.
    melden(f, 0, positionen.size());
    return anzahl;
}

bool TGesamtDispoDienst::Laden(int AuftragNr, int AufPos, const Fortschritt& f)
{
    // The keys are stored first because Neu_Lesen reads them from the members, as later re-reads
    // do. The type is cleared so that one from the order loaded before cannot survive. The result
    // is false when no row was found, even if the build itself reported nothing.
    m_auftragNr = AuftragNr;
    m_aufPos = AufPos;
    Zeilen.clear();
    m_auftragTyp.clear();
    m_ladefehler.clear();
    Stuecklisten_Erzeugen(AuftragNr, AufPos, &m_auftragTyp, f);
    return Neu_Lesen();
}

QList<TErgebnis<>> TGesamtDispoDienst::Meldungen_Abholen()
{
    // the engine's of the rules after the service's own, both taken
    QList<TErgebnis<>> alle = std::exchange(m_meldungen, {});
    alle << m_dispo->_Meldungen_Abholen();
    return alle;
}

bool TGesamtDispoDienst::Neu_Lesen()
{
    // Reads the stored trees again for the current keys without building missing ones; that
    // happens only through Laden.
    einlesen();
    return !Zeilen.isEmpty();
}

void TGesamtDispoDienst::einlesen()
{
    // Replaces all rows, so pointers obtained from zeile() or Zeile() before this call are invalid
    // afterwards. Unsaved changes to rows in memory are dropped as well, which is why the commands
    // write through the engine before they end with this call.
    Zeilen.clear();
    m_dispo->_Aufpos_Stueckliste_Oeffnen(m_auftragNr, m_aufPos);
    // each position's root, then its subtree depth first, children in the
    // order the engine returns them
    QList<TDispoBaumZeile> wurzeln;
    QHash<int, QList<TDispoBaumZeile>> kinder;
    // The ids are collected in a pass of their own because a child may come before its parent in
    // the engine's list. Only with the full set can the next loop tell whether a parent is
    // present.
    QSet<int> knoten;
    for (const TDispoBaumZeile& z : m_dispo->Aufpos_Stueckliste)
        if (z.TeileID > 0)
            knoten.insert(z.TeileID);
    for (const TDispoBaumZeile& z : m_dispo->Aufpos_Stueckliste) {
        if (z.TeileID <= 0)
            continue;
        // A row whose parent is not in the list becomes a root instead of vanishing. With the rows
        // 10 (parent 0), 12 (parent 99) and 11 (parent 10), and no row 99, the roots are 10 and
        // 12, and Zeilen becomes 10, 11, 12.
        if (z.OberteileID == 0 || !knoten.contains(z.OberteileID))
            wurzeln << z;
        else
            kinder[z.OberteileID] << z;
    }
    // Recursive, hence a std::function that captures itself by reference. A root has depth 0. A
    // row at depth Max_Stuecklistentiefe + 2 is still appended but its children are not, which
    // keeps the recursion finite even if the ids form a loop.
    std::function<void(const TDispoBaumZeile&, int)> anhaengen = [&](const TDispoBaumZeile& z, int tiefe) {
        Zeilen << z;
        if (tiefe > T_dataDisposition::Max_Stuecklistentiefe + 1)
            return;
        for (const TDispoBaumZeile& k : kinder.value(z.TeileID))
            anhaengen(k, tiefe + 1);
    };
    for (const TDispoBaumZeile& w : wurzeln)
        anhaengen(w, 0);
    // Fallback for when the positions gave no type; a type already set is not overwritten.
    if (m_auftragTyp.isEmpty() && !Zeilen.isEmpty())
        m_auftragTyp = Zeilen.first().AuftragTyp;
}

// --- the tree ---------------------------------------------------------------------------------

int TGesamtDispoDienst::Index(int TeileID) const
{
    // Linear search that returns the first match. The index holds only until Zeilen is changed or
    // read again.
    for (int i = 0; i < Zeilen.size(); ++i)
        if (Zeilen[i].TeileID == TeileID)
            return i;
    return -1;
}

const TDispoBaumZeile* TGesamtDispoDienst::Zeile(int TeileID) const
{
    const int i = Index(TeileID);
    return i < 0 ? nullptr : &Zeilen[i];
}

TDispoBaumZeile* TGesamtDispoDienst::zeile(int TeileID)
{
    const int i = Index(TeileID);
    // The pointer leads into Zeilen itself: writing through it changes the row in memory, not the
    // database. Do not keep it across einlesen or a removal.
    return i < 0 ? nullptr : &Zeilen[i];
}

QList<int> TGesamtDispoDienst::Kinder(int TeileID) const
{
    QList<int> k;
    // Direct children only, in tree order. The test for TeileID > 0 stops a call with 0 from
    // returning the roots, whose parent is 0, and a row naming itself as parent is not its own
    // child.
    for (const TDispoBaumZeile& z : Zeilen)
        if (z.OberteileID == TeileID && z.TeileID != TeileID && TeileID > 0)
            k << z.TeileID;
    return k;
}

QList<int> TGesamtDispoDienst::Zweig(int TeileID) const
{
    QList<int> zweig;
    if (Index(TeileID) < 0)
        return zweig;
    // Holds the ids found so far. With the rows 10, 11 (parent 10), 12 (parent 11), 13 (parent
    // 10), Zweig(11) takes 12 and stops at 13, since 10 is not in the set. This works only as long
    // as Zeilen keeps the depth-first order built by einlesen.
    QSet<int> drin{TeileID};
    zweig << TeileID;
    // the rows are in tree order: a node's subtree follows it
    for (int i = Index(TeileID) + 1; i < Zeilen.size(); ++i) {
        if (!drin.contains(Zeilen[i].OberteileID))
            break;
        drin.insert(Zeilen[i].TeileID);
        zweig << Zeilen[i].TeileID;
    }
    return zweig;
}

QList<int> TGesamtDispoDienst::Fehlende(const QString& TeileArt) const
{
    QList<int> l;
    // The open production quantity decides, not the flag: a row marked J is listed too if it still
    // has a quantity.
    for (const TDispoBaumZeile& z : Zeilen)
        if (z.TeileArt == TeileArt && z.Fertigungsmenge > 0)
            l << z.TeileID;
    return l;
}

TGesamtFortschritt TGesamtDispoDienst::Fortschritt_Ermitteln() const
{
    TGesamtFortschritt f;
    f.Gesamt = Zeilen.size();
    for (const TDispoBaumZeile& z : Zeilen)
        if (z.Disponiert == kGJ)
            ++f.Disponiert;
    f.Text = QString::number(f.Disponiert) + QStringLiteral(" von ") + QString::number(f.Gesamt);
    // Red means nothing is disposed, yellow some, green all: 0 of 8 is red, 3 of 8 yellow, 8 of 8
    // green. An empty tree fails both tests and shows green with "0 von 0".
    if (f.Disponiert == 0 && f.Gesamt > 0)
        f.Farbe = QColor(255, 0, 0);
    else if (f.Disponiert < f.Gesamt)
        f.Farbe = QColor(255, 255, 0);
    else
        f.Farbe = QColor(0, 255, 0);
    return f;
}

TGesamtZeilenFarben TGesamtDispoDienst::Farben(const TDispoBaumZeile& z, bool ErsteZeileDerPosition, const QDate& Heute)
{
    TGesamtZeilenFarben c;
    const QColor hellgruen(128, 255, 128), hellgelb(255, 255, 128), blau(100, 177, 255), rosa(255, 196, 196),
        rot(255, 128, 128);
    if (ErsteZeileDerPosition)
        c.Zeile = hellgelb;
    const QString& a = z.TeileArt;
    if (a == QLatin1String("B"))
        c.TeileArt = hellgruen;
    else if (a == QLatin1String("E")) {
        c.TeileArt = blau;
        c.TeileArtSchrift = Qt::white;
    } else if (a == QLatin1String("K"))
        c.TeileArt = hellgelb;
    else if (a == QLatin1String("D"))
        c.TeileArt = QColor(128, 128, 128);
    else if (a == QLatin1String("M"))
        c.TeileArt = rosa;
    // Green when the allotment equals the reservation, yellow when it covers part of it: 5 of 5 is
    // green, 3 of 5 yellow. No allotment, or one above the reservation, leaves the cell
    // uncoloured.
    if (z.Zuteilungsmenge > 0 && z.Zuteilungsmenge == z.Reservierungsmenge)
        c.Zuteilung = hellgruen;
    else if (z.Zuteilungsmenge > 0 && z.Zuteilungsmenge < z.Reservierungsmenge)
        c.Zuteilung = hellgelb;
    // Only an open quantity is coloured, with one colour for M and K and another for B and E. Art
    // D gets none.
    if (z.Fertigungsmenge > 0) {
        if (a == QLatin1String("M") || a == QLatin1String("K"))
            c.Fertigung = rosa;
        else if (a == QLatin1String("B") || a == QLatin1String("E"))
            c.Fertigung = blau;
    }
    // due before tomorrow: overdue
    auto faellig = [&](const QDate& d) { return d.isValid() && d <= Heute; };
    // A root is also marked when the start of its first operation is due, even if its own date is
    // still ahead. A missing date does not count as due, unlike in Arbeitsgang_Farben.
    if (faellig(z.Termin) || (z.OberteileID == 0 && faellig(z.StartterminErsterArbeitsgang)))
        c.Termin = rot;
    if (faellig(z.Anforderungstermin))
        c.Anforderungstermin = rot;
    return c;
}

TDispoArbeitsgangFarben TGesamtDispoDienst::Arbeitsgang_Farben(const TDispoArbeitsgang& Ag, const QDate& Heute)
{
    TDispoArbeitsgangFarben c;
    if (Ag.Fremdkost.trimmed() == QLatin1String("J"))
        c.Kostenstelle = QColor(255, 255, 128);
    // Here a missing date counts as overdue, so an operation that has not been scheduled is marked
    // at both ends.
    auto ueberfaellig = [&](const QDate& d) { return !d.isValid() || d <= Heute; };
    if (ueberfaellig(Ag.Starttermin))
        c.Start = QColor(255, 128, 128);
    if (ueberfaellig(Ag.Termin))
        c.Ende = QColor(255, 128, 128);
    return c;
}

int TGesamtDispoDienst::Bildindex(const QString& TeileArt)
{
    if (TeileArt == QLatin1String("B"))
        return 1;
    if (TeileArt == QLatin1String("E"))
        return 2;
    if (TeileArt == QLatin1String("K"))
        return 3;
    if (TeileArt == QLatin1String("M"))
        return 4;
    if (TeileArt == QLatin1String("D"))
        return 7;
    return -1;
}

// --- the commands -----------------------------------------------------------------------------

void TGesamtDispoDienst::auffrischen(TDispoBaumZeile& z)
{
    // Updates the five fields a rule or another planner may have changed since the tree was read;
    // the remaining fields keep their values from the last einlesen. If the part no longer has a
    // record, the row stays as it was.
    TransaktionsWaechter ta(gebunden(ta_GesamtDispo), TransaktionsBeginn::Neu);
    auto q = abfrage(ta_GesamtDispo,
                     QStringLiteral("select BEDARF, ZUTEILUNGSMENGE, FERTIGUNGSMENGE, TERMIN, DISPONIERT "
                                    "from STUECKFERT where NUMMER = :T"),
                     {{QStringLiteral("T"), z.TeileID}});
    q->open();
    if (!q->eof()) {
        z.Bedarf = q->fieldByName(QStringLiteral("BEDARF")).asDouble();
        z.Zuteilungsmenge = q->fieldByName(QStringLiteral("ZUTEILUNGSMENGE")).asDouble();
        z.Fertigungsmenge = q->fieldByName(QStringLiteral("FERTIGUNGSMENGE")).asDouble();
        z.Termin = datenzugriff::alsDatum(q->fieldByName(QStringLiteral("TERMIN")).value());
        // Trimmed because the flag is compared exactly with J and N; a padded value would match
        // neither.
        z.Disponiert = q->fieldByName(QStringLiteral("DISPONIERT")).asString().trimmed();
    }
    q->close();
    ta.festschreiben();
}

void TGesamtDispoDienst::flagSchreiben(TDispoBaumZeile& z, const QString& Disponiert)
{
    z.Disponiert = Disponiert;
    // The two numbers belong to Bedarf and Fertigungsmenge, as the calls that also change these
    // fields in the row show. -1 is passed for a value this step does not change.
    m_dispo->_Stueckfert_Daten_Aendern(z.TeileID, Disponiert, -1, -1, std::nullopt);
    // The position carries a flag of its own that follows its root, so both are written together.
    if (z.OberteileID == 0)
        m_dispo->_Aufpos_Disponiert_Setzen(z.AufposNummer, Disponiert);
}

void TGesamtDispoDienst::Disponiert_Weitergeben(int TeileID)
{
    TDispoBaumZeile* z = zeile(TeileID);
    if (!z)
        return;
    // The flag in memory decides the direction, so callers must set it on the row before calling.
    // N travels up only; J settles the direct children and then tries to climb.
    if (z->Disponiert == kGN) {
        // one undisposed node: nothing above it is disposed
        QSet<int> gesehen{TeileID};
        TDispoBaumZeile* ober = zeile(z->OberteileID);
        // If 12 lies under 11 and 11 under root 10, an N on 12 writes N to 11 and 10, and through
        // flagSchreiben to the position. The set of visited ids ends the climb if parents form a
        // loop.
        while (ober && z->OberteileID != 0 && !gesehen.contains(ober->TeileID)) {
            gesehen.insert(ober->TeileID);
            flagSchreiben(*ober, kGN);
            z = ober;
            ober = z->OberteileID == 0 ? nullptr : zeile(z->OberteileID);
        }
        return;
    }
    // A disposed parent needs nothing more from children still open, so they become J with need
    // and production quantity 0. Only direct children are touched; deeper rows keep their flags.
    for (int k : Kinder(TeileID)) {
        TDispoBaumZeile* kind = zeile(k);
        if (kind && kind->Disponiert == kGN) {
            kind->Disponiert = kGJ;
            kind->Bedarf = 0;
            kind->Fertigungsmenge = 0;
            m_dispo->_Stueckfert_Daten_Aendern(k, kGJ, 0, 0, std::nullopt);
        }
    }
    // upwards while every sibling is disposed
    QSet<int> gesehen{TeileID};
    // Climbs one level per turn and stops at the first parent that cannot be disposed. If 10 has
    // the children 11 (J) and 12 (N), disposing 11 ends here; once 12 is J too, 10 becomes J and
    // its own parent is looked at next.
    while (z && z->OberteileID != 0) {
        TDispoBaumZeile* ober = zeile(z->OberteileID);
        if (!ober || gesehen.contains(ober->TeileID))
            return;
        gesehen.insert(ober->TeileID);
        // A node whose rule failed with a message in the current full run must not become J
        // through its children. The set is empty outside Alle_Disponieren.
        if (m_gescheitert.contains(ober->TeileID))
            return;
        for (int k : Kinder(ober->TeileID)) {
            const TDispoBaumZeile* g = Zeile(k);
            if (g && g->Disponiert == kGN)
                return;
        }
        flagSchreiben(*ober, kGJ);
        z = ober;
    }
}

bool TGesamtDispoDienst::Regel_Ausfuehren(int TeileID, bool NurMaterial)
{
    // the callers have just re-read the node
    TDispoBaumZeile* zp = zeile(TeileID);
    if (!zp)
        return false;
    const TDispoBaumZeile z = *zp;
    const QString& a = z.TeileArt;
    // The material-only mode knows a single rule, for art M. Any other art returns false without
    // calling the engine.
    if (NurMaterial) {
        if (a != QLatin1String("M"))
            return false;
        return m_dispo->_Disponieren_Material_Direkt(z.TeileID, z.OberteileID, z.Termin, z.Bedarf, z.TeileNr,
                                                     z.AuftragTyp, z.AuftragNr, z.AufPos);
    }
    // Must come before the tests on the art, because a root has an art as well: a root of art B
    // takes the main part rule, a B below it the assembly rule.
    if (z.OberteileID == 0)
        return m_dispo->_Disponieren_Hauptteil(z.TeileID, z.Termin, z.Bedarf, z.TeileNr, a, z.AuftragTyp, z.AuftragNr,
                                               z.AufPos);
    if (a == QLatin1String("M"))
        return m_dispo->_Disponieren_Material(z.TeileID, z.OberteileID, z.Termin, z.Bedarf, z.TeileNr, z.AuftragTyp,
                                              z.AuftragNr, z.AufPos);
    if (a == QLatin1String("E"))
        return m_dispo->_Disponieren_Einzelteil(z.TeileID, z.OberteileID, z.Termin, z.Bedarf, z.TeileNr, z.AuftragTyp,
                                                z.AuftragNr, z.AufPos);
    if (a == QLatin1String("B"))
        return m_dispo->_Disponieren_Baugruppe(z.TeileID, z.OberteileID, z.Termin, z.Bedarf, z.TeileNr, z.AuftragTyp,
                                               z.AuftragNr, z.AufPos);
    if (a == QLatin1String("K"))
        return m_dispo->_Disponieren_Kaufteil(z.TeileID, z.OberteileID, z.Termin, z.Bedarf, z.TeileNr, z.AuftragTyp,
                                              z.AuftragNr, z.AufPos);
    if (a == QLatin1String("D"))
        return m_dispo->_Disponieren_Dienstleistung(z.TeileID, z.OberteileID, z.Termin, z.Bedarf, z.TeileNr,
                                                    z.AuftragTyp, z.AuftragNr, z.AufPos);
    // An unknown art has no rule and counts as not disposed, without a message.
    return false;
}

bool TGesamtDispoDienst::regelImLauf(int TeileID)
{
    const bool ok = Regel_Ausfuehren(TeileID);
    // what the rule could not do marks the node: its children disposed
    // later in the run do not dispose it
    const QList<TErgebnis<>> gemeldet = m_dispo->_Meldungen_Abholen();
    if (!gemeldet.isEmpty()) {
        m_meldungen << gemeldet;
        // Only a failure with a message blocks the node. A rule that returns false silently leaves
        // it open to being disposed through its children, and messages from a successful rule are
        // merely passed on.
        if (!ok)
            m_gescheitert.insert(TeileID);
    }
    return ok;
}

int TGesamtDispoDienst::Alle_Disponieren(const Fortschritt& f)
{
    // The ids are fixed before the run, in row order, so a parent is handled before its children
    // and may settle them first.
    const QList<int> reihe = [this] {
        QList<int> l;
        for (const TDispoBaumZeile& z : Zeilen)
            l << z.TeileID;
        return l;
    }();
    int n = 0;
    m_gescheitert.clear();
    for (int id : reihe) {
        melden(f, ++n, reihe.size());
        TDispoBaumZeile* z = zeile(id);
        if (!z)
            continue;
        // a parent disposed before may have disposed this node already
        auffrischen(*z);
        if (z->Disponiert == kGJ)
            continue;
        // Remembered before the rule runs, so that a failing root can give its position the
        // earlier flag back.
        const QString vorher = z->Disponiert;
        const bool ok = regelImLauf(id);
        z = zeile(id);
        // On failure the position keeps the flag the root had before the rule, or N if that was
        // empty.
        if (z->OberteileID == 0)
            m_dispo->_Aufpos_Disponiert_Setzen(z->AufposNummer, ok ? kGJ : (vorher.isEmpty() ? kGN : vorher));
        if (ok) {
            // Set before passing it on, since Disponiert_Weitergeben reads the flag from the row.
            z->Disponiert = kGJ;
            Disponiert_Weitergeben(id);
        }
    }
    // Emptied so that failures of this run do not hold back parents in later single commands.
    m_gescheitert.clear();
    melden(f, 0, reihe.size());
    einlesen();
    // Counted after the re-read, so the result reflects the stored flags rather than the working
    // copies. A row with an empty flag counts as open.
    int offen = 0;
    for (const TDispoBaumZeile& z : Zeilen)
        if (z.Disponiert != kGJ)
            ++offen;
    return offen;
}

TErgebnis<QStringList> TGesamtDispoDienst::Fehlmengen() const
{
    const auto zahl = [](double w) { return mv::text::formatFloat(QStringLiteral("#,##0.##"), w); };
    QStringList l;
    for (const TDispoBaumZeile& z : Zeilen) {
        if (z.TeileID <= 0)
            continue;
        const bool offen = z.Disponiert != kGJ;
        // A disposed part without a reservation takes nothing from stock and cannot be short. Open
        // parts are examined even without a reservation.
        if (!offen && z.Reservierungsmenge <= 0)
            continue;
        const QString nr = z.TeileNr.trimmed();
        // Stock is looked up under two kinds only: M stays M, every other art is looked up as A.
        const QString art = z.TeileArt.trimmed() == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("A");
        const TErgebnis<double> lager = m_dispo->_Lagerbestand(nr, art);
        // A failed lookup ends the whole report with its error, so the caller never takes a
        // partial list for a complete one.
        if (!lager)
            return lager;
        const TErgebnis<double> reserviert = m_dispo->_Reservbestand(nr, art);
        if (!reserviert)
            return reserviert;
        const double bestand = *lager;
        const double frei = bestand - *reserviert;
        // An open part is listed however much is free; a disposed one only if the free stock is
        // negative. With a stock of 10 and 14 reserved, free is -4 and the part is listed; with 10
        // reserved, free is 0 and it is not.
        if (!offen && frei >= 0)
            continue;
        QString deckung;
        // The first matching case wins: an open part is reported as open even if it is also in the
        // requisition list, and a requisition is named before production.
        if (offen)
            deckung = QStringLiteral("nicht disponiert, offen %1").arg(zahl(z.Fertigungsmenge));
        else if (z.Anforderungsmenge > 0)
            deckung = QStringLiteral("in der Bedarfsliste %1").arg(zahl(z.Anforderungsmenge));
        else if (z.Fertigungsmenge > 0)
            deckung = QStringLiteral("in Fertigung %1").arg(zahl(z.Fertigungsmenge));
        else
            deckung = QStringLiteral("durch Bestellungen oder Fertigung gedeckt");
        // All values go into one arg call, which replaces the placeholders in a single pass. With
        // chained calls, a part number containing something like %2 would be filled in by mistake.
        l << QStringLiteral("%1: reserviert %2, Lagerbestand %3, frei %4 – %5")
                 .arg(nr, zahl(z.Reservierungsmenge), zahl(bestand), zahl(frei), deckung);
    }
    return l;
}

void TGesamtDispoDienst::Selektierte_Disponieren(const QList<int>& Teile, bool NurMaterial, const Fortschritt& f)
{
    int n = 0;
    // in the order of the rows
    for (const TDispoBaumZeile& kopie : QList<TDispoBaumZeile>(Zeilen)) {
        if (!Teile.contains(kopie.TeileID))
            continue;
        melden(f, ++n, Teile.size());
        TDispoBaumZeile* z = zeile(kopie.TeileID);
        auffrischen(*z);
        // The material-only mode runs its rule even on a row that is already disposed.
        if (!NurMaterial && z->Disponiert == kGJ)
            continue;
        const bool ok = Regel_Ausfuehren(kopie.TeileID, NurMaterial);
        z = zeile(kopie.TeileID);
        z->Disponiert = ok ? kGJ : kGN;
        // Only a failure is written here. On success the row in memory gets J, and the re-read at
        // the end replaces it with what the engine returns.
        if (!ok)
            m_dispo->_Stueckfert_Daten_Aendern(z->TeileID, kGN, -1, -1, std::nullopt);
        if (z->OberteileID == 0)
            m_dispo->_Aufpos_Disponiert_Setzen(z->AufposNummer, z->Disponiert);
        // Called for both outcomes: a failure turns the ancestors to N, which Alle_Disponieren
        // does not do for its failures.
        Disponiert_Weitergeben(kopie.TeileID);
    }
    melden(f, 0, Teile.size());
    einlesen();
}

int TGesamtDispoDienst::In_Bedarfsliste(const QList<int>& Teile, const Fortschritt& f)
{
    int n = 0, gestellt = 0;
    for (const TDispoBaumZeile& kopie : QList<TDispoBaumZeile>(Zeilen)) {
        if (!Teile.contains(kopie.TeileID))
            continue;
        melden(f, ++n, Teile.size());
        // A part already in the requisition list is skipped, so calling this twice does not
        // request it twice; it is not counted in the result either.
        if (kopie.Anforderungsmenge > 0)
            continue;
        TDispoBaumZeile* z = zeile(kopie.TeileID);
        auffrischen(*z);
        QDate termin = z->Termin;
        // A purchased part is needed when its first operation starts, if there is one, otherwise
        // at its own date. The start has to be read now, because the operations are deleted
        // further down.
        if (z->TeileArt == QLatin1String("K")) {
            const QDate start = m_dispo->_Erster_Arbeitsgang_Start(z->TeileID);
            if (start.isValid())
                termin = start;
        }
        // Uses the quantity auffrischen has just read, so it must run before Fertigungsmenge is
        // set to 0.
        m_dispo->_Anforderung_Anlegen(z->AuftragNr, z->AufPos, termin, dispo::benutzer(), z->TeileNr, z->TeileArt,
                                      z->Fertigungsmenge, z->TeileID);
        ++gestellt;
        // the children are released: no operations of the node, no
        // reservation or requisition below it, the children disposed
        const QList<int> kinder = Kinder(z->TeileID);
        if (!kinder.isEmpty()) {
            m_dispo->_Arbeitsgaenge_Loeschen(z->TeileID);
            for (int k : kinder) {
                // A reservation that cannot be deleted is reported through the messages and does
                // not stop the run; the requisition is already in place by then.
                if (const TErgebnis<> r = m_dispo->_Reservierung_Loeschen(k); !r)
                    m_meldungen << r;
                m_dispo->_Anforderung_Loeschen_Teil(k);
                m_dispo->_Stueckfert_Daten_Aendern(k, kGJ, -1, 0, std::nullopt);
                if (TDispoBaumZeile* kz = zeile(k)) {
                    kz->Disponiert = kGJ;
                    kz->Fertigungsmenge = 0;
                }
            }
        }
        z = zeile(kopie.TeileID);
        // what is left of the node is covered by the requisition: it is
        // disposed when its sub-parts are
        const QString flag = z->TeileArt == QLatin1String("M")
                                 ? m_dispo->_Material_Disponiert_Ermitteln(z->TeileID, z->OberteileID)
                                 : m_dispo->_Disponiert_Ermitteln(z->TeileID, z->OberteileID, 1, z->TeileArt,
                                                                  z->TeileNr, 0, z->Termin);
        m_dispo->_Stueckfert_Daten_Aendern(z->TeileID, flag, -1, 0, std::nullopt);
        // Needed although the branch above deletes them too: a node without children has not been
        // through that branch.
        m_dispo->_Arbeitsgaenge_Loeschen(z->TeileID);
        z->Disponiert = flag;
        z->Fertigungsmenge = 0;
        if (z->OberteileID == 0)
            m_dispo->_Aufpos_Disponiert_Setzen(z->AufposNummer, flag);
        // Passes on whichever flag was determined, so an N here also reopens the nodes above.
        Disponiert_Weitergeben(z->TeileID);
    }
    melden(f, 0, Teile.size());
    einlesen();
    return gestellt;
}

void TGesamtDispoDienst::Disponiert_Setzen(const QList<int>& Teile)
{
    QSet<int> positionen;
    for (int id : Teile) {
        TDispoBaumZeile* z = zeile(id);
        if (!z)
            continue;
        // Sets the flag by hand: no rule runs, and the node's own need and quantity are left as
        // they are.
        z->Disponiert = kGJ;
        m_dispo->_Stueckfert_Daten_Aendern(id, kGJ, -1, -1, std::nullopt);
        positionen.insert(z->AufposNummer);
        Disponiert_Weitergeben(id);
    }
    // a position is disposed when its root is: a disposed child alone does
    // not dispose the position
    for (const TDispoBaumZeile& z : Zeilen)
        if (z.OberteileID == 0 && positionen.contains(z.AufposNummer))
            m_dispo->_Aufpos_Disponiert_Setzen(z.AufposNummer, z.Disponiert == kGJ ? kGJ : kGN);
    einlesen();
}

void TGesamtDispoDienst::Umschalten(int TeileID)
{
    TDispoBaumZeile* z = zeile(TeileID);
    if (!z)
        return;
    // Only N turns into J; anything else, an empty flag included, turns into N. Children and
    // parents are not adjusted.
    const QString neu = z->Disponiert == kGN ? kGJ : kGN;
    m_dispo->_Stueckfert_Daten_Aendern(TeileID, neu, -1, -1, std::nullopt);
    m_dispo->_Aufpos_Disponiert_Setzen(z->AufposNummer, neu);
    einlesen();
}

QString TGesamtDispoDienst::Bestellt_Pruefen(const QList<int>& Teile, const Fortschritt& f)
{
    int n = 0;
    for (int id : Teile) {
        melden(f, ++n, Teile.size());
        if (m_dispo->_Anforderung_Bearbeitet(id)) {
            // Ends the progress display on the early exit too. An empty string means no objection;
            // otherwise the text is the reason to show.
            melden(f, 0, Teile.size());
            return kBereitsBestellt;
        }
    }
    melden(f, 0, Teile.size());
    return QString();
}

QString TGesamtDispoDienst::Zuruecksetzen(const QList<int>& Teile)
{
    // The whole selection is checked before anything is deleted, so one part already ordered
    // refuses the command with every node untouched.
    const QString nein = Bestellt_Pruefen(Teile);
    if (!nein.isEmpty())
        return nein;
    for (int id : Teile) {
        TDispoBaumZeile* z = zeile(id);
        if (!z)
            continue;
        m_dispo->_Anforderung_Loeschen_Teil(id);
        m_dispo->_Arbeitsgaenge_Loeschen(id);
        if (const TErgebnis<> r = m_dispo->_Reservierung_Loeschen(id); !r)
            m_meldungen << r;
        z = zeile(id);
        z->Reservierungsmenge = 0;
        z->Fertigungsmenge = 0;
        // Writes N to the part and, for a root, to its position. The next call then carries N up
        // to the ancestors; the parts below are not reset.
        flagSchreiben(*z, kGN);
        Disponiert_Weitergeben(id);
    }
    einlesen();
    return QString();
}

QString TGesamtDispoDienst::Aus_Bedarfsliste_Entfernen(const QList<int>& Teile)
{
    const QString nein = Bestellt_Pruefen(Teile);
    if (!nein.isEmpty())
        return nein;
    for (int id : Teile) {
        TDispoBaumZeile* z = zeile(id);
        if (!z)
            continue;
        // Kept before the requisition is deleted, because this amount goes back into production:
        // 25 requested becomes a production quantity of 25, with 0 requested and the part open
        // again. Operations and child reservations that In_Bedarfsliste deleted are not rebuilt.
        const double menge = z->Anforderungsmenge;
        m_dispo->_Anforderung_Loeschen_Teil(id);
        m_dispo->_Stueckfert_Daten_Aendern(id, kGN, -1, menge, std::nullopt);
        z->Disponiert = kGN;
        z->Fertigungsmenge = menge;
        z->Anforderungsmenge = 0;
        if (z->OberteileID == 0)
            m_dispo->_Aufpos_Disponiert_Setzen(z->AufposNummer, kGN);
    }
    einlesen();
    return QString();
}

QString TGesamtDispoDienst::Entfernen(const QList<int>& Teile)
{
    // a node below another selected one goes with its parent's subtree
    QList<int> oben;
    for (int id : Teile) {
        bool darunter = false;
        // With 10 and its child 11 both selected, only 10 stays in the list. Deleting 11
        // separately would otherwise look for a row that had already gone with 10.
        for (int andere : Teile)
            if (andere != id && Zweig(andere).contains(id))
                darunter = true;
        if (!darunter && Index(id) >= 0)
            oben << id;
    }
    QString nein;
    // Checks the full subtrees, not only the selected nodes, since everything below is deleted
    // too. Nothing has been changed yet when this refuses, and after the first hit no further
    // parts are queried.
    for (int id : oben)
        for (int k : Zweig(id))
            if (nein.isEmpty() && m_dispo->_Anforderung_Bearbeitet(k))
                nein = kBereitsBestellt;
    if (!nein.isEmpty())
        return nein;
    for (int id : oben) {
        // A copy, because the row is removed from Zeilen at the end of the turn.
        const TDispoBaumZeile z = *Zeile(id);
        bool ok = false;
        QString meldung;
        // A root takes the whole disposition of its position with it, followed by the planning
        // data once that has succeeded. A lower node is deleted on its own through the position
        // service.
        if (z.OberteileID == 0) {
            const TErgebnis<> r = m_dispo->_Disposition_Loeschen(z.AuftragNr, z.AufPos, z.AufposNummer);
            ok = r.ok();
            meldung = r.Meldung();
            if (ok)
                planungLoeschen(z.AuftragNr, z.AufPos);
        } else {
            ok = m_position->Teil_Loeschen(id, &meldung);
        }
        // Stops at the first failure. Nodes deleted in earlier turns stay deleted, and the re-read
        // shows what is left.
        if (!ok) {
            einlesen();
            return meldung.isEmpty() ? kBereitsBestellt : meldung;
        }
        if (z.OberteileID == 0)
            m_dispo->_Aufpos_Disponiert_Setzen(z.AufposNummer, kGN);
        // the rows of the removed subtree go too
        for (int k : Zweig(id))
            Zeilen.removeAt(Index(k));
    }
    einlesen();
    return QString();
}

void TGesamtDispoDienst::planungLoeschen(int AuftragNr, int AufPos)
{
    // the position's overall work plans and scheduling base dates lose
    // their parts and operations with it; a failure leaves orphaned plan
    // rows and does not undo the deletion: the window tells it with the
    // other messages of the step
    if (const TErgebnis<> r = T_dataGesamtArbPlan()._Loesche_GesamtArbPlan_Dispo_AufPos(AuftragNr, AufPos); !r)
        m_meldungen << r;
    // Runs whether or not the step before it succeeded, so both failures can be reported.
    if (const TErgebnis<> r = T_dataTerminierung()._DispoAuftrag_Set_Geloescht(AuftragNr, AufPos); !r)
        m_meldungen << r;
}

bool TGesamtDispoDienst::Gesamte_Disposition_Loeschen(const Fortschritt& f, QStringList* Meldungen)
{
    struct Position {
        int aufPos, nummer;
    };
    QList<Position> positionen;
    // Positions are taken from the order and not from Zeilen, so one without a loaded tree is
    // included. The query is closed before the deletions begin.
    m_dispo->_Auftragspositionen_Oeffnen(m_auftragNr, m_aufPos);
    mv::db::Query* q = m_dispo->qry_Auftragspositionen;
    for (q->first(); !q->eof(); q->next())
        positionen << Position{q->fieldByName(QStringLiteral("AUFPOS")).asInteger(),
                               q->fieldByName(QStringLiteral("NUMMER")).asInteger()};
    m_dispo->_Auftragspositionen_Schliessen();
    int fehler = 0, n = 0;
    for (const Position& p : positionen) {
        melden(f, ++n, positionen.size());
        const TErgebnis<> r = m_dispo->_Disposition_Loeschen(m_auftragNr, p.aufPos, p.nummer);
        // A failed position is counted and the others are still deleted. Its text goes to the
        // caller's optional list, while failures in deleting the plans go to m_meldungen and do
        // not affect the result.
        if (!r) {
            ++fehler;
            if (Meldungen && !r.Meldung().isEmpty())
                *Meldungen << r.Meldung();
        } else
            planungLoeschen(m_auftragNr, p.aufPos);
    }
    melden(f, 0, positionen.size());
    einlesen();
    // Also true when there were no positions to delete.
    return fehler == 0;
}

bool TGesamtDispoDienst::Gesamte_Disposition_Neu_Erzeugen(const Fortschritt& f, QStringList* Meldungen)
{
    // Rebuilds only if every position could be deleted. Otherwise the positions already deleted
    // stay without a tree until Laden is called again.
    if (!Gesamte_Disposition_Loeschen(f, Meldungen))
        return false;
    // Laden builds trees only for positions that have none, which is why the deletion must come
    // first. True means the deletion succeeded; build errors are collected in m_ladefehler.
    Laden(m_auftragNr, m_aufPos, f);
    return true;
}
