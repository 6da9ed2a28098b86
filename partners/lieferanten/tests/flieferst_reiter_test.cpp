// The tabs of the supplier form: parts and materials, certifications
// through their dialog, sources of supply, "gesperrt (von)" and the address
// copy.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QTabWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include "admin/basisdaten/databasisdaten.h"
#include "admin/basisdaten/gruppenbaum.h"
#include "components/grid/dbgrid.h"
#include "partners/aktionen/aktionsdaten.h"
#include "partners/daten/datalieferant.h"
#include "output/testing/druckfenstertest.h"
#include "core/forms/formdata.h"
#include "core/launcher/formularregister.h"
#include "core/forms/eingebetteteseite.h"
#include "partners/lieferanten/flieferst.h"
#include "partners/lieferanten/fzertifikatbearbeiten.h"
#include "partners/kontaktevorgaenge/kontaktevorgaenge.h"
#include "partners/kontaktevorgaenge/testing/kontakteattrappe.h"
#include "platform/db/field.h"
#include "platform/db/memorydataset.h"
#include "platform/db/query.h"

namespace {

// Opens the supplier form on a small set of rows: supplier 10001 with one part and one material,
// two certifications and one source of supply, neither yet assigned to the supplier. The tests
// reach the form through m_fenster and add further rows themselves.
class LieferstReiter : public mv::testing::DruckFensterTest {
protected:
    LieferstReiter() : DruckFensterTest(QString()) {}
    void SetUp() override
    {
        DruckFensterTest::SetUp();
        m_lieferant = std::make_unique<T_dataLieferant>();
        m_basis = std::make_unique<T_dataBasisdaten>();
        // The rows are written before the form is created below, because the form is expected to
        // show them from its first load on.
        exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME, NAME, BEZEICHNUNG, STRASSE, PLZ, ORT, GESPERRT) "
                            "values (10001, 'STAHLHANDEL', 'Süd Stahlhandel GmbH', ' ', 'Hüttenweg 5', '90411', "
                            "'Nürnberg', 'N')"));
        exec(QStringLiteral("insert into ARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ, LIEFERANT) values (1, 'SCHRAUBE-M8', "
                            "'Sechskantschraube M8', 10001)"));
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, LIEFERANT) values (77, 'Blech DC01', 10001)"));
        exec(QStringLiteral("insert into ZERTIFIZIERUNGEN (NUMMER, ZERTIFIZIERUNG) values (1, 'ISO 9001')"));
        exec(QStringLiteral("insert into ZERTIFIZIERUNGEN (NUMMER, ZERTIFIZIERUNG) values (2, 'ISO 14001')"));
        exec(QStringLiteral("insert into BEZUGSQUELLEN (NUMMER, BEZEICHNUNG, GRUPPENR) values (1, 'Stahl', 0)"));
        // The form picks up its supplier from this program-wide key while it is made, so the key
        // has to be set first. It stays set afterwards, and a test that opens another form without
        // a key must clear it.
        Formular_Schluessel = QStringLiteral("10001");
        m_fenster = mv::vcl::createForm<TFLieferst>();
        m_fenster->show();
    }
    void TearDown() override
    {
        // A test may already have destroyed the window; the QPointer is null in that case. The
        // window is released before the two data modules, the reverse of the order in SetUp.
        if (m_fenster)
            m_fenster->free();
        abarbeiten();
        m_basis.reset();
        m_lieferant.reset();
        DruckFensterTest::TearDown();
    }
    // the contacts program, not set up
    TKontakteAttrappe m_kontakte;
    std::unique_ptr<T_dataLieferant> m_lieferant;
    std::unique_ptr<T_dataBasisdaten> m_basis;
    QPointer<TFLieferst> m_fenster;
};

// Takes a certification through insert, change and deletion, then assigns and removes a source of
// supply, and checks the tables and the grids after the steps.
TEST_F(LieferstReiter, PartsCertificationsAndSourcesOfSupply)
{
    TFLieferst* f = m_fenster;
    ASSERT_EQ(f->LiefNr(), 10001);
    EXPECT_EQ(f->grdTeile->Count(), 1);
    EXPECT_EQ(f->grdMaterial->Count(), 1);
    EXPECT_EQ(f->grdZertifikate->Count(), 0);
    EXPECT_FALSE(f->btnZertLoeschen->isEnabled());

    // a new certification, then its date changed, both through the dialog
    QDate bis(2030, 6, 30);
    int zertifizierung = 1;
    // Stands in for the user in modal dialogs. It captures both variables by reference, so
    // changing them later changes what it enters the next time a dialog opens.
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
        auto* z = qobject_cast<TFLieferSt_ZertifikatBearbeiten*>(&d);
        // Any other modal window is cancelled, as nobody is there to close it and the test would
        // wait on it.
        if (!z) {
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        z->cbZertifizierung->setCurrentIndex(z->cbZertifizierung->findData(zertifizierung));
        // An invalid date means "no date" here. The field's minimum is the value that the dialog
        // saves as null.
        z->deGiltBis->setDate(bis.isValid() ? bis : z->deGiltBis->minimumDate());
        z->btnUebernehmen->click();
    });
    f->btnZertNeu->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFZERTIFI where LIEFNR = 10001 and ZERTINR = 1 and GILTBIS = "
                                    "'2030-06-30'")),
              1);
    ASSERT_EQ(f->grdZertifikate->Count(), 1) << f->qryZertifikate->active() << " rc=" << f->qryZertifikate->recordCount() << " " << berichtTexte().join(QLatin1Char('\n')).toStdString();
    // The second run chooses certification 2 without a date. The two counts after it show together
    // that the row was changed in place: one row holds the new values, and there is still only one
    // row in all.
    zertifizierung = 2;
    bis = QDate();
    f->btnZertBearbeiten->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFZERTIFI where LIEFNR = 10001 and ZERTINR = 2 and GILTBIS is "
                                    "null")),
              1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFZERTIFI")), 1);
    // The answer has to be laid down before the click, because the question is asked and evaluated
    // within it.
    m_boxen->answer(mv::vcl::mrYes);
    f->btnZertLoeschen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie diese Lieferanten-Zertifizierung wirklich löschen?"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFZERTIFI")), 0);

    // a source of supply from the tree, once only, and deleted again
    ASSERT_GT(f->tvBezugsquellen->topLevelItemCount(), 0);
    // The button takes the current entry of the tree, so one has to be selected before it is
    // clicked.
    f->tvBezugsquellen->setCurrentItem(f->tvBezugsquellen->topLevelItem(0));
    f->btnBezugNeu->click();
    f->btnBezugNeu->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFBEZUG where LIEFNR = 10001 and BEZUGNR = 1")), 1);
    ASSERT_EQ(f->grdBezugsquellen->Count(), 1);
    EXPECT_EQ(f->grdBezugsquellen->GetAsString(QStringLiteral("BEZEICHNUNG")), QStringLiteral("Stahl"));
    f->btnBezugLoeschen->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFBEZUG")), 0);

    // The folder is created first, because saving a picture does not create missing folders.
    QDir(QStringLiteral(MV_BILDER)).mkpath(QStringLiteral("."));
    f->resize(980, 760);
    f->pc_Details->setCurrentWidget(f->findChild<QWidget*>(QStringLiteral("tsZertifizierungen")));
    f->grab().save(QStringLiteral(MV_BILDER "/lieferant_zertifizierungen.png"));
    // No problem report may have come up anywhere in the test; if one did, its text is printed
    // with the failure.
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Blocks and unblocks the supplier and checks who is recorded for it, then checks the address
// text.
TEST_F(LieferstReiter, BlockedByAndAddressCopy)
{
    TFLieferst* f = m_fenster;
    ASSERT_EQ(f->LiefNr(), 10001);
    auto* gesperrt = f->findChild<QCheckBox*>(QStringLiteral("cbGesperrt"));
    ASSERT_TRUE(gesperrt);
    gesperrt->click();
    // Checked before Speichern, which shows that the click itself enters the name in the record
    // and not the saving.
    EXPECT_EQ(f->qry_Kopf->fieldByName(QStringLiteral("GESPERRTVON")).asString(), QStringLiteral("TESTER"));
    ASSERT_TRUE(f->Speichern());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFERST where GESPERRT = 'J' and GESPERRTVON = 'TESTER'")), 1);
    gesperrt->click();
    ASSERT_TRUE(f->Speichern());
    // Unblocking must reset the name to null; an empty text would not satisfy this condition.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFERST where GESPERRT = 'N' and GESPERRTVON is null")), 1);

    // a blank name line 2 is left out
    EXPECT_EQ(f->Adresse_Kopieren(), QStringLiteral("Süd Stahlhandel GmbH\nHüttenweg 5\n90411 Nürnberg"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace

// The actions of the supplier: listed with their kind and the supplier
// contact's name, deleted ones left out; "Löschen" marks the action deleted;
// without the communication area the editor says so.
TEST_F(LieferstReiter, ActionsOfTheSupplier)
{
    exec(QStringLiteral("insert into ANSPRECH_LIEF (NR, LIEFERANT, NAME) values (5, 10001, 'Krause')"));
    exec(QStringLiteral("insert into AKTIONSARTEN (NUMMER, BEZEICHNUNG) values (1, 'Besuch')"));
    exec(QStringLiteral("insert into AKTIONEN (NUMMER, LIEFERANTENNUMMER, DATUM, BETREFF, AKTIONSART, ANSPRECHPARTNER, "
                        "SY_GELOESCHT) values (1, 10001, current_timestamp, 'Audit', 1, 5, 'N')"));
    exec(QStringLiteral("insert into AKTIONEN (NUMMER, LIEFERANTENNUMMER, DATUM, BETREFF, SY_GELOESCHT) values (2, "
                        "10001, current_timestamp, 'alt', 'J')"));
    // This action belongs to a customer whose number is the same as the supplier's. It must not be
    // listed, so the query has to go by the supplier column.
    exec(QStringLiteral("insert into AKTIONEN (NUMMER, KUNDENNUMMER, DATUM, BETREFF, SY_GELOESCHT) values (3, '10001', "
                        "current_timestamp, 'Kunde', 'N')"));
    TFLieferst* f = m_fenster;
    // The actions were inserted after the window was made, so the count of 1 needs them to be read
    // when the tab is opened. Of the three rows, one is marked deleted and one is a customer's.
    f->pc_Details->setCurrentWidget(f->tsAktionen);
    ASSERT_EQ(f->grdAktionen->Count(), 1);
    EXPECT_EQ(f->qryAktionen->fieldByName(QStringLiteral("AKTIONSARTBEZ")).asString(), QStringLiteral("Besuch"));
    EXPECT_EQ(f->qryAktionen->fieldByName(QStringLiteral("ANSPRECHPARTNERNAME")).asString(), QStringLiteral("Krause"));
    EXPECT_TRUE(f->btnAktLoeschen->isEnabled());

    f->btnAktAendern->click();
    EXPECT_EQ(m_boxen->last().text, _Nicht_Enthalten_Text(QStringLiteral("TFAktion_Bearbeiten")));

    // "No" comes first and must leave the action listed; the same click answered with "Yes" then
    // removes it.
    m_boxen->answer(mv::vcl::mrNo);
    f->btnAktLoeschen->click();
    EXPECT_EQ(f->grdAktionen->Count(), 1);
    m_boxen->answer(mv::vcl::mrYes);
    f->btnAktLoeschen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie die markierte Aktion löschen?"));
    EXPECT_EQ(f->grdAktionen->Count(), 0);
    EXPECT_FALSE(f->btnAktLoeschen->isEnabled());
    EXPECT_EQ(scalar(QStringLiteral("select SY_GELOESCHT from AKTIONEN where NUMMER = 1")).toString(), QStringLiteral("J"));
    // All three rows are still in the table, so the deletion only sets the mark and removes
    // nothing.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AKTIONEN")), 3);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// A deletion mark that cannot be written: the window shows the error under
// its label, the action stays listed, and the service answers the error.
TEST_F(LieferstReiter, AnActionThatCannotBeMarkedDeletedStaysAndTheErrorIsShown)
{
    exec(QStringLiteral("insert into AKTIONEN (NUMMER, LIEFERANTENNUMMER, DATUM, BETREFF, SY_GELOESCHT) values (1, "
                        "10001, current_timestamp, 'Audit', 'N')"));
    // Dividing by zero makes any update of the table fail, while inserting and reading still work.
    // That is how the deletion mark fails although the action can be listed.
    exec(QStringLiteral("create trigger AKTIONEN_KAPUTT for AKTIONEN before update as declare x integer; begin x = 1 / 0; "
                        "end"));
    // First the service alone: it returns the error and files no report. The single report found
    // further down therefore comes from the window.
    const TErgebnis<> r = aktionen::_Aktion_Loeschen(1);
    ASSERT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Fehler beim Löschen der Aktion."));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();

    TFLieferst* f = m_fenster;
    f->pc_Details->setCurrentWidget(f->tsAktionen);
    ASSERT_EQ(f->grdAktionen->Count(), 1);
    m_boxen->answer(mv::vcl::mrYes);
    f->btnAktLoeschen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie die markierte Aktion löschen?"));
    EXPECT_EQ(f->grdAktionen->Count(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select SY_GELOESCHT from AKTIONEN where NUMMER = 1")).toString(), QStringLiteral("N"));
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte()[0].routine, QStringLiteral("TFLieferst._Aktion_Loeschen"));
    // Only the beginning is compared, which leaves room for further text after the message.
    EXPECT_TRUE(berichte()[0].fehler.startsWith(QStringLiteral("Fehler beim Löschen der Aktion.")));
}

// The contacts program answers its events with an error: the page shows it
// in the problem report under its label, with the program's text, and lists
// nothing.
TEST_F(LieferstReiter, EventsTheContactsProgramCannotReadAreShownAsTheError)
{
    // Answers with address number 7, so that the page has an address for which to read events, and
    // then delivers an error text under "Fehler" in place of the events.
    struct TKontakteMitFehler : TKontakteAttrappe {
        TKontakteMitFehler() : TKontakteAttrappe(true) {}
        int AdressNummer(int) override { return 7; }
        QVariantMap Vorgaenge_Lesen(int, int, bool) override
        {
            return {{QStringLiteral("Fehler"), QStringLiteral("Tabelle AKTREA fehlt")}};
        }
    } kontakte;
    TKontakteVorgaenge seite;
    seite.Laden(10001);
    // The address number is kept even though reading the events failed; only the event list stays
    // closed.
    EXPECT_EQ(seite.AdressNr(), 7);
    EXPECT_FALSE(seite.mdVorgaenge->active());
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte()[0].routine, QStringLiteral("_Kontakte_Holen"));
    EXPECT_TRUE(berichte()[0].fehler.startsWith(QStringLiteral("Fehler beim Ermitteln der Vorgänge aus Kontakte")));
    EXPECT_EQ(berichte()[0].fehlertext, QStringLiteral("Tabelle AKTREA fehlt"));
}

// The header button hides and shows the header data, the tab menu lists
// the visible tabs and activates the chosen one, the pages of other areas
// say "noch nicht verfügbar", the side bar files under the supplier.
TEST_F(LieferstReiter, HeaderButtonTabMenuHostedPagesAndSideBar)
{
    TFLieferst* f = m_fenster;
    auto* felder = f->findChild<QWidget*>(QStringLiteral("sb_Felder"));
    ASSERT_NE(felder, nullptr);
    // isHidden tells whether the widget itself was hidden and, unlike isVisible, does not depend
    // on whether its parents are shown.
    EXPECT_FALSE(felder->isHidden());
    f->btnKopfdaten->click();
    EXPECT_TRUE(felder->isHidden());
    // The tooltip names what the next click will do, so it says "einblenden" while the fields are
    // hidden.
    EXPECT_EQ(f->btnKopfdaten->toolTip(), QStringLiteral("Kopfdaten einblenden"));
    f->btnKopfdaten->click();
    EXPECT_FALSE(felder->isHidden());
    EXPECT_EQ(f->btnKopfdaten->toolTip(), QStringLiteral("Kopfdaten ausblenden"));

    // The page is found by its object name. If it is missing, indexOf gives -1, and the check
    // below stops the test before the index is used.
    const int qs = f->pc_Details->indexOf(f->pc_Details->findChild<QWidget*>(QStringLiteral("TFQS_Liste")));
    ASSERT_GE(qs, 0);
    EXPECT_EQ(f->pc_Details->tabText(qs), QStringLiteral("QS-Berichte"));
    // Hides one tab before the menu is built, so that there is something for the menu to leave
    // out.
    f->pc_Details->setTabVisible(f->pc_Details->indexOf(f->tsAktionen), false);
    QMenu* menue = f->Reitermenue();
    QStringList texte;
    QAction* qsEintrag = nullptr;
    for (QAction* a : menue->actions()) {
        texte << a->text();
        if (a->text() == QStringLiteral("QS-Berichte"))
            qsEintrag = a;
    }
    EXPECT_FALSE(texte.contains(QStringLiteral("Aktionen")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Autom. Hinweise")));
    ASSERT_NE(qsEintrag, nullptr);
    qsEintrag->trigger();
    // The menu is deleted here by the test, and only after the trigger, because the action belongs
    // to it.
    delete menue;
    EXPECT_EQ(f->pc_Details->currentIndex(), qs);
    auto* hinweis = f->pc_Details->widget(qs)->findChild<QLabel*>(QStringLiteral("lblNichtVerfuegbar"));
    ASSERT_NE(hinweis, nullptr);
    EXPECT_EQ(hinweis->text(), _Nicht_Enthalten_Text(f->pc_Details->widget(qs)->objectName()));

    // Changes the row behind the form's back. Searching for the same supplier again must read it
    // anew, otherwise 44 would not reach the side bar.
    exec(QStringLiteral("update LIEFERST set DMS_GRUPPE_NR = 44 where LIEFNR = 10001"));
    f->Lieferant_Suchen(QStringLiteral("10001"));
    f->Seitenleiste_Fuellen();
    EXPECT_EQ(f->qvFormData_ESB->DokuAblage_IDStr, QStringLiteral("10001"));
    EXPECT_EQ(f->qvFormData_ESB->DMS_Gruppen_Nr(), 44);
    EXPECT_EQ(f->qvFormData_ESB->DMS_Gruppen_Text, QStringLiteral("Lieferant 10001 - STAHLHANDEL"));
}

// A page of another area as the supplier window embeds it: it keeps the
// keys it is handed.
class TSeitenprobe : public mv::vcl::Form, public IEingebetteteSeite {
public:
    explicit TSeitenprobe(QWidget* owner = nullptr) : mv::vcl::Form(owner) {}
    void _Laden(const QString& Schluessel) override { geladen() << Schluessel; }
    // The keys are collected in one list for all instances, because the test never holds the page
    // that the window creates. The list outlives a test, so it has to be cleared before use.
    static QStringList& geladen()
    {
        static QStringList l;
        return l;
    }
};

// The page of another area gets the supplier when it is first shown and
// every other supplier the window goes to.
TEST_F(LieferstReiter, AnEmbeddedPageFollowsTheSupplier)
{
    exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME) values (10002, 'ALU')"));
    TSeitenprobe::geladen().clear();
    // Registered only after the window was shown, so the test also needs the window to look up the
    // page when its tab is opened and not when the form is made.
    Formularregister().registrieren(
        QStringLiteral("TFQS_Liste"), [](QWidget* owner) -> mv::vcl::Form* { return mv::vcl::createForm<TSeitenprobe>(owner); });
    TFLieferst* f = m_fenster;
    f->pc_Details->setCurrentWidget(f->pc_Details->findChild<QWidget*>(QStringLiteral("TFQS_Liste")));
    // Compares the whole list: exactly one load, with the supplier shown at that moment.
    EXPECT_EQ(TSeitenprobe::geladen(), QStringList{QStringLiteral("10001")});
    f->Lieferant_Suchen(QStringLiteral("10002"));
    EXPECT_EQ(TSeitenprobe::geladen().last(), QStringLiteral("10002"));
    // The register is shared by the whole program; an entry left behind would reach the tests that
    // follow.
    Formularregister().entfernen(QStringLiteral("TFQS_Liste"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(LieferstReiter, TheEvaluationsWithoutTheirWindowSaySo)
{
    // Makes sure that no window is registered under this name, whatever ran before.
    Formularregister().entfernen(QStringLiteral("TFLiefBewert"));
    // Emptied so that the count of 1 below can only come from the click.
    m_boxen->clear();
    m_fenster->btnBewertungen->click();
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_EQ(m_boxen->last().text, _Nicht_Enthalten_Text(QStringLiteral("TFLiefBewert")));
}

namespace {

// the purchase document window as a supplier form sees it: only its key
class Bestellersatz : public mv::vcl::Form {
public:
    // Reads its key in the constructor, so that the test can tell a key that is there from the
    // start from one assigned only after the window was made.
    explicit Bestellersatz(QWidget* owner = nullptr) : mv::vcl::Form(owner) { beimErzeugen = _Formularschluessel(this); }
    TFormularSchluessel beimErzeugen;
};

// A click on the title of an order number opens that purchase document
// with the number as the window's own key, while it is made and after;
// nothing stays behind in the program-wide key, so a supplier form opened
// next without a key shows no supplier (the order number is also a
// supplier's here).
TEST_F(LieferstReiter, APurchaseDocumentOpensWithItsNumberAndLeavesNoKeyBehind)
{
    Formular_Schluessel.clear(); // the window under test was made the old way
    exec(QStringLiteral("insert into BESTKOPF (BESTNR, LIEFNR, BELEGART, DATUM) values (10001, 10001, 'B', CURRENT_DATE)"));
    exec(QStringLiteral("insert into BESTPOS (NUMMER, BESTNR, TEILENR, BMENGE, LIEFERKZ) values (1, 10001, 'X', 2, 'N')"));
    // The order was inserted after the window had loaded, so the tabs have to be read again.
    m_fenster->Reiter_Laden();
    ASSERT_EQ(m_fenster->grdBestellungen->Count(), 1);
    Formularregister().registrieren(QStringLiteral("TFBestell"),
                                    [](QWidget* o) -> mv::vcl::Form* { return new Bestellersatz(o); });
    Formularregister().registrieren<TFLieferst>(QStringLiteral("TFLieferst"));
    // Calls the grid's handler directly, as a click on the title would, with the column's name.
    m_fenster->grdBestellungen->OnTitleClick(*m_fenster->grdBestellungen, QStringLiteral("BESTNR"));
    const QList<mv::vcl::Form*> belege = Formularregister().instanzen(QStringLiteral("TFBestell"));
    ASSERT_EQ(belege.size(), 1);
    // A qobject_cast would not work, as the class has no Q_OBJECT. The plain cast holds because
    // the factory registered above makes only this type.
    auto* beleg = static_cast<Bestellersatz*>(belege.first());
    EXPECT_EQ(beleg->beimErzeugen, TFormularSchluessel(10001));
    EXPECT_EQ(_Formularschluessel(beleg), TFormularSchluessel(10001));
    EXPECT_TRUE(beleg->isVisible());
    EXPECT_TRUE(Formular_Schluessel.isEmpty());

    auto* leer = qobject_cast<TFLieferst*>(Formularregister().erzeugen(QStringLiteral("TFLieferst"), nullptr));
    ASSERT_TRUE(leer);
    leer->show();
    // With 10001 left in the program-wide key, the form would have found the supplier of that
    // number; 0 means it shows none.
    EXPECT_EQ(leer->LiefNr(), 0);
    leer->free();
    beleg->free();
    Formularregister().entfernen(QStringLiteral("TFLieferst"));
    Formularregister().entfernen(QStringLiteral("TFBestell"));
}

} // namespace
