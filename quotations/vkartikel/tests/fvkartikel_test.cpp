// The pre-calculation window driven as a user does (offscreen, message
// boxes and dialogs answered by the script): a new VK article from the
// menu entry, a part, two operations, the costing, "Stammartikel
// erzeugen", "VorKalkArtikel" printed to PDF; loading, copying and
// deleting with their refusals.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QButtonGroup>
#include <QComboBox>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

#include "admin/basisdaten/databasisdaten.h"
#include "articles/daten/dataartikel.h"
#include "components/vorschau/vorschau.h"
#include "articles/daten/dataeinkaufspreise.h"
#include "components/util/warengruppencombo.h"
#include "components/grid/columns.h"
#include "core/data/dataglobal.h"
#include "core/forms/listendienste.h"
#include "core/forms/mdiprocesscontrol.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "output/fensterdienste/listendienste_output.h"
#include "output/print/datareport.h"
#include "output/print/ravesettingform.h"
#include "output/print/tests/pdfinhalt.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/form.h"
#include "platform/vcl/dbcheckbox.h"
#include "platform/vcl/dblookupcombobox.h"
#include "platform/vcl/modaltreiber.h"
#include "components/infopanel/infopanel.h"
#include "components/grid/dbgrid.h"
#include "quotations/angebot/dataangebot.h"
#include "quotations/angebotform/fangebot.h"
#include "quotations/vkartikel/fvkartikel.h"
#include "quotations/vkartikel/fvkartikelpreise.h"
#include "quotations/vkartikel/vkdialoge.h"
#include "quotations/vorkalk/kalkulation.h"
#include "quotations/vorkalk/tests/vorkalktest.h"
#include "schema/testing/testdatabase.h"

// The registration functions are declared by hand. SetUp calls the ones for the VK article windows
// and the article tabs; the others are called by the single tests that need them, so a test can
// also run with a window or an interface absent.
void Formulare_VkArtikel_Registrieren(TFormularRegister& r);
void Schnittstellen_Dokumente_Registrieren(TFormularRegister& r);
void Formulare_Fertigung_Registrieren(TFormularRegister& r);
void Formulare_Artikelreiter_Registrieren(TFormularRegister& r);
void Formulare_Angebotsformular_Registrieren(TFormularRegister& r);
void Formulare_Einkaufspreise_Registrieren(TFormularRegister& r);
void Schnittstellen_Artikel_Registrieren(TFormularRegister& r);

namespace {

// Fixture for the window tests. SetUp creates the program-wide objects the window works with and
// installs a driver that answers modal dialogs, and TearDown takes everything down again in the
// opposite direction. Tests open windows with oeffnen, which records them for the clean-up.
// Database contents are written with SQL before a window is opened, or followed by a reload if it
// is open already.
class VkFenster : public mv::testing::VorkalkTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because m_dg is dereferenced further down and is not created
        // here.
        VorkalkTest::SetUp();
        MDIProcessControl_MV = new TMDIProcessControl_MV();
        m_artikel = std::make_unique<T_dataArtikel>();
        m_report = std::make_unique<T_dataReport>();
        _Listendienste_Registrieren();
        Formulare_VkArtikel_Registrieren(Formularregister());
        Formulare_Artikelreiter_Registrieren(Formularregister());
        Aktuelle_Benutzernummer = 7;
        // Positions in a parts list advance by 10: the first part gets 10, and a new one after
        // position 30 gets 40.
        m_dg->STUECKLISTENPOS_SCHRITT = 10;
        m_dg->VORKALK_FZEIT_EINHEIT = QStringLiteral("Minuten");
        // Prefix and suffix enclose the counter value. With an empty suffix and the generator set
        // to 1000 the first proposal is V1001.
        m_dg->ARTIKELNR_PRAEFIX = QStringLiteral("V");
        m_dg->ARTIKELNR_SUFFIX.clear();
        // Both directories need the trailing slash, since file names are simply appended to them,
        // as the print test does with its PDF.
        Aktuelles_Benutzerverzeichnis = mv::testing::ownTestDir() + QLatin1Char('/');
        Report_Verzeichnis = QDir(QStringLiteral(MV_VKARTIKEL_PROJECTS)).absolutePath() + QLatin1Char('/');
        // every dialog is confirmed; the print dialog writes a PDF file
        mv::vcl::Form::setModalDriver([this](mv::vcl::Form& d) {
            // Counts the dialogs that reach this driver, so a test can show that a command opened
            // none by comparing the number before and after.
            ++m_dialoge;
            if (auto* n = qobject_cast<TFArtikelNeu*>(&d))
                n->btn_UebernehmenClick();
            else if (d.className() == QLatin1String("TFStueckli_NeuTeil")) {
                // The proposal is read before the click confirms and closes the dialog. This
                // dialog is reached by class name and object names, not through its C++ type.
                m_vorschlag = d.findChild<QLineEdit*>(QStringLiteral("edArtikelNr"))->text();
                d.findChild<QPushButton*>(QStringLiteral("AdvGlowBtn_Uebernehmen"))->click();
            } else if (auto* s = qobject_cast<TFVkArtikel_In_Stamm*>(&d))
                s->btUebernehmenClick();
            else if (d.className() == QLatin1String("TFKopieName")) {
                // The number comes from m_kopie, so a test has to set it before it starts the copy
                // command.
                d.findChild<QLineEdit*>(QStringLiteral("ed_Nummer"))->setText(m_kopie);
                d.findChild<QPushButton*>(QStringLiteral("btn_OK"))->click();
            } else if (auto* r = qobject_cast<TFrmRaveSettingForm*>(&d)) {
                // The document page is selected before the start button is clicked, which sends
                // the report to a file and not to a printer.
                r->pc_Ausgabe->setCurrentIndex(TFrmRaveSettingForm::SeiteDokument);
                r->btn_Start->click();
            } else
                d.setModalResult(mv::vcl::mrCancel);
        });
    }
    void TearDown() override
    {
        // The driver goes first, because its lambda holds this fixture's pointer or references to
        // locals of a finished test.
        mv::vcl::Form::setModalDriver(nullptr);
        // the windows of the test and those its commands opened (copies)
        QList<QPointer<mv::vcl::Form>> alle = m_formen;
        // Windows opened by a command, such as the copy in its second window, are not in m_formen
        // and are found among the top-level widgets. The contains check keeps a window from being
        // listed and freed twice.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TFVkArtikel*>(w); f && !alle.contains(f))
                alle << f;
        // A QPointer turns null when its window is destroyed, so windows that closed during the
        // test are skipped.
        for (auto& f : alle)
            if (f)
                f->free();
        // Pending deletions are carried out here, while the article and report services still
        // exist for the windows being destroyed.
        abarbeiten();
        Formularregister().leeren();
        // Assigning an empty object drops the list services that SetUp registered, so the next
        // test starts without them.
        Listendienste() = TListendienste();
        // The services are released in the reverse order of their creation, and the base class
        // comes last as it came first in SetUp.
        m_report.reset();
        m_artikel.reset();
        delete MDIProcessControl_MV;
        MDIProcessControl_MV = nullptr;
        Report_Verzeichnis.clear();
        Aktuelles_Benutzerverzeichnis.clear();
        Aktuelle_Benutzernummer = 0;
        VorkalkTest::TearDown();
    }
    // Carries out deleteLater requests and other queued events. The deferred deletions are sent
    // explicitly because processEvents alone can leave them queued when no event loop is running.
    // Three rounds catch deletions that are themselves requested while earlier events are handled.
    static void abarbeiten()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
    // Opens a pre-calculation window, with the given article loaded or empty when no key is given.
    // Returns null when the class is not registered or the created form is of another type.
    TFVkArtikel* oeffnen(const QString& schluessel = QString())
    {
        // The key travels in a global that the window picks up while it is being created. It is
        // cleared straight afterwards, before show(), so that the next window does not load the
        // same article.
        Formular_Schluessel = schluessel;
        // as the menu opens it: by its class name
        auto* f = qobject_cast<TFVkArtikel*>(Formularregister().erzeugen(QStringLiteral("TFVkArtikel"), nullptr));
        Formular_Schluessel.clear();
        if (f) {
            f->show();
            // Recorded as a QPointer, so a window that the test closes itself does no harm in
            // TearDown.
            m_formen << f;
        }
        return f;
    }
    // Registers the calculation sheet for printing. The second row refers to the first by the
    // number 101, so both have to change together.
    void bericht()
    {
        exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME, REPORTGRUPPE) values "
                            "(101, 'VorKalkArtikel', 'VorKalkArtikel.rav', 'VorKalkArtikel', 'RGVorkalkulation')"));
        exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, ANZEIGEART, AUTOAUSWAHL) values (101, "
                            "'<ALLE>', 'Drucker', 'J')"));
    }
    // Adds three cost templates: material and manufacturing with value 0, and a profit surcharge.
    // Articles created afterwards get a cost line from each of them.
    void kalkulationswerte()
    {
        exec(QStringLiteral("insert into KALKULATIONSWERTE (NUMMER, KOSTENBEZEICHNUNG, KOSTENART, ERFORDERLICH, WERT, "
                            "EINHEIT, BEZUG, PLUSMINUS, STANDARDKOSTEN) values (1, 'Material', 'MK', 'J', 0, 1, 0, 1, "
                            "'J')"));
        exec(QStringLiteral("insert into KALKULATIONSWERTE (NUMMER, KOSTENBEZEICHNUNG, KOSTENART, ERFORDERLICH, WERT, "
                            "EINHEIT, BEZUG, PLUSMINUS, STANDARDKOSTEN) values (2, 'Fertigung', 'FK', 'J', 0, 1, 0, 1, "
                            "'J')"));
        // Unit 2 makes the 10 a percentage and reference 3 takes it from the manufacturing costs,
        // so costs of 3.00 give a price of 3.30.
        exec(QStringLiteral("insert into KALKULATIONSWERTE (NUMMER, KOSTENBEZEICHNUNG, KOSTENART, ERFORDERLICH, WERT, "
                            "EINHEIT, BEZUG, PLUSMINUS, STANDARDKOSTEN) values (3, 'Gewinn', 'Z', 'J', 10, 2, 3, 1, "
                            "'N')"));
    }
    // Created in SetUp and released in TearDown after the windows, which may still use it until
    // they are gone.
    std::unique_ptr<T_dataArtikel> m_artikel;
    std::unique_ptr<T_dataReport> m_report;
    // Windows opened through oeffnen, plus others a test adds itself because the scan in TearDown
    // looks for TFVkArtikel only.
    QList<QPointer<mv::vcl::Form>> m_formen;
    // Number the driver types into the copy dialog; empty until a test sets it.
    QString m_kopie;
    // Number that the new-part dialog proposed. It stays empty when that dialog never appeared,
    // which is how a test proves that nothing was opened.
    QString m_vorschlag;
    // Number of modal dialogs answered by the driver from SetUp; a driver that a test installs in
    // its place does not count here.
    int m_dialoge = 0;
};

// Follows one article from its creation to paper. The steps build on each other: the work plan
// gives the costs, the costs give the price, and the transfer and the printed sheet use what was
// saved before, so the order cannot be changed freely.
TEST_F(VkFenster, ANewArticleFromTheMenuIntoTheMasterAndOnPaper)
{
    kalkulationswerte();
    bericht();
    // The generator is raised by one before it is used, so the first number is 1001.
    exec(QStringLiteral("set generator G_VKARTIKELNR to 1000"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, ARTIKELBEZ) values ('SCHRAUBE-M8', 1, 'K', "
                        "'Sechskantschraube M8')"));
    // An hourly rate of 60 makes one minute cost 1.00, which keeps the expected values below easy
    // to check.
    exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KSTDSATZ, ARBGANGTEXT) values (100, 'Laser', 60, "
                        "'Laserschneiden')"));
    // This cost centre brings a preset set-up time of 15, which has to show up in the operation
    // made from it.
    exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KSTDSATZ, RUESTZEIT_VORGABE, ARBGANGTEXT) values "
                        "(200, 'Kanten', 90, 15, 'Abkanten')"));

    TFVkArtikel* f = oeffnen();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->objectName(), QStringLiteral("TFVkArtikel"));
    // Without an article the work area is locked and the stack shows its page for missing data.
    EXPECT_FALSE(f->pnl_Client->isEnabled());
    EXPECT_EQ(f->aopgr_Stammdaten_Container->currentWidget(), f->aop_Stammdaten_KeineDaten);

    // "Neu": the proposed number confirmed in the dialog
    f->btn_ArtikelNeu->click();
    // Prefix V, counter 1001 and an empty suffix. On failure the texts of the message boxes are
    // printed, since a refused creation explains itself there.
    ASSERT_EQ(f->Geladene_Nummer(), QStringLiteral("V1001")) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(f->pnl_Client->isEnabled());
    EXPECT_EQ(f->caption(), QStringLiteral("Vorkalkulation: V1001"));
    EXPECT_EQ(f->Typ(), QStringLiteral("E"));
    // One cost line for each of the three templates from kalkulationswerte.
    EXPECT_EQ(zeilen(QStringLiteral("VKARTIKELKOSTEN"), QStringLiteral("ARTIKELNR = 'V1001'")), 3);

    // The description is set in the dataset and then saved, so that the transfer and the printed
    // sheet further down find it.
    f->ibVkArtikel->edit();
    f->ibVkArtikel->fieldByName(QStringLiteral("ARTIKELBEZ")).setAsString(QStringLiteral("Halter geschweißt"));
    f->_Artikelkopf_Speichern(true);
    // The click on the type button changes the stored type from E to B and brings up the page for
    // assemblies.
    f->dbTyp->button(0)->click();  // Baugruppe
    EXPECT_EQ(f->Typ(), QStringLiteral("B"));
    EXPECT_EQ(f->aopgr_Stammdaten_Container->currentWidget(), f->aop_Stammdaten_Baugruppe);

    // a part of the master, the article itself refused
    ASSERT_TRUE(f->_Teil_Hinzufuegen(QStringLiteral("S"), QStringLiteral("SCHRAUBE-M8")));
    // Kind S stands for a part from the article master, kind A for a pre-calculation article. The
    // article's own number is refused here even with kind S.
    EXPECT_FALSE(f->_Teil_Hinzufuegen(QStringLiteral("S"), QStringLiteral("V1001")));
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Sie können diesen Artikel nicht sich selbst zufügen!"));
    EXPECT_EQ(f->QStueckli->recordCount(), 1);
    // The first part starts at one step of STUECKLISTENPOS_SCHRITT.
    EXPECT_EQ(f->QStueckli->fieldByName(QStringLiteral("POS")).asInteger(), 10);
    EXPECT_EQ(f->QStueckli->fieldByName(QStringLiteral("TEILBEZ")).asString(), QStringLiteral("Sechskantschraube M8"));

    // two operations; the unit time typed in the grid gives the value
    ASSERT_TRUE(f->_Arbeitsgang_Hinzufuegen(100));
    ASSERT_TRUE(f->_Arbeitsgang_Hinzufuegen(200));
    EXPECT_EQ(f->QArbeit->recordCount(), 2);
    // Adding an operation leaves the later one current, so the first one is selected before its
    // time is typed.
    f->QArbeit->first();
    f->QArbeit->edit();
    f->QArbeit->fieldByName(QStringLiteral("EZEIT")).setAsDouble(3);
    // The value follows as soon as the field is set, before anything is saved: 3 minutes at 60 per
    // hour are 3.00.
    EXPECT_DOUBLE_EQ(f->QArbeit->fieldByName(QStringLiteral("ARBWERT")).asDouble(), 3);
    // The plan has to be saved first, because the query below reads the table and not the open
    // dataset.
    ASSERT_TRUE(f->_Arbeitsplan_Speichern(true));
    // Packs both operations into one string in the order position, cost centre, set-up time,
    // set-up rate, unit rate and value. The casts fix the number format. The second operation has
    // its 15 of set-up time but no unit time yet, so its value is 0.00.
    EXPECT_EQ(scalar(QStringLiteral("select list(AGPOS || '/' || KOSTST || '/' || cast(RZEIT as integer) || '/' || "
                                    "cast(STDSATZ_RK as integer) || '/' || cast(STDSATZ_EK as integer) || '/' || "
                                    "cast(ARBWERT as numeric(9,2)), ' ') from (select * from VKARBEIT where ARTIKELNR "
                                    "= 'V1001' order by AGPOS)"))
                  .toString(),
              QStringLiteral("1/100/0/60/60/3.00 2/200/15/0/90/0.00"));

    // the costing: HK 3.00 + 10 % = 3.30
    f->btn_Kalkulation->click();
    // The price is checked in the table as well as on the label, which shows it with a decimal
    // comma.
    EXPECT_DOUBLE_EQ(kopfWert(QStringLiteral("V1001"), QStringLiteral("KALKPREIS")), 3.30);
    EXPECT_EQ(f->lbl_Kalkpreis->text(), QStringLiteral("3,30"));

    // into the master: head, parts list and work plan
    m_boxen->clear();
    // The click opens the choice dialog, which the driver confirms with its boxes as they are.
    // Head, parts list and work plan are then expected in the master.
    f->BtInArtikel->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Der Vorkalulationsartikel wurde in den Artikelstamm übernommen."));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARTIKEL where ARTIKELNR = 'V1001'")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECK_A where ARTIKELNR = 'V1001' and UTEILNR = "
                                    "'SCHRAUBE-M8'")),
              1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARBEIT_A where ARTIKELNR = 'V1001'")), 2);
    // After the transfer the window marks the article as present in the master and enables the
    // command that leads there.
    EXPECT_TRUE(f->cbArtikel_In_Stamm->isChecked());
    EXPECT_TRUE(f->BtInArtikelstamm->isEnabled());

    // "Drucken": the calculation sheet as PDF
    f->btn_Drucken->click();
    // The file takes its name from the report and lies in the user directory set up by the
    // fixture.
    const QString pdf = Aktuelles_Benutzerverzeichnis + QStringLiteral("VorKalkArtikel.pdf");
    ASSERT_TRUE(QFileInfo::exists(pdf)) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    const QString text = pdfText(pdf);
    // The expected texts come from the head, the parts list, the work plan and the cost lines, so
    // a section that printed nothing is noticed. They are decoded from UTF-8 because of the sharp
    // s.
    for (const char* erwartet : {"Vorkalkulation Artikel", "V1001", "Halter geschweißt", "SCHRAUBE-M8",
                                 "Laserschneiden", "Abkanten", "Gewinn"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(erwartet))) << erwartet << "\n" << text.toStdString();
    // Either decimal separator is accepted, so the check does not depend on the number format of
    // the report.
    EXPECT_TRUE(text.contains(QStringLiteral("3,30")) || text.contains(QStringLiteral("3.30"))) << text.toStdString();
    // No fault may have been reported on the way, even where the visible result was right.
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Adds, changes and removes lines in the four cost lists and follows the price through each
// change. The amounts build on each other from 100 of material, so a step that is moved or left
// out changes the values expected after it.
TEST_F(VkFenster, TheFourCostListsAddAndRemoveLinesAndASurchargeChangesThePrice)
{
    kalkulationswerte();
    // The additional article number of this template has to reach the cost line that is made from
    // it.
    exec(QStringLiteral("insert into KALKULATIONSWERTE (NUMMER, KOSTENBEZEICHNUNG, KOSTENART, WERT, EINHEIT, BEZUG, "
                        "PLUSMINUS, ZUSATZARTIKELNR) values (4, 'Rüsten', 'RK', 40, 1, 0, 1, 'RUEST')"));
    exec(QStringLiteral("insert into KALKULATIONSWERTE (NUMMER, KOSTENBEZEICHNUNG, KOSTENART, WERT, EINHEIT, BEZUG, "
                        "PLUSMINUS) values (5, 'Werkzeug', 'WK', 120, 1, 0, 1)"));
    // PLUSMINUS 2 makes this line a deduction; its 2 per cent are taken from the manufacturing
    // costs through reference 3.
    exec(QStringLiteral("insert into KALKULATIONSWERTE (NUMMER, KOSTENBEZEICHNUNG, KOSTENART, WERT, EINHEIT, BEZUG, "
                        "PLUSMINUS) values (6, 'Skonto', 'Z', 2, 2, 3, 2)"));
    kopf(QStringLiteral("VK-K"));
    TFVkArtikel* f = oeffnen(QStringLiteral("VK-K"));
    ASSERT_EQ(f->Geladene_Nummer(), QStringLiteral("VK-K"));
    // each list offers the templates of its kinds
    const struct {
        // Index into Kostenlisten: 0 holds material and manufacturing costs, 1 the surcharges, 2
        // the set-up costs of an order and 3 the one-off tool costs.
        int liste;
        QStringList vorlagen;
    } angebote[] = {{0, {"Fertigung", "Material"}}, {1, {"Gewinn", "Skonto"}}, {2, {"Rüsten"}}, {3, {"Werkzeug"}}};
    // Compares the offered templates together with their order, which is by name: Fertigung stands
    // before Material although it was inserted after it.
    for (const auto& a : angebote) {
        QStringList texte;
        for (int i = 0; i < f->Kostenlisten[a.liste].Vorlagen->count(); ++i)
            texte << f->Kostenlisten[a.liste].Vorlagen->itemText(i);
        EXPECT_EQ(texte, a.vorlagen) << a.liste;
    }
    // Chooses a template by its text and clicks the add button of the same list. A text that is
    // not offered gives index -1, and then nothing is added.
    auto hinzu = [&](int liste, const QString& vorlage) {
        QComboBox* box = f->Kostenlisten[liste].Vorlagen;
        box->setCurrentIndex(box->findText(vorlage));
        f->Kostenlisten[liste].Hinzufuegen->click();
    };
    // nothing chosen: nothing added
    f->Kostenlisten[0].Vorlagen->setCurrentIndex(-1);
    // With no template selected the call returns false, and the counts further down confirm that
    // no line was left behind.
    EXPECT_FALSE(f->_Kosten_Hinzufuegen(0));
    hinzu(0, QStringLiteral("Material"));
    hinzu(0, QStringLiteral("Fertigung"));
    hinzu(1, QStringLiteral("Gewinn"));
    hinzu(2, QStringLiteral("Rüsten"));
    hinzu(3, QStringLiteral("Werkzeug"));
    // The first list received two lines, the others one each.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(f->Kostenlisten[i].Zeilen->recordCount(), i == 0 ? 2 : 1) << i;
    EXPECT_EQ(scalar(QStringLiteral("select ZUSATZARTIKELNR from VKARTIKELKOSTEN where ARTIKELNR = 'VK-K' and KOSTENART "
                                    "= 'RK'"))
                  .toString(),
              QStringLiteral("RUEST"));
    // Set-up and tool costs have sums of their own, 40 and 120.
    EXPECT_EQ(f->lbl_SummeAuftragskosten->text(), QStringLiteral("40,00"));
    EXPECT_EQ(f->lbl_SummeEinmalkosten->text(), QStringLiteral("120,00"));
    EXPECT_EQ(f->Kostenlisten[1].Zeilen->fieldByName(QStringLiteral("WERTEINHEIT")).asString(), QStringLiteral("%"));

    // material 100 typed into its line: HK 100, + 10 % = 110
    f->Kostenlisten[0].Zeilen->first();
    // The test does not rely on the order of the two lines: if the first is not the material line,
    // the second one must be.
    if (f->Kostenlisten[0].Zeilen->fieldByName(QStringLiteral("KOSTENART")).asString() != QLatin1String("MK"))
        f->Kostenlisten[0].Zeilen->next();
    f->Kostenlisten[0].Zeilen->edit();
    f->Kostenlisten[0].Zeilen->fieldByName(QStringLiteral("WERT")).setAsDouble(100);
    f->Kostenlisten[0].Zeilen->post();
    // Queued events are run before the head is read, so that a recalculation started by the post
    // has been carried out.
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(kopfWert(QStringLiteral("VK-K"), QStringLiteral("HERSTELLKOSTEN")), 100);
    // 100 plus 10 per cent gives 110. The 40 of set-up costs and the 120 of tool costs are not
    // part of this price.
    EXPECT_DOUBLE_EQ(kopfWert(QStringLiteral("VK-K"), QStringLiteral("KALKPREIS")), 110);
    EXPECT_EQ(f->lbl_Kalkpreis->text(), QStringLiteral("110,00"));
    // the surcharge changed to 20 %: 120
    f->Kostenlisten[1].Zeilen->edit();
    f->Kostenlisten[1].Zeilen->fieldByName(QStringLiteral("WERT")).setAsDouble(20);
    f->Kostenlisten[1].Zeilen->post();
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(kopfWert(QStringLiteral("VK-K"), QStringLiteral("KALKPREIS")), 120);
    // a discount of 2 % of HK added: 118
    hinzu(1, QStringLiteral("Skonto"));
    // Both percentages are taken from the 100 of manufacturing costs: 100 + 20 - 2 = 118. Taking
    // the discount from the raised price would give 117.60.
    EXPECT_DOUBLE_EQ(kopfWert(QStringLiteral("VK-K"), QStringLiteral("KALKPREIS")), 118);

    // removing asks; "Nein" keeps the line
    m_boxen->answer(mv::vcl::mrNo);
    // The answer has to be queued before the click, because the question is asked and answered
    // while the click is handled.
    f->Kostenlisten[2].Entfernen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Soll dieser Eintrag gelöscht werden?"));
    EXPECT_EQ(f->Kostenlisten[2].Zeilen->recordCount(), 1);
    m_boxen->answer(mv::vcl::mrYes);
    f->Kostenlisten[2].Entfernen->click();
    EXPECT_EQ(f->Kostenlisten[2].Zeilen->recordCount(), 0);
    // Removing the line also takes its amount out of the head, not just out of the list and its
    // sum.
    EXPECT_DOUBLE_EQ(kopfWert(QStringLiteral("VK-K"), QStringLiteral("RUESTKOSTEN")), 0);
    EXPECT_EQ(f->lbl_SummeAuftragskosten->text(), QStringLiteral("0,00"));
    // the surcharge removed: back to 100 - 2 % = 98
    f->Kostenlisten[1].Zeilen->first();
    // The cursor was moved to the first line before this, so the profit surcharge is removed and
    // not the discount added last.
    m_boxen->answer(mv::vcl::mrYes);
    f->Kostenlisten[1].Entfernen->click();
    // The surcharge list asks with a wording of its own, slightly different from the one of the
    // set-up list above.
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Soll der Eintrag gelöscht werden?"));
    // Only the discount is left: 100 - 2 = 98.
    EXPECT_DOUBLE_EQ(kopfWert(QStringLiteral("VK-K"), QStringLiteral("KALKPREIS")), 98);
}

// A "Gesamtkosten im Hundert" line of 100 % is reset while the costs are
// summed; the service tells it and the window shows the warning.
TEST_F(VkFenster, AHundredPercentSurchargeIsResetWithTheWarningTheWindowShows)
{
    kopf(QStringLiteral("VK-H"));
    kosten(QStringLiteral("VK-H"), QStringLiteral("MK"), 100);
    // Value 100, unit 2 for per cent and reference 4. A percentage in the hundred is worked out
    // with the divisor 100 minus the percentage, which would be zero here.
    kosten(QStringLiteral("VK-H"), QStringLiteral("Z"), 100, 2, 4);
    TFVkArtikel* f = oeffnen(QStringLiteral("VK-H"));
    ASSERT_EQ(f->Geladene_Nummer(), QStringLiteral("VK-H"));
    // Boxes from opening the window are dropped, so that the count below belongs to the
    // recalculation.
    m_boxen->clear();
    f->_Kosten_Neu_Rechnen();
    ASSERT_EQ(m_boxen->count(), 1) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    // The expected text comes from the same function the program uses, so a new wording does not
    // break the test.
    EXPECT_EQ(m_boxen->last().text, vorkalk::hundertWarnung());
    EXPECT_EQ(m_boxen->last().type, mv::vcl::MsgType::Warning);
    // The surcharge line still exists and its stored value is 0, which leaves the price at the 100
    // of material.
    EXPECT_EQ(zeilen(QStringLiteral("VKARTIKELKOSTEN"), QStringLiteral("ARTIKELNR = 'VK-H' and BEZUG = 4 and WERT = 0")),
              1);
    EXPECT_DOUBLE_EQ(kopfWert(QStringLiteral("VK-H"), QStringLiteral("KALKPREIS")), 100);
}

// Loads a number that exists in the master but not as a pre-calculation article, first declining
// and then accepting its creation, and then tries the same number in a second window.
TEST_F(VkFenster, LoadingOffersCreationAndRefusesASecondWindow)
{
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, ARTIKELBEZ) values ('STAMM-1', 1, 'E', "
                        "'Blech')"));
    exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KSTDSATZ) values (100, 'Laser', 60)"));
    // One operation in the master, so that the accepted creation can be checked for its work plan.
    exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, ANZAHL, KOSTST, EZEIT, RZEIT) values (1, "
                        "'STAMM-1', 10, 1, 100, 2, 5)"));
    TFVkArtikel* f = oeffnen();
    // Nein: nothing created, no article
    m_boxen->answer(mv::vcl::mrOk);
    // Two boxes appear one after the other, the notice and the question. Their answers are used in
    // the order in which they were queued.
    m_boxen->answer(mv::vcl::mrNo);
    // Typed in small letters on purpose: the article STAMM-1 has to be found all the same.
    f->edt_suchtxt->setText(QStringLiteral("stamm-1"));
    f->btn_AktualisierenClick();
    EXPECT_EQ(m_boxen->texts().first(), QStringLiteral("Achtung: Artikel existiert bereits in den Stammdaten."));
    // The condition is true for each row, so this counts the whole table and would notice an
    // article under any number.
    EXPECT_EQ(zeilen(QStringLiteral("VKARTIKEL"), QStringLiteral("1 = 1")), 0);
    EXPECT_EQ(f->caption(), QStringLiteral("Vorkalkulation: "));
    EXPECT_FALSE(f->pnl_Client->isEnabled());
    // Ja: created as single part and filled from the master, work plan included
    m_boxen->clear();
    m_boxen->answer(mv::vcl::mrOk);
    m_boxen->answer(mv::vcl::mrYes);
    // The search field still holds the number from the first attempt, so it is not typed again.
    // This time the question is answered with yes.
    f->btn_AktualisierenClick();
    ASSERT_EQ(f->Geladene_Nummer(), QStringLiteral("STAMM-1"));
    EXPECT_EQ(f->Typ(), QStringLiteral("E"));
    // The operation from ARBEIT_A has arrived in the article's own work plan.
    EXPECT_EQ(f->QArbeit->recordCount(), 1);

    // the same number in a second window brings the first forward
    TFVkArtikel* g = oeffnen();
    g->edt_suchtxt->setText(QStringLiteral("STAMM-1"));
    m_boxen->clear();
    g->btn_AktualisierenClick();
    // The second window gives a notice, loads nothing and empties its search field, so the article
    // stays in a single window.
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Der gewählte Vorkalkulationsartikel ist bereits geöffnet.")));
    EXPECT_TRUE(g->Geladene_Nummer().isEmpty());
    EXPECT_TRUE(g->edt_suchtxt->text().isEmpty());

    // a failed creation (the number is taken meanwhile) leaves no empty head
    m_boxen->clear();
    // The row has no type, and loading it brings the message about the undefined type. The number
    // comes from the generator so that it does not collide with the article created above.
    exec(QStringLiteral("insert into VKARTIKEL (NUMMER, ARTIKELNR, TYP) values (gen_id(GEN_VKARTIKEL, 1), 'BELEGT', "
                        "null)"));
    g->edt_suchtxt->setText(QStringLiteral("BELEGT"));
    g->btn_AktualisierenClick();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Der Typ des Vorkalkulationsartikels wurde nicht definiert."));
}

// Copies an article and deletes the original. Each command is tried first in a way that must
// change nothing and then in the way that succeeds.
TEST_F(VkFenster, CopyAndDeleteWithTheirRefusals)
{
    kopf(QStringLiteral("VK-A"));
    kopf(QStringLiteral("VK-B"));
    // The operation makes it visible in VKARBEIT whether copying and deleting take the work plan
    // along.
    arbeitsgang(QStringLiteral("VK-A"), 1, 2, 60, 1);
    TFVkArtikel* f = oeffnen(QStringLiteral("VK-A"));
    ASSERT_EQ(f->Geladene_Nummer(), QStringLiteral("VK-A"));

    // a copy to a number that is a VK article is refused
    m_kopie = QStringLiteral("VK-B");
    // The driver types the number from m_kopie into the copy dialog. VK-B exists already, so the
    // program refuses it.
    f->btn_KopierenClick();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Achtung: Artikelnummer ist bereits vorhanden.\n\rBitte vergeben "
                                                   "Sie eine andere Artikelnummer."));
    // to a new one: copied with its work plan and opened in a second window
    m_kopie = QStringLiteral("VK-C");
    f->btn_KopierenClick();
    EXPECT_EQ(zeilen(QStringLiteral("VKARBEIT"), QStringLiteral("ARTIKELNR = 'VK-C'")), 1);
    // The copy remembers its original, which is also what the list of copies in the window is
    // built from.
    EXPECT_EQ(scalar(QStringLiteral("select KOPIE_VON_VKARTIKELNR from VKARTIKEL where ARTIKELNR = 'VK-C'")).toString(),
              QStringLiteral("VK-A"));

    // used in a parts list: asked, Nein keeps it
    teil(QStringLiteral("VK-B"), 10, QStringLiteral("A"), QStringLiteral("VK-A"), 1);
    m_boxen->clear();
    // Two questions follow each other: whether to delete, and whether to do so although VK-B uses
    // the article as a part. The first is answered with yes and the second with no.
    m_boxen->answer(mv::vcl::mrYes);
    m_boxen->answer(mv::vcl::mrNo);
    f->btn_VkLoeschenClick();
    EXPECT_EQ(zeilen(QStringLiteral("VKARTIKEL"), QStringLiteral("ARTIKELNR = 'VK-A'")), 1);
    // confirmed: deleted, the next article by number is shown
    m_boxen->clear();
    // The answers are queued anew, this time yes to both questions.
    m_boxen->answer(mv::vcl::mrYes);
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_VkLoeschenClick();
    EXPECT_EQ(zeilen(QStringLiteral("VKARTIKEL"), QStringLiteral("ARTIKELNR = 'VK-A'")), 0)
        << m_boxen->texts().join(QLatin1Char('|')).toStdString() << berichtTexte().join(QLatin1Char('|')).toStdString();
    // The work plan goes with its article, so no operation without a head is left behind.
    EXPECT_EQ(zeilen(QStringLiteral("VKARBEIT"), QStringLiteral("ARTIKELNR = 'VK-A'")), 0);
    // After the deletion the window moves on and loads the following number, VK-B, instead of
    // staying empty.
    EXPECT_EQ(f->Geladene_Nummer(), QStringLiteral("VK-B"));

    // printing without an article shows the selection message only
    TFVkArtikel* leer = oeffnen();
    m_boxen->clear();
    // Taken before the print command; an unchanged count afterwards proves that no dialog was
    // opened.
    const int dialoge = m_dialoge;
    leer->btn_DruckenClick();
    EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral("Bitte wählen Sie zunächst einen Vorkalkulationsartikel aus.")});
    EXPECT_EQ(m_dialoge, dialoge);
}

// Without the new-part dialog in the program (a fault of its composition)
// F4 names the missing window and creates nothing.
TEST_F(VkFenster, NewSubPartNamesAMissingDialog)
{
    // Type B, because the new part is added to the parts list of an assembly.
    kopf(QStringLiteral("4711"), QStringLiteral("B"));
    teil(QStringLiteral("4711"), 10, QStringLiteral("S"), QStringLiteral("A"), 1);
    TFVkArtikel* f = oeffnen(QStringLiteral("4711"));
    ASSERT_EQ(f->Geladene_Nummer(), QStringLiteral("4711"));
    // The precondition of the test: SetUp does not register the dialog, and this check notices it
    // should that change.
    ASSERT_FALSE(Formularregister().vorhanden(QStringLiteral("TFStueckli_NeuTeil")));
    m_boxen->clear();
    f->btn_StueLi_Neu->click();
    // A single box with the text built by the program's own function, so the wording need not be
    // repeated here.
    EXPECT_EQ(m_boxen->texts(), QStringList{_Nicht_Enthalten_Text(QStringLiteral("TFStueckli_NeuTeil"))});
    EXPECT_TRUE(m_vorschlag.isEmpty());
    // 4711-20 would have been the number, since the last position is 10 and the step is 10.
    EXPECT_EQ(zeilen(QStringLiteral("VKARTIKEL"), QStringLiteral("ARTIKELNR = '4711-20'")), 0);
}

// F4 in the parts list: the sub-part "4711-40" after position 30, created
// as a VK article of its own and listed with POS 40
TEST_F(VkFenster, NewSubPartTakesTheProposedNumber)
{
    // This registration brings the new-part dialog into the program, which the test before does
    // without.
    Formulare_Fertigung_Registrieren(Formularregister());
    kopf(QStringLiteral("4711"), QStringLiteral("B"));
    teil(QStringLiteral("4711"), 10, QStringLiteral("S"), QStringLiteral("A"), 1);
    teil(QStringLiteral("4711"), 30, QStringLiteral("S"), QStringLiteral("B"), 1);
    TFVkArtikel* f = oeffnen(QStringLiteral("4711"));
    ASSERT_EQ(f->Geladene_Nummer(), QStringLiteral("4711"));
    m_boxen->answer(mv::vcl::mrNo);  // not opened now
    f->btn_StueLi_Neu->click();
    // The proposal is the assembly's number and the next position: 30 plus the step of 10 gives
    // 40.
    EXPECT_EQ(m_vorschlag, QStringLiteral("4711-40"));
    EXPECT_EQ(zeilen(QStringLiteral("VKARTIKEL"), QStringLiteral("ARTIKELNR = '4711-40' and TYP = 'E'")), 1);
    // The value read here is the position itself and not a count. Kind A marks the new part as a
    // pre-calculation article.
    EXPECT_EQ(anzahl(QStringLiteral("select POS from VKSTUECK where ARTIKELNR = '4711' and UTEILNR = '4711-40' and "
                                    "UTEILKZ = 'A'")),
              40);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie das erzeugte Unterteil jetzt öffnen?"));
    // the same number again is refused
    exec(QStringLiteral("delete from VKSTUECK where UTEILNR = '4711-40'"));
    // With the row gone the last position is 30 again and the same number is proposed, but the
    // article 4711-40 itself still exists. That is why the second attempt is refused.
    m_boxen->clear();
    f->btn_StueLi_Neu->click();
    EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral("Die eingegebene Artikelnummer ist bereits als Kalkulation "
                                                           "vorhanden.")});
}

// Needs neither window nor database, because the weight is computed by a static function.
TEST(VkFormat, WeightOfOneFormat)
{
    const struct {
        // Sizes in millimetres, then specific weight, factor and expected result. 3000 x 1500 x 2
        // are 9 cubic decimetres, times 7.85 gives 70.65. Without a specific weight the area
        // counts: 0.5 square metres times 3 gives 1.5. Without sizes one square metre is assumed,
        // so a factor of 2 gives 2.
        double x, y, z, spez, faktor, gewicht;
    } faelle[] = {{0, 0, 0, 0, 2, 2},                // a square metre of one unit
                  {3000, 1500, 2, 7.85, 1, 70.65},   // sheet by its specific weight
                  {1000, 500, 0, 0, 3, 1.5}};        // by the factor
    // Compared with a small tolerance, since the results are products of floating point numbers.
    for (const auto& f : faelle)
        EXPECT_NEAR(TFVkArtikel::_Formatgewicht_Rechnen(f.x, f.y, f.z, f.spez, f.faktor), f.gewicht, 1e-9);
}

// the head's material price red while it differs from the master; a
// correction of the master computes the format anew and takes the price
// parts whose stored costs are outdated, a master article and an unknown
// part stand out in the parts grid
TEST_F(VkFenster, PartsGridMarksOutdatedCostsAndTheKindOfPart)
{
    kopf(QStringLiteral("VK-P"), QStringLiteral("B"));
    kopf(QStringLiteral("VK-U"));
    // The current costs of VK-U are 5 for material and 3 for manufacturing. The rows below store
    // matching and differing values against them.
    kosten(QStringLiteral("VK-U"), QStringLiteral("MK"), 5);
    kosten(QStringLiteral("VK-U"), QStringLiteral("FK"), 3);
    // Placeholders in the order number, position, kind, part number, material costs and
    // manufacturing costs.
    const QString teil = QStringLiteral("insert into VKSTUECK (NUMMER, ARTIKELNR, POS, UTEILKZ, UTEILNR, UTEILMENGE, "
                                        "MATKOSTEN, FERTKOSTEN) values (%1, 'VK-P', %2, '%3', '%4', 1, %5, %6)");
    exec(teil.arg(1).arg(10).arg(QStringLiteral("A"), QStringLiteral("VK-U")).arg(5).arg(3));       // up to date
    exec(teil.arg(2).arg(20).arg(QStringLiteral("A"), QStringLiteral("VK-U")).arg(4).arg(3));       // material outdated
    exec(teil.arg(3).arg(30).arg(QStringLiteral("A"), QStringLiteral("GIBTSNICHT")).arg(0).arg(0)); // unknown part
    // M-1 exists in the article master, so its row is a master article and not an unknown part.
    exec(QStringLiteral("insert into ARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ, TYP) values (1, 'M-1', 'Schraube', 'K')"));
    exec(teil.arg(4).arg(40).arg(QStringLiteral("S"), QStringLiteral("M-1")).arg(0).arg(0));
    TFVkArtikel* f = oeffnen(QStringLiteral("VK-P"));
    ASSERT_NE(f, nullptr);
    mv::comp::TwowDBGrid* g = f->brStueckli1;
    ASSERT_EQ(g->Count(), 4);
    // The colours are decided in this handler and the lambda below calls it directly, so it has to
    // be set.
    ASSERT_TRUE(g->OnCalcCellColors);
    const QColor weiss(Qt::white), hellrot(0xFF, 0x80, 0x80), gelb(Qt::yellow);
    // Returns the brush and pen colour that the handler gives the cell of a position and a column.
    // It looks for the row by its position, so the order of the rows in the grid does not matter.
    auto farbe = [&](int pos, const char* feld) {
        for (int i = 0; i < g->Count(); ++i) {
            if (g->GetAsIntegerByIndex(i, QStringLiteral("POS")) != pos)
                continue;
            // The handler takes its values from the row the data link points to, so the link is
            // moved before the call.
            g->DataLink().DisplayIndex = i;
            mv::comp::TwowDBGridColumn* spalte = g->Columns().ColumnByName(QLatin1String(feld));
            // Fresh defaults for each call: a white background and dark blue text. Getting them
            // back means that the handler left the cell alone.
            QBrush pinsel(weiss);
            QPen stift(Qt::darkBlue);
            QFont schrift;
            bool kontrast = true;
            g->OnCalcCellColors(*g, *spalte, pinsel, stift, schrift, kontrast);
            return std::pair{pinsel.color(), stift.color()};
        }
        // A position that is not in the grid gives invalid colours, which match none of the
        // expected ones, so the check fails instead of passing by chance.
        return std::pair{QColor(), QColor()};
    };
    EXPECT_EQ(farbe(10, "MATKOSTEN").first, weiss);
    EXPECT_EQ(farbe(10, "FERTKOSTEN").first, weiss);
    // Stored are 4 for material against the current 5, so this cell is marked. The 3 for
    // manufacturing still agree and stay white.
    EXPECT_EQ(farbe(20, "MATKOSTEN").first, hellrot);
    EXPECT_EQ(farbe(20, "FERTKOSTEN").first, weiss);
    EXPECT_EQ(farbe(10, "POS"), (std::pair{weiss, QColor(Qt::darkBlue)}));
    // An unknown part keeps its white background and gets light red text.
    EXPECT_EQ(farbe(30, "POS"), (std::pair{weiss, hellrot}));
    // A part from the master is shown in black on yellow.
    EXPECT_EQ(farbe(40, "POS"), (std::pair{gelb, QColor(Qt::black)}));
    // computing the costs anew clears the mark
    f->_Stueckli_Aktualisieren();
    // The stored 4 has been replaced by the current 5, so the handler finds no difference any
    // more.
    EXPECT_EQ(farbe(20, "MATKOSTEN").first, weiss);
}

TEST_F(VkFenster, MaterialPriceMarkedAndTakenAfterACorrection)
{
    // The purchase price and the calculated price differ, and both have three decimals, so the
    // comparison has to round as well as pick the right one.
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, FORMATX, FORMATY, FORMATZ, PREIS, KALKEKPREIS, "
                        "SPEZIFISCHES_GEWICHT, FAKTOR, PREISEINH) values (5, 'Blech 2mm', 3000, 1500, 2, 120.456, "
                        "130.004, 7.85, 1, 1)"));
    kopf(QStringLiteral("VK-E"));
    // 120.46 is the purchase price 120.456 rounded to two decimals.
    exec(QStringLiteral("update VKARTIKEL set MATERIALNR = 5, MATERIALPREIS = 120.46, TEILEMASS1 = 500, TEILEMASS2 = "
                        "300 where ARTIKELNR = 'VK-E'"));
    // With setting A the head is compared with the purchase price. After rounding both are equal,
    // so the field has no style of its own.
    m_dg->VKARTIKEL_EKPREIS = QStringLiteral("A");
    TFVkArtikel* f = oeffnen(QStringLiteral("VK-E"));
    ASSERT_NE(f, nullptr);
    f->_Material_Anzeigen();
    EXPECT_TRUE(f->dbMaterialpreis->styleSheet().isEmpty());
    // by the calculated purchase price the head's price is outdated
    m_dg->VKARTIKEL_EKPREIS = QStringLiteral("K");
    // Setting K compares with the calculated price instead, which is 130.00 after rounding and no
    // longer the head's 120.46.
    f->_Material_Anzeigen();
    EXPECT_EQ(f->dbMaterialpreis->styleSheet(), QStringLiteral("color: red"));

    // the format is corrected: weight anew, the calculated price taken, parts per format anew
    f->ibMatstamm->edit();
    // Shortening the sheet from 3000 to 2000 is the correction from which the weight, the price
    // and the number of parts below follow.
    f->ibMatstamm->fieldByName(QStringLiteral("FORMATX")).setAsDouble(2000);
    ASSERT_TRUE(f->_Format_Aktualisieren());
    // 2000 x 1500 x 2 millimetres are 6 cubic decimetres, times 7.85 gives 47.1.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select GEWICHT from MATSTAMM where MATERIALNR = 5")).toDouble(), 47.1);
    EXPECT_GT(scalar(QStringLiteral("select FORMATPREIS from MATSTAMM where MATERIALNR = 5")).toDouble(), 0);
    // The calculated price 130.004 is taken over rounded to two decimals.
    EXPECT_DOUBLE_EQ(kopfWert(QStringLiteral("VK-E"), QStringLiteral("MATERIALPREIS")), 130);
    // A sheet of 2000 x 1500 holds 4 x 5 = 20 parts of 500 x 300.
    EXPECT_DOUBLE_EQ(kopfWert(QStringLiteral("VK-E"), QStringLiteral("TEILEPROFORMAT")), 20);
    // The head now carries the calculated price, so the red mark is gone.
    EXPECT_TRUE(f->dbMaterialpreis->styleSheet().isEmpty());

    // with the scale setting the head's price is left alone
    m_dg->VKARTIKEL_EKPREIS = QStringLiteral("S");
    // The master's price is changed in the table, so that an update of the head would be noticed.
    exec(QStringLiteral("update MATSTAMM set PREIS = 99 where MATERIALNR = 5"));
    f->_Material_Anzeigen();
    f->_Materialpreis_Aktualisieren();
    EXPECT_DOUBLE_EQ(kopfWert(QStringLiteral("VK-E"), QStringLiteral("MATERIALPREIS")), 130);
    // The setting is cleared again at the end, as it was changed in the shared settings object.
    m_dg->VKARTIKEL_EKPREIS.clear();
}

// a material picked for a single part: format as part dimensions, its price
// by the setting, one part per format; the master panel follows the setting
TEST_F(VkFenster, MaterialOfASinglePart)
{
    // Two prices that differ, so the result tells which of them the setting selected.
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, FORMATX, FORMATY, PREIS, KALKEKPREIS, GEWICHT) "
                        "values (5, 'Blech 2mm', 3000, 1500, 120.456, 130, 30)"));
    kopf(QStringLiteral("VK-E"));
    m_dg->VKARTIKEL_EKPREIS = QStringLiteral("K");
    TFVkArtikel* f = oeffnen(QStringLiteral("VK-E"));
    // One call fills several fields of the head: the material number, the part dimensions, the
    // price and the number of parts.
    ASSERT_TRUE(f->_Material_Setzen(5));
    EXPECT_DOUBLE_EQ(kopfWert(QStringLiteral("VK-E"), QStringLiteral("MATERIALNR")), 5);
    EXPECT_DOUBLE_EQ(kopfWert(QStringLiteral("VK-E"), QStringLiteral("TEILEMASS1")), 3000);
    EXPECT_DOUBLE_EQ(kopfWert(QStringLiteral("VK-E"), QStringLiteral("MATERIALPREIS")), 130);
    // The part is as large as the sheet at first, so exactly one fits.
    EXPECT_DOUBLE_EQ(kopfWert(QStringLiteral("VK-E"), QStringLiteral("TEILEPROFORMAT")), 1);
    // smaller parts: 500 x 300 give 30 per format
    exec(QStringLiteral("update VKARTIKEL set TEILEMASS1 = 500, TEILEMASS2 = 300 where ARTIKELNR = 'VK-E'"));
    // The dimensions were changed in the table behind the window's back, so the head is loaded
    // again before the button computes with them.
    f->_Artikelkopf_Anzeigen(QStringLiteral("VK-E"));
    f->btAnzahl_Teile_rechnen->click();
    // 3000 / 500 = 6 and 1500 / 300 = 5 make 30 parts.
    EXPECT_DOUBLE_EQ(kopfWert(QStringLiteral("VK-E"), QStringLiteral("TEILEPROFORMAT")), 30);
    // The sheet weighs 30, which leaves 1 for each of the 30 parts.
    EXPECT_DOUBLE_EQ(kopfWert(QStringLiteral("VK-E"), QStringLiteral("GEWICHT")), 1);
    EXPECT_TRUE(f->ibMatstamm->active());
    EXPECT_TRUE(f->Materialstamm_Editierbar());
    // The window asks for the setting each time, so a change takes effect without opening it
    // again.
    m_dg->VORKALK_MATSTAMM_EDITIERBAR = QStringLiteral("N");
    EXPECT_FALSE(f->Materialstamm_Editierbar());
    // a correction is not written while the setting forbids it
    f->ibMatstamm->edit();
    f->ibMatstamm->fieldByName(QStringLiteral("FORMATX")).setAsDouble(2000);
    // The refusal is checked in the return value and in the table, where the old 3000 must remain.
    EXPECT_FALSE(f->_Materialstamm_Speichern());
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select FORMATX from MATSTAMM where MATERIALNR = 5")).toDouble(), 3000);
    m_dg->VORKALK_MATSTAMM_EDITIERBAR = QStringLiteral("J");
    // The dataset is put into edit mode and the value set again, so that the second attempt does
    // not depend on what the refused one left behind.
    f->ibMatstamm->edit();
    f->ibMatstamm->fieldByName(QStringLiteral("FORMATX")).setAsDouble(2000);
    EXPECT_TRUE(f->_Materialstamm_Speichern());
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select FORMATX from MATSTAMM where MATERIALNR = 5")).toDouble(), 2000);
    // removing the material
    m_boxen->answer(mv::vcl::mrYes);
    // The question has its answer queued beforehand. Removing the material also resets the
    // material costs computed from it.
    f->btMaterialbedarf_loeschen->click();
    EXPECT_DOUBLE_EQ(kopfWert(QStringLiteral("VK-E"), QStringLiteral("MATERIALNR")), 0);
    EXPECT_DOUBLE_EQ(kopfWert(QStringLiteral("VK-E"), QStringLiteral("GERECHNETE_MATKOSTEN")), 0);
}

// the purchase prices of a bought part take their calculated price from
// the surcharge; the copies list names the copies
TEST_F(VkFenster, PurchasePricesAndCopies)
{
    kopf(QStringLiteral("VK-K"), QStringLiteral("K"));
    kopf(QStringLiteral("VK-K2"));
    // The link to the original is written directly, so that the list of copies can be checked
    // without using the copy command.
    exec(QStringLiteral("update VKARTIKEL set KOPIE_VON_VKARTIKELNR = 'VK-K' where ARTIKELNR = 'VK-K2'"));
    TFVkArtikel* f = oeffnen(QStringLiteral("VK-K"));
    // Type K brings up the page for bought parts, on which the purchase prices are entered.
    EXPECT_EQ(f->aopgr_Stammdaten_Container->currentWidget(), f->aop_Stammdaten_Kaufteil);
    EXPECT_EQ(f->qry_Kopien->recordCount(), 1);
    EXPECT_EQ(f->qry_Kopien->fieldByName(QStringLiteral("ARTIKELNR")).asString(), QStringLiteral("VK-K2"));
    // The button starts a new price row, so the fields can be set right away without calling
    // edit().
    f->btn_EKPreise_Neu->click();
    f->ibEkPreise->fieldByName(QStringLiteral("WERT")).setAsDouble(100);
    f->ibEkPreise->fieldByName(QStringLiteral("PROZENT")).setAsDouble(10);
    f->ibEkPreise->fieldByName(QStringLiteral("KALKZUSCHLAG")).setAsDouble(5);
    // The discount of 10 per cent comes off first and the surcharge is then added as an amount:
    // 100 - 10 + 5 = 95. As a percentage it would have given 94.50.
    EXPECT_DOUBLE_EQ(f->ibEkPreise->fieldByName(QStringLiteral("KALKEKPREIS")).asDouble(), 95);
    f->ibEkPreise->post();
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select KALKEKPREIS from PREISE_EK where ARTIKELNR = 'VK-K'")).toDouble(), 95);
    // Nobody typed these two values; the window supplies type P and kind A for a new row.
    EXPECT_EQ(scalar(QStringLiteral("select TYP || KZ from PREISE_EK where ARTIKELNR = 'VK-K'")).toString(),
              QStringLiteral("PA"));
}

// "Neu" skips proposals taken in the pre-calculation or the master; a
// cancelled dialog creates nothing
// "In Artikelstamm" takes what the choice dialog hands back, also when the
// program-wide string was cleared meanwhile; nothing ticked takes nothing.
TEST_F(VkFenster, TheIntoTheMasterChoiceIsHandedBackTyped)
{
    kopf(QStringLiteral("V1001"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, ARTIKELBEZ) values ('SCHRAUBE-M8', 1, 'K', "
                        "'Sechskantschraube M8')"));
    TFVkArtikel* f = oeffnen(QStringLiteral("V1001"));
    ASSERT_EQ(f->Geladene_Nummer(), QStringLiteral("V1001"));
    ASSERT_TRUE(f->_Teil_Hinzufuegen(QStringLiteral("S"), QStringLiteral("SCHRAUBE-M8")));
    // Captured by reference, so the same driver answers the first click with nothing ticked and
    // the second with the head ticked.
    bool haken = false;
    // Takes the place of the fixture's driver until TearDown removes it. It expects the choice
    // dialog and nothing else, so any other dialog fails the test.
    mv::vcl::Form::setModalDriver([&haken](mv::vcl::Form& d) {
        auto* s = qobject_cast<TFVkArtikel_In_Stamm*>(&d);
        ASSERT_NE(s, nullptr);
        s->cbKopfdaten->setChecked(haken);
        s->cbStueckliste->setChecked(false);
        s->cbArbeitsplan->setChecked(false);
        s->btUebernehmenClick();
        // Cleared right after the confirmation, so the transfer can succeed only with what the
        // dialog handed back itself.
        Auswahl_Nummer.clear();
    });
    f->BtInArtikel->click();
    // With all three boxes empty the master receives no article.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARTIKEL where ARTIKELNR = 'V1001'")), 0);
    haken = true;
    f->BtInArtikel->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Der Vorkalulationsartikel wurde in den Artikelstamm übernommen."));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARTIKEL where ARTIKELNR = 'V1001'")), 1);
    // The parts list was not ticked, so its row stays out of the master although the head was
    // transferred.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECK_A where ARTIKELNR = 'V1001'")), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// The counter stands just before two numbers that are taken, one in each table, so the search has
// to look at both.
TEST_F(VkFenster, NewSkipsTakenNumbersAndCancelCreatesNothing)
{
    exec(QStringLiteral("set generator G_VKARTIKELNR to 1000"));
    kopf(QStringLiteral("V1001"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP) values ('V1002', 1, 'E')"));
    TFVkArtikel* f = oeffnen();
    f->_VkArtikel_Neu(QStringLiteral("10001"));
    // 1001 is a pre-calculation article and 1002 a master article, which leaves 1003 as the first
    // free number.
    EXPECT_EQ(f->Geladene_Nummer(), QStringLiteral("V1003"));
    // The customer number given to the call is stored in the new head.
    EXPECT_EQ(scalar(QStringLiteral("select ARTKUNDE from VKARTIKEL where ARTIKELNR = 'V1003'")).toString(),
              QStringLiteral("10001"));
    // Replaces the driver that would have confirmed the dialog, so the next attempt ends with a
    // cancel.
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        if (auto* n = qobject_cast<TFArtikelNeu*>(&d))
            n->btn_AbbrechenClick();
    });
    f->_VkArtikel_Neu(QString());
    // The two are V1001 and V1003, as V1002 exists in the master only.
    EXPECT_EQ(zeilen(QStringLiteral("VKARTIKEL"), QStringLiteral("1 = 1")), 2);
    // Cancelling leaves the article loaded before in the window.
    EXPECT_EQ(f->Geladene_Nummer(), QStringLiteral("V1003"));
}

// a drawing of one line from (0,0) to (100,50)
void schreibeDxf(const QString& datei)
{
    QFile f(datei);
    // A failed assertion leaves only this helper; the calling test goes on and fails when it uses
    // the file.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // DXF consists of line pairs, a group code and its value: 10 and 20 give the start point of
    // the line, 11 and 21 its end point. The file is closed when f goes out of scope, so the
    // content is on disk when the caller continues.
    f.write("0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n100\n21\n50\n0\nENDSEC\n0\nEOF\n");
}

// drawings and documents: a row per file under the article number, opened
// only when it is a document, removed with the question
TEST_F(VkFenster, DocumentsOfTheArticle)
{
    kopf(QStringLiteral("VK-D"));
    TFVkArtikel* f = oeffnen(QStringLiteral("VK-D"));
    const QString datei = mv::testing::ownTestDir() + QStringLiteral("/zeichnung.dxf");
    schreibeDxf(datei);
    // Adding the document writes its row at once and updates the list in the window.
    ASSERT_TRUE(f->_Dokument_Hinzufuegen(datei));
    EXPECT_EQ(f->qry_St_Dokumente->recordCount(), 1);
    // The row is found by the article number in SATZID. The file name is stored without its
    // directory.
    EXPECT_EQ(scalar(QStringLiteral("select DOKUID || '/' || DOKUARTNR || '/' || DATEINAME from DOKUMENTE where SATZID "
                                    "= 'VK-D'"))
                  .toString(),
              QStringLiteral("Artikel/2/zeichnung.dxf"));
    m_boxen->answer(mv::vcl::mrYes);
    // The yes for the question is queued before the click, and the question names the file of the
    // current row.
    f->btn_del_IMG->click();
    EXPECT_EQ(m_boxen->texts().first(), QStringLiteral("Soll das Domument zeichnung.dxf gelöscht werden?"));
    EXPECT_EQ(f->qry_St_Dokumente->recordCount(), 0);
}

// typing in the grids: a cost centre takes its rates, an unknown one
// changes nothing else; a part naming the article itself is refused
TEST_F(VkFenster, TypedCostCentresAndParts)
{
    // The two cost centres differ in rate, set-up time and text, so each field shows whether it
    // was taken over.
    exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KSTDSATZ, RUESTKOSTEN_VORGABE, ARBGANGTEXT) values "
                        "(100, 'Laser', 60, 0, 'Lasern')"));
    exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KSTDSATZ, RUESTZEIT_VORGABE, ARBGANGTEXT) values "
                        "(200, 'Kanten', 90, 15, 'Abkanten')"));
    kopf(QStringLiteral("VK-G"), QStringLiteral("B"));
    TFVkArtikel* f = oeffnen(QStringLiteral("VK-G"));
    ASSERT_TRUE(f->_Arbeitsgang_Hinzufuegen(100));
    f->QArbeit->edit();
    // Setting the field has the same effect as typing in the grid and looks the cost centre up
    // immediately.
    f->QArbeit->fieldByName(QStringLiteral("KOSTST")).setAsString(QStringLiteral("999"));
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Die angegebene Kostenstelle ist nicht vorhanden."));
    // The rate of cost centre 100 is still there after the failed lookup.
    EXPECT_DOUBLE_EQ(f->QArbeit->fieldByName(QStringLiteral("STDSATZ_EK")).asDouble(), 60);
    // A known number replaces rates, set-up time and text together, so nothing of the former cost
    // centre remains in the row.
    f->QArbeit->fieldByName(QStringLiteral("KOSTST")).setAsString(QStringLiteral("200"));
    EXPECT_DOUBLE_EQ(f->QArbeit->fieldByName(QStringLiteral("STDSATZ_EK")).asDouble(), 90);
    EXPECT_DOUBLE_EQ(f->QArbeit->fieldByName(QStringLiteral("STDSATZ_RK")).asDouble(), 0);
    EXPECT_DOUBLE_EQ(f->QArbeit->fieldByName(QStringLiteral("RZEIT")).asDouble(), 15);
    EXPECT_EQ(f->QArbeit->fieldByName(QStringLiteral("ARBGANG")).asString(), QStringLiteral("Abkanten"));
    ASSERT_TRUE(f->_Arbeitsplan_Speichern(true));
    // Reads the stored cost centre, not a count; after saving it is the second one.
    EXPECT_EQ(anzahl(QStringLiteral("select KOSTST from VKARBEIT where ARTIKELNR = 'VK-G'")), 200);

    // Created while the window is open, which works because the part is looked up when it is
    // added.
    kopf(QStringLiteral("VK-H"));
    ASSERT_TRUE(f->_Teil_Hinzufuegen(QStringLiteral("A"), QStringLiteral("VK-H")));
    f->QStueckli->edit();
    // VK-G is the article of this window, so this entry would make it a part of itself.
    f->QStueckli->fieldByName(QStringLiteral("UTEILNR")).setAsString(QStringLiteral("VK-G"));
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Sie können diesen Artikel nicht sich selbst hinzufügen."));
    // The refusal ends the editing, so the following save has nothing of the wrong entry to write
    // and VK-H stays in the table.
    EXPECT_FALSE(f->QStueckli->isEditing());
    f->_Stueckliste_Speichern(true);
    EXPECT_EQ(scalar(QStringLiteral("select UTEILNR from VKSTUECK where ARTIKELNR = 'VK-G'")).toString(),
              QStringLiteral("VK-H"));
    // the quantity gives the row's sum
    f->QStueckli->edit();
    f->QStueckli->fieldByName(QStringLiteral("MATKOSTEN")).setAsDouble(5);
    f->QStueckli->fieldByName(QStringLiteral("FERTKOSTEN")).setAsDouble(3);
    f->QStueckli->fieldByName(QStringLiteral("UTEILMENGE")).setAsDouble(2);
    // The sum covers both kinds of cost for the whole quantity: 2 x (5 + 3) = 16.
    EXPECT_DOUBLE_EQ(f->QStueckli->fieldByName(QStringLiteral("SELBSTKOSTEN")).asDouble(), 16);
}

// Creates a sales price in the grid, first refused for want of an article group and then accepted.
// The row is checked for the values that nobody typed.
TEST_F(VkFenster, SalesPriceTypedIntoTheGridWithItsDefaults)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, NAME, ART) values ('20001', 'MUSTER', 'Muster GmbH', "
                        "'Kunde')"));
    exec(QStringLiteral("insert into VKARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ, TYP, ARTKUNDE) values (1, 'V78', "
                        "'Deckel', 'E', '20001')"));
    exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (4, 'Stück')"));
    // The head stores the number of the unit; the field in the window has to show its name.
    exec(QStringLiteral("update VKARTIKEL set MEHNR = 4 where ARTIKELNR = 'V78'"));
    TFVkArtikel* f = oeffnen(QStringLiteral("V78"));
    ASSERT_NE(f, nullptr);
    // the head's lookups show the customer's search name and the unit
    EXPECT_EQ(f->lcKunde->currentText(), QStringLiteral("MUSTER"));
    EXPECT_EQ(f->LCMengenEinheit->currentText(), QStringLiteral("Stück"));
    // Page 2 holds the prices. They are loaded explicitly, so the test does not depend on what
    // switching the page does.
    f->Pctrl_Daten->setCurrentIndex(2);
    f->_Staffelpreise_Anzeigen();
    // an article group first
    m_boxen->clear();
    f->btnNeuerPreis->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Bitte geben Sie eine Warengruppe an."));
    // Besides the message no row may have been started, or the next post would write one.
    EXPECT_FALSE(f->ibVkPreise->isEditing());

    exec(QStringLiteral("update VKARTIKEL set ARTIKELGRUPPENR = 3 where ARTIKELNR = 'V78'"));
    // The group was set by SQL, so the window still has the old head and must load it again.
    f->_Artikelkopf_Anzeigen(QStringLiteral("V78"));
    f->_Staffelpreise_Anzeigen();
    f->btnNeuerPreis->click();
    ASSERT_TRUE(f->ibVkPreise->isEditing()) << berichtTexte().join('\n').toStdString();
    // Quantity and value are the two entries made here; the remaining columns checked below come
    // from the defaults.
    f->ibVkPreise->fieldByName(QStringLiteral("ABMENGE")).setAsDouble(10);
    f->ibVkPreise->fieldByName(QStringLiteral("WERT")).setAsDouble(5.5);
    f->ibVkPreise->post();
    // Joins the row into one string. The customer comes from the article's head, the price
    // quantity is 1 and the row is valid from today. The date is turned into the word heute, so
    // the result does not depend on the day of the run.
    EXPECT_EQ(scalar(QStringLiteral("select ARTIKELNR || '|' || KUNDENNR || '|' || TYP || '|' || WERTART || '|' || "
                                    "BERECHERLEDIGT || '|' || SKONTOFAEHIG || '|' || cast(PREISMENGE as integer) || '|' "
                                    "|| cast(ABMENGE as integer) || '|' || cast(WERT as numeric(9,2)) || '|' || "
                                    "iif(GUELTIGVON = CURRENT_DATE, 'heute', GUELTIGVON) from PREISE"))
                  .toString(),
              QStringLiteral("V78|20001|P|Preis|N|J|1|10|5.50|heute"));
}

// the article list in pick mode: the test's choice is the picked number
class ArtikellisteWahl : public mv::vcl::Form {
    Q_OBJECT
    Q_CLASSINFO("Uebergabe", "Auswahl_Nummer Auswahl_Name Auswahl_Zusatz")
    Q_PROPERTY(QString Artikeltyp MEMBER Artikeltyp)
public:
    using mv::vcl::Form::Form;
    // Published as a property, so code that does not know this class can still set it by name.
    QString Artikeltyp;
};

// Goes through the ways in which values are picked on the head and in the price grid. Each of them
// is also tried with an empty or unknown choice, which must not damage what is stored.
TEST_F(VkFenster, ArticleGroupTreePriceArticlePriceUnitAndSelection)
{
    // Supplies the basic data the window works with in this test and stays alive until the end of
    // the function.
    T_dataBasisdaten basisdaten;
    // Group 1 hangs at the root through parent number 0 and group 2 lies below it, so the tree has
    // two levels.
    exec(QStringLiteral("insert into ARTIKELGRUPPEN (NUMMER, GRUPPENNAME, OBERNUMMER) values (1, 'Blechteile', 0)"));
    exec(QStringLiteral("insert into ARTIKELGRUPPEN (NUMMER, GRUPPENNAME, OBERNUMMER) values (2, 'Laserteile', 1)"));
    exec(QStringLiteral("insert into VKARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ, TYP, ARTIKELGRUPPENR) values (1, 'V79', "
                        "'Deckel', 'E', 2)"));
    // Its calculation kind E is what the price row should take over later.
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, ARTIKELBEZ, BERECHTYP) values ('Z-1', 1, "
                        "'Rüstkosten', 'E')"));
    for (int e : {1, 100, 1000})
        exec(QStringLiteral("insert into PREISEIN (PREIS_EINH) values (%1)").arg(e));
    // The same value fills both %1 places, so the record number and the running number agree.
    for (int n : {1, 2})
        exec(QStringLiteral("insert into PREISE (NUMMER, ARTIKELNR, LFDNR, TYP, WERTART, WERT, ABMENGE, PREISMENGE, "
                            "BERECHERLEDIGT, SKONTOFAEHIG) values (%1, 'V79', %1, 'P', 'Preis', 10, 1, 1, 'N', 'J')")
                 .arg(n));
    TFVkArtikel* f = oeffnen(QStringLiteral("V79"));
    ASSERT_NE(f, nullptr);

    // the head's group tree shows the article's group; a picked node or the
    // empty entry is written at once
    EXPECT_EQ(f->tcWarenGruppe->Gruppennummer(), 2);
    // Trimmed, because the text of a nested entry can be indented in the list.
    EXPECT_EQ(f->tcWarenGruppe->currentText().trimmed(), QStringLiteral("Laserteile"));
    const QString gruppe = QStringLiteral("select ARTIKELGRUPPENR from VKARTIKEL where ARTIKELNR = 'V79'");
    // Selecting in code does not emit activated, which Qt reserves for the user's choice. The
    // signal is therefore sent by hand, and it is what makes the window save.
    ASSERT_TRUE(f->tcWarenGruppe->Waehlen(1));
    emit f->tcWarenGruppe->activated(f->tcWarenGruppe->currentIndex());
    EXPECT_EQ(scalar(gruppe).toInt(), 1);
    f->tcWarenGruppe->Leeren();
    // Index 0 is the empty entry, and choosing it sets the stored group to 0.
    emit f->tcWarenGruppe->activated(0);
    EXPECT_EQ(scalar(gruppe).toInt(), 0);

    // "Alles auswählen" / "Auswahl aufheben"
    f->Pctrl_Daten->setCurrentIndex(2);
    f->_Staffelpreise_Anzeigen();
    EXPECT_EQ(f->btn_AngebotPreise_Alle->text(), QStringLiteral("Alles auswählen"));
    f->btn_AngebotPreise_Alle->click();
    EXPECT_EQ(f->grdVkPreise->SelectedCount(), 2);
    f->btn_AngebotPreise_Keine->click();
    EXPECT_EQ(f->grdVkPreise->SelectedCount(), 0);

    // the price article from the article list: TYP "P" and the master's
    // calculation kind; an unknown typed article leaves the kind alone
    Formularregister().registrieren(QStringLiteral("TFArtListe"), [](QWidget* o) -> mv::vcl::Form* {
        return mv::vcl::createForm<ArtikellisteWahl>(o);
    });
    // Captured by reference: the test changes the string between the calls to decide what the list
    // hands back, and an empty one means that nothing was picked.
    QString wahl = QStringLiteral("Z-1");
    // Answers the dialogs of this part in place of the driver from SetUp and closes them with OK
    // even when nothing was picked.
    mv::vcl::ModalTreiber treiber([&](mv::vcl::Form& d) {
        if (!wahl.isEmpty())
            _Auswahl_Geben(&d, TAuswahl(wahl));
        d.setModalResult(mv::vcl::mrOk);
    });
    // Both rows look alike, so the number decides which one receives the article.
    ASSERT_TRUE(f->ibVkPreise->locate(QStringLiteral("NUMMER"), QVariant(2)));
    f->cdZusatzArtikelNrButtonClick();
    EXPECT_EQ(f->cdZusatzArtikelNrText->text(), QStringLiteral("Z-1"));
    f->ibVkPreise->post();
    // The E was not part of the price row; it comes from the master record of Z-1.
    EXPECT_EQ(scalar(QStringLiteral("select ZUSATZARTIKELNR || '|' || TYP || '|' || BERECHTYP from PREISE where NUMMER "
                                    "= 2"))
                  .toString(),
              QStringLiteral("Z-1|P|E"))
        << berichtTexte().join('\n').toStdString();
    wahl.clear();
    f->cdZusatzArtikelNrButtonClick();
    // Without a choice the row must not even go into edit mode.
    EXPECT_FALSE(f->ibVkPreise->isEditing());
    ASSERT_TRUE(f->ibVkPreise->locate(QStringLiteral("NUMMER"), QVariant(1)));
    f->_Preisartikel_Setzen(QStringLiteral("GIBTSNICHT"));
    f->ibVkPreise->post();
    // The coalesce is needed because joining with null makes the whole string null in SQL. The
    // dash shows that the kind is still unset for an unknown article.
    EXPECT_EQ(scalar(QStringLiteral("select ZUSATZARTIKELNR || '|' || TYP || '|' || coalesce(BERECHTYP, '-') from "
                                    "PREISE where NUMMER = 1"))
                  .toString(),
              QStringLiteral("GIBTSNICHT|P|-"));

    // the price unit is picked from the price units; nothing picked keeps it
    mv::comp::TwowDBGridColumn* einheit = f->grdVkPreise->Columns().ColumnByName(QStringLiteral("PREISMENGE"));
    // The column has to use this very combo box as its editor, since the two handlers are called
    // with it below.
    ASSERT_TRUE(einheit && einheit->Component == f->LCPreisEinheit);
    // Called directly, as the grid does when a cell opens its editor: the list is filled and the
    // stored value selected.
    einheit->OnSetEdit(*einheit, f->LCPreisEinheit, QStringLiteral("PREISMENGE"), QStringLiteral("100"));
    EXPECT_EQ(f->LCPreisEinheit->count(), 3);
    EXPECT_EQ(f->LCPreisEinheit->currentText(), QStringLiteral("100"));
    f->LCPreisEinheit->setCurrentIndex(2);
    QString wert;
    // The counterpart, called when the editor closes. It hands back the value of the chosen entry,
    // here index 2 with 1000.
    einheit->OnGetEdit(*einheit, f->LCPreisEinheit, QStringLiteral("PREISMENGE"), wert);
    EXPECT_EQ(wert.toDouble(), 1000.0);
    // 7 is not among the price units, so no entry is selected.
    einheit->OnSetEdit(*einheit, f->LCPreisEinheit, QStringLiteral("PREISMENGE"), QStringLiteral("7"));
    EXPECT_EQ(f->LCPreisEinheit->currentIndex(), -1);
    einheit->OnGetEdit(*einheit, f->LCPreisEinheit, QStringLiteral("PREISMENGE"), wert);
    // With nothing selected the row's own value is handed back, so opening and closing the editor
    // changes nothing.
    EXPECT_EQ(wert.toDouble(), f->ibVkPreise->fieldByName(QStringLiteral("PREISMENGE")).asDouble());
    EXPECT_TRUE(berichtTexte().isEmpty()) << berichtTexte().join('\n').toStdString();
}

// Covers fields that store a code but show a name or a tick box, and the selection of prices that
// ends with the page. Codes unknown to a list have to survive an edit.
TEST_F(VkFenster, DiscountGroupCalculationKindCashDiscountAndChoiceOnLeavingThePrices)
{
    // the head stores the group's code, as the article master does
    exec(QStringLiteral("insert into RABATTGRUPPEN (RABATTGRUPPE, RABATTBEZ) values ('A', 'Händler')"));
    // The leading zeros matter: treated as a number, this code would come back as 7.
    exec(QStringLiteral("insert into RABATTGRUPPEN (RABATTGRUPPE, RABATTBEZ) values ('007', 'Stammkunden')"));
    exec(QStringLiteral("insert into VKARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ, TYP, ARTIKELGRUPPENR, RABATTGRUPPENR, "
                        "RABATTFAEHIG) values (1, 'V80', 'Winkel', 'E', 3, 'A', 'J')"));
    exec(QStringLiteral("insert into PREISE (NUMMER, ARTIKELNR, LFDNR, TYP, WERTART, WERT, ABMENGE, PREISMENGE, "
                        "BERECHERLEDIGT, SKONTOFAEHIG, BERECHTYP) values (1, 'V80', 1, 'P', 'Preis', 10, 1, 1, 'N', "
                        "'J', 'A')"));
    // This row has the calculation kind I, for which the combo box has no entry.
    exec(QStringLiteral("insert into PREISE (NUMMER, ARTIKELNR, LFDNR, TYP, WERTART, WERT, ABMENGE, PREISMENGE, "
                        "BERECHERLEDIGT, SKONTOFAEHIG, BERECHTYP) values (2, 'V80', 2, 'P', 'Preis', 20, 1, 1, 'N', "
                        "'N', 'I')"));
    TFVkArtikel* f = oeffnen(QStringLiteral("V80"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->lcRabattgruppe->currentText(), QStringLiteral("A"));
    // Looks the entry up by its key, so the position of the group in the list does not matter.
    const int stamm = f->lcRabattgruppe->indexOfKey(QStringLiteral("007"));
    ASSERT_GE(stamm, 0);
    f->lcRabattgruppe->setCurrentIndex(stamm);
    // Sent by hand, because setCurrentIndex does not emit activated and the choice would otherwise
    // go unnoticed.
    emit f->lcRabattgruppe->activated(stamm);
    // the discount flag of the prices tab is the head's
    f->Pctrl_Daten->setCurrentIndex(2);
    EXPECT_TRUE(f->cbRabattfaehig->isChecked());
    f->cbRabattfaehig->click();
    // Saves the group and the flag together. The flag was switched from J to N by the click on the
    // prices page.
    EXPECT_TRUE(f->_Artikelkopf_Speichern(false));
    EXPECT_EQ(scalar(QStringLiteral("select RABATTGRUPPENR || '|' || RABATTFAEHIG from VKARTIKEL where ARTIKELNR = "
                                    "'V80'"))
                  .toString(),
              QStringLiteral("007|N"));

    // the calculation kind shows its name and is picked from the two kinds;
    // a kind of the master that the list does not know stays
    mv::comp::TwowDBGridColumn* art = f->grdVkPreise->Columns().ColumnByName(QStringLiteral("BERECHTYP"));
    ASSERT_TRUE(art && art->Component == f->cbBerechnungsArt);
    // All three are needed for a cell that can be edited in place.
    EXPECT_TRUE(art->Editable && art->InlineEdit && !art->ReadOnly);
    const struct {
        // Stored code on the left and shown text on the right. An unknown code is shown as it is
        // and an empty one stays empty.
        const char* gespeichert;
        const char* gezeigt;
    } anzeige[] = {{"A", "pro Auftrag"}, {"E", "einmalig"}, {"I", "I"}, {"", ""}};
    for (const auto& fall : anzeige) {
        QString w = QLatin1String(fall.gespeichert);
        art->DoGetValue(w);
        EXPECT_EQ(w, QString::fromUtf8(fall.gezeigt)) << fall.gespeichert;
    }
    ASSERT_TRUE(f->ibVkPreise->locate(QStringLiteral("NUMMER"), QVariant(2)));
    QString wert;
    art->OnSetEdit(*art, f->cbBerechnungsArt, QStringLiteral("BERECHTYP"), QStringLiteral("I"));
    EXPECT_EQ(f->cbBerechnungsArt->currentIndex(), -1);
    art->OnGetEdit(*art, f->cbBerechnungsArt, QStringLiteral("BERECHTYP"), wert);
    EXPECT_EQ(wert, QStringLiteral("I"));
    art->OnSetEdit(*art, f->cbBerechnungsArt, QStringLiteral("BERECHTYP"), QStringLiteral("A"));
    EXPECT_EQ(f->cbBerechnungsArt->currentText(), QStringLiteral("pro Auftrag"));
    // Index 1 is the entry for a single charge, which is stored as E.
    f->cbBerechnungsArt->setCurrentIndex(1);
    art->OnGetEdit(*art, f->cbBerechnungsArt, QStringLiteral("BERECHTYP"), wert);
    EXPECT_EQ(wert, QStringLiteral("E"));

    // cash discount is a tick box of the row
    mv::comp::TwowDBGridColumn* skonto = f->grdVkPreise->Columns().ColumnByName(QStringLiteral("SKONTOFAEHIG"));
    ASSERT_TRUE(skonto);
    EXPECT_EQ(skonto->DisplayType(), mv::comp::TwowDBGridDisplay::wowColumnCheckBox);
    EXPECT_TRUE(skonto->Editable && skonto->InlineEdit && !skonto->ReadOnly);

    // the choice of sales prices goes when the tab is left
    f->btn_AngebotPreise_Alle->click();
    EXPECT_EQ(f->grdVkPreise->SelectedCount(), 2);
    // Switching to another page is enough to drop the selection, without any command.
    f->Pctrl_Daten->setCurrentIndex(1);
    EXPECT_EQ(f->grdVkPreise->SelectedCount(), 0);
    EXPECT_TRUE(berichtTexte().isEmpty()) << berichtTexte().join('\n').toStdString();
}

// Checks the case counter on the button, the commands that need the archive modules and the index
// values for filing.
TEST_F(VkFenster, CasesScanAndFilingIndexOfTheArticle)
{
    // The description is RTF, so the test can tell whether the index receives its markup or its
    // text.
    exec(QStringLiteral("insert into VKARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ, TYP, DMS_GRUPPE_NR) values (5, 'V81', "
                        "'{\\rtf1\\ansi Halter {\\b rund}}', 'E', 44)"));
    exec(QStringLiteral("insert into VORGANG (NUMMER, ZIEL_BELEG_ART, ZIEL_BELEG_NR) values (1, 'Vorkalkulation', "
                        "'V81')"));
    // Has the same document number but another document kind, so it must not be counted. That is
    // why the button shows 1.
    exec(QStringLiteral("insert into VORGANG (NUMMER, ZIEL_BELEG_ART, ZIEL_BELEG_NR) values (2, 'Angebot (Kunde)', "
                        "'V81')"));
    TFVkArtikel* f = oeffnen(QStringLiteral("V81"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->AdvGlowBtn_Vorgang->text(), QStringLiteral("Vorgang (1)"));
    EXPECT_TRUE(f->AdvGlowBtn_Vorgang->isEnabled());
    // the archive area's modules are not there: its commands say so
    Schnittstellen_Dokumente_Registrieren(Formularregister());
    // The interface for documents is registered, but the modules behind it are not. The command is
    // therefore reached and answers with the name of the missing module.
    m_boxen->clear();
    f->AdvGlowBtn_Vorgang->click();
    EXPECT_TRUE(m_boxen->contains(_Nicht_Enthalten_Text(QStringLiteral("TDM_DMS"))));
    m_boxen->clear();
    // Scanning needs a different module, so the message names that one and the call returns false.
    EXPECT_FALSE(f->_Scan_Indexdaten());
    EXPECT_TRUE(m_boxen->contains(_Nicht_Enthalten_Text(QStringLiteral("TDM_ExtendedSideBar"))));
    // the index a printed article is filed with: the description as plain text
    QString felder, werte;
    // Fills two lists separated by semicolons. Names and values belong together by their place, so
    // both have to keep the same order.
    f->_DMS_Indexdaten(QStringLiteral("PDF"), felder, werte);
    EXPECT_EQ(felder, QStringLiteral("VK_ARTIKEL_NUMMER;ARTIKEL_NUMMER;VK_ARTIKEL_BEZEICHNUNG;AUSGABE_FORMAT"));
    EXPECT_EQ(werte, QStringLiteral("V81;V81;Halter rund;PDF"));
}

// The price window is not modal, so the user can change rows or open further windows before taking
// a price. The parts window must remember the row and the price window it is waiting for.
TEST_F(VkFenster, PurchasePriceTakenInThePriceListGoesIntoThePartsRowItWasOpenedFor)
{
    // the article area's purchase price window, reached through its interface
    Schnittstellen_Artikel_Registrieren(Formularregister());
    Formulare_Einkaufspreise_Registrieren(Formularregister());
    kopf(QStringLiteral("VK-P"), QStringLiteral("B"));
    // Both parts start with costs of 0, so any price that arrives in a row is visible.
    const QString teil = QStringLiteral("insert into VKSTUECK (NUMMER, ARTIKELNR, POS, UTEILKZ, UTEILNR, UTEILMENGE, "
                                        "MATKOSTEN, FERTKOSTEN) values (%1, 'VK-P', %2, 'S', '%3', 1, 0, 0)");
    exec(teil.arg(1).arg(10).arg(QStringLiteral("M-1")));
    exec(teil.arg(2).arg(20).arg(QStringLiteral("M-2")));
    exec(QStringLiteral("insert into ARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ) values (901, 'M-1', 'Teil 1')"));
    exec(QStringLiteral("insert into ARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ) values (902, 'M-2', 'Teil 2')"));
    // a price of 250 per 100 pieces for each part (2.50 each), 12.50 per piece for M-2
    exec(QStringLiteral("insert into PREISE_EK (NUMMER, TYP, KZ, ARTIKELNR, WERT, PREISMENGE) values (1, 'P', 'A', "
                        "'M-1', 250, 100)"));
    exec(QStringLiteral("insert into PREISE_EK (NUMMER, TYP, KZ, ARTIKELNR, WERT, PREISMENGE) values (2, 'P', 'A', "
                        "'M-2', 12.5, 1)"));
    // Returns the price window opened last, which the command itself does not hand to the test.
    const auto letzteListe = [] { return Formularregister().letzteInstanz(QStringLiteral("TFPreiseEinkauf")); };
    // "Preis übernehmen" on the first row of a price window, as the user clicks it
    const auto nehmen = [](QWidget* liste) {
        // Found by its object name, so the test needs no type of the article area. The parameter
        // is a plain widget for the same reason.
        auto* knopf = liste->findChild<QPushButton*>(QStringLiteral("btnPreisUebernehmen"));
        ASSERT_NE(knopf, nullptr);
        knopf->click();
    };
    TFVkArtikel* f = oeffnen(QStringLiteral("VK-P"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->btn_StueLi_EkPreisliste->text(), QStringLiteral("Ek-Preisliste"));
    // Row 2 is current when the window is opened, so a price taken there belongs to it.
    ASSERT_TRUE(f->QStueckli->locate(QStringLiteral("NUMMER"), QVariant(2)));
    f->btn_StueLi_EkPreisliste->click();
    // A QPointer, because the window may be destroyed during the test.
    QPointer<QWidget> liste = letzteListe();
    ASSERT_TRUE(liste);
    EXPECT_EQ(liste->windowTitle(), QStringLiteral("Preise u. Definitionen im Einkauf"));
    // preset on the row's part, the kind "Artikel" locked
    auto* suchtext = liste->findChild<QLineEdit*>(QStringLiteral("edt_Suchtext"));
    ASSERT_NE(suchtext, nullptr);
    EXPECT_EQ(suchtext->text(), QStringLiteral("M-2"));
    // The window is open but no price has been taken, so there is nothing to hand over yet.
    EXPECT_FALSE(f->_EkPreis_Uebernehmen());

    // the user moves to another row, takes a price there and comes back
    ASSERT_TRUE(f->QStueckli->locate(QStringLiteral("NUMMER"), QVariant(1)));
    nehmen(liste);
    EXPECT_TRUE(f->_EkPreis_Uebernehmen());
    // Lists both rows with their costs, so a price that lands in the wrong row is noticed as well.
    const QString kosten = QStringLiteral("select list(NUMMER || ':' || cast(MATKOSTEN as numeric(9,2)), ' ') from "
                                          "(select NUMMER, MATKOSTEN from VKSTUECK order by NUMMER)");
    EXPECT_EQ(scalar(kosten).toString(), QStringLiteral("1:0.00 2:12.50"));
    // taken once
    EXPECT_FALSE(f->_EkPreis_Uebernehmen());
    // Runs pending events and deletions of the first round before new price windows are opened.
    abarbeiten();

    // opened twice for row 1: neither the earlier window nor one opened
    // elsewhere (the menu, an article) hands a price to this row
    ASSERT_TRUE(f->QStueckli->locate(QStringLiteral("NUMMER"), QVariant(1)));
    // From here on the first window is waited for, until the second click below replaces it.
    f->btn_StueLi_EkPreisliste->click();
    QPointer<QWidget> erste = letzteListe();
    f->btn_StueLi_EkPreisliste->click();
    QPointer<QWidget> zweite = letzteListe();
    ASSERT_TRUE(erste);
    ASSERT_TRUE(zweite);
    // A second window has to be created and not the first one brought forward, or the next checks
    // would prove nothing.
    ASSERT_NE(zweite, erste);
    nehmen(erste);
    EXPECT_FALSE(f->_EkPreis_Uebernehmen());
    QPointer<QWidget> anderswo = Formularregister().erzeugen(QStringLiteral("TFPreiseEinkauf"), nullptr);
    ASSERT_TRUE(anderswo);
    // Created without the parts window, so no row is waiting for a price from it.
    anderswo->show();
    nehmen(anderswo);
    EXPECT_FALSE(f->_EkPreis_Uebernehmen());
    // The window opened last is the one that counts, and it still delivers after the two others
    // were ignored.
    nehmen(zweite);
    EXPECT_TRUE(f->_EkPreis_Uebernehmen());
    // 250 per 100 pieces are 2.50 for one piece; the 12.50 of the other row is untouched.
    EXPECT_EQ(scalar(kosten).toString(), QStringLiteral("1:2.50 2:12.50"));
    abarbeiten();

    // a window closed without a price ends the wait
    f->btn_StueLi_EkPreisliste->click();
    QPointer<QWidget> dritte = letzteListe();
    ASSERT_TRUE(dritte);
    dritte->close();
    // Events are run so that the closing has taken full effect before the test asks for a price.
    abarbeiten();
    EXPECT_FALSE(f->_EkPreis_Uebernehmen());
    EXPECT_EQ(scalar(kosten).toString(), QStringLiteral("1:2.50 2:12.50"));
    // Destroyed windows give null here, which the cast passes on, so only those that still exist
    // are freed.
    for (auto* l : {liste.data(), erste.data(), zweite.data(), anderswo.data(), dritte.data()})
        if (auto* form = qobject_cast<mv::vcl::Form*>(l))
            form->free();
    abarbeiten();
    EXPECT_TRUE(berichtTexte().isEmpty()) << berichtTexte().join('\n').toStdString();
}

// Follows the prices of an article from scale prices through the sales price list into a
// quotation. Each stage takes its rows from the one before, so the three quantities run through
// the whole test.
TEST_F(VkFenster, PricesTabFromScalePricesToAQuotation)
{
    Formulare_Angebotsformular_Registrieren(Formularregister());
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, NAME, ART) values ('20001', 'MUSTER', 'Muster GmbH', "
                        "'Kunde')"));
    // Set-up costs of 100 and a price of 8 per piece are the basis of the scale prices below.
    exec(QStringLiteral("insert into VKARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ, TYP, RUESTKOSTEN, MATKOST, FERTKOST, "
                        "KALKPREIS, ARTKUNDE, ARTIKELGRUPPENR) values (1, 'V77', 'Halter', 'E', 100, 5, 3, 8, '20001', "
                        "3)"));
    T_dataAngebot angebote;
    TFVkArtikel* f = oeffnen(QStringLiteral("V77"));
    ASSERT_NE(f, nullptr);
    f->Pctrl_Daten->setCurrentIndex(2);
    // three scale prices typed in
    for (const char* menge : {"1", "50", "100"}) {
        // The button asks for the quantity in an input box, so the answer has to be waiting before
        // the click.
        m_boxen->answerInput(QLatin1String(menge));
        f->BtStaffelpreisNeu->click();
    }
    ASSERT_EQ(f->grdStaffelpreise->Count(), 3) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    // The set-up costs are spread over the quantity: 8 + 100 / 1 = 108, 8 + 100 / 50 = 10 and 8 +
    // 100 / 100 = 9.
    EXPECT_EQ(scalar(QStringLiteral("select list(cast(PREIS as numeric(9,2)), ' ') from (select * from VKARTIKELPREISE "
                                    "order by MENGE)"))
                  .toString(),
              QStringLiteral("108.00 10.00 9.00"));
    // the price list is empty and nothing is chosen: every scale goes over
    f->BtPreiseUebernehmen->click();
    EXPECT_EQ(f->grdVkPreise->Count(), 3);
    // with prices in the list a choice is needed
    m_boxen->clear();
    f->BtPreiseUebernehmen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Es sind keine Preise selektiert !"));

    // an expired price and a charged one are offered but not chosen
    exec(QStringLiteral("update PREISE set GUELTIGBIS = CURRENT_DATE - 1 where ABMENGE = 50"));
    // Marked as charged by BERECHERLEDIGT J; its quantity of 500 sets it apart from the three
    // scales.
    exec(QStringLiteral("insert into PREISE (NUMMER, ARTIKELNR, LFDNR, GUELTIGVON, ABMENGE, WERTART, WERT, "
                        "BERECHERLEDIGT, TYP, SKONTOFAEHIG, PREISMENGE) values (990, 'V77', 9, CURRENT_DATE, 500, "
                        "'Preis', 7, 'J', 'P', 'J', 1)"));
    // cancelling the choice makes no quotation
    const int vorher = anzahl(QStringLiteral("select count(*) from ANGEBOTSTAMM"));
    QString titel;
    int angeboten = 0;
    // Looks at the choice window and then cancels it. Title and row count are copied first,
    // because the window is closed afterwards.
    mv::vcl::ModalTreiber abbruch([&](mv::vcl::Form& d) {
        if (auto* w = qobject_cast<TFVkArtikelPreise*>(&d)) {
            titel = w->ip_Header->Title();
            angeboten = w->grid_Preise->Count();
            w->btn_Abbruch->click();
        } else
            d.setModalResult(mv::vcl::mrCancel);
    });
    f->BtAngebotErzeugen->click();
    EXPECT_EQ(titel, QStringLiteral("Auswahl der Angebotspreise für Artikel 'V77'"));
    // The three scales and the charged price.
    EXPECT_EQ(angeboten, 4);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANGEBOTSTAMM")), vorher);
    // A cancelled choice must not leave a number behind in the global string, where a later
    // command could pick it up.
    EXPECT_TRUE(Auswahl_Nummer.isEmpty());

    QStringList vorgewaehlt;
    mv::vcl::ModalTreiber treiber([&](mv::vcl::Form& d) {
        if (auto* w = qobject_cast<TFVkArtikelPreise*>(&d)) {
            mv::comp::TwowDBGrid* g = w->grid_Preise;
            // Collects the quantities that are already selected when the window opens. The
            // decimals are cut off, so 100.00 is noted as 100.
            for (bool da = g->FindFirstSelected(); da; da = g->FindNextSelected())
                vorgewaehlt << g->GetAsStringByIndex(g->Index(), QStringLiteral("ABMENGE")).section(QLatin1Char('.'), 0, 0);
            // the expired one chosen by hand as well
            for (int i = 0; i < g->Count(); ++i)
                if (g->GetAsIntegerByIndex(i, QStringLiteral("ABMENGE")) == 50)
                    g->SetSelectedByIndex(i, true);
            // The selection as it stands now goes into the quotation: the two preselected prices
            // and the one for 50.
            w->btn_Uebernehmen->click();
        } else
            d.setModalResult(mv::vcl::mrCancel);
    });
    f->BtAngebotErzeugen->click();
    // Sorted as text, so the check does not depend on the order in which the grid reports its
    // selection.
    vorgewaehlt.sort();
    EXPECT_EQ(vorgewaehlt, (QStringList{QStringLiteral("1"), QStringLiteral("100")}));
    // The highest number is that of the quotation just made; 0 would mean that there is none.
    const int nr = scalar(QStringLiteral("select max(ANGEBOTNR) from ANGEBOTSTAMM")).toInt();
    ASSERT_GT(nr, 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    // The three quantities share position 1, as they are alternative prices of one item. The
    // charged price for 500 is absent, because it was not selected.
    EXPECT_EQ(scalar(QStringLiteral("select list(POS || ':' || ARTIKELNR || ':' || cast(BMENGE as integer), ' ') from "
                                    "(select * from ANGEBOTPOS where ANGEBOTNR = %1 order by NUMMER)")
                         .arg(nr))
                  .toString(),
              QStringLiteral("1:V77:1 1:V77:50 1:V77:100"));
    // The command opens the quotation window itself, and it has to show the new number.
    auto* angebot = qobject_cast<TFAngebot*>(Formularregister().letzteInstanz(QStringLiteral("TFAngebot")));
    ASSERT_NE(angebot, nullptr);
    EXPECT_EQ(angebot->AngebotNr(), nr);
    // Recorded by hand, because TearDown looks for unrecorded windows of type TFVkArtikel only.
    m_formen << angebot;
    // the article's quotation rows are listed on the tab
    f->_Staffelpreise_Anzeigen();
    EXPECT_EQ(f->wowgrd_AngebotPos->Count(), 3);
}

} // namespace

#include "fvkartikel_test.moc"

// the preview beside the documents follows the row: a drawing and a picture
// are shown, a Word document by its first page; a damaged picture or Word
// document and a missing file are said once each, a
// kind without view shows the panel's notice
TEST_F(VkFenster, PreviewOfTheCurrentDocument)
{
    kopf(QStringLiteral("VK-P"));
    TFVkArtikel* f = oeffnen(QStringLiteral("VK-P"));
    const QString ordner = mv::testing::ownTestDir();
    schreibeDxf(ordner + QStringLiteral("/teil.dxf"));
    // A real picture of 20 x 10 pixels, saved by Qt, as the counterpart to the damaged one below.
    QImage bild(20, 10, QImage::Format_RGB32);
    bild.fill(Qt::red);
    ASSERT_TRUE(bild.save(ordner + QStringLiteral("/foto.png")));
    QFile kaputt(ordner + QStringLiteral("/kaputt.png"));
    ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
    // The name promises a PNG, but the content is plain text, so reading it as a picture fails.
    kaputt.write("kein Bild");
    // Closed explicitly, because the QFile lives until the end of the test and its buffer has to
    // be on disk before the preview reads it.
    kaputt.close();
    QFile text(ordner + QStringLiteral("/notiz.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.close();
    // The first is a small valid RTF text. The second starts with the signature of a ZIP file, as
    // a Word document does, but no archive follows.
    for (const auto& [name, inhalt] : {std::pair{"/brief.rtf", "{\\rtf1\\ansi\\fs96 Angebot 4711\\par}"},
                                       std::pair{"/kaputt.docx", "PK\x03\x04 kein Dokument"}}) {
        // This f is the file and hides the window of the same name inside the loop. It is closed
        // at the end of each round.
        QFile f(ordner + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }

    struct Fall {
        // Name of the file below the test directory.
        const char* datei;
        // Kind the panel must report afterwards; empty means that nothing is shown.
        const char* art;
        // Expected message with %1 for the full path, or null when no box may appear.
        const char* meldung;
    };
    const Fall faelle[] = {
        {"teil.dxf", "DXF", nullptr},
        {"foto.png", "Bild", nullptr},
        {"kaputt.png", "", "Die Bilddatei '%1' kann nicht geöffnet werden.\r\nMöglicherweise ist die Bilddatei beschädigt "
                           "oder kann nicht gelesen werden."},
        {"notiz.txt", "", nullptr},
        {"brief.rtf", "Word", nullptr},
        {"kaputt.docx", "", "Problem beim Öffnen des Word Dokuments %1!"},
        {"fehlt.png", "", "Die angebenene Datei '%1' ist nicht vorhanden."},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.datei);
        // The boxes are counted from here, so each case proves that its message came exactly once
        // or not at all.
        const int vorher = m_boxen->count();
        const QString pfad = ordner + QLatin1Char('/') + QLatin1String(c.datei);
        // The cases share one window, so each also checks that the panel gives up the document
        // shown before.
        f->_Zeige_Vorschau(pfad);
        EXPECT_EQ(f->pnl_Bild->Art(), QLatin1String(c.art));
        if (c.meldung) {
            ASSERT_EQ(m_boxen->count(), vorher + 1);
            EXPECT_EQ(m_boxen->last().text, QString::fromUtf8(c.meldung).arg(pfad));
        } else {
            EXPECT_EQ(m_boxen->count(), vorher);
        }
    }
    // The last case was the missing file, so the panel must not carry a notice from an earlier
    // one.
    EXPECT_EQ(f->pnl_Bild->Hinweis(), QString());  // the missing file leaves the panel empty
    // Shown once more, because the notice for a kind without view was replaced by the cases after
    // it.
    f->_Zeige_Vorschau(ordner + QStringLiteral("/notiz.txt"));
    EXPECT_EQ(f->pnl_Bild->Hinweis(), vorschau::Nicht_Unterstuetzt);

    // adding a document moves to its row and shows it
    ASSERT_TRUE(f->_Dokument_Hinzufuegen(ordner + QStringLiteral("/teil.dxf")));
    // The preview follows from adding alone; the test does not call _Zeige_Vorschau for it.
    EXPECT_EQ(f->pnl_Bild->Art(), QStringLiteral("DXF"));
    EXPECT_FALSE(f->pnl_Bild->Bild().isNull());
}
