// The production order window offscreen: a new order, an article added,
// quantities typed, numbers looked up, the refresh message.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <QComboBox>
#include <QTreeWidget>
#include <QCoreApplication>
#include <QLineEdit>
#include <QShortcut>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "core/forms/auswahl.h"
#include "core/data/aenderungsdienst.h"
#include "core/framework/nachricht.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/aufgaben.h"
#include "core/schnittstellen/bedarfsliste.h"
#include "core/schnittstellen/testing/einkaufsbelege_attrappe.h"
#include "core/schnittstellen/lieferantenlieferscheine.h"
#include "core/schnittstellen/textbearbeitung.h"
#include "core/schnittstellen/schnittstellen.h"
#include "disposition/daten/tests/dispotest.h"
#include "disposition/lagerauf/flagerauf.h"
#include "platform/richtext/rtf.h"
#include "core/forms/formdata.h"
#include "platform/vcl/mdimainwindow.h"
#include "platform/vcl/modaltreiber.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/scriptedmessages.h"
#include "components/grid/dbgrid.h"

// Stands in for the windows of other subsystems the production order window
// opens by class through the form register: notes the keys it was created with.
class FremdesFenster : public mv::vcl::Form {
    Q_OBJECT
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel Formular_Schluessel_2")
public:
    // The keys are read during construction, because the tests expect the global
    // Formular_Schluessel to be empty again once the window has been opened.
    explicit FremdesFenster(QWidget* owner = nullptr) : mv::vcl::Form(owner)
    {
        schluessel = _Formularschluessel(this).Schluessel;
        schluessel2 = _Formularschluessel(this).Schluessel_2;
        letztes = this;
    }
    QString schluessel, schluessel2;
    // A QPointer turns null when the window is deleted, so a test can ask whether one is open and
    // TearDown frees only what is left. It follows the newest instance; an older one is no longer
    // reachable through it.
    static inline QPointer<FremdesFenster> letztes;
};

// A pick list or record form reached through the launcher: takes the keys
// it declares, notes the record key it was created with.
class Launcherfenster : public mv::vcl::Form, public IAuswahlFenster {
    Q_OBJECT
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel Auswahl_Nummer Auswahl_Name")
public:
    // Keeps only the record key; the two Auswahl keys are declared in the class info so that the
    // window can be called as a pick list too.
    explicit Launcherfenster(QWidget* owner = nullptr) : mv::vcl::Form(owner)
    {
        schluessel = _Formularschluessel(this).Schluessel;
        letztes = this;
    }
    // the row the user took over, when the window stands for a typed picker
    QVariantList Auswahl_Zeilen() const override { return {zeile}; }
    QString schluessel;
    // Filled by a test's modal handler before it closes the window with mrOk. Auswahl_Zeilen hands
    // it out as a list of exactly one row, even when the map is still empty.
    QVariantMap zeile;
    static inline QPointer<Launcherfenster> letztes;
};

// the tasks (IAufgaben) as far as the window asks them: what it handed over
class Aufgabendienst : public IAufgaben {
public:
    // Returns the number of tasks noted so far, so the first one gets 1 and no call returns 0.
    int Aufgabe_Anlegen(const TAufgabenVorgabe& aufgabe) override
    {
        neu.append(aufgabe);
        return int(neu.size());
    }
    // The calls that record a failure are those this window is not expected to make; a test breaks
    // as soon as one of them is reached.
    void Aufgabe_Neu_Bearbeiten(const TAufgabenVorgabe&, const QString&) override { ADD_FAILURE(); }
    bool Aufgabe_Bearbeiten(int, const QString&) override
    {
        ADD_FAILURE();
        return false;
    }
    bool Aufgabe_Loeschen(int) override
    {
        ADD_FAILURE();
        return false;
    }
    void Aufgaben_Anzeigen(int betreffKz, const QString& betreff) override
    {
        // Noted as kind and subject joined by a slash, such as "9/12" for order 12.
        angezeigt << QStringLiteral("%1/%2").arg(betreffKz).arg(betreff);
    }
    std::optional<TAufgabenZahlen> Aufgaben_Summen(const QString&, const QDateTime&, const QDateTime&) override
    {
        ADD_FAILURE();
        return std::nullopt;
    }
    QList<TAufgabenVorgabe> neu;
    QStringList angezeigt;
};

// the article area's text dialog and the interface other areas reach it by, linked in
void Formulare_Artikelreiter_Registrieren(TFormularRegister& r);
void Schnittstellen_Artikel_Registrieren(TFormularRegister& r);

// the time recording's registration (shopfloor), linked in
void Formulare_Zeiterfassung_Registrieren(TFormularRegister& r);
// purchasing's interfaces: the supplier delivery note of a position
void Schnittstellen_Einkauf_Registrieren(TFormularRegister& r);

// purchasing's side as the window hands it a production part or asks for
// the deliveries of a position: notes them
class TTestLieferantenlieferscheine : public ILieferantenlieferscheine {
public:
    // Returns nullptr because no window is opened; the test looks at the noted owner and part
    // instead.
    mv::vcl::Form* Lieferschein_Fuer_Fertigungsteil(QWidget* Besitzer, const TFertigungsteilFuerLieferant& Teil) override
    {
        besitzer = Besitzer;
        teile << Teil;
        return nullptr;
    }
    mv::vcl::Form* Lieferungen_Der_Position_Zeigen(int AuftragNr, int AufPos) override
    {
        lieferungen << QStringLiteral("%1/%2").arg(AuftragNr).arg(AufPos);
        return nullptr;
    }
    // not asked by this window
    mv::vcl::Form* Lieferschein_Aus_Auftragspositionen(const QList<TAuftragsposFuerLieferant>&, const QString&,
                                                       const QString&) override
    {
        ADD_FAILURE() << "Lieferschein_Aus_Auftragspositionen";
        return nullptr;
    }
    QWidget* besitzer = nullptr;
    QList<TFertigungsteilFuerLieferant> teile;
    QStringList lieferungen;
};

// purchasing's demand lists as the window presets them: what it handed
// over, as text
class TTestBedarfsliste : public IBedarfsliste {
public:
    mv::vcl::Form* Bedarfsliste_Zeigen(bool) override
    {
        ADD_FAILURE();
        return nullptr;
    }
    // Puts the whole filter into one string, so a single comparison checks order, position, part,
    // status and the purchased parts flag: "Bedarfsliste 12/1 ZUKAUF Status 0" also proves that
    // the flag was not set.
    mv::vcl::Form* Bedarfsliste_Gefiltert(QWidget* Besitzer, const TBedarfslisteFilter& f) override
    {
        aufrufe << QStringLiteral("Bedarfsliste %1/%2 %3 Status %4%5")
                       .arg(f.AuftragNr)
                       .arg(f.AufPos)
                       .arg(f.TeileNr)
                       .arg(f.Status)
                       .arg(f.Kaufteile ? QStringLiteral(" Kaufteile") : QString());
        besitzer << Besitzer;
        return nullptr;
    }
    mv::vcl::Form* Bedarfsliste_Der_Position(QWidget*, int, int, bool) override
    {
        ADD_FAILURE();
        return nullptr;
    }
    // Goes into the same list as the filtered call, with another first word, so a test checks the
    // kind and the order of the calls together.
    mv::vcl::Form* Bedarfsliste_Fertigungsauftrag(QWidget* Besitzer, int AuftragNr, int AufPos) override
    {
        aufrufe << QStringLiteral("Fertigungsliste %1/%2").arg(AuftragNr).arg(AufPos);
        besitzer << Besitzer;
        return nullptr;
    }
    QStringList aufrufe;
    // Runs parallel to aufrufe: both methods append to the two lists, so entry n here is the owner
    // passed with call n there.
    QList<QWidget*> besitzer;
};

namespace {

// Common ground of the tests: a shown main window, the article WELLE and helpers to open the order
// window and reach its cells and nodes. A test inserts its rows first and opens the window
// afterwards, since the window shows what it read on opening until something makes it read again.
class LagerAufFenster : public mv::testing::DispoTest {
protected:
    void SetUp() override
    {
        DispoTest::SetUp();
        Schnittstellen_Einkauf_Registrieren(Formularregister());
        artikel(QStringLiteral("WELLE"), QStringLiteral("E"));
        m_haupt = new mv::vcl::MdiMainWindow();
        mv::vcl::Screen::instance().setMainForm(m_haupt);
        m_haupt->show();
    }
    // Undoes what a test left in the program-wide registers and then takes the windows down from
    // the inside out: the opened ones, the order window, and the main window last.
    void TearDown() override
    {
        // Later tests share the same form register, so a class name left behind would be found
        // there as if the program contained it.
        for (const QString& k : m_fremde)
            Formularregister().entfernen(k);
        Schnittstellen().entfernen(QLatin1String(IAufgaben::Name));
        Schnittstellen().entfernen(QLatin1String(ITextbearbeitung::Name));
        Schnittstellen().entfernen(QLatin1String(ILieferantenlieferscheine::Name));
        Schnittstellen().entfernen(QLatin1String(IBedarfsliste::Name));
        Schnittstellen().entfernen(QLatin1String(IEinkaufsbelege::Name));
        if (Launcherfenster::letztes)
            Launcherfenster::letztes->free();
        if (FremdesFenster::letztes)
            FremdesFenster::letztes->free();
        // Tests leave m_fenster to this place; other windows they make themselves they free
        // themselves.
        if (m_fenster)
            m_fenster->free();
        // Taken out before the main window is freed, so that the screen does not keep a pointer to
        // a deleted form.
        mv::vcl::Screen::instance().setMainForm(nullptr);
        m_haupt->free();
        // One round runs the pending deferred deletes and then the other events, which may queue
        // further deletes; the repeats clear those before the base class cleans up.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        DispoTest::TearDown();
    }
    // the window as the launcher makes it, the order as its key
    TFLagerAuf* oeffnen(const QString& schluessel = QString())
    {
        // Stores the window for zelle, tippen, knotenVon and TearDown. An empty key opens it
        // without an order.
        m_fenster = machen(schluessel);
        m_fenster->show();
        return m_fenster;
    }
    // Creates a window without showing it or storing it in m_fenster, so a test can have a second
    // one. The caller then has to free it.
    TFLagerAuf* machen(const QString& schluessel)
    {
        // Registers the class once for a test and notes it for removal only when it was registered
        // here; a registration that was there before stays.
        if (!Formularregister().vorhanden(QStringLiteral("TFLagerAuf"))) {
            Formularregister().registrieren<TFLagerAuf>(QStringLiteral("TFLagerAuf"));
            m_fremde << QStringLiteral("TFLagerAuf");
        }
        return qobject_cast<TFLagerAuf*>(
            Formularregister().erzeugen(QStringLiteral("TFLagerAuf"), m_haupt, TFormularSchluessel(schluessel)));
    }
    // Finds the column by its title, so the tests do not depend on the column order. A title that
    // does not exist gives a text no cell is compared with, and the failed check shows the reason.
    QString zelle(int zeile, const QString& titel)
    {
        for (int c = 0; c < m_fenster->brAufpos->columnCount(); ++c)
            if (m_fenster->brAufpos->horizontalHeaderItem(c)->text() == titel)
                return m_fenster->brAufpos->item(zeile, c)->text();
        return QStringLiteral("<keine Spalte>");
    }
    // Setting the item's text makes the table widget send its change signal, as a finished edit
    // does. The row must exist; a title that is not found writes nothing, so check the result
    // afterwards.
    void tippen(int zeile, const QString& titel, const QString& text)
    {
        for (int c = 0; c < m_fenster->brAufpos->columnCount(); ++c)
            if (m_fenster->brAufpos->horizontalHeaderItem(c)->text() == titel)
                m_fenster->brAufpos->item(zeile, c)->setText(text);
    }
    // Registers Launcherfenster under the name of another class. The name is captured by value
    // because the register keeps the function long after this call has returned.
    void ueberLauncher(const QString& klasse)
    {
        Formularregister().registrieren(klasse, [klasse](QWidget* o) -> mv::vcl::Form* {
            auto* f = new Launcherfenster(o);
            // Every window made here is a Launcherfenster in C++, so the name is set by hand to
            // let a test tell which class was asked for.
            f->setClassName(klasse);
            return f;
        });
        m_fremde << klasse;
    }
    // For windows that are only opened with keys; ueberLauncher is the choice when the window has
    // to return a picked row.
    void fremd(const QString& klasse)
    {
        Formularregister().registrieren<FremdesFenster>(klasse);
        m_fremde << klasse;
    }
    // order 12, position 1 of WELLE with its tree of one bought part and an operation
    void auftragMitBaum()
    {
        // Bill of material, cost centre and operation have to exist before the tree and the
        // operations of the order are generated from them.
        artikel(QStringLiteral("ZUKAUF"), QStringLiteral("K"));
        stueckliste(QStringLiteral("WELLE"), 10, QStringLiteral("ZUKAUF"), 2);
        kostenstelle(1, 0);
        arbeitsgang(QStringLiteral("WELLE"), 10, 1);
        exec(QStringLiteral("insert into LAUFSTM (AUFTRAGNR, DATUM, BENUTZER) values (12, '2027-01-04', 'TESTER')"));
        m_dispo->_Stueckfert_Erzeugen(12, 1, mv::testing::kTermin, QStringLiteral("Lagerauftrag"), 3,
                                      QStringLiteral("WELLE"));
        // The position row is inserted last because its TEILEID is the number of the root node,
        // which is known only after the tree has been generated.
        const int wurzel = knoten(12, 1, QStringLiteral("WELLE"));
        m_dispo->_Arbeitsgaenge_Erzeugen(QStringLiteral("WELLE"), wurzel, 3, mv::testing::kTermin);
        exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, MENGE, FERTIGMENGE, ERLKZ, TEILEID) "
                            "values (1, 12, 1, 'WELLE', 3, 0, 'N', %1)")
                 .arg(wurzel));
    }
    // Searches for the number inside the node text, which also holds quantity and name, and
    // through all levels, since parts hang below the root. Returns the first match or nullptr, so
    // a test checks the pointer before using it.
    QTreeWidgetItem* knotenVon(const QString& teileNr)
    {
        const auto treffer = m_fenster->Baum->findItems(teileNr, Qt::MatchContains | Qt::MatchRecursive);
        return treffer.isEmpty() ? nullptr : treffer.first();
    }
    mv::vcl::MdiMainWindow* m_haupt = nullptr;
    // Set by oeffnen alone; a test must not free it, as TearDown still uses the pointer.
    TFLagerAuf* m_fenster = nullptr;
    // Class names a test has added to the form register, which TearDown removes.
    QStringList m_fremde;
};

TEST_F(LagerAufFenster, NewOrderWithAnArticleAndItsQuantity)
{
    // No key is passed, so there is no order yet and the stock booking button is disabled until a
    // position exists.
    oeffnen();
    EXPECT_EQ(m_fenster->objectName(), QStringLiteral("TFLagerAuf"));
    EXPECT_FALSE(m_fenster->btnLagerbuchung->isEnabled());
    // The answer is laid down before the click, because the question comes up and is answered
    // while click() is still running.
    m_boxen->answer(mv::vcl::mrYes);
    m_fenster->btnNeu->click();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Möchten Sie einen neuen Fertigungsauftrag anlegen?")));
    const int nr = m_fenster->AuftragNr();
    // An assertion rather than an expectation: without an order number the rest of the test would
    // check nothing useful.
    ASSERT_GT(nr, 0);
    EXPECT_EQ(m_fenster->ed_AuftragNr->text(), QString::number(nr));
    ASSERT_TRUE(m_fenster->Artikel_Uebernehmen(QStringLiteral("WELLE")));
    ASSERT_EQ(m_fenster->brAufpos->rowCount(), 1);
    EXPECT_TRUE(m_fenster->btnLagerbuchung->isEnabled());
    EXPECT_EQ(zelle(0, QStringLiteral("Fertigungs-status")), QStringLiteral("Nicht disponiert"));
    // Typed with a decimal comma: "4,5" is stored as 4.5 and shown again with two decimals as
    // "4,50".
    tippen(0, QStringLiteral("Menge"), QStringLiteral("4,5"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select MENGE from LAUFPOS where AUFTRAGNR = %1").arg(nr)).toDouble(), 4.5);
    EXPECT_EQ(zelle(0, QStringLiteral("Menge")), QStringLiteral("4,50"));
    // the head's flags are stored at once
    m_fenster->cb_Werkzeug->setChecked(true);
    EXPECT_EQ(scalar(QStringLiteral("select WERKZEUG from LAUFSTM where AUFTRAGNR = %1").arg(nr)).toString(),
              QStringLiteral("J"));
    // quantity 0: no disposition
    tippen(0, QStringLiteral("Menge"), QStringLiteral("0"));
    // Emptied so that last() below can only find a message of the disposition button.
    m_boxen->clear();
    m_fenster->btnDisposition->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Bitte tragen Sie eine Menge ein."));
}

// The order handed to a window is that window's own: the next window made
// without one starts empty.
TEST_F(LagerAufFenster, TheHandedOrderStaysWithItsWindow)
{
    // Only the head exists; the window shows an order without positions too.
    exec(QStringLiteral("insert into LAUFSTM (AUFTRAGNR, DATUM, BENUTZER) values (12, '2027-01-04', 'TESTER')"));
    // The leading blank and zero check that the key is read as a number: " 012" shows order 12.
    oeffnen(QStringLiteral(" 012"));
    EXPECT_EQ(m_fenster->AuftragNr(), 12);
    // The global key must be empty while the first window is still open, otherwise the second one
    // would pick up order 12 as well.
    EXPECT_TRUE(Formular_Schluessel.isEmpty());
    TFLagerAuf* zweites = machen(QString());
    ASSERT_NE(zweites, nullptr);
    zweites->show();
    // No order is any number not above 0, so the check does not insist on one value.
    EXPECT_LE(zweites->AuftragNr(), 0);
    EXPECT_TRUE(zweites->ed_AuftragNr->text().isEmpty());
    EXPECT_EQ(m_fenster->AuftragNr(), 12);
    // Freed here because TearDown knows the first window only.
    zweites->free();
}

// "Liste" (F8): the order picked in the production order list is shown; a
// cancelled list leaves the shown order as it is.
TEST_F(LagerAufFenster, AnOrderPickedFromTheListIsShownACancelKeepsTheShownOne)
{
    for (int nr : {12, 13})
        exec(QStringLiteral("insert into LAUFSTM (AUFTRAGNR, DATUM, BENUTZER) values (%1, '2027-01-04', 'TESTER')")
                 .arg(nr));
    ueberLauncher(QStringLiteral("TFLAufPList"));
    oeffnen(QStringLiteral("12"));
    // The cases run one after another on the same window. The last one cancels after 13 was
    // picked, which shows that a cancel keeps the order shown at that moment and not the one the
    // window was opened with.
    const struct {
        const char* gewaehlt; // nullptr: cancelled
        int gezeigt;
    } faelle[] = {{nullptr, 12}, {"13", 13}, {nullptr, 13}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.gewaehlt ? fall.gewaehlt : "abgebrochen");
        int gezeigt = 0;
        // Set up before Liste() is called, because that call does not return until the list has
        // been closed. The handler plays the user inside it.
        mv::vcl::ModalTreiber treiber([&](mv::vcl::Form& d) {
            ++gezeigt;
            if (fall.gewaehlt)
                _Auswahl_Geben(&d, TAuswahl(QLatin1String(fall.gewaehlt)));
            // Setting the modal result ends the list, so the picked number is handed over before
            // it.
            d.setModalResult(fall.gewaehlt ? mv::vcl::mrOk : mv::vcl::mrCancel);
        });
        m_fenster->Liste();
        // Without this count a list that never came up would look like a cancel, since the shown
        // order stays the same in both cases.
        EXPECT_EQ(gezeigt, 1);
        EXPECT_EQ(m_fenster->AuftragNr(), fall.gezeigt);
        EXPECT_EQ(m_fenster->ed_AuftragNr->text(), QString::number(fall.gezeigt));
    }
}

TEST_F(LagerAufFenster, NumbersLookedUpAndDonePositionGuarded)
{
    exec(QStringLiteral("insert into LAUFSTM (AUFTRAGNR, DATUM, BENUTZER) values (12, '2027-01-04', 'TESTER')"));
    // A finished position: 3 of 3 made and the done flag ERLKZ set to "J".
    exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, MENGE, FERTIGMENGE, ERLKZ) values (1, 12, "
                        "1, 'WELLE', 3, 3, 'J')"));
    oeffnen(QStringLiteral("12"));
    EXPECT_EQ(m_fenster->AuftragNr(), 12);
    ASSERT_EQ(m_fenster->brAufpos->rowCount(), 1);
    EXPECT_EQ(zelle(0, QStringLiteral("Fertigungs-status")), QStringLiteral("Fertig"));
    EXPECT_FALSE(m_fenster->btnDisposition->isEnabled());
    m_boxen->clear();
    // The same position refuses one column and accepts another: the part name is locked once the
    // position is done, the priority can still be changed and is stored.
    tippen(0, QStringLiteral("Teilebezeichnung"), QStringLiteral("neu"));
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Ändern nicht mehr möglich."));
    tippen(0, QStringLiteral("Prio-rität"), QStringLiteral("3"));
    EXPECT_EQ(scalar(QStringLiteral("select PRIORITAET from LAUFPOS where NUMMER = 1")).toInt(), 3);
    // a number with letters keeps the shown order
    m_fenster->ed_AuftragNr->setText(QStringLiteral("12a"));
    // The field holds "12a" now, but the window keeps 12 as its order; the text typed and the
    // order shown are two things.
    m_fenster->btnAktualisieren->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("12a ist keine gültige Nummer!"));
    EXPECT_EQ(m_fenster->AuftragNr(), 12);
    // A valid number without an order gets another message than a text that is no number.
    m_fenster->ed_AuftragNr->setText(QStringLiteral("99"));
    m_fenster->btnAktualisieren->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Die angegebene Fertigungsauftragsnummer ist nicht vorhanden."));
    // deleting an order with positions is refused
    m_fenster->ed_AuftragNr->setText(QStringLiteral("12"));
    // Loads order 12 again first, as the field still held 99. The order has a position, which is
    // what makes the deletion fail.
    m_fenster->btnAktualisieren->click();
    m_fenster->btnLoeschen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Löschen nicht möglich:\n\rBitte erst Auftragspositionen löschen."));
}

TEST_F(LagerAufFenster, RefreshMessageForTheShownOrderOnly)
{
    exec(QStringLiteral("insert into LAUFSTM (AUFTRAGNR, DATUM, BENUTZER) values (12, '2027-01-04', 'TESTER')"));
    exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, MENGE, FERTIGMENGE, ERLKZ) values (1, 12, "
                        "1, 'WELLE', 3, 0, 'N')"));
    oeffnen(QStringLiteral("12"));
    // Changed behind the window's back: the grid keeps showing "0,00" until a message makes it
    // read again.
    exec(QStringLiteral("update LAUFPOS set FERTIGMENGE = 2"));
    struct Fall {
        int auftrag;
        int aktion;
        const char* erwartet;
    };
    // The one case that refreshes stands last. Before it, another order, action 0 and action 3
    // must leave "0,00" in place; once "2,00" has been read, a wrong refresh could no longer be
    // seen.
    for (const Fall& f : {Fall{13, 1, "0,00"}, Fall{12, 0, "0,00"}, Fall{12, 3, "0,00"}, Fall{12, 2, "2,00"}}) {
        TMV_Nachricht n;
        n.SetFormularKlasse(QStringLiteral("TFLagerAuf"));
        n.SetAktion(quint8(f.aktion));
        // The text is a list of NAME=value lines parted by CR LF; order and position travel in it,
        // not as fields of their own.
        n.SetNachricht(QStringLiteral("AUFTRAGNR=%1\r\nAUFPOSNR=1").arg(f.auftrag));
        // action 3 is no action: the sender refuses it
        EXPECT_EQ(n.Senden(), f.aktion <= 2);
        EXPECT_EQ(zelle(0, QStringLiteral("fertige Menge")), QLatin1String(f.erwartet)) << f.auftrag << "/" << f.aktion;
    }
    // a message reaching the window with another window's handle (or none, or not a
    // number) is not for it; the answer is 1 all the same
    exec(QStringLiteral("update LAUFPOS set FERTIGMENGE = 3"));
    // The handle is compared as text in the message, so the window's own is turned into a string
    // once.
    const QString eigenes = QString::number(m_fenster->handle());
    struct Direkt {
        QString handle;
        const char* erwartet;
    };
    // Built like the loop above: a foreign handle, no handle line at all and a handle that is not
    // a number keep "2,00", and the window's own handle comes last and brings "3,00".
    for (const Direkt& d : {Direkt{QString::number(m_fenster->handle() + 1), "2,00"}, Direkt{QString(), "2,00"},
                            Direkt{QStringLiteral("abc"), "2,00"}, Direkt{eigenes, "3,00"}}) {
        const QString text = (d.handle.isNull() ? QString() : QStringLiteral("FENSTERHANDLE=") + d.handle + QStringLiteral("\r\n"))
                             + QStringLiteral("AUFTRAGNR=12\r\nAUFPOSNR=1");
        // Calls the receiver directly, past the sender, as only then can a wrong handle reach the
        // window.
        EXPECT_EQ(m_fenster->_Nachricht_Empfangen(1, text), 1);
        EXPECT_EQ(zelle(0, QStringLiteral("fertige Menge")), QLatin1String(d.erwartet)) << d.handle.toStdString();
    }
}

TEST_F(LagerAufFenster, ChangeNoticeOfTheShownOrderReadsHeadAndPositionsAgain)
{
    exec(QStringLiteral("insert into LAUFSTM (AUFTRAGNR, DATUM, BENUTZER, BEMERKUNG) values (12, '2027-01-04', 'TESTER', "
                        "'alt')"));
    exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, MENGE, FERTIGMENGE, ERLKZ) values (1, 12, "
                        "1, 'WELLE', 3, 0, 'N')"));
    oeffnen(QStringLiteral("12"));
    ASSERT_EQ(m_fenster->ed_Info->toPlainText(), QStringLiteral("alt"));
    // Head and position are both changed in the database, so the test can tell whether one notice
    // brings both up to date.
    exec(QStringLiteral("update LAUFSTM set BEMERKUNG = 'neu'"));
    exec(QStringLiteral("update LAUFPOS set FERTIGMENGE = 2"));
    // another order's notice leaves the shown one as it is
    TAenderungsdienst::Instanz().Melden(QStringLiteral("LAUFSTM"), QStringLiteral("13"), TAenderung::Geaendert);
    // The notice for order 13 comes first, while the old values are still on display; after the
    // right notice nothing would be left to distinguish.
    EXPECT_EQ(m_fenster->ed_Info->toPlainText(), QStringLiteral("alt"));
    EXPECT_EQ(zelle(0, QStringLiteral("fertige Menge")), QStringLiteral("0,00"));
    TAenderungsdienst::Instanz().Melden(QStringLiteral("LAUFSTM"), QStringLiteral("12"), TAenderung::Geaendert);
    // Checked straight after Melden without running the event loop, so the notice has to act
    // within the call.
    EXPECT_EQ(m_fenster->ed_Info->toPlainText(), QStringLiteral("neu"));
    EXPECT_EQ(zelle(0, QStringLiteral("fertige Menge")), QStringLiteral("2,00"));
    EXPECT_EQ(m_fenster->AuftragNr(), 12);
}

TEST_F(LagerAufFenster, PurchaseOrdersOfThePosition)
{
    fremd(QStringLiteral("TFBestell"));
    // the purchase overview: what the window filtered it on
    QStringList uebersichten;
    // Filled in step with uebersichten: entry n is the owner given with overview n.
    QList<QWidget*> besitzer;
    TEinkaufsbelegeAttrappe einkauf;
    // The function holds references to the two lists above, so they have to live as long as
    // einkauf can be called.
    einkauf.Uebersicht = [&](QWidget* b, const TBestelluebersichtFilter& f) -> mv::vcl::Form* {
        uebersichten << QStringLiteral("%1/%2 %3%4").arg(f.AuftragNr).arg(f.AufPos).arg(f.TeileNr)
                            .arg(f.NurErledigt ? QStringLiteral(" erledigt") : QString());
        besitzer << b;
        return nullptr;
    };
    Schnittstellen().setzen<IEinkaufsbelege>(einkauf);
    exec(QStringLiteral("insert into LAUFSTM (AUFTRAGNR, DATUM, BENUTZER) values (12, '2027-01-04', 'TESTER')"));
    exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, MENGE, FERTIGMENGE, ERLKZ) values (1, 12, "
                        "1, 'WELLE', 3, 0, 'N')"));
    oeffnen(QStringLiteral("12"));
    m_boxen->clear();
    // The position has no purchase line yet, so a message appears and no window may be opened.
    m_fenster->Bestellungen_Position();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Für diese Auftragsposition existiert keine direkte Bestellung."));
    EXPECT_FALSE(FremdesFenster::letztes);
    // one purchase order: opened directly
    for (int nr : {70, 71})
        exec(QStringLiteral("insert into BESTKOPF (BESTNR, BELEGART) values (%1, 'B')").arg(nr));
    // Now exactly one purchase order belongs to the position, and it is opened by its number 70
    // without an overview in between.
    exec(QStringLiteral("insert into BESTPOS (NUMMER, BESTNR, BESTPOS, AUFTRAGNR, AUFPOS, AUFART, TEILENR) values "
                        "(1, 70, 1, 12, 1, 'F', 'WELLE')"));
    m_fenster->Bestellungen_Position();
    ASSERT_TRUE(FremdesFenster::letztes);
    EXPECT_EQ(FremdesFenster::letztes->schluessel, QStringLiteral("70"));
    EXPECT_TRUE(Formular_Schluessel.isEmpty());
    // Freed so that letztes is null again and TearDown finds nothing left of it.
    FremdesFenster::letztes->free();
    // two: the overview of the position's purchase lines, done ones, run
    exec(QStringLiteral("insert into BESTPOS (NUMMER, BESTNR, BESTPOS, AUFTRAGNR, AUFPOS, AUFART, TEILENR) values "
                        "(2, 71, 1, 12, 1, 'F', 'WELLE')"));
    // The second line belongs to another purchase order, 71, so there are two documents to choose
    // from and the overview takes over.
    m_fenster->Bestellungen_Position();
    // the whole order: no position, any status
    m_fenster->Bestellungen_Auftrag();
    // The blanks come from the format: the part number is empty, so "12/1 " and " erledigt" meet
    // with two blanks, and the whole order, asked with position 0, ends in one.
    EXPECT_EQ(uebersichten, (QStringList{QStringLiteral("12/1  erledigt"), QStringLiteral("12/0 ")}));
    // The overview of the position belongs to the order window, the one of the whole order has no
    // owner.
    EXPECT_EQ(besitzer, (QList<QWidget*>{m_fenster, nullptr}));
}

TEST_F(LagerAufFenster, WindowsOfOtherSubsystemsNotInTheProgramAreReported)
{
    exec(QStringLiteral("insert into LAUFSTM (AUFTRAGNR, DATUM, BENUTZER) values (12, '2027-01-04', 'TESTER')"));
    exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, MENGE, FERTIGMENGE, ERLKZ) values (1, 12, "
                        "1, 'WELLE', 3, 0, 'N')"));
    // One purchase order for the position, so Bestellungen_Position gets as far as opening
    // TFBestell instead of stopping at its message about no order.
    exec(QStringLiteral("insert into BESTKOPF (BESTNR, BELEGART) values (70, 'B')"));
    exec(QStringLiteral("insert into BESTPOS (NUMMER, BESTNR, BESTPOS, AUFTRAGNR, AUFPOS, AUFART, TEILENR) values "
                        "(1, 70, 1, 12, 1, 'F', 'WELLE')"));
    oeffnen(QStringLiteral("12"));
    // Pairs a command of the window with the class it needs, so one loop covers all five commands.
    struct Fall {
        void (TFLagerAuf::*befehl)();
        const char* klasse;
    };
    for (const Fall& f : {Fall{&TFLagerAuf::Bestellungen_Position, "TFBestell"},
                          Fall{&TFLagerAuf::Lieferschein_Lieferant_Erstellen, "TFLieferscheinLieferant"},
                          Fall{&TFLagerAuf::Lieferung_Lieferant_Sehen, "TFLiefschLieferantUebersicht"},
                          Fall{&TFLagerAuf::Zeiterfassung, "TFZeitErf"},
                          Fall{&TFLagerAuf::Nachkalkulation, "TFNKFertAuf"}}) {
        // A class that is registered would really open, so its case is left out; what is tested
        // depends on what is linked into the program.
        if (Formularregister().vorhanden(QString::fromLatin1(f.klasse)))
            continue;
        // Emptied for each command, so that last() cannot return the report of the previous one.
        m_boxen->clear();
        (m_fenster->*f.befehl)();
        // the box names the missing window: in its text, or (the window
        // starter's box) in the report of a class the program does not contain
        const QString klasse = QString::fromLatin1(f.klasse);
        const mv::vcl::MessageRecord& box = m_boxen->last();
        EXPECT_TRUE(box.text.startsWith(klasse) || box.text == _Nicht_Enthalten_Text(klasse))
            << f.klasse;
        // A failed opening must not leave its key behind, or the next window created would take it
        // for its own.
        EXPECT_TRUE(Formular_Schluessel.isEmpty());
    }
}

// "Zeiterfassung" opens the time record overview on the position's booked
// times only.
TEST_F(LagerAufFenster, TheTimeRecordingListsThePositionsTimes)
{
    exec(QStringLiteral("insert into LAUFSTM (AUFTRAGNR, DATUM, BENUTZER) values (12, '2027-01-04', 'TESTER')"));
    // The running number serves as NUMMER and POS at once, which gives order 12 the positions 1
    // and 2.
    for (int pos : {1, 2})
        exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, MENGE, FERTIGMENGE, ERLKZ) values (%1, "
                            "12, %1, 'WELLE', 3, 0, 'N')")
                 .arg(pos));
    // Time number, order as text, position. Numbers 1 and 4 belong to order 12, position 1; number
    // 2 has another position and number 3 another order, so each half of the filter is tested.
    const char* zeiten[] = {"1, '12', 1", "2, '12', 2", "3, '13', 1", "4, '12', 1"};
    for (const char* z : zeiten)
        exec(QStringLiteral("insert into ZEIT (ZEITNR, AUFTRNR, AUFTRPOS, ERFASSDAT, FERTIGZEIT) values (")
             + QLatin1String(z) + QStringLiteral(", current_timestamp, 10)"));
    // the time recording's windows, known by name only
    Formulare_Zeiterfassung_Registrieren(Formularregister());
    m_fremde << QStringLiteral("TFZeitErf") << QStringLiteral("TZeiterfassungBearbeiten");
    oeffnen(QStringLiteral("12"));
    // Row 0 is position 1; the command works on the current row of the grid.
    m_fenster->brAufpos->setCurrentCell(0, 0);
    m_fenster->Zeiterfassung();
    // The overview is not known here as a type, so it is fetched by class name from the register
    // and its widgets are found by object name.
    mv::vcl::Form* liste = Formularregister().letzteInstanz(QStringLiteral("TFZeitErf"));
    ASSERT_NE(liste, nullptr);
    auto* raster = liste->findChild<mv::comp::TwowDBGrid*>(QStringLiteral("wGZeiterfassung"));
    auto* auftrag = liste->findChild<QLineEdit*>(QStringLiteral("tAuftrNr"));
    // Both pointers are used below without a further check.
    ASSERT_TRUE(raster && auftrag);
    QStringList nummern;
    for (int i = 0; i < raster->Count(); ++i)
        nummern << raster->GetAsStringByIndex(i, QStringLiteral("ZEITNR"));
    // Sorted because the test is about which records are listed and not about their order.
    nummern.sort();
    EXPECT_EQ(nummern.join(QLatin1Char(' ')), QStringLiteral("1 4"));
    EXPECT_EQ(auftrag->text(), QStringLiteral("12"));
    EXPECT_TRUE(Formular_Schluessel.isEmpty());
    liste->free();
}

TEST_F(LagerAufFenster, TreeMenuOpensPartRequisitionsAndStock)
{
    // Lives until the end of the test body; TearDown removes the register's entry afterwards.
    TTestBedarfsliste einkauf;
    Schnittstellen().setzen<IBedarfsliste>(einkauf);
    fremd(QStringLiteral("TFLager"));
    auftragMitBaum();
    oeffnen(QStringLiteral("12"));
    QTreeWidgetItem* zukauf = knotenVon(QStringLiteral("ZUKAUF"));
    ASSERT_TRUE(zukauf);
    // The menu commands take their part from the current node of the tree.
    m_fenster->Baum->setCurrentItem(zukauf);
    // the requisitions the order raised for the part, any status
    m_fenster->Baum_Anforderung_Aufrufen();
    m_fenster->Baum_Lager_Aufrufen();
    ASSERT_TRUE(FremdesFenster::letztes);
    // The stock window gets two keys, the part number and the kind of the part, here "K" from the
    // article created in auftragMitBaum.
    EXPECT_EQ(FremdesFenster::letztes->schluessel, QStringLiteral("ZUKAUF"));
    EXPECT_EQ(FremdesFenster::letztes->schluessel2, QStringLiteral("K"));
    EXPECT_TRUE(Formular_Schluessel_2.isEmpty());
    m_boxen->clear();
    // No purchase line was inserted for this order, so the count for the part is 0 and the message
    // appears instead of a window.
    m_fenster->Baum_Bestellung_Aufrufen();
    EXPECT_EQ(m_boxen->last().text,
              QStringLiteral("Für diesen Auftrag und dieses Teil existiert keine direkte Bestellung.\r\nEventuell wurde der "
                             "Bedarf über anderen Auftrag/Bestellung gedeckt?"));
    // the demand list of the position: the production list of the order's position
    m_fenster->Bedarfsliste();
    // Compared as a whole list: the part's requisitions were asked for first and the production
    // list second, with no other call in between.
    EXPECT_EQ(einkauf.aufrufe, (QStringList{QStringLiteral("Bedarfsliste 12/1 ZUKAUF Status 0"),
                                            QStringLiteral("Fertigungsliste 12/1")}));
    EXPECT_EQ(einkauf.besitzer, (QList<QWidget*>{m_fenster, m_fenster}));
}

TEST_F(LagerAufFenster, OperationTextIsStoredNormalised)
{
    auftragMitBaum();
    oeffnen(QStringLiteral("12"));
    // Row 0 is used below, so the one operation from auftragMitBaum has to be there.
    ASSERT_EQ(m_fenster->grdArbeit->rowCount(), 1);
    QTextDocument d;
    // Has formatting and a character outside ASCII, to show that the text survives the way through
    // RTF.
    d.setHtml(QStringLiteral("<p><b>Drehen</b> auf Maß</p>"));
    ASSERT_TRUE(m_fenster->Arbeitsgangtext_Speichern(0, mv::richtext::toRtf(&d)));
    // The operation is found through the TEILEID of the position, since the number the generator
    // gave it is not known to the test.
    const QString gespeichert = scalar(QStringLiteral("select ARBGANG from KOSTRES where TEILEID = %1")
                                           .arg(scalar(QStringLiteral("select TEILEID from LAUFPOS where NUMMER = 1")).toInt()))
                                    .toString();
    EXPECT_TRUE(gespeichert.startsWith(QStringLiteral("{\\rtf"))) << gespeichert.toStdString();
    // The stored form is not compared as a whole, as the RTF writer is free in its details; the
    // plain text has to be the same.
    EXPECT_EQ(mv::richtext::rtfToPlainText(gespeichert).trimmed(), QStringLiteral("Drehen auf Maß"));
    // RTF counts font sizes in half points, so fs20 is 10 point.
    EXPECT_TRUE(gespeichert.contains(QStringLiteral("\\fs20"))) << gespeichert.toStdString();
    // the grid shows the stored text again
    EXPECT_EQ(m_fenster->grdArbeit->rowCount(), 1);
}

TEST_F(LagerAufFenster, RequisitionListShowsTheWholeOrderFromEveryPosition)
{
    auftragMitBaum();
    exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, MENGE, FERTIGMENGE, ERLKZ) values (2, 12, "
                        "2, 'WELLE', 1, 0, 'N')"));
    // Order 500 needs the part, and order 12, position 1 makes it. Position 2 of order 12 has no
    // requisition of its own.
    exec(QStringLiteral("insert into ANFORDERUNG (NUMMER, OBERAUFNR, OBERAUFPOS, TEILENR, MENGE, UNTERAUFNR, UNTERAUFPOS) "
                        "values (1, 500, 2, 'WELLE', 4, 12, 1)"));
    oeffnen(QStringLiteral("12"));
    // The panel is brought to the front first, so the rows chosen in the loop fill it while it is
    // visible.
    m_fenster->pc_Panels->setCurrentWidget(m_fenster->grd_SummAnforderung);
    for (int zeile : {0, 1}) {
        // Both rows must show the same single requisition, though it names position 1: the list
        // goes by the order and not by the position.
        m_fenster->Zeile_Waehlen(zeile);
        ASSERT_EQ(m_fenster->grd_SummAnforderung->rowCount(), 1) << zeile;
        EXPECT_EQ(m_fenster->grd_SummAnforderung->item(0, 0)->text(), QStringLiteral("500"));
    }
    // the documents list reads without error (no documents here)
    m_boxen->clear();
    // The grid of the documents lies inside a page of the pager, so the page to select is its
    // parent.
    m_fenster->pc_Panels->setCurrentWidget(m_fenster->grdBelege->parentWidget());
    EXPECT_EQ(m_fenster->grdBelege->rowCount(), 0);
    // An empty grid alone would also result from a failed read; with no message box as well, the
    // read went through.
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(LagerAufFenster, SupplierDeliveryNoteOfThePosition)
{
    TTestLieferantenlieferscheine einkauf;
    Schnittstellen().setzen<ILieferantenlieferscheine>(einkauf);
    exec(QStringLiteral("insert into LAUFSTM (AUFTRAGNR, DATUM, BENUTZER) values (12, '2027-01-04', 'TESTER')"));
    // Name and unit number are filled here because the delivery note takes both from the position.
    exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, BEZEICHNUNG, MENGE, MEHNR, FERTIGMENGE, "
                        "ERLKZ) values (1, 12, 1, 'WELLE', 'Welle lang', 3, 1, 0, 'N')"));
    oeffnen(QStringLiteral("12"));
    m_fenster->Lieferschein_Lieferant_Erstellen();
    // Has to hold before first() is called, which needs a list that is not empty.
    ASSERT_EQ(einkauf.teile.size(), 1);
    EXPECT_EQ(einkauf.besitzer, m_fenster);
    // The values have to match the position row inserted above, field by field, quantity and unit
    // included.
    const TFertigungsteilFuerLieferant& p = einkauf.teile.first();
    EXPECT_EQ(p.ArtikelNr, QStringLiteral("WELLE"));
    EXPECT_EQ(p.Bezeichnung, QStringLiteral("Welle lang"));
    EXPECT_DOUBLE_EQ(p.Menge, 3);
    EXPECT_EQ(p.AuftragNr, 12);
    EXPECT_EQ(p.AufPos, 1);
    EXPECT_EQ(p.MehNr, 1);
    // the supplier deliveries of the position
    m_fenster->Lieferung_Lieferant_Sehen();
    // Order and position are passed on as they stand, without opening a window.
    EXPECT_EQ(einkauf.lieferungen, QStringList{QStringLiteral("12/1")});
}

TEST_F(LagerAufFenster, RecordedTimesOfThePositionAndOfAnOperationsCostCentre)
{
    auftragMitBaum();
    // A second cost centre, so that one of the position's time records does not fit the operation,
    // which uses cost centre 1.
    kostenstelle(2, 0);
    exec(QStringLiteral("insert into PERSONAL (NR, PERSNR, NACHNAME) values (1, 7, 'Huber')"));
    // The order is a text here as in the table; the times are set-up and production time in the
    // unit of the records.
    struct Zeit {
        int nr;
        const char* auftrag;
        int pos;
        const char* kst;
        double ruesten, fertigen, menge;
    };
    // Records 1 and 2 belong to order 12, position 1, on cost centres 1 and 2. Record 3 differs in
    // the position and record 4 in the order, so neither may be counted.
    for (const Zeit& z : {Zeit{1, "12", 1, "1", 30, 90, 2}, Zeit{2, "12", 1, "2", 0, 1500, 1},
                          Zeit{3, "12", 2, "1", 10, 10, 5}, Zeit{4, "13", 1, "1", 10, 10, 5}})
        exec(QStringLiteral("insert into ZEIT (ZEITNR, AUFTRNR, AUFTRPOS, KOSTENST, PERSNR, ERFASSDAT, RUESTZEIT, "
                            "FERTIGZEIT, MENGE) values (%1, '%2', %3, '%4', 7, '2027-01-05 08:00', %5, %6, %7)")
                 .arg(z.nr)
                 .arg(QLatin1String(z.auftrag))
                 .arg(z.pos)
                 .arg(QLatin1String(z.kst))
                 .arg(z.ruesten)
                 .arg(z.fertigen)
                 .arg(z.menge));
    // a record without set-up time still counts its production time
    exec(QStringLiteral("update ZEIT set RUESTZEIT = null where ZEITNR = 2"));
    oeffnen(QStringLiteral("12"));
    ASSERT_EQ(m_fenster->grdZeit->rowCount(), 2);
    EXPECT_EQ(m_fenster->grdZeit->item(0, 0)->text(), QStringLiteral("Huber"));
    // Set-up and production time of record 1 in one figure: 30 + 90 = 120.
    EXPECT_EQ(m_fenster->grdZeit->item(0, 3)->text(), QStringLiteral("120"));
    // 120 of record 1 and 1500 of record 2, whose missing set-up time counts as 0, make 1620. The
    // quantities add up to 2 + 1 = 3.
    EXPECT_DOUBLE_EQ(m_fenster->Zeiten().Gesamtzeit, 1620);
    EXPECT_DOUBLE_EQ(m_fenster->Zeiten().Menge, 3);
    // The label groups thousands with a point and shows no decimals.
    EXPECT_EQ(m_fenster->lbl_ZeitSumme->text(), QStringLiteral("Gesamtzeit: 1.620   Menge: 3"));
    // the operation's cost centre 1: only its times
    ASSERT_EQ(m_fenster->grdArbeit->rowCount(), 1);
    // Choosing the operation narrows the list to its cost centre, so only record 1 with its 120
    // remains and the sums shrink with it.
    m_fenster->Arbeitsgang_Gewaehlt(0);
    ASSERT_EQ(m_fenster->grdZeit->rowCount(), 1);
    EXPECT_DOUBLE_EQ(m_fenster->Zeiten().Gesamtzeit, 120);
}

TEST_F(LagerAufFenster, CostCentreOfAnOperationPickedAndOpened)
{
    // Two classes with different tasks: the first is the pick list that returns a row, the second
    // the form opened for one cost centre.
    ueberLauncher(QStringLiteral("TFKostlist"));
    ueberLauncher(QStringLiteral("TFKostenst"));
    auftragMitBaum();
    kostenstelle(2, 0);
    oeffnen(QStringLiteral("12"));
    ASSERT_EQ(m_fenster->grdArbeit->rowCount(), 1);
    // The pick applies to the current row of the operations.
    m_fenster->grdArbeit->setCurrentCell(0, 0);
    {
        // cancelled: nothing changes
        mv::vcl::ModalTreiber t([](mv::vcl::Form& d) { d.setModalResult(mv::vcl::mrCancel); });
        // The driver lives in its own block, so it is gone before the next block sets up one with
        // another answer.
        m_fenster->Kostenstelle_Waehlen();
    }
    // Goes through the position's TEILEID, as the number of the operation is not known here. Kept
    // as text because it is run after the cancel and again after the pick.
    const QString kst = QStringLiteral("select KOSTST from KOSTRES where TEILEID = (select TEILEID from LAUFPOS where "
                                       "NUMMER = 1)");
    EXPECT_EQ(scalar(kst).toInt(), 1);
    {
        mv::vcl::ModalTreiber t([](mv::vcl::Form& d) {
            // The row has to carry the column name the window reads, KOSTENSTNR. It is set before
            // the modal result closes the list.
            qobject_cast<Launcherfenster*>(&d)->zeile = {{QStringLiteral("KOSTENSTNR"), 2}};
            d.setModalResult(mv::vcl::mrOk);
        });
        m_fenster->Kostenstelle_Waehlen();
    }
    // Database and grid are checked separately: the pick has to be stored and the row shown again.
    EXPECT_EQ(scalar(kst).toInt(), 2);
    EXPECT_EQ(m_fenster->grdArbeit->item(0, 0)->text(), QStringLiteral("2"));
    // the title opens the cost centre's form
    if (Launcherfenster::letztes)
        Launcherfenster::letztes->free();
    // Emits the header's signal directly, which stands for a click on the title of the first
    // column. The pick list was freed before, so letztes can only be the window this opens.
    m_fenster->grdArbeit->horizontalHeader()->sectionClicked(0);
    ASSERT_TRUE(Launcherfenster::letztes);
    // All windows registered through ueberLauncher share one C++ class; the name set at creation
    // tells the form from the pick list.
    EXPECT_EQ(Launcherfenster::letztes->className(), QStringLiteral("TFKostenst"));
    // The key is the cost centre just picked, 2, and no longer the 1 the operation started with.
    EXPECT_EQ(Launcherfenster::letztes->schluessel, QStringLiteral("2"));
}

TEST_F(LagerAufFenster, CustomerPickedForAPosition)
{
    ueberLauncher(QStringLiteral("TFKundlist"));
    exec(QStringLiteral("insert into LAUFSTM (AUFTRAGNR, DATUM, BENUTZER) values (12, '2027-01-04', 'TESTER')"));
    exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, MENGE, FERTIGMENGE, ERLKZ) values (1, 12, "
                        "1, 'WELLE', 3, 0, 'N')"));
    oeffnen(QStringLiteral("12"));
    mv::vcl::ModalTreiber t([](mv::vcl::Form& d) {
        // Returns number and name, of which the position stores the name: KUNDE becomes "MUSTER"
        // and not 20001.
        qobject_cast<Launcherfenster*>(&d)->zeile = {{QStringLiteral("KUNDENNR"), 20001},
                                                     {QStringLiteral("SUCHNAME"), QStringLiteral("MUSTER")}};
        d.setModalResult(mv::vcl::mrOk);
    });
    m_fenster->Kunde_Waehlen();
    EXPECT_EQ(scalar(QStringLiteral("select KUNDE from LAUFPOS where NUMMER = 1")).toString(), QStringLiteral("MUSTER"));
    EXPECT_EQ(zelle(0, QStringLiteral("Kunde")), QStringLiteral("MUSTER"));
}

TEST_F(LagerAufFenster, TasksOfTheOrderThroughTheTaskService)
{
    exec(QStringLiteral("insert into LAUFSTM (AUFTRAGNR, DATUM, BENUTZER) values (12, '2027-01-04', 'TESTER')"));
    // Tasks hang on the order itself, so no position is needed here.
    oeffnen(QStringLiteral("12"));
    // without the communication area: reported, nothing else
    Schnittstellen().entfernen(QLatin1String(IAufgaben::Name));
    m_boxen->clear();
    // With no service registered the command ends in a message naming the class that is absent.
    m_fenster->Aufgabe_Neu();
    EXPECT_EQ(m_boxen->last().text, _Nicht_Enthalten_Text(QStringLiteral("T_dataAufg")));
    Aufgabendienst dienst;
    Schnittstellen().setzen<IAufgaben>(dienst);
    // Set before the second attempt, because the new task takes this login name for sender and
    // receiver alike.
    Aktueller_Anmeldename = QStringLiteral("TESTER");
    m_fenster->Aufgabe_Neu();
    // Exactly one: the first attempt, made without a service, must not have been kept and
    // delivered later.
    ASSERT_EQ(dienst.neu.size(), 1);
    const TAufgabenVorgabe& a = dienst.neu.first();
    EXPECT_EQ(a.Absender, QStringLiteral("TESTER"));
    EXPECT_EQ(a.Empfaenger, QStringLiteral("TESTER"));
    EXPECT_EQ(a.BetreffKz, 9);
    EXPECT_EQ(a.AufgabeKz, 1);
    // The subject is the bare order number, while the task text below wraps it into a sentence.
    EXPECT_EQ(a.BetreffText, QStringLiteral("12"));
    EXPECT_EQ(a.Art, QStringLiteral("Aufgabe"));
    EXPECT_EQ(a.AufgabeText, QStringLiteral("Aufgabe/Termin erstellt für Auftrag-Nr. 12"));
    EXPECT_EQ(a.Termin.date(), QDate::currentDate());
    m_fenster->Aufgaben_Bearbeiten();
    // The list is asked for with the same kind and subject the new task was given, 9 and "12", so
    // a task created here can be found there.
    EXPECT_EQ(dienst.angezeigt, QStringList{QStringLiteral("9/12")});
    // Taken out while dienst still exists, so the register does not outlive it with a pointer to
    // it.
    Schnittstellen().entfernen(QLatin1String(IAufgaben::Name));
}

TEST_F(LagerAufFenster, SidePagerGetsTheOrderAndItsDocumentGroup)
{
    // The document group number comes from the head of the order, so it is set here and expected
    // again at the pager below.
    exec(QStringLiteral("insert into LAUFSTM (AUFTRAGNR, DATUM, BENUTZER, DMS_GRUPPE_NR) values (12, '2027-01-04', "
                        "'TESTER', 4711)"));
    oeffnen(QStringLiteral("12"));
    // The pager asks the window for its data during this call; the three values are empty of
    // meaning before it.
    m_fenster->qvFormData_ESB->ESB_Aktualisieren(0);
    EXPECT_EQ(m_fenster->qvFormData_ESB->DokuAblage_IDStr, QStringLiteral("12"));
    EXPECT_EQ(m_fenster->qvFormData_ESB->DMS_Gruppen_Nr(), 4711);
    EXPECT_EQ(m_fenster->qvFormData_ESB->DMS_Gruppen_Text, QStringLiteral("Fertigungsauftrag: 12"));
}

TEST_F(LagerAufFenster, InfoOfAPositionEditedWithF2)
{
    exec(QStringLiteral("insert into LAUFSTM (AUFTRAGNR, DATUM, BENUTZER) values (12, '2027-01-04', 'TESTER')"));
    // A template for both positions: %1 is number and position at once, %2 the finished quantity,
    // %3 the done flag and %4 the info.
    const QString position = QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, MENGE, FERTIGMENGE, "
                                            "ERLKZ, INFO) values (%1, 12, %1, 'WELLE', 3, %2, '%3', '%4')");
    // Flag and info are filled in with one call, so a percent sign in the first text could not be
    // taken for the place of the second.
    exec(position.arg(1).arg(0).arg(QStringLiteral("N"), QStringLiteral("alt")));
    exec(position.arg(2).arg(3).arg(QStringLiteral("J"), QStringLiteral("fertig")));
    Formulare_Artikelreiter_Registrieren(Formularregister());
    Schnittstellen_Artikel_Registrieren(Formularregister());
    m_fremde << QStringLiteral("TFArtikelbez");
    struct Gezeigt {
        QString text, bezeichnung;
        bool nurLesen;
        bool uebernehmenSichtbar;
    };
    // One entry for each time the editor opened; its size also tells when it did not open.
    QList<Gezeigt> gezeigt;
    QString antwort;  // null: cancelled
    // Stays active for the whole test and reads antwort at the moment the editor opens, so each
    // step sets antwort first and presses F2 afterwards.
    mv::vcl::ModalTreiber t([&](mv::vcl::Form& d) {
        // Other modal forms are left alone; the lookups below fit this dialog only.
        if (d.className() != QLatin1String("TFArtikelbez"))
            return;
        auto* text = d.findChild<QPlainTextEdit*>(QStringLiteral("mem_Text"));
        auto* uebernehmen = d.findChild<QPushButton*>(QStringLiteral("btn_Uebernehmen"));
        // Noted before a button is pressed, as the dialog closes on it.
        gezeigt << Gezeigt{text->toPlainText(), d.findChild<QGroupBox*>(QStringLiteral("ip_Bezeichung"))->title(),
                           text->isReadOnly(), !uebernehmen->isHidden()};
        // Without a visible accept button cancelling is the one way out, whatever antwort holds;
        // that is the case of a done position.
        if (antwort.isNull() || uebernehmen->isHidden()) {
            d.findChild<QPushButton*>(QStringLiteral("btn_Abbrechen"))->click();
            return;
        }
        text->setPlainText(antwort);
        uebernehmen->click();
    });
    oeffnen(QStringLiteral("12"));
    ASSERT_EQ(m_fenster->brAufpos->rowCount(), 2);
    // Starts at -1, so a missing column fails the check below instead of sending F2 to column 0.
    int info = -1;
    for (int c = 0; c < m_fenster->brAufpos->columnCount(); ++c)
        if (m_fenster->brAufpos->horizontalHeaderItem(c)->text() == QLatin1String("Info F2"))
            info = c;
    ASSERT_GE(info, 0);
    const QString gespeichert = QStringLiteral("select INFO from LAUFPOS where NUMMER = %1");
    // Makes the cell current first, as the shortcut carries no position and the window has to take
    // it from the grid. The search stops at the grid's direct children.
    auto f2 = [&](int zeile, int spalte) {
        m_fenster->brAufpos->setFocus();
        m_fenster->brAufpos->setCurrentCell(zeile, spalte);
        // the key reaches the grid's F2 shortcut
        for (QShortcut* s : m_fenster->brAufpos->findChildren<QShortcut*>(Qt::FindDirectChildrenOnly))
            if (s->key() == QKeySequence(Qt::Key_F2))
                Q_EMIT s->activated();
    };

    // an open position: the editor gets its text, what it answers is stored
    antwort = QStringLiteral("Zeichnung Rev. B beachten\nzweite Zeile");
    // The answer has two lines, so the test also shows that a line break survives storing and
    // showing.
    f2(0, info);
    ASSERT_EQ(gezeigt.size(), 1);
    EXPECT_EQ(gezeigt[0].text, QStringLiteral("alt"));
    EXPECT_FALSE(gezeigt[0].nurLesen);
    EXPECT_EQ(gezeigt[0].bezeichnung, QStringLiteral("Info Fertigungsauftrag 12, Position 1"));
    EXPECT_TRUE(gezeigt[0].uebernehmenSichtbar);
    // Has to be equal to the answer in the database and in the cell.
    EXPECT_EQ(scalar(gespeichert.arg(1)).toString(), antwort);
    EXPECT_EQ(zelle(0, QStringLiteral("Info F2")), antwort);

    // cancelled: nothing written
    antwort = QString();
    // A null antwort makes the handler press cancel.
    f2(0, info);
    // The editor did open a second time, so the unchanged text below comes from the cancel and not
    // from an F2 without effect.
    ASSERT_EQ(gezeigt.size(), 2);
    EXPECT_EQ(scalar(gespeichert.arg(1)).toString(), QStringLiteral("Zeichnung Rev. B beachten\nzweite Zeile"));

    // a done position shows its info but takes no change
    antwort = QStringLiteral("geändert");
    // Row 1 is the position with ERLKZ "J". antwort is set all the same, so a dialog that offered
    // to accept would store it and fail the last check.
    f2(1, info);
    ASSERT_EQ(gezeigt.size(), 3);
    EXPECT_EQ(gezeigt[2].text, QStringLiteral("fertig"));
    EXPECT_TRUE(gezeigt[2].nurLesen);
    EXPECT_FALSE(gezeigt[2].uebernehmenSichtbar);
    EXPECT_EQ(scalar(gespeichert.arg(2)).toString(), QStringLiteral("fertig"));

    // F2 in another column edits the cell as usual, no editor
    f2(0, 1);
    // Still 3: column 1 did not call the text editor.
    EXPECT_EQ(gezeigt.size(), 3);
    bool zellEditor = false;
    // A table puts its cell editor into the viewport as a child widget, so a visible line edit
    // there means that the cell is being edited.
    for (QLineEdit* e : m_fenster->brAufpos->viewport()->findChildren<QLineEdit*>())
        zellEditor = zellEditor || e->isVisible();
    EXPECT_TRUE(zellEditor);

    // the editor not in the program: said, nothing written
    Formularregister().entfernen(QStringLiteral("TFArtikelbez"));
    m_boxen->clear();
    // Called directly rather than with F2, since the cell editor from the step before may still be
    // open.
    m_fenster->Info_Bearbeiten(0);
    EXPECT_EQ(m_boxen->last().text, _Nicht_Enthalten_Text(QStringLiteral("TFArtikelbez")));
}

} // namespace

#include "flagerauf_test.moc"
