// The stock overview offscreen: the movement page lists a booking and adds
// up; the stock-level page asks for a filter, values and exports.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSet>
#include <QTimer>
#include "core/forms/auswahl.h"
#include "core/forms/fensterbau.h"
#include <QDateEdit>
#include "stock/uebersicht/seitenhilfen.h"
#include "stock/uebersicht/uebersichtsraster.h"
#include <QLineEdit>
#include <QStackedWidget>
#include <QLabel>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QProgressBar>
#include <QToolButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>

#include "core/data/datenzugriff.h"
#include "platform/vcl/mdimainwindow.h"
#include "platform/vcl/screen.h"
#include "stock/daten/tests/lagertest.h"
#include "stock/uebersicht/flageruebersicht.h"
#include "stock/uebersicht/gesamtbestandsseite.h"
#include <QGroupBox>
#include <QAction>
#include <memory>
#include <string>
#include <QHeaderView>
#include <QShortcut>

#include "components/grid/gruppenkopf.h"
#include "core/forms/mdiprocesscontrol.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/services/exportdialoge.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/memorydataset.h"
#include "platform/vcl/form.h"

// the customer list as far as the overview picks from it: hands back one row
class LageruebersichtKundenliste : public mv::vcl::Form, public IAuswahlFenster {
    Q_OBJECT
public:
    using mv::vcl::Form::Form;
    // Gives back exactly one row whatever it holds, so a test has to fill zeile before it closes
    // the dialog with mrOk.
    QVariantList Auswahl_Zeilen() const override { return {zeile}; }
    QVariantMap zeile;
};

namespace {

// Every test gets a new database with one location and three bookings of A-1, a main window and
// the open overview. The stock starts at 5 - 3 + 0 = 2 pieces at a price of 10, and the expected
// sums and values in the tests are counted from there.
class Lageruebersicht : public mv::testing::LagerTest {
protected:
    void SetUp() override
    {
        LagerTest::SetUp();
        exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER) values (1, 'Halle 1', 0)"));
        exec(QStringLiteral("update ARTIKEL set TYP = 'K', KALKEKPREIS = 10 where ARTIKELNR = 'A-1'"));
        buchen(bewegung(5));
        buchen(bewegung(-3));
        // A movement of zero is listed like the others but adds nothing to the sums: three rows,
        // 5,00 in and 3,00 out.
        buchen(bewegung(0));
        // The form is created after this commit, so its first reading already finds the bookings.
        if (m_tr->active())
            m_tr->commit();
        m_haupt = new mv::vcl::MdiMainWindow();
        // The main window is registered before the overview is created, since the overview is made
        // as its child.
        mv::vcl::Screen::instance().setMainForm(m_haupt);
        m_haupt->show();
        m_fenster = mv::vcl::createForm<TFLagerUebersicht>(m_haupt);
        m_fenster->show();
        // the lists load from the wait panel's timer; here without its pause
        for (auto* t : m_fenster->findChildren<QTimer*>(QStringLiteral("tmr_ListeLaden")))
            t->setInterval(0);
    }
    // "Aktualisieren" and the wait panel's timer
    template <class Seite>
    void aktualisieren(Seite* s)
    {
        // The click only starts the timer; the list is filled while events are processed here. The
        // limit of 30 seconds keeps a list that never arrives from hanging the run, and the checks
        // after the call then fail. A refused filter also ends the waiting.
        s->btn_Aktualisieren->click();
        QElapsedTimer uhr;
        uhr.start();
        while (s->Laden->Wartet() && uhr.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // The overview is freed before its main window, and the window is taken out of the screen
        // object before it goes, so that no pointer to a freed window stays behind.
        m_fenster->free();
        mv::vcl::Screen::instance().setMainForm(nullptr);
        m_haupt->free();
        // processEvents alone does not carry out deferred deletions outside an event loop, so they
        // are sent explicitly. One deletion can post further ones, hence several rounds, and all
        // of them come before the base class takes down the database.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        LagerTest::TearDown();
    }
    mv::vcl::MdiMainWindow* m_haupt = nullptr;
    TFLagerUebersicht* m_fenster = nullptr;
};

TEST_F(Lageruebersicht, MovementsOfArticlesAndTheirSums)
{
    m_fenster->Seite_Aktivieren(21);
    TLagerUeb_LagerBew* s = m_fenster->LagerBew_Artikel;
    EXPECT_EQ(m_fenster->aopgr_LagerUebersicht->currentWidget(), s);
    aktualisieren(s);
    ASSERT_EQ(s->grdLagerbewegung->rowCount(), 3);
    EXPECT_EQ(s->ip_LagerBew->text(), QStringLiteral("Lagerbewegungen [Anzahl: 3]"));
    EXPECT_EQ(s->grdLagerbewegung->item(0, 0)->text(), QStringLiteral("A-1"));
    // The sums are not part of loading: they are worked out on this click from the movements 5, -3
    // and 0.
    s->btn_Summen->click();
    EXPECT_EQ(s->lbl_SummeLagerzugaenge->text(), QStringLiteral("5,00"));
    EXPECT_EQ(s->lbl_SummeLagerabgaenge->text(), QStringLiteral("3,00"));
    // a comparison outside the list is refused with a message
    s->cbMenge->setCurrentText(QStringLiteral("> 0 or 1=1"));
    aktualisieren(s);
    ASSERT_EQ(m_boxen->count(), 1);
    // The refused load also throws away the sums of the earlier list, so no figures stand beside a
    // filter they were not computed for.
    EXPECT_EQ(s->lbl_SummeLagerzugaenge->text(), QStringLiteral("(noch nicht berechnet)"));
}

// A booking by the stock service shows in the loaded movements and stock
// level lists of its kind of part without "Aktualisieren"; a list not yet
// loaded and the pages of the other kind stay as they are.
TEST_F(Lageruebersicht, ABookingShowsInTheLoadedListsOfItsKind)
{
    TLagerUeb_LagerBew* bewegungen = m_fenster->LagerBew_Artikel;
    TLagerUeb_LagerBestand* bestaende = m_fenster->LagerBestand_Artikel;
    TLagerUeb_LagerBew* material = m_fenster->LagerBew_Material;
    m_fenster->Seite_Aktivieren(21);
    aktualisieren(bewegungen);
    ASSERT_EQ(bewegungen->grdLagerbewegung->rowCount(), 3);
    m_fenster->Seite_Aktivieren(11);
    // The article page needs a filter or the value display before it loads, and the display is
    // also what fills the sum checked below.
    bestaende->chbx_MitLagerwert->setChecked(true);
    aktualisieren(bestaende);
    ASSERT_EQ(bestaende->grdLagerBestand->rowCount(), 1);
    // Waits without clicking, so any reload has to come from the booking itself. If the booking
    // started nothing, Wartet() would be false at once and the list would still show three rows
    // instead of four.
    const auto warten = [](auto* seite) {
        QElapsedTimer uhr;
        uhr.start();
        while (seite->Laden->Wartet() && uhr.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::processEvents();
    };
    // buchen gives back a number above zero when the booking was made. The four new pieces raise
    // the stock from 2 to 6, which makes 60,00 at the price of 10.
    ASSERT_GT(buchen(bewegung(4)), 0);
    warten(bewegungen);
    warten(bestaende);
    EXPECT_EQ(bewegungen->grdLagerbewegung->rowCount(), 4);
    EXPECT_EQ(bewegungen->ip_LagerBew->text(), QStringLiteral("Lagerbewegungen [Anzahl: 4]"));
    bestaende->btn_Summen->click();
    EXPECT_EQ(bestaende->lbl_SummeLagerwerte->text(), QStringLiteral("60,00"));
    // The material page was never loaded, and an article booking must not load it on the side.
    EXPECT_FALSE(material->Geladen);
    EXPECT_EQ(material->grdLagerbewegung->rowCount(), 0);
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(Lageruebersicht, StockLevelsNeedAFilterAndExportIntoACountList)
{
    m_fenster->Seite_Aktivieren(11);
    TLagerUeb_LagerBestand* s = m_fenster->LagerBestand_Artikel;
    // With no filter and no value display the page refuses to load and names the filters it would
    // accept.
    aktualisieren(s);
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Bitte setzen Sie mindestens eine der Filterkriterien\r\n- Artikelnummer,\r\n- "
                                                   "Warengruppe oder\r\n- Lagerort."));
    s->chbx_MitLagerwert->setChecked(true);  // enough to load
    aktualisieren(s);
    ASSERT_EQ(s->grdLagerBestand->rowCount(), 1);
    s->btn_Summen->click();
    // Two pieces are left after the bookings, at a price of 10 each.
    EXPECT_EQ(s->lbl_SummeLagerwerte->text(), QStringLiteral("20,00"));
    s->AdvEdit_Titel->setText(QStringLiteral("Halle 1"));
    // the progress bar shows over the rows while the lines are written, then hides
    EXPECT_FALSE(s->pgb_Export_Verlauf->isVisibleTo(s));
    EXPECT_EQ(s->pgb_Export_Verlauf->toolTip(), QStringLiteral("Fortschritt Lagerbuchung..."));
    QList<int> werte;
    bool sichtbar = false;
    // The bar is hidden again when the export returns, so its state can only be caught while it
    // moves. The slot runs inside the export, notes each value and checks that the bar is visible
    // and runs up to 1, the number of listed stock levels.
    QObject::connect(s->pgb_Export_Verlauf, &QProgressBar::valueChanged, s, [&](int v) {
        werte << v;
        sichtbar = s->pgb_Export_Verlauf->isVisibleTo(s) && s->pgb_Export_Verlauf->maximum() == 1;
    });
    // Called directly instead of through a button, because the number of the new count list is
    // needed for the caption and the row count below.
    const int nr = s->_Export_Inventurliste();
    ASSERT_GT(nr, 0);
    EXPECT_TRUE(sichtbar);
    EXPECT_TRUE(werte.contains(1));
    EXPECT_FALSE(s->pgb_Export_Verlauf->isVisibleTo(s));
    EXPECT_EQ(s->AdvOfficeRBtn_Export_Neu->text(), QStringLiteral("neue Zählliste (%1)").arg(nr));
    EXPECT_EQ(datenzugriff::wert(m_tr.get(), QStringLiteral("select count(*) from INVENTUR_LISTE")).toInt(), 1);
}

TEST_F(Lageruebersicht, TotalStockWithItsDetailPerLocation)
{
    // Four pieces in batch 9 at the same location: the total page adds them to the 2 without a
    // batch in one row of 6,000, while the detail keeps the two batches apart.
    buchen(bewegung(4, 1, 9));
    if (m_tr->active())
        m_tr->commit();
    m_fenster->Seite_Aktivieren(31);
    TLagerUeb_LagerBestand_GB* s = m_fenster->LagerBestand_Artikel_GB;
    EXPECT_EQ(m_fenster->aopgr_LagerUebersicht->currentWidget(), s);
    EXPECT_EQ(m_fenster->lblTitel->text(), QStringLiteral("Lagerübersicht: Lagerbestände Artikel (Gesamtlagerbestandsansicht)"));
    EXPECT_FALSE(s->DetailOffen);
    // the default "> 0" is no filter on the article page
    aktualisieren(s);
    // The preset comparison does not count as a filter for articles, so the page shows its message
    // and the list stays empty.
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_EQ(s->grdLager->rowCount(), 0);
    EXPECT_FALSE(s->ip_SummeLagerwerte->isVisibleTo(s));
    s->chbx_MitLagerwert->setChecked(true);
    // The sum panel follows the tick at once, before anything has been loaded.
    EXPECT_TRUE(s->ip_SummeLagerwerte->isVisibleTo(s));
    aktualisieren(s);
    ASSERT_EQ(s->grdLager->rowCount(), 1);
    EXPECT_EQ(s->grdLager->item(0, 3)->text(), QStringLiteral("6,000"));  // 2 without batch and 4 in batch 9
    s->btn_Summen->click();
    // 2 + 4 = 6 pieces at a price of 10.
    EXPECT_EQ(s->lbl_SummeLagerwerte->text(), QStringLiteral("60,00"));
    // the detail: closed and empty until opened, then one row per location and batch
    EXPECT_EQ(s->grdDetail->rowCount(), 0);
    // The same button opens and closes the detail. Opening reads the rows for the listed article
    // and puts its number into the title; closing empties the rows and takes the number out of the
    // title again.
    s->btn_OpenCloseBestandDetail->click();
    EXPECT_TRUE(s->DetailOffen);
    EXPECT_EQ(s->grdDetail->rowCount(), 2);
    EXPECT_EQ(s->ip_BestandLagerot->title(), QStringLiteral("Bestände an Lagerorten für Artikel 'A-1'"));
    s->btn_OpenCloseBestandDetail->click();
    EXPECT_EQ(s->grdDetail->rowCount(), 0);
    EXPECT_EQ(s->ip_BestandLagerot->title(), QStringLiteral("Bestände an Lagerorten"));
    // shown again: the detail is closed
    s->btn_OpenCloseBestandDetail->click();
    // Leaving the page and coming back closes the detail that was just opened but does not touch
    // the loaded list.
    m_fenster->Seite_Aktivieren(21);
    m_fenster->Seite_Aktivieren(31);
    EXPECT_FALSE(s->DetailOffen);
    EXPECT_EQ(s->grdLager->rowCount(), 1);  // the loaded list stays
    // the material page loads without asking for a filter; reset empties the filters
    m_fenster->Seite_Aktivieren(32);
    aktualisieren(m_fenster->LagerBestand_Material_GB);
    // Still the single message from the article page: the material page has loaded without asking
    // for a filter.
    EXPECT_EQ(m_boxen->count(), 1);
    EXPECT_TRUE(m_fenster->LagerBestand_Material_GB->Geladen);
    s->edTeileNr->setText(QStringLiteral("A"));
    // A comparison other than the preset one would count as a filter, so the reset has to bring
    // the preset back and not only empty the part number.
    s->cbBestand->setCurrentText(QStringLiteral("= 0"));
    s->btn_FilterZuruecksetzen->click();
    EXPECT_FALSE(s->_Filter_Gesetzt());
}

TEST_F(Lageruebersicht, TheLauncherOpensTheMovementsOfAnOrderPosition)
{
    // The order and its position are handed over as properties of the form, so both have to be set
    // before the page is chosen.
    m_fenster->setProperty("Nummer_1", 100);
    m_fenster->setProperty("Nummer_2", 2);
    // Called by name through the meta-object system: invokeMethod returns false if the method is
    // renamed, loses its invokable mark or takes other parameters, and no compiler would notice
    // that.
    ASSERT_TRUE(QMetaObject::invokeMethod(m_fenster, "_Seite_Setzen", Q_ARG(QString, QStringLiteral("A"))));
    EXPECT_EQ(m_fenster->LagerBew_Artikel->edAuftragNr->text(), QStringLiteral("100"));
    EXPECT_EQ(m_fenster->LagerBew_Artikel->edAuftragPos->text(), QStringLiteral("2"));
    EXPECT_EQ(m_fenster->LagerBew_Artikel->grdLagerbewegung->rowCount(), 0);  // nothing booked for it
}

// the group filter takes the chosen group with every group below it
TEST_F(Lageruebersicht, TotalStockFiltersByAGroupAndTheGroupsBelowIt)
{
    // Wellen lies below Antrieb and holds A-1, while Zubehör stands alone and holds B-2. Choosing
    // Antrieb therefore finds A-1 only if the groups below it are searched as well.
    for (const char* q : {"insert into ARTIKELGRUPPEN (NUMMER, GRUPPENNAME, OBERNUMMER) values (1, 'Antrieb', 0)",
                          "insert into ARTIKELGRUPPEN (NUMMER, GRUPPENNAME, OBERNUMMER) values (2, 'Wellen', 1)",
                          "insert into ARTIKELGRUPPEN (NUMMER, GRUPPENNAME, OBERNUMMER) values (3, 'Zubehör', 0)",
                          "update ARTIKEL set GRUPPENNR = 2 where ARTIKELNR = 'A-1'",
                          "insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, LAGERTEIL, GRUPPENNR) values ('B-2', 'Buchse', 'J', 3)"})
        exec(QString::fromUtf8(q));
    buchen(bewegung(1, 1, 0, QStringLiteral("B-2")));
    if (m_tr->active())
        m_tr->commit();
    // The form was created before these groups existed, so activating the page has to fill the
    // drop-down anew.
    m_fenster->Seite_Aktivieren(31);
    TLagerUeb_LagerBestand_GB* s = m_fenster->LagerBestand_Artikel_GB;
    QStringList eintraege;
    for (int i = 0; i < s->tcFilterGruppe->count(); ++i)
        eintraege << s->tcFilterGruppe->itemText(i);
    // The empty entry at the top stands for no group, and each level below a group is indented by
    // three blanks.
    EXPECT_EQ(eintraege, (QStringList{QString(), QStringLiteral("Antrieb"), QStringLiteral("   Wellen"),
                                      QString::fromUtf8("Zubehör")}));
    const auto nummern = [s] {
        QStringList l;
        for (int r = 0; r < s->grdLager->rowCount(); ++r)
            l << s->grdLager->item(r, 0)->text();
        return l;
    };
    const struct {
        const char* gruppe;
        QStringList teile;
    } faelle[] = {{"Antrieb", {QStringLiteral("A-1")}}, {"Wellen", {QStringLiteral("A-1")}}, {"Zubehör", {QStringLiteral("B-2")}}};
    for (const auto& f : faelle) {
        // The entries carry their indent, so the name is matched at the end of the text: "Wellen"
        // finds "   Wellen".
        s->tcFilterGruppe->setCurrentIndex(s->tcFilterGruppe->findText(QString::fromUtf8(f.gruppe), Qt::MatchEndsWith));
        EXPECT_TRUE(s->_Filter_Gesetzt()) << f.gruppe;  // a group alone is a filter
        aktualisieren(s);
        EXPECT_EQ(nummern(), f.teile) << f.gruppe;
    }
    // shown again: the chosen group stays; the reset empties it
    m_fenster->Seite_Aktivieren(21);
    m_fenster->Seite_Aktivieren(31);
    // Activating the page fills the drop-down again, so the choice has to be found and set once
    // more in the new entries.
    EXPECT_EQ(s->tcFilterGruppe->currentText(), QString::fromUtf8("Zubehör"));
    s->btn_FilterZuruecksetzen->click();
    EXPECT_EQ(s->tcFilterGruppe->currentIndex(), 0);
    EXPECT_EQ(m_boxen->count(), 0);
    // F5 loads without asking for a filter: the default "> 0" lists both parts
    auto* f5 = s->findChild<QShortcut*>(QStringLiteral("sc_F5"));
    ASSERT_NE(f5, nullptr);
    // Emitting the signal stands in for the key press. The rows are checked right after it without
    // waiting, because this way of loading does not go through the timer.
    f5->activated();
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_EQ(nummern(), (QStringList{QStringLiteral("A-1"), QStringLiteral("B-2")}));
}

TEST_F(Lageruebersicht, TotalStockF8NumberTitleAndSystemMenu)
{
    m_fenster->Seite_Aktivieren(31);
    TLagerUeb_LagerBestand_GB* s = m_fenster->LagerBestand_Artikel_GB;
    // F8: without the article list the user is told; with it its choice goes into the filter
    s->btn_F8->click();
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_EQ(m_boxen->last().text, _Nicht_Enthalten_Text(QStringLiteral("TFArtListe")));
    // A plain form under the name of the article list is enough, because the choice is made by the
    // modal driver and not by the form.
    Formularregister().registrieren(QStringLiteral("TFArtListe"),
                                    [](QWidget* o) -> mv::vcl::Form* { return mv::vcl::createForm<mv::vcl::Form>(o); });
    // The driver acts in place of the user for every modal form: it hands over the choice and
    // closes the form with OK. It stays in force until it is set back to null.
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        _Auswahl_Geben(&d, TAuswahl(QStringLiteral("A-1")));
        d.setModalResult(mv::vcl::mrOk);
    });
    s->btn_F8->click();
    EXPECT_EQ(s->edTeileNr->text(), QStringLiteral("A-1"));
    // The shared choice must be used up after it has gone into the filter, or the next picker
    // would find the old number.
    EXPECT_TRUE(Auswahl_Nummer.isEmpty());
    mv::vcl::Form::setModalDriver(nullptr);
    // The list is kept after its first use, so it has to be freed by hand before its name is taken
    // out of the register.
    Formularregister().letzteInstanz(QStringLiteral("TFArtListe"))->free();
    Formularregister().entfernen(QStringLiteral("TFArtListe"));

    // SQL display on: the statement is shown first; cancelled, nothing is loaded
    s->mi_SqlAnzeige->trigger();
    EXPECT_TRUE(s->mi_SqlAnzeige->isChecked());
    int gezeigt = 0;
    mv::vcl::Form::setModalDriver([&gezeigt](mv::vcl::Form& d) {
        ++gezeigt;
        // The first display is cancelled and the second confirmed. The counter proves that each
        // load asks once, and only the second one leaves the page loaded.
        d.setModalResult(gezeigt == 1 ? mv::vcl::mrCancel : mv::vcl::mrOk);
    });
    aktualisieren(s);
    EXPECT_EQ(gezeigt, 1);
    EXPECT_FALSE(s->Geladen);
    aktualisieren(s);
    EXPECT_EQ(gezeigt, 2);
    ASSERT_TRUE(s->Geladen);
    mv::vcl::Form::setModalDriver(nullptr);
    // Switched off again so that no later load on this page stops for the statement.
    s->mi_SqlAnzeige->trigger();

    // the number's title opens the article; a part gone from the master data is reported
    ASSERT_EQ(s->grdLager->rowCount(), 1);
    QStringList geoeffnet;
    // The register calls this only when a form is really created, so the collected keys show which
    // article was opened and how often.
    Formularregister().registrieren(QStringLiteral("TFArtikel"), [&geoeffnet](QWidget* o) -> mv::vcl::Form* {
        geoeffnet << _Formularschluessel_Beim_Erzeugen().Schluessel;
        return mv::vcl::createForm<mv::vcl::Form>(o);
    });
    s->grdLager->horizontalHeader()->sectionClicked(1);  // the description: nothing
    EXPECT_TRUE(geoeffnet.isEmpty());
    s->grdLager->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(geoeffnet, QStringList{QStringLiteral("A-1")});
    if (mv::vcl::Form* f = Formularregister().letzteInstanz(QStringLiteral("TFArtikel")))
        f->free();
    s->grdLager->item(0, 0)->setText(QStringLiteral("X-9"));
    // Both the shown text and the value stored behind it are changed, so the cell stands for X-9
    // whichever of the two is read.
    s->grdLager->item(0, 0)->setData(Qt::UserRole, QStringLiteral("X-9"));
    const int vorher = m_boxen->count();
    s->grdLager->horizontalHeader()->sectionClicked(0);
    // Still one opened form: the unknown article is reported before any form is created.
    EXPECT_EQ(geoeffnet.size(), 1);
    ASSERT_EQ(m_boxen->count(), vorher + 1);
    EXPECT_EQ(m_boxen->last().text,
              QStringLiteral("Der Artikel mit der Artikelnummer 'X-9'\r\nist nicht vorhanden oder wurde aus dem System gelöscht."));
    Formularregister().entfernen(QStringLiteral("TFArtikel"));

    // reset of the display: asked first; "Nein" keeps the stored layout
    std::unique_ptr<TMDIProcessControl_MV> eigene;
    // A process control is created only if none exists yet, and eigene then owns it. It is
    // released at the end, after the old handler has been put back.
    if (!MDIProcessControl_MV) {
        eigene = std::make_unique<TMDIProcessControl_MV>();
        MDIProcessControl_MV = eigene.get();
    }
    TMDIProcessControl_MV* pc = MDIProcessControl_MV;
    QList<QWidget*> geloescht;
    const auto alt = pc->OnDeleteFromRegistry;
    // Replaces the deletion by a recorder, so that the test touches no stored settings and can see
    // which window was meant.
    pc->OnDeleteFromRegistry = [&geloescht](QWidget* f) { geloescht << f; };
    m_boxen->answer(mv::vcl::mrNo);
    s->mi_AnzeigeZuruecksetzen->trigger();
    EXPECT_TRUE(geloescht.isEmpty());
    m_boxen->answer(mv::vcl::mrYes);
    s->mi_AnzeigeZuruecksetzen->trigger();
    // The window handed over is the whole overview and not the page: the layout is stored per
    // form.
    EXPECT_EQ(geloescht, QList<QWidget*>{m_fenster});
    EXPECT_TRUE(m_boxen->last().text.startsWith(QStringLiteral("Sollen die Einstellungen des Formulars auf die\r\n")));
    pc->OnDeleteFromRegistry = alt;
    eigene.reset();
}

// "CSV-Export" hands the loaded list of the page to the core's export
TEST_F(Lageruebersicht, CsvExportOfTheActivePage)
{
    QStringList felder, werte;
    QString betreff;
    // Takes the place of the core's export and keeps what it is given: the title, the field names
    // and part number and quantity of each row as "A-1/5". It refers to local variables, so it has
    // to be removed before the test ends.
    Exportdialoge().MemTable = [&](mv::db::MemoryDataSet* d, const QString& b) {
        betreff = b;
        felder.clear();
        werte.clear();
        for (int i = 0; i < d->fieldCount(); ++i)
            felder << d->field(i).fieldName();
        for (d->first(); !d->eof(); d->next())
            werte << d->fieldByName(QStringLiteral("TEILENR")).asString() + QLatin1Char('/')
                         + QString::number(d->fieldByName(QStringLiteral("MENGE")).asDouble());
    };
    // No page has been activated yet, which gives a different message from a page that is open but
    // not loaded.
    m_fenster->btn_CSVExport->click();
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Datenexport nicht möglich:\r\nEs wurde kein Bereich ausgewählt."));
    m_fenster->Seite_Aktivieren(21);
    m_fenster->btn_CSVExport->click();  // not loaded yet
    ASSERT_EQ(m_boxen->count(), 2);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Bitte starten Sie zuerst die Auswertung."));
    aktualisieren(m_fenster->LagerBew_Artikel);
    m_fenster->btn_CSVExport->click();
    EXPECT_EQ(m_boxen->count(), 2);
    EXPECT_EQ(betreff, QStringLiteral("Lagerübersicht Lagerbewegungen Artikel"));
    EXPECT_TRUE(felder.contains(QStringLiteral("TEILENR")));
    // The booking of zero is exported too, so there are as many rows as in the list.
    EXPECT_EQ(werte.size(), 3);
    EXPECT_TRUE(werte.contains(QStringLiteral("A-1/5")));
    EXPECT_TRUE(werte.contains(QStringLiteral("A-1/-3")));
    // an empty list is not exported
    m_fenster->Seite_Aktivieren(32);
    aktualisieren(m_fenster->LagerBestand_Material_GB);
    ASSERT_TRUE(m_fenster->LagerBestand_Material_GB->Geladen);
    // Emptied first, so that a title found afterwards could only come from a new call of the
    // export.
    betreff.clear();
    m_fenster->btn_CSVExport->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Bitte starten Sie zuerst die Auswertung."));
    EXPECT_TRUE(betreff.isEmpty());
    Exportdialoge().MemTable = nullptr;
}

} // namespace

namespace {

QStringList teilenummern(QTableWidget* t)
{
    // A part shows up once however many rows it has, so the three movements of A-1 count as one
    // entry. A set has no fixed order, hence the sorting before the lists are compared.
    QSet<QString> l;
    for (int r = 0; r < t->rowCount(); ++r)
        l << lageruebersicht::zelltext(t, r, "TEILENR");
    QStringList sortiert(l.begin(), l.end());
    sortiert.sort();
    return sortiert;
}

} // namespace

// "Aktualisieren" shows the wait panel and loads from the one-shot timer; F5 loads at once
TEST_F(Lageruebersicht, TheListLoadsBehindTheWaitPanel)
{
    m_fenster->Seite_Aktivieren(21);
    TLagerUeb_LagerBew* s = m_fenster->LagerBew_Artikel;
    // SetUp has taken the pause away; here the real second is needed to look at the panel before
    // the list is there.
    s->Laden->tmr_ListeLaden->setInterval(1000);
    s->btn_Aktualisieren->click();
    EXPECT_TRUE(s->Laden->Wartet());
    EXPECT_EQ(s->Laden->Bereich()->currentWidget(), s->Laden->ip_ListeLaden);
    EXPECT_EQ(s->Laden->lbl_ListeLaden->text(), QStringLiteral("Die Artikellagerbewegungen werden ermittelt. Bitte warten ..."));
    // The click has returned, but the list routine has not run yet: it runs only when the timer
    // fires during event processing.
    EXPECT_EQ(s->grdLagerbewegung->rowCount(), 0);
    EXPECT_FALSE(s->Geladen);
    QElapsedTimer uhr;
    uhr.start();
    while (s->Laden->Wartet() && uhr.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The clock starts after the click and timers are not exact, so half of the 1000 ms is asked
    // for. That is still far more than a load without a pause would take.
    EXPECT_GE(uhr.elapsed(), 500);
    EXPECT_EQ(s->grdLagerbewegung->rowCount(), 3);
    EXPECT_EQ(s->Laden->Bereich()->currentWidget(), s->grdLagerbewegung);
    // a refused filter: the message, and the list is back in front
    s->dbc_ChargenNr->setText(QStringLiteral("x"));
    aktualisieren(s);
    EXPECT_EQ(m_boxen->count(), 1);
    // The panel must give way even when the routine stops at the filter, or the page would stay on
    // the waiting text.
    EXPECT_EQ(s->Laden->Bereich()->currentWidget(), s->grdLagerbewegung);
    // F5: at once, without the panel
    s->dbc_ChargenNr->clear();
    // Emptied by hand, so that three rows afterwards can only come from a new load.
    s->grdLagerbewegung->setRowCount(0);
    s->findChild<QShortcut*>(QStringLiteral("sc_F5"))->activated();
    EXPECT_FALSE(s->Laden->Wartet());
    EXPECT_EQ(s->grdLagerbewegung->rowCount(), 3);
}

// the group filter of the movement and stock-level pages: articles with the
// groups below the chosen one, the material movements only the chosen group
TEST_F(Lageruebersicht, MovementsAndStockLevelsFilterByGroup)
{
    for (const char* q : {"insert into ARTIKELGRUPPEN (NUMMER, GRUPPENNAME, OBERNUMMER) values (1, 'Antrieb', 0)",
                          "insert into ARTIKELGRUPPEN (NUMMER, GRUPPENNAME, OBERNUMMER) values (2, 'Wellen', 1)",
                          "insert into ARTIKELGRUPPEN (NUMMER, GRUPPENNAME, OBERNUMMER) values (3, 'Zubehör', 0)",
                          "update ARTIKEL set GRUPPENNR = 2 where ARTIKELNR = 'A-1'",
                          "insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, LAGERTEIL, GRUPPENNR) values ('B-2', 'Buchse', 'J', 3)"})
        exec(QString::fromUtf8(q));
    buchen(bewegung(1, 1, 0, QStringLiteral("B-2")));
    exec(QStringLiteral("insert into MATGRUPP (NUMMER, BEZEICHNUNG, OBERNUMMER) values (1, 'Bleche', 0)"));
    exec(QStringLiteral("insert into MATGRUPP (NUMMER, BEZEICHNUNG, OBERNUMMER) values (2, 'Edelstahl', 1)"));
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, GRUPPE) values (501, 'Blech', 1)"));
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, GRUPPE) values (502, 'Blech V2A', 2)"));
    // Material 501 lies in the upper group and 502 in the group below it, so the two show whether
    // a filter reaches downwards.
    for (const char* nr : {"501", "502"})
        buchen(bewegung(2, 1, 0, QString::fromLatin1(nr), QStringLiteral("M")));
    if (m_tr->active())
        m_tr->commit();
    // "Bleche" stands in the table twice with different results: the material movements give 501
    // alone, while the material stock levels give 501 and 502.
    const struct {
        int knoten;
        const char* gruppe;
        QStringList teile;
    } faelle[] = {
        {21, "Antrieb", {QStringLiteral("A-1")}},
        {21, "Wellen", {QStringLiteral("A-1")}},
        {21, "Zubehör", {QStringLiteral("B-2")}},
        {21, "", {QStringLiteral("A-1"), QStringLiteral("B-2")}},
        {22, "Bleche", {QStringLiteral("501")}},  // without the group below it
        {22, "Edelstahl", {QStringLiteral("502")}},
        {11, "Antrieb", {QStringLiteral("A-1")}},
        {11, "Zubehör", {QStringLiteral("B-2")}},
        {12, "Bleche", {QStringLiteral("501"), QStringLiteral("502")}},  // the stock levels with the groups below
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.gruppe) + " " + std::to_string(f.knoten));
        // Activated in each case because this fills the group drop-down, and the groups were
        // stored after the form had been created.
        m_fenster->Seite_Aktivieren(f.knoten);
        QComboBox* gruppen = nullptr;
        QTableWidget* liste = nullptr;
        // The tens digit of the node tells the kind of page: 21 and 22 are movements, 11 and 12
        // stock levels. The last digit is 1 for articles and 2 for materials.
        if (f.knoten / 10 == 2) {
            auto* s = f.knoten == 21 ? m_fenster->LagerBew_Artikel : m_fenster->LagerBew_Material;
            gruppen = s->tcBewGruppe;
            liste = s->grdLagerbewegung;
            // Index 0 is the entry for no group. The movement pages load without any filter, which
            // is why only they have such a case.
            gruppen->setCurrentIndex(*f.gruppe ? gruppen->findText(QString::fromUtf8(f.gruppe), Qt::MatchEndsWith) : 0);
            aktualisieren(s);
        } else {
            auto* s = f.knoten == 11 ? m_fenster->LagerBestand_Artikel : m_fenster->LagerBestand_Material;
            gruppen = s->tcFilterGruppe;
            liste = s->grdLagerBestand;
            gruppen->setCurrentIndex(gruppen->findText(QString::fromUtf8(f.gruppe), Qt::MatchEndsWith));
            EXPECT_TRUE(s->_Filter_Gesetzt());  // a group alone is a filter
            aktualisieren(s);
        }
        EXPECT_EQ(m_boxen->count(), 0);
        EXPECT_EQ(teilenummern(liste), f.teile);
    }
    // The drop-down has the same member name on both kinds of page but its own object name for
    // each, which matters to code that looks it up by name.
    EXPECT_EQ(m_fenster->LagerBew_Material->tcBewGruppe->objectName(), QStringLiteral("tcBewMaterialGruppe"));
    EXPECT_EQ(m_fenster->LagerBestand_Artikel->tcFilterGruppe->objectName(), QStringLiteral("tcFilterWarenGruppe"));
}

// F8, the number's title and the SQL display on the movement and stock-level pages
TEST_F(Lageruebersicht, MovementAndStockLevelPagesOpenListsPartsAndShowTheirStatement)
{
    // F8: the material list's choice goes into the movements' number filter
    m_fenster->Seite_Aktivieren(22);
    TLagerUeb_LagerBew* mb = m_fenster->LagerBew_Material;
    // No material list is registered at this point, so the click ends in a message and the filter
    // stays as it is.
    mb->btn_F8->click();
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_EQ(m_boxen->last().text, _Nicht_Enthalten_Text(QStringLiteral("TFMatlist")));
    Formularregister().registrieren(QStringLiteral("TFMatlist"),
                                    [](QWidget* o) -> mv::vcl::Form* { return mv::vcl::createForm<mv::vcl::Form>(o); });
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        _Auswahl_Geben(&d, TAuswahl(QStringLiteral("501")));
        d.setModalResult(mv::vcl::mrOk);
    });
    mb->btn_F8->click();
    EXPECT_EQ(mb->edLbTeileNr->text(), QStringLiteral("501"));
    mv::vcl::Form::setModalDriver(nullptr);
    Formularregister().letzteInstanz(QStringLiteral("TFMatlist"))->free();
    Formularregister().entfernen(QStringLiteral("TFMatlist"));

    // the movements run whatever the SQL display answers; the stock levels not when it is cancelled
    m_fenster->Seite_Aktivieren(21);
    TLagerUeb_LagerBew* b = m_fenster->LagerBew_Artikel;
    TLagerUeb_LagerBestand* l = m_fenster->LagerBestand_Artikel;
    b->mi_SqlAnzeige->trigger();
    l->mi_SqlAnzeige->trigger();
    int gezeigt = 0;
    // Cancels every display it gets. The same answer therefore shows the difference between the
    // pages: the movements load anyway, the stock levels stay unloaded.
    mv::vcl::Form::setModalDriver([&gezeigt](mv::vcl::Form& d) {
        ++gezeigt;
        d.setModalResult(mv::vcl::mrCancel);
    });
    aktualisieren(b);
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(b->grdLagerbewegung->rowCount(), 3);
    m_fenster->Seite_Aktivieren(11);
    // Without a filter the stock levels would stop at their own message and never reach the
    // display of the statement.
    l->edTeileNr->setText(QStringLiteral("A-1"));
    aktualisieren(l);
    EXPECT_EQ(gezeigt, 2);
    EXPECT_FALSE(l->Geladen);
    // The display is still switched on, so this load is asked as well and now gets its OK.
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) { d.setModalResult(mv::vcl::mrOk); });
    aktualisieren(l);
    ASSERT_TRUE(l->Geladen);
    mv::vcl::Form::setModalDriver(nullptr);

    // the number's title opens the article of the current row, other titles nothing
    QStringList geoeffnet;
    Formularregister().registrieren(QStringLiteral("TFArtikel"), [&geoeffnet](QWidget* o) -> mv::vcl::Form* {
        geoeffnet << _Formularschluessel_Beim_Erzeugen().Schluessel;
        return mv::vcl::createForm<mv::vcl::Form>(o);
    });
    for (QTableWidget* t : {b->grdLagerbewegung, l->grdLagerBestand}) {
        ASSERT_GT(t->rowCount(), 0);
        // The title click carries only a column, so the part is taken from the current row, which
        // has to be set first.
        t->setCurrentCell(0, 0);
        int nummerSpalte = -1, andere = -1;
        // The number column is found by its field and not by a fixed position, since the two lists
        // order their columns differently. Any other column ends up in andere.
        for (int c = 0; c < t->columnCount(); ++c)
            (lageruebersicht::_Spaltenfeld(t, c) == QLatin1String("TEILENR") ? nummerSpalte : andere) = c;
        t->horizontalHeader()->sectionClicked(andere);
        t->horizontalHeader()->sectionClicked(nummerSpalte);
    }
    // Two entries for four clicks: in each list only the title of the number column opened the
    // article.
    EXPECT_EQ(geoeffnet, (QStringList{QStringLiteral("A-1"), QStringLiteral("A-1")}));
    // Each list may have opened a form of its own, so forms are freed until the register knows
    // none under this name.
    while (mv::vcl::Form* f = Formularregister().letzteInstanz(QStringLiteral("TFArtikel")))
        f->free();
    Formularregister().entfernen(QStringLiteral("TFArtikel"));
    // a material gone from the master data is reported
    m_boxen->clear();
    // The filter still holds 501 from the material list and would hide the movement of 777.
    mb->edLbTeileNr->clear();
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH) values (501, 'Blech')"));
    // This movement has no matching row in the material table. It is still listed, and only
    // opening the material reports that it is gone.
    buchen(bewegung(2, 1, 0, QStringLiteral("777"), QStringLiteral("M")));
    if (m_tr->active())
        m_tr->commit();
    m_fenster->Seite_Aktivieren(22);
    aktualisieren(mb);
    ASSERT_EQ(mb->grdLagerbewegung->rowCount(), 1);
    mb->grdLagerbewegung->setCurrentCell(0, 0);
    mb->grdLagerbewegung->horizontalHeader()->sectionClicked(0);
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_EQ(m_boxen->last().text,
              QStringLiteral("Das Material mit der Materialnummer '777'\r\nist nicht vorhanden oder wurde aus dem System gelöscht."));

    // the customer's F8 on the article stock levels
    EXPECT_FALSE(m_fenster->LagerBestand_Material->btnKundenauswahl->isVisibleTo(m_fenster->LagerBestand_Material));
    Formularregister().registrieren(QStringLiteral("TFKundlist"),
                                    [](QWidget* o) -> mv::vcl::Form* { return mv::vcl::createForm<LageruebersichtKundenliste>(o); });
    // The driver fills the row through the concrete class, which the cast can reach because the
    // form was registered under this name just above.
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        qobject_cast<LageruebersichtKundenliste*>(&d)->zeile = {{QStringLiteral("KUNDENNR"), 10042},
                                                                {QStringLiteral("SUCHNAME"), QStringLiteral("MUSTER")}};
        d.setModalResult(mv::vcl::mrOk);
    });
    l->btnKundenauswahl->click();
    EXPECT_EQ(l->edKundennummer->text(), QStringLiteral("10042"));
    mv::vcl::Form::setModalDriver(nullptr);
    // The customer list outlives its dialog, so it is freed here before its name leaves the
    // register.
    while (mv::vcl::Form* f = Formularregister().letzteInstanz(QStringLiteral("TFKundlist")))
        f->free();
    Formularregister().entfernen(QStringLiteral("TFKundlist"));
}

// the location filter: the chosen location with those below it, or on the
// stock levels a range of end locations by name
TEST_F(Lageruebersicht, MovementsAndStockLevelsFilterByLocation)
{
    // Regal A lies below Halle 1, and Halle 2 stands beside them. This makes Regal A and Halle 2
    // the end locations, while Halle 1 is none.
    exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER) values (2, 'Regal A', 1)"));
    exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER) values (3, 'Halle 2', 0)"));
    // One movement at Regal A and one at Halle 2 join the three at Halle 1, five in all. Halle 1
    // with the shelf below it therefore gives 3 + 1 = 4.
    buchen(bewegung(1, 2));
    buchen(bewegung(4, 3));
    if (m_tr->active())
        m_tr->commit();
    m_fenster->Seite_Aktivieren(21);
    TLagerUeb_LagerBew* b = m_fenster->LagerBew_Artikel;
    QStringList orte;
    for (int i = 0; i < b->tcLagerort_Bew->count(); ++i)
        orte << b->tcLagerort_Bew->itemText(i);
    EXPECT_EQ(orte, (QStringList{QString(), QStringLiteral("Halle 1"), QStringLiteral("   Regal A"), QStringLiteral("Halle 2")}));
    const struct {
        const char* ort;
        int zeilen;
    } bewegungen[] = {{"Halle 1", 4}, {"Regal A", 1}, {"Halle 2", 1}, {"", 5}};
    for (const auto& f : bewegungen) {
        b->tcLagerort_Bew->setCurrentIndex(*f.ort ? b->tcLagerort_Bew->findText(QString::fromUtf8(f.ort), Qt::MatchEndsWith) : 0);
        aktualisieren(b);
        EXPECT_EQ(b->grdLagerbewegung->rowCount(), f.zeilen) << f.ort;
    }

    m_fenster->Seite_Aktivieren(11);
    TLagerUeb_LagerBestand* l = m_fenster->LagerBestand_Artikel;
    // the range offers the end locations only
    QStringList enden;
    for (int i = 0; i < l->edVon_LagerOrt->count(); ++i)
        enden << l->edVon_LagerOrt->itemText(i);
    // Ordered by name and without indent, unlike the tree above. Halle 1 does not appear because a
    // location lies below it.
    EXPECT_EQ(enden, (QStringList{QString(), QStringLiteral("Halle 2"), QStringLiteral("Regal A")}));
    const auto orteDerListe = [l] {
        QStringList o;
        for (int r = 0; r < l->grdLagerBestand->rowCount(); ++r)
            o << lageruebersicht::zelltext(l->grdLagerBestand, r, "LAGERORT");
        o.sort();
        return o;
    };
    // An exact match will do here, because Halle 1 is a top entry and has no indent.
    l->edLagerOrt->setCurrentIndex(l->edLagerOrt->findText(QStringLiteral("Halle 1")));
    EXPECT_TRUE(l->_Filter_Gesetzt());
    aktualisieren(l);
    EXPECT_EQ(orteDerListe(), (QStringList{QStringLiteral("Halle 1"), QStringLiteral("Regal A")}));
    // the range ignores the exact location
    l->PC_Lagerort->setCurrentIndex(1);
    // Halle 1 is still chosen on the first tab, but only the visible tab counts, so with an empty
    // range the page has no filter.
    EXPECT_FALSE(l->_Filter_Gesetzt());
    // With the same location at both ends the range covers just that one, so both bounds are part
    // of it.
    l->edVon_LagerOrt->setCurrentIndex(l->edVon_LagerOrt->findText(QStringLiteral("Halle 2")));
    l->edBis_LagerOrt->setCurrentIndex(l->edBis_LagerOrt->findText(QStringLiteral("Halle 2")));
    aktualisieren(l);
    EXPECT_EQ(orteDerListe(), QStringList{QStringLiteral("Halle 2")});
    EXPECT_EQ(m_boxen->count(), 0);
}

// the period button and its menu set both dates; the reset-all buttons clear every filter
TEST_F(Lageruebersicht, PeriodsAndTheResetOfAllFilters)
{
    TLagerUeb_LagerBew* b = m_fenster->LagerBew_Material;
    // The button itself sets both dates to today; the other periods are actions in its menu.
    b->btn_BuchungDatum_Zeitraum->click();
    EXPECT_EQ(b->VonDatum->date(), QDate::currentDate());
    EXPECT_EQ(b->BisDatum->date(), QDate::currentDate());
    QAction* letzterMonat = nullptr;
    // The action is looked up by its caption, so renaming the entry makes the check below fail.
    for (QAction* a : b->btn_BuchungDatum_Zeitraum->actions())
        if (a->text() == QStringLiteral("Letzten Monat"))
            letzterMonat = a;
    ASSERT_NE(letzterMonat, nullptr);
    letzterMonat->trigger();
    // addMonths keeps to the length of the month: 31 March becomes the last day of February. Year
    // and month are therefore right on any day of the run.
    const QDate erster = QDate::currentDate().addMonths(-1);
    EXPECT_EQ(b->VonDatum->date(), QDate(erster.year(), erster.month(), 1));
    EXPECT_EQ(b->BisDatum->date(), QDate(erster.year(), erster.month(), erster.daysInMonth()));
    b->edLbTeileNr->setText(QStringLiteral("7"));
    b->cbMenge->setCurrentText(QStringLiteral("> 0"));
    b->cbx_Konsignationslager->setChecked(true);
    b->btn_FilterLoeschen->click();
    // A date edit always holds some date, so whether it is emptied has to be asked through the
    // helper and not through date().
    EXPECT_FALSE(fensterbau::datum(b->VonDatum).isValid());
    EXPECT_FALSE(fensterbau::datum(b->BisDatum).isValid());
    EXPECT_TRUE(b->edLbTeileNr->text().isEmpty());
    EXPECT_TRUE(b->cbMenge->currentText().isEmpty());
    EXPECT_FALSE(b->cbx_Konsignationslager->isChecked());
    // The article page does not create this box at all, so code shared by both kinds has to check
    // the pointer before using it.
    EXPECT_EQ(m_fenster->LagerBew_Artikel->cbx_Konsignationslager, nullptr);

    TLagerUeb_LagerBestand* l = m_fenster->LagerBestand_Artikel;
    l->edTeileNr->setText(QStringLiteral("A-1"));
    l->chbx_MitLagerwert->setChecked(true);
    // Set away from its preset, so that the reset has something to bring back here as well.
    l->cbLagerwert->setCurrentIndex(1);
    l->edKundennummer->setText(QStringLiteral("1"));
    ASSERT_TRUE(l->_Filter_Gesetzt());
    l->btn_FilterLoeschen->click();
    EXPECT_FALSE(l->_Filter_Gesetzt());
    // the materials keep their format choice
    TLagerUeb_LagerBestand* m = m_fenster->LagerBestand_Material;
    m->wDBCBFormat->setCurrentIndex(1);
    m->cbx_Konsignationslager->setChecked(true);
    m->btn_FilterLoeschen->click();
    EXPECT_EQ(m->wDBCBFormat->currentIndex(), 1);
    EXPECT_FALSE(m->cbx_Konsignationslager->isChecked());
    // the sums show while the values are shown; the correction is the articles' only
    EXPECT_FALSE(l->ip_SummeLagerwerte->isVisibleTo(l));
    l->chbx_MitLagerwert->setChecked(true);
    EXPECT_TRUE(l->ip_SummeLagerwerte->isVisibleTo(l));
    EXPECT_NE(l->ppm_System->findChild<QAction*>(QStringLiteral("miBestandberichtigen")), nullptr);
    EXPECT_EQ(m->ppm_System->findChild<QAction*>(QStringLiteral("miBestandberichtigen")), nullptr);
    // For materials the button exists but is hidden, whereas the menu entry is not created at all.
    EXPECT_FALSE(m->findChild<QPushButton*>(QStringLiteral("miBestandberichtigen1"))->isVisibleTo(m));
}

// each filter's own reset button clears that filter and leaves the others
TEST_F(Lageruebersicht, EachResetButtonClearsOnlyItsFilter)
{
    TLagerUeb_LagerBew* b = m_fenster->LagerBew_Material;
    // Gives every one of the twelve filters a value. It runs again before each case, because the
    // case before has emptied some of them. The drop-downs gain an entry each time, which is why
    // the last one is chosen and not a fixed index.
    const auto bewegungenSetzen = [b] {
        b->btn_BuchungDatum_Zeitraum->click();
        b->lcBuchungsgrund->setCurrentIndex(b->lcBuchungsgrund->count() - 1);
        b->edLbTeileNr->setText(QStringLiteral("7"));
        b->chbx_TeileNrLike->setChecked(true);
        b->edt_Bez->setText(QStringLiteral("Welle"));
        b->cbMenge->setCurrentText(QStringLiteral("> 0"));
        b->edAuftragNr->setText(QStringLiteral("100"));
        b->edAuftragPos->setText(QStringLiteral("2"));
        b->tcBewGruppe->addItem(QStringLiteral("Gruppe"), 5);
        b->tcBewGruppe->setCurrentIndex(b->tcBewGruppe->count() - 1);
        b->tcLagerort_Bew->addItem(QStringLiteral("Halle"), 3);
        b->tcLagerort_Bew->setCurrentIndex(b->tcLagerort_Bew->count() - 1);
        b->dbc_ChargenNr->setText(QStringLiteral("11"));
        b->cbx_Konsignationslager->setChecked(true);
    };
    // which filters still hold a value: period, reason, number, like, description,
    // quantity, order, position, group, location, batch, consignment
    const auto bewegungenGesetzt = [b] {
        // The period counts as set only with both dates. The order of this list is what the
        // position numbers in the cases below refer to.
        return QList<bool>{fensterbau::datum(b->VonDatum).isValid() && fensterbau::datum(b->BisDatum).isValid(),
                           b->lcBuchungsgrund->currentIndex() > 0,
                           !b->edLbTeileNr->text().isEmpty(),
                           b->chbx_TeileNrLike->isChecked(),
                           !b->edt_Bez->text().isEmpty(),
                           !b->cbMenge->currentText().isEmpty(),
                           !b->edAuftragNr->text().isEmpty(),
                           !b->edAuftragPos->text().isEmpty(),
                           b->tcBewGruppe->currentIndex() > 0,
                           b->tcLagerort_Bew->currentIndex() > 0,
                           !b->dbc_ChargenNr->text().isEmpty(),
                           b->cbx_Konsignationslager->isChecked()};
    };
    // Choosing the last reason must not land on the empty first entry, so the list needs at least
    // one real reason.
    b->lcBuchungsgrund->addItem(QStringLiteral("Zugang"), 1);
    struct Fall {
        const char* knopf;
        const char* hinweis;
        QList<int> geleert;  // positions in the list above
    };
    // Two buttons clear a pair: the number goes together with its tick for similar numbers, and
    // the order together with its position. Consignment at position 11 has no case, so it has to
    // stay set throughout.
    for (const Fall& f : {Fall{"btn_FilterBuchungsdatumLoeschen", "Filter Buchungszeitraum zurücksetzen", {0}},
                          Fall{"btn_FilterBuchungsgrundLoeschen", "Filter Buchungsgrund zurücksetzen", {1}},
                          Fall{"btn_FilterTeileNrLoeschen", "Filter Teilenummer zurücksetzen", {2, 3}},
                          Fall{"btn_ArtBezLoeschen", "Filter Teilenummer zurücksetzen", {4}},
                          Fall{"btn_FilterMengeLoeschen", "Filter Menge zurücksetzen", {5}},
                          Fall{"btn_FilterAuftragLoeschen", "Filter Auftrag zurücksetzen", {6, 7}},
                          Fall{"btn_FilterWarengruppeLoeschen", "Filter Warengruppe  zurücksetzen", {8}},
                          Fall{"btn_LagerortLoeschen", "Filter Lagerort zurücksetzen", {9}},
                          Fall{"btn_FilterChargenNrLoeschen", "Filter Chargennummer zurücksetzen", {10}}}) {
        SCOPED_TRACE(f.knopf);
        bewegungenSetzen();
        auto* knopf = b->findChild<QToolButton*>(QLatin1String(f.knopf));
        ASSERT_NE(knopf, nullptr);
        EXPECT_EQ(knopf->toolTip(), QString::fromUtf8(f.hinweis));
        knopf->click();
        // All twelve are expected to be set, and only the positions of the case are taken out. A
        // button that clears too much fails just like one that clears too little.
        QList<bool> erwartet(12, true);
        for (int i : f.geleert)
            erwartet[i] = false;
        EXPECT_EQ(bewegungenGesetzt(), erwartet);
    }

    TLagerUeb_LagerBestand* l = m_fenster->LagerBestand_Material;
    // Sets all fourteen values, and both kinds of location filter at once, so that it shows which
    // of the two the location button leaves alone.
    const auto bestaendeSetzen = [l] {
        l->edTeileNr->setText(QStringLiteral("M-1"));
        l->edt_Bez->setText(QStringLiteral("Blech"));
        l->tcFilterGruppe->addItem(QStringLiteral("Bleche"), 4);
        l->tcFilterGruppe->setCurrentIndex(l->tcFilterGruppe->count() - 1);
        for (QComboBox* c : {l->edLagerOrt, l->edVon_LagerOrt, l->edBis_LagerOrt}) {
            c->addItem(QStringLiteral("Regal"), 2);
            c->setCurrentIndex(c->count() - 1);
        }
        l->edChargenNr->setText(QStringLiteral("11"));
        l->cbBestand->setCurrentText(QStringLiteral("> 0"));
        l->cbMindestbestand->setCurrentText(QStringLiteral("< 0"));
        l->cbLagerwert->setCurrentIndex(0);
        l->chbx_MitLagerwert->setChecked(true);
        l->edKundennummer->setText(QStringLiteral("1"));
        l->cbx_Konsignationslager->setChecked(true);
        l->wDBCBFormat->setCurrentIndex(1);
    };
    // number, description, group, exact location, range from, range to, batch,
    // stock, minimum stock, valuation kind, values shown, customer, consignment, format
    const auto bestaendeGesetzt = [l] {
        // Three of these have a preset that is not empty or not the first entry to be expected:
        // stock "<> 0", valuation kind 2 and format 0. For them, set means different from the
        // preset, so a reset has to restore it.
        return QList<bool>{!l->edTeileNr->text().isEmpty(),         !l->edt_Bez->text().isEmpty(),
                           l->tcFilterGruppe->currentIndex() > 0,   l->edLagerOrt->currentIndex() > 0,
                           l->edVon_LagerOrt->currentIndex() > 0,   l->edBis_LagerOrt->currentIndex() > 0,
                           !l->edChargenNr->text().isEmpty(),       l->cbBestand->currentText() != QStringLiteral("<> 0"),
                           !l->cbMindestbestand->currentText().isEmpty(), l->cbLagerwert->currentIndex() != 2,
                           l->chbx_MitLagerwert->isChecked(),       !l->edKundennummer->text().isEmpty(),
                           l->cbx_Konsignationslager->isChecked(),  l->wDBCBFormat->currentIndex() != 0};
    };
    struct Bestandsfall {
        const char* knopf;
        int lagerortSeite;  // 0 exact, 1 range
        QList<int> geleert;
    };
    // The location button stands here twice: with the exact location in front it clears position
    // 3, with the range in front positions 4 and 5. The format at position 13 is not cleared by
    // any of the buttons.
    for (const Bestandsfall& f : {Bestandsfall{"btn_FilterTeileNrLoeschen", 0, {0}},
                                  Bestandsfall{"btn_ArtBezLoeschen", 0, {1}},
                                  Bestandsfall{"btn_FilterWarengruppeLoeschen", 0, {2}},
                                  Bestandsfall{"btn_FilterLagerortLoeschen", 0, {3}},
                                  Bestandsfall{"btn_FilterLagerortLoeschen", 1, {4, 5}},
                                  Bestandsfall{"btn_FilterChargenNrLoeschen", 0, {6}},
                                  Bestandsfall{"btn_FilterBestandStichtagLoeschen", 0, {7}},
                                  Bestandsfall{"btn_FilterMindestbestandLoeschen", 0, {8}},
                                  Bestandsfall{"btn_FilterLagerweetAnzeigeLoeschen", 0, {9, 10}},
                                  Bestandsfall{"btn_FilterKundeLoeschen", 0, {11}},
                                  Bestandsfall{"btn_FilterKonsignationslagerLoeschen", 0, {12}}}) {
        SCOPED_TRACE(std::string(f.knopf) + " " + std::to_string(f.lagerortSeite));
        bestaendeSetzen();
        // The tab is chosen before the click, because the location button goes by the tab in
        // front.
        l->PC_Lagerort->setCurrentIndex(f.lagerortSeite);
        auto* knopf = l->findChild<QToolButton*>(QLatin1String(f.knopf));
        ASSERT_NE(knopf, nullptr);
        knopf->click();
        QList<bool> erwartet(14, true);
        for (int i : f.geleert)
            erwartet[i] = false;
        EXPECT_EQ(bestaendeGesetzt(), erwartet);
    }
    EXPECT_EQ(l->findChild<QToolButton*>(QStringLiteral("btn_FilterBestandStichtagLoeschen"))->toolTip(),
              QStringLiteral("Filter Bestand Stichtag zurücksetzen"));
    EXPECT_EQ(l->findChild<QToolButton*>(QStringLiteral("btn_FilterLagerweetAnzeigeLoeschen"))->toolTip(),
              QStringLiteral("Filter Lagerwertanzeige zurücksetzen"));
    // the articles have no consignment filter, so no button for it
    EXPECT_EQ(m_fenster->LagerBestand_Artikel->findChild<QToolButton*>(QStringLiteral("btn_FilterKonsignationslagerLoeschen")),
              nullptr);
}

// the batch choice: the part's batches (on the movements also by the start of
// the number), or all; without part number the message
TEST_F(Lageruebersicht, BatchChoiceOfThePartOrAll)
{
    // A-1 is also the beginning of A-10, so these batches tell an exact match from a match by
    // prefix.
    for (const char* q : {"insert into CHARGEN (NUMMER, CHARGENNUMMER, TEILENUMMER) values (1, 11, 'A-1')",
                          "insert into CHARGEN (NUMMER, CHARGENNUMMER, TEILENUMMER) values (2, 12, 'A-10')",
                          "insert into CHARGEN (NUMMER, CHARGENNUMMER, TEILENUMMER) values (3, 13, 'B-2')"})
        exec(QString::fromLatin1(q));
    m_fenster->Seite_Aktivieren(21);
    TLagerUeb_LagerBew* b = m_fenster->LagerBew_Artikel;
    // Activating the page has already loaded every batch, before either button was pressed.
    EXPECT_EQ(b->Chargen->Nummern(), (QStringList{QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13")}));
    b->btn_GetChargenTeileNr->click();
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Bitte geben Sie eine Teilenummer an."));
    b->edLbTeileNr->setText(QStringLiteral("A-1"));
    b->btn_GetChargenTeileNr->click();
    EXPECT_EQ(b->Chargen->Nummern(), QStringList{QStringLiteral("11")});
    b->chbx_TeileNrLike->setChecked(true);
    b->btn_GetChargenTeileNr->click();
    // With the tick, A-1 also matches A-10. The batches of a part come highest first, so 12 stands
    // before 11, whereas the full list counts upwards.
    EXPECT_EQ(b->Chargen->Nummern(), (QStringList{QStringLiteral("12"), QStringLiteral("11")}));
    b->btn_GetChargenAlle->click();
    // The full list takes no notice of the part number and the tick, both of which are still set.
    EXPECT_EQ(b->Chargen->Nummern().size(), 3);
    // the stock levels match the part exactly and name the article
    m_fenster->Seite_Aktivieren(12);
    TLagerUeb_LagerBestand* m = m_fenster->LagerBestand_Material;
    EXPECT_EQ(m->btn_GetChargenTeileNr->text(), QStringLiteral("Nur zum Material"));
    m->btn_GetChargenTeileNr->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Bitte geben Sie eine Artikelnummer an."));
    m->edTeileNr->setText(QStringLiteral("B-2"));
    m->btn_GetChargenTeileNr->click();
    // The batch rows name only a part number and no kind of part, so the material page finds the
    // batch of B-2 too.
    EXPECT_EQ(m->Chargen->Nummern(), QStringList{QStringLiteral("13")});
}

// The lists stand under the group titles of their part and stock limits:
// each page names its own kind of part.
TEST_F(Lageruebersicht, ListsShowTheirColumnGroups)
{
    // Gives one title per column. A list with a different header yields no titles at all, so the
    // comparison fails with a readable difference instead of a crash.
    const auto gruppen = [](QTableWidget* t) {
        auto* k = dynamic_cast<TGruppenKopf*>(t->horizontalHeader());
        QStringList g;
        if (k)
            for (int c = 0; c < t->columnCount(); ++c)
                g << k->gruppe(c);
        return g;
    };
    const QString art = QStringLiteral("Artikel"), mat = QStringLiteral("Material"),
                  grenze = QStringLiteral("Bestandsabgrenzung"), o;
    struct Fall {
        const char* name;
        QTableWidget* liste;
        QStringList gruppen;
    };
    // Each list has one entry per column, so the cases also fix the number of columns: 12 for
    // movements, 15 for stock levels, and 10 or 9 for the total stock of articles or materials.
    // Adding or moving a column means changing its row here.
    const Fall faelle[] = {
        {"movements of articles", m_fenster->LagerBew_Artikel->grdLagerbewegung,
         {art, art, o, o, o, o, o, o, o, o, o, o}},
        {"movements of materials", m_fenster->LagerBew_Material->grdLagerbewegung,
         {mat, mat, o, o, o, o, o, o, o, o, o, o}},
        {"stock levels of articles", m_fenster->LagerBestand_Artikel->grdLagerBestand,
         {o, art, art, o, o, o, o, o, grenze, grenze, grenze, o, o, o, o}},
        {"stock levels of materials", m_fenster->LagerBestand_Material->grdLagerBestand,
         {o, mat, mat, o, o, o, o, o, grenze, grenze, grenze, o, o, o, o}},
        {"total stock of articles", m_fenster->LagerBestand_Artikel_GB->grdLager,
         {art, art, art, o, o, grenze, grenze, grenze, o, o}},
        {"total stock of materials", m_fenster->LagerBestand_Material_GB->grdLager,
         {mat, mat, o, o, grenze, grenze, grenze, o, o}},
    };
    // No page is activated or loaded first: the group titles have to be in place as soon as the
    // form exists.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(gruppen(f.liste), f.gruppen);
    }
    // the detail per location has no groups and keeps the plain header
    EXPECT_EQ(dynamic_cast<TGruppenKopf*>(m_fenster->LagerBestand_Artikel_GB->grdDetail->horizontalHeader()), nullptr);
}

#include "flageruebersicht_test.moc"
