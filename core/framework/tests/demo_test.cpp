// Demonstration: an order form written only from the framework pieces — the
// base form TFQuorForm_MV, section panels, validating edits and the data
// grid — opened in the main window's MDI area in the STANDARD design,
// painted offscreen (demo_auftrag.png in the test folder). Its layout is
// kept when it closes and comes back when it opens again.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "components/design/datadesign.h"
#include "components/grid/dbgrid.h"
#include "components/griddialogs/griddialoge.h"
#include "components/infopanel/infopanel.h"
#include "components/validation/qvccontrols.h"
#include "components/validation/qvcformhandler.h"
#include "core/forms/formsteuerung.h"
#include "core/forms/mdiprocesscontrol.h"
#include "core/forms/quorform_mv.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/memorydataset.h"
#include "platform/vcl/mdimainwindow.h"
#include "platform/vcl/scriptedmessages.h"
#include "platform/vcl/screen.h"
#include "platform/win/registry.h"

using namespace mv::comp;
using mv::db::FieldType;

namespace {

// The constructor builds the whole form and sets the raw pointers declared at the end; the objects
// belong to the form or its panels through their Qt parent, so no destructor is needed. Q_OBJECT
// inside a .cpp file needs the moc include at the bottom. Object names matter here: the design
// exclusion refers to one of them.
class TFAuftragDemo : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFAuftragDemo(QWidget* owner) : TFQuorForm_MV(owner)
    {
        setFormStyle(mv::vcl::FormStyle::MdiChild);
        setCaption(QStringLiteral("Kundenauftrag 24-0815 \u2013 Meier Blechbearbeitung GmbH"));
        zDesignCategoryName = QStringLiteral("STANDARD");
        // Must match the objectName given to the notice panel below; otherwise the design would
        // treat that panel like the rest and the test's colour check would no longer prove the
        // exclusion.
        zDesignWithoutComponents = QStringLiteral("ipHinweis");
        resize(860, 560);
        FormHandler = new tqvFormHandler(this);

        auto* aussen = new QVBoxLayout(this);
        // No margins on the outer layout, so the head and button panels reach the form's edges;
        // only the middle part is inset by 6 pixels.
        aussen->setContentsMargins(0, 0, 0, 0);
        aussen->setSpacing(0);

        ipKopf = new TInfoPanel(this);
        ipKopf->setObjectName(QStringLiteral("ipKopf"));
        ipKopf->ApplyPanelTypDefaults(TPanelTyp::ptStaticPanel);
        ipKopf->SetTitle(QStringLiteral("Kundenauftrag"));
        ipKopf->SetSideTitle(QStringLiteral("I N F O"));
        ipKopf->SetCaption(QStringLiteral("Erfassen Sie hier den Auftrag des Kunden mit seinen Positionen. "
                                          "Pflichtfelder sind mit * gekennzeichnet."));
        ipKopf->SetPanelHeight(80);
        aussen->addWidget(ipKopf);

        auto* mitte = new QVBoxLayout;
        mitte->setContentsMargins(6, 6, 6, 6);
        mitte->setSpacing(6);
        // Stretch 1 gives spare height to the middle part, while head and foot are added without
        // stretch.
        aussen->addLayout(mitte, 1);
        auto* oben = new QHBoxLayout;
        oben->setSpacing(6);
        mitte->addLayout(oben);

        ipKunde = abschnitt(QStringLiteral("ipKunde"), QStringLiteral("Kunde"));
        auto* g1 = raster(ipKunde);
        edKunde = feld(ipKunde, g1, 0, QStringLiteral("edKunde"), QStringLiteral("Kunde *"));
        edStrasse = feld(ipKunde, g1, 1, QStringLiteral("edStrasse"), QStringLiteral("Stra\u00DFe"));
        edOrt = feld(ipKunde, g1, 2, QStringLiteral("edOrt"), QStringLiteral("PLZ / Ort"));
        // Stretch 3 against 2 for the order section: of 500 pixels to share, the customer section
        // gets about 300, as far as minimum widths allow.
        oben->addWidget(ipKunde, 3);

        ipAuftrag = abschnitt(QStringLiteral("ipAuftrag"), QStringLiteral("Auftrag"));
        auto* g2 = raster(ipAuftrag);
        edAuftragNr = feld(ipAuftrag, g2, 0, QStringLiteral("edAuftragNr"), QStringLiteral("Auftragsnummer"));
        edAuftragNr->setReadOnly(true);
        // Label and date picker are placed by hand because feld creates only TqvcEdit controls;
        // they take row 1, which the feld calls for this grid leave out.
        auto* lblTermin = new QLabel(QStringLiteral("Liefertermin"), ipAuftrag);
        lblTermin->setObjectName(QStringLiteral("lblTermin"));
        dpTermin = new TqvcPlannerDatePicker(ipAuftrag);
        dpTermin->setObjectName(QStringLiteral("dpTermin"));
        g2->addWidget(lblTermin, 1, 0);
        g2->addWidget(dpTermin, 1, 1);
        edRabatt = feld(ipAuftrag, g2, 2, QStringLiteral("edRabatt"), QStringLiteral("Rabatt %"));
        edRabatt->EditOptions().EditType = TqvcEditType::etNumeric;
        edRabatt->EditOptions().Decimals = 2;
        edRabatt->SetAlignment(TTextAlignment::taRightJustify);
        oben->addWidget(ipAuftrag, 2);

        ipHinweis = new TInfoPanel(this);
        ipHinweis->setObjectName(QStringLiteral("ipHinweis"));
        ipHinweis->ApplyPanelTypDefaults(TPanelTyp::ptStaticPanel);
        ipHinweis->SetTitle(QStringLiteral("Hinweis"));
        ipHinweis->SetCaption(QStringLiteral("Der Kunde hat eine Liefersperre ab 5.000,00 \u20AC offener Posten."));
        // Set after the type defaults so that nothing they assign can replace it; the test expects
        // exactly this colour once the design has run.
        ipHinweis->SetColor(RGBColor(255, 244, 214));
        ipHinweis->SetPanelHeight(56);
        mitte->addWidget(ipHinweis);

        ipPositionen = abschnitt(QStringLiteral("ipPositionen"), QStringLiteral("Positionen"));
        auto* gl = new QVBoxLayout(ipPositionen);
        gl->setContentsMargins(6, 6, 6, 6);
        grdPositionen = new TwowDBGrid(ipPositionen);
        grdPositionen->setObjectName(QStringLiteral("grdPositionen"));
        gl->addWidget(grdPositionen);
        mitte->addWidget(ipPositionen, 1);
        // Needs grdPositionen to exist already, since it adds the columns and attaches the data
        // source.
        positionenFuellen();

        ipFuss = new TInfoPanel(this);
        ipFuss->setObjectName(QStringLiteral("ipFuss"));
        ipFuss->ApplyPanelTypDefaults(TPanelTyp::ptButtonPanel);
        ipFuss->SetPanelHeight(44);
        auto* knoepfe = new QHBoxLayout(ipFuss);
        knoepfe->setContentsMargins(8, 8, 8, 8);
        // The stretch stands before the buttons and takes the free width, which pushes them to the
        // right edge.
        knoepfe->addStretch(1);
        for (const char* t : {"Speichern", "Drucken", "Schlie\u00DFen"}) {
            auto* b = new TqvcAdvGlowButton(QString::fromUtf8(t), ipFuss);
            // left(5) counts decoded characters, so the names become btnSpeic, btnDruck and
            // btnSchli.
            b->setObjectName(QStringLiteral("btn") + QString::fromUtf8(t).left(5));
            b->setMinimumWidth(96);
            knoepfe->addWidget(b);
        }
        aussen->addWidget(ipFuss);

        // Only reports a failure and leaves the result untouched otherwise. Because of trimmed(),
        // a customer made of blanks counts as missing.
        edKunde->OnValidate = [this](QObject&, TqvValidateResult& r) {
            if (edKunde->text().trimmed().isEmpty()) {
                r.Valid = false;
                r.AddText(QStringLiteral("Bitte einen Kunden w\u00E4hlen."));
            }
        };
    }

    // Creates a titled section as a child of the form. It is not placed anywhere yet: the caller
    // has to add it to a layout. The type defaults come first so that the title and side lines set
    // afterwards hold.
    TInfoPanel* abschnitt(const QString& name, const QString& titel)
    {
        auto* p = new TInfoPanel(this);
        p->setObjectName(name);
        p->ApplyPanelTypDefaults(TPanelTyp::ptTitlePanel);
        p->SetTitle(titel);
        p->SetLineLeft(true);
        p->SetLineRight(true);
        return p;
    }
    // Passing the panel to the constructor installs the grid as that panel's layout, so call this
    // once per panel. Column 1 with the edits takes the spare width, while the labels in column 0
    // keep their natural width.
    static QGridLayout* raster(TInfoPanel* p)
    {
        auto* g = new QGridLayout(p);
        g->setContentsMargins(8, 8, 8, 8);
        g->setHorizontalSpacing(8);
        g->setVerticalSpacing(6);
        g->setColumnStretch(1, 1);
        return g;
    }
    // Adds one row, label left and edit right, and links the two through SetLabelObject. The row
    // number must be free in the grid.
    static TqvcEdit* feld(TInfoPanel* p, QGridLayout* g, int zeile, const QString& name, const QString& text)
    {
        auto* lbl = new QLabel(text, p);
        // Skips the two-letter prefix, so name has to start with one: "edKunde" gives "lblKunde".
        lbl->setObjectName(QStringLiteral("lbl") + name.mid(2));
        auto* e = new TqvcEdit(p);
        e->setObjectName(name);
        e->SetLabelObject(lbl);
        g->addWidget(lbl, zeile, 0);
        g->addWidget(e, zeile, 1);
        return e;
    }
    // Builds the data from the bottom up: field definitions, data set, rows, data source, then the
    // grid columns that refer to the fields by name. The grid is connected last, when rows and
    // columns are complete.
    void positionenFuellen()
    {
        daten = new mv::db::MemoryDataSet(this);
        daten->setObjectName(QStringLiteral("mtPositionen"));
        daten->addFieldDef(QStringLiteral("POS"), FieldType::Integer);
        daten->addFieldDef(QStringLiteral("ARTIKELNR"), FieldType::String, 20);
        daten->addFieldDef(QStringLiteral("BEZEICHNUNG"), FieldType::String, 60);
        daten->addFieldDef(QStringLiteral("MENGE"), FieldType::Float);
        daten->addFieldDef(QStringLiteral("EINHEIT"), FieldType::String, 6);
        daten->addFieldDef(QStringLiteral("PREIS"), FieldType::Float);
        daten->addFieldDef(QStringLiteral("TERMIN"), FieldType::Date);
        // The data set is created from the definitions above, so they have to be complete here,
        // and rows can be added only afterwards.
        daten->createDataSet();
        struct P {
            const char *nr, *text;
            double menge;
            const char* einheit;
            double preis;
            QDate termin;
        };
        int pos = 0;
        for (const P& p : {P{"BL-2000-15", "Blechzuschnitt 2000 x 1000 x 1,5 mm S235", 40, "Stk", 38.5, QDate(2024, 4, 8)},
                           P{"KW-4060", "Kantteil Winkel 40 x 60, verzinkt", 250, "Stk", 4.15, QDate(2024, 4, 12)},
                           P{"FL-DN100", "Flansch DN 100 gelasert, entgratet", 18, "Stk", 22.9, QDate(2024, 4, 15)},
                           P{"SCHW-01", "Schwei\u00DFbaugruppe Rahmen Typ A", 6, "Stk", 312.0, QDate(2024, 4, 22)},
                           P{"PULV-RAL7035", "Pulverbeschichtung RAL 7035", 6, "Stk", 48.0, QDate(2024, 4, 24)}}) {
            // Every row is one append and post pair; the setters in between fill the new record.
            // ++pos numbers the rows from 1 to 5.
            daten->append();
            daten->fieldByName(QStringLiteral("POS")).setAsInteger(++pos);
            daten->fieldByName(QStringLiteral("ARTIKELNR")).setAsString(QString::fromUtf8(p.nr));
            daten->fieldByName(QStringLiteral("BEZEICHNUNG")).setAsString(QString::fromUtf8(p.text));
            daten->fieldByName(QStringLiteral("MENGE")).setAsDouble(p.menge);
            daten->fieldByName(QStringLiteral("EINHEIT")).setAsString(QString::fromUtf8(p.einheit));
            daten->fieldByName(QStringLiteral("PREIS")).setAsDouble(p.preis);
            daten->fieldByName(QStringLiteral("TERMIN")).setAsDate(p.termin);
            daten->post();
        }
        // Appending leaves the cursor on the last row. Moving it back makes the first one current,
        // which is why the test reads "BL-2000-15" from the grid.
        daten->first();
        quelle = new mv::db::DataSource(this);
        quelle->setDataSet(daten);
        struct S {
            const char *feld, *titel;
            int breite;
            TAlignment ausrichtung;
        };
        for (const S& s : {S{"POS", "Pos.", 44, TAlignment::taRightJustify},
                           S{"ARTIKELNR", "Artikel", 110, TAlignment::taLeftJustify},
                           S{"BEZEICHNUNG", "Bezeichnung", 270, TAlignment::taLeftJustify},
                           S{"MENGE", "Menge", 70, TAlignment::taRightJustify},
                           S{"EINHEIT", "ME", 44, TAlignment::taLeftJustify},
                           S{"PREIS", "Preis \u20AC", 80, TAlignment::taRightJustify},
                           S{"TERMIN", "Termin", 86, TAlignment::taCenter}}) {
            TwowDBGridColumn* c = grdPositionen->Columns().Add();
            // Field names are ASCII and must match the definitions above, whereas the titles need
            // fromUtf8 because of the euro sign.
            c->SetFieldName(QString::fromLatin1(s.feld));
            c->SetTitle(QString::fromUtf8(s.titel));
            c->SetWidth(s.breite);
            c->Alignment = s.ausrichtung;
            c->MenuText = QString::fromUtf8(s.titel);
        }
        // The returned column is used without a null check, so the lookup has to come after the
        // loop that added PREIS and MENGE. Prices show two decimals, quantities none.
        grdPositionen->Columns().ColumnByName(QStringLiteral("PREIS"))->SetFormatString(QStringLiteral("#,##0.00"));
        grdPositionen->Columns().ColumnByName(QStringLiteral("MENGE"))->SetFormatString(QStringLiteral("#,##0"));
        grdPositionen->SetDataSource(quelle);
    }

    tqvFormHandler* FormHandler;
    TInfoPanel *ipKopf, *ipKunde, *ipAuftrag, *ipHinweis, *ipPositionen, *ipFuss;
    TqvcEdit *edKunde, *edStrasse, *edOrt, *edAuftragNr, *edRabatt;
    TqvcPlannerDatePicker* dpTermin;
    TwowDBGrid* grdPositionen;
    mv::db::MemoryDataSet* daten;
    mv::db::DataSource* quelle;
};

// Sets up a small running program for each test: redirected registry, main window, form control
// and design module. GoogleTest makes a new fixture object per test, so every test has its own
// temporary folder and starts without stored layouts.
class DemoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Has to happen before a form opens, because layouts are read from and written to this
        // store; the user's own settings stay untouched.
        mv::win::Registry::setDefaultStoreFile(m_dir.filePath(QStringLiteral("registry.json")));
        GridDialogeInstallieren();
        haupt = new mv::vcl::MdiMainWindow();
        haupt->setCaption(QStringLiteral("Moltrevo"));
        mv::vcl::Screen::instance().setMainForm(haupt);
        for (const char* m : {"&Datei", "&Stammdaten", "&Verkauf", "&Einkauf", "&Lager", "&Fertigung", "&Fenster", "&Hilfe"})
            haupt->menuBar()->addMenu(QString::fromUtf8(m));
        haupt->resize(1100, 720);
        haupt->show();
        // The form control comes before the design module, whose constructor binds itself to an
        // event of that control.
        _Formularsteuerung_Erzeugen(nullptr);
        design = new T_data_Design();
    }
    void TearDown() override
    {
        // Leaves out the main window, which is freed further down, and forms already released,
        // which must not be freed a second time.
        for (mv::vcl::Form* f : mv::vcl::Screen::instance().forms())
            if (f != haupt && !f->isReleased())
                f->free();
        // Lets pending events run while the design module and main window still exist.
        mv::vcl::processMessages();
        // Goes before the form control is released, since deleting the module also unbinds its
        // event there. A null pointer is harmless to delete.
        delete design;
        haupt->free();
        // Screen would otherwise keep pointing to the freed window when the next test starts.
        mv::vcl::Screen::instance().setMainForm(nullptr);
        _Formularsteuerung_Freigeben();
        mv::win::Registry::setDefaultStoreFile(QString());
    }
    // Creates the form in the main window, fills it and handles the pending events, so that it is
    // set up and visible when the test looks at it. The caller does not own the result: closing
    // the form or TearDown disposes of it.
    TFAuftragDemo* oeffnen()
    {
        auto* f = mv::vcl::createForm<TFAuftragDemo>(haupt);
        f->edKunde->setText(QStringLiteral("Meier Blechbearbeitung GmbH"));
        f->edStrasse->setText(QStringLiteral("Industriestra\u00DFe 12"));
        f->edOrt->setText(QStringLiteral("86150 Augsburg"));
        f->edAuftragNr->setText(QStringLiteral("24-0815"));
        f->dpTermin->SetDate(QDate(2024, 4, 26));
        f->show();
        mv::vcl::processMessages();
        return f;
    }

    QTemporaryDir m_dir;
    mv::vcl::MdiMainWindow* haupt = nullptr;
    T_data_Design* design = nullptr;
    mv::vcl::ScriptedMessages boxen;
};

} // namespace

TEST_F(DemoTest, OrderFormFromFrameworkPiecesInTheMdiArea)
{
    ASSERT_TRUE(bool(MDIProcessControl_MV->OnDesignManagerSetDesign));
    auto* f = oeffnen();
    ASSERT_TRUE(f->isMdiChild());
    EXPECT_EQ(f->mdiSubWindow()->mdiArea(), haupt->mdiArea());
    EXPECT_EQ(f->className(), QStringLiteral("TFAuftragDemo"));
    // Deliberately differs from the 860 x 560 of the constructor, so the height found after
    // reopening can only come from the stored layout.
    f->setBounds(QRect(12, 10, 880, 600));
    mv::vcl::processMessages();

    // the design reached the form; the excluded panel kept its own colour
    EXPECT_EQ(f->ipHinweis->Color(), RGBColor(255, 244, 214));
    // A loose panel of the same type, outside any form, shows the colour without a design; a
    // different colour on ipKopf proves that the design was applied.
    TInfoPanel ohneDesign;
    ohneDesign.ApplyPanelTypDefaults(TPanelTyp::ptStaticPanel);
    EXPECT_NE(f->ipKopf->Color(), ohneDesign.Color());

    // a numeric validating edit with two decimals
    f->edRabatt->setText(QStringLiteral("12,345"));
    // Called directly in place of a focus change. With two decimals, "12,345" becomes "12,34" and
    // not "12,35".
    f->edRabatt->DoExit();
    EXPECT_EQ(f->edRabatt->text(), QStringLiteral("12,34"));
    // Passes because oeffnen filled in a customer; an empty edKunde would make its OnValidate set
    // Valid to false.
    EXPECT_TRUE(f->FormHandler->Validate(nullptr));
    EXPECT_EQ(f->grdPositionen->Count(), 5);
    EXPECT_EQ(f->grdPositionen->GetAsString(QStringLiteral("ARTIKELNR")), QStringLiteral("BL-2000-15"));

    const QImage bild = haupt->grab().toImage();
    const QString ordner = qEnvironmentVariable("MV_TEST_WORKDIR", QDir::tempPath());
    // QImage::save does not create folders, so the target from MV_TEST_WORKDIR, or else the
    // temporary folder, is made first.
    QDir().mkpath(ordner);
    EXPECT_TRUE(bild.save(ordner + QStringLiteral("/demo_auftrag.png")));

    // closing keeps the layout, opening again restores it
    f->close();
    mv::vcl::processMessages();
    // Ordinary event processing can leave deferred deletions waiting, so they are forced here. The
    // old form is gone before the second one opens, and f must not be used from here on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* g = oeffnen();
    // the stored size, as far as the work area holds it
    const QRect bereich = haupt->mdiArea()->viewport()->rect();
    EXPECT_TRUE(bereich.contains(g->bounds()));
    // Only the height is compared exactly; position and width are merely required to lie within
    // the work area, which may be too small for the stored rectangle.
    EXPECT_EQ(g->bounds().height(), 600);
}

TEST_F(DemoTest, DesignModuleAnswersTheDesignEventOnlyWhileItLives)
{
    ASSERT_TRUE(bool(MDIProcessControl_MV->OnDesignManagerSetDesign));
    delete design;
    // Keeps TearDown from deleting the module a second time should the test end before a new one
    // is created.
    design = nullptr;
    EXPECT_FALSE(bool(MDIProcessControl_MV->OnDesignManagerSetDesign));
    auto* f = oeffnen();  // a form without design service still opens
    EXPECT_TRUE(f->isVisible());
    // A new module has to bind itself again, which shows that the earlier unbinding left the event
    // usable; TearDown deletes this one.
    design = new T_data_Design();
    EXPECT_TRUE(bool(MDIProcessControl_MV->OnDesignManagerSetDesign));
}

#include "demo_test.moc"
