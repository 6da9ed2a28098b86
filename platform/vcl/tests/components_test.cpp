// Components of a form by name and class, tags and texts, as the rights,
// dictionary and design services read them.
#include <gtest/gtest.h>

#include "qtprint.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "platform/db/datasource.h"
#include "platform/db/memorydataset.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/form.h"

using namespace mv::vcl;

namespace {

// Builds forms in code and checks which of their children count as components, with which class
// and parent names, and which of their texts can be read and set under a stored property name.
// TFKomponenten supplies children of several kinds, with an unnamed widget and a qt_ name mixed
// in; TFTeil is placed inside another form and counts its create steps. The expected rows list a
// parent before its children and siblings in the order they were made. A test gives its form up
// with free() at the end, so the pointers held in the form's members must not be used after that.
class TFKomponenten : public Form {
    Q_OBJECT
public:
    TFKomponenten()
    {
        panel = new QGroupBox(QStringLiteral("Kopfdaten"), this);
        panel->setObjectName(QStringLiteral("panKopfdaten"));
        // This widget gets no name on purpose of the rows below: it is left out of the list, and
        // the button inside it is expected under panKopfdaten, its nearest named ancestor.
        auto* unnamed = new QWidget(panel);
        button = new QPushButton(QStringLiteral("Speichern"), unnamed);
        button->setObjectName(QStringLiteral("btn_Speichern"));
        button->setToolTip(QStringLiteral("Änderungen speichern"));
        edit = new DBEdit(panel);
        edit->setObjectName(QStringLiteral("dbe_Name"));
        tabs = new QTabWidget(this);
        tabs->setObjectName(QStringLiteral("PageControl1"));
        // Made without a parent; addTab hands it to the tab widget, which puts a stacked widget of
        // its own in between. The rows still expect PageControl1 as the page's parent.
        page = new QWidget;
        page->setObjectName(QStringLiteral("TSBemerkung"));
        tabs->addTab(page, QStringLiteral("Bemerkung"));
        popup = new QMenu(this);
        popup->setObjectName(QStringLiteral("ppm_Auftrag"));
        item = popup->addAction(QStringLiteral("Kopieren"));
        item->setObjectName(QStringLiteral("pmi_Kopieren"));
        timer = new QTimer(this);
        timer->setObjectName(QStringLiteral("tmr_Refresh"));
        data = new mv::db::MemoryDataSet(this);
        data->setObjectName(QStringLiteral("qryAufstamm"));
        // A child whose name begins with qt_ is expected neither in the component list nor as a
        // result of findComponent.
        auto* internal = new QLabel(this);
        internal->setObjectName(QStringLiteral("qt_internal"));
        setCaption(QStringLiteral("Aufträge bearbeiten"));
    }
    // These pointers own nothing: the objects hang below the form as Qt children and go with it.
    QGroupBox* panel;
    QPushButton* button;
    DBEdit* edit;
    QTabWidget* tabs;
    QWidget* page;
    QMenu* popup;
    QAction* item;
    QTimer* timer;
    mv::db::MemoryDataSet* data;
};

// a form with a set-up step of its own, placed into another
class TFTeil : public Form {
    Q_OBJECT
public:
    explicit TFTeil(QWidget* owner) : Form(owner)
    {
        setObjectName(QStringLiteral("FTeil"));
        knopf = new QPushButton(QStringLiteral("Neu"), this);
        knopf->setObjectName(QStringLiteral("btn_TeilNeu"));
    }
    QPushButton* knopf;
    // The two counters keep the set-up step apart from the create step: after afterConstruction()
    // a part has 0 and 1 here.
    int eingerichtet = 0;
    int erzeugt = 0;

protected:
    void initialize() override { ++eingerichtet; }
    // Counts and then hands on to Form::doCreate(), so the base class's own create step still
    // runs.
    void doCreate() override
    {
        ++erzeugt;
        Form::doCreate();
    }
};

} // namespace

// The host holds two forms of the same class, one joined with embedAsPartOf and one with embedIn,
// so that differences in the results come from the way they were placed.
TEST(Components, APartsComponentsAreItsHostsAndAnEmbeddedFormKeepsItsOwn)
{
    auto* host = new Form;
    host->setClassName(QStringLiteral("TFWirt"));
    host->setObjectName(QStringLiteral("FWirt"));
    auto* tabs = new QTabWidget(host);
    tabs->setObjectName(QStringLiteral("pc_Seiten"));
    auto* seite = new QWidget;
    seite->setObjectName(QStringLiteral("ts_Teil"));
    tabs->addTab(seite, QStringLiteral("Teil"));
    auto* teil = new TFTeil(host);
    teil->embedAsPartOf(host, seite);
    auto* fremd = new TFTeil(host);
    // Both TFTeil constructors set the same names; renaming this form and its button lets the
    // lookups below tell the two apart.
    fremd->setObjectName(QStringLiteral("FFremd"));
    fremd->knopf->setObjectName(QStringLiteral("btn_FremdNeu"));
    fremd->embedIn(host);

    QStringList rows;
    for (const ComponentInfo& c : componentsOf(host))
        rows << c.name + QLatin1Char(':') + c.className + QLatin1Char(':') + c.parentName;
    // The part itself has no row, and its button stands under the page it was placed on. The form
    // embedded with embedIn is one row, and its button is missing from the host's list.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("pc_Seiten:TPageControl:FWirt"), QStringLiteral("ts_Teil:QWidget:pc_Seiten"),
                                 QStringLiteral("btn_TeilNeu:TButton:ts_Teil"), QStringLiteral("FFremd:TFTeil:FWirt")}));
    // The lookup ignores case: the button was named btn_TeilNeu.
    EXPECT_EQ(findComponentIn(host, QStringLiteral("btn_teilneu")), teil->knopf);
    EXPECT_EQ(findComponentIn(host, QStringLiteral("FTeil")), nullptr);
    EXPECT_EQ(findComponentIn(host, QStringLiteral("btn_FremdNeu")), nullptr);
    // the part reports its host's class, its own list stays its own
    EXPECT_EQ(componentClassName(teil), QStringLiteral("TFWirt"));
    // className() still gives the part's own class, while componentClassName() above answers with
    // the host's.
    EXPECT_EQ(teil->className(), QStringLiteral("TFTeil"));
    EXPECT_EQ(componentClassName(fremd), QStringLiteral("TFTeil"));
    EXPECT_EQ(findComponentIn(teil, QStringLiteral("btn_TeilNeu")), teil->knopf);

    // a part's create step runs no set-up of its own
    teil->afterConstruction();
    // Both forms were made with plain new, so the test calls this step itself. For the same class
    // it runs initialize() once here and not at all for the part.
    fremd->afterConstruction();
    EXPECT_EQ(teil->eingerichtet, 0);
    EXPECT_EQ(teil->erzeugt, 1);
    EXPECT_EQ(fremd->eingerichtet, 1);
    EXPECT_EQ(teil->partOf(), host);
    EXPECT_EQ(fremd->partOf(), nullptr);
    host->free();
}

// Reads the whole component list of one form, then checks lookup and tags on the same objects.
TEST(Components, NamesAndClassesOfAForm)
{
    auto* f = createForm<TFKomponenten>();
    QStringList rows;
    for (const ComponentInfo& c : f->components())
        rows << c.name + QLatin1Char(':') + c.className + QLatin1Char(':') + c.parentName;
    // Qt classes appear under VCL names where there is one, such as TButton for QPushButton; a
    // bare QWidget keeps its Qt name and MemoryDataSet loses its namespace. The form's name
    // FKomponenten is its class name without the leading T, since the constructor sets none.
    EXPECT_EQ(rows, (QStringList{
                        QStringLiteral("panKopfdaten:TGroupBox:FKomponenten"),
                        QStringLiteral("btn_Speichern:TButton:panKopfdaten"),
                        QStringLiteral("dbe_Name:TDBEdit:panKopfdaten"),
                        QStringLiteral("PageControl1:TPageControl:FKomponenten"),
                        QStringLiteral("TSBemerkung:QWidget:PageControl1"),
                        QStringLiteral("ppm_Auftrag:TPopupMenu:FKomponenten"),
                        QStringLiteral("pmi_Kopieren:TMenuItem:ppm_Auftrag"),
                        QStringLiteral("tmr_Refresh:TTimer:FKomponenten"),
                        QStringLiteral("qryAufstamm:MemoryDataSet:FKomponenten"),
                    }));

    // a recorded class name wins; the tab sheet is one
    setComponentClassName(f->page, QStringLiteral("TTabSheet"));
    EXPECT_EQ(componentClassName(f->page), QStringLiteral("TTabSheet"));
    EXPECT_EQ(f->findComponent(QStringLiteral("BTN_SPEICHERN")), f->button);
    // The typed form of the lookup returns a QTimer pointer, and it ignores case as well.
    EXPECT_EQ(f->findComponent<QTimer>(QStringLiteral("tmr_refresh")), f->timer);
    EXPECT_EQ(f->findComponent(QStringLiteral("qt_internal")), nullptr);
    EXPECT_EQ(f->findComponent(QStringLiteral("gibtsnicht")), nullptr);

    setTagOf(f->button, 7);
    EXPECT_EQ(tagOf(f->button), 7);
    // The form's own setTag and the free tagOf work on the same value; a component that was given
    // no tag reads as 0.
    f->setTag(1000);
    EXPECT_EQ(tagOf(f), 1000);
    EXPECT_EQ(tagOf(f->edit), 0);
    f->free();
}

// The stored names are Caption, Hint and Text, whatever the Qt property behind them is called.
TEST(Components, TextsUnderTheirStoredNames)
{
    auto* f = createForm<TFKomponenten>();
    struct Case {
        QObject* object;
        const char* property;
        const char* value;
    };
    // One name reaches different places: the window title of a form, the title of a group box, the
    // tab text of a page. A menu without a title gives an empty text. The values hold umlauts and
    // are therefore read as UTF-8, the property names as Latin-1.
    const Case cases[] = {
        {f, "Caption", "Aufträge bearbeiten"},
        {f->panel, "Caption", "Kopfdaten"},
        {f->button, "Caption", "Speichern"},
        {f->button, "Hint", "Änderungen speichern"},
        {f->page, "Caption", "Bemerkung"},
        {f->item, "Caption", "Kopieren"},
        {f->popup, "Caption", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textProperty(c.object, QString::fromLatin1(c.property)), QString::fromUtf8(c.value)) << c.property;

    EXPECT_TRUE(setTextProperty(f->page, QStringLiteral("Caption"), QStringLiteral("Remark")));
    // A page has no caption of its own; setting it must change the text of its tab in the
    // surrounding tab widget.
    EXPECT_EQ(f->tabs->tabText(0), QStringLiteral("Remark"));
    EXPECT_TRUE(setTextProperty(f->button, QStringLiteral("Caption"), QStringLiteral("Save")));
    EXPECT_EQ(f->button->text(), QStringLiteral("Save"));
    EXPECT_TRUE(setTextProperty(f, QStringLiteral("Caption"), QStringLiteral("Orders")));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Orders"));
    // a data-aware edit shows data, not a text of its own; a timer has none
    EXPECT_FALSE(hasTextProperty(f->edit, QStringLiteral("Text")));
    // Setting a text the object does not have returns false, so a caller can tell it from a
    // successful change.
    EXPECT_FALSE(setTextProperty(f->timer, QStringLiteral("Caption"), QStringLiteral("x")));
    EXPECT_TRUE(textPropertiesOf(f->timer).isEmpty());
    QStringList names;
    for (const TextProperty& t : textPropertiesOf(f->button))
        names << t.name;
    EXPECT_EQ(names, (QStringList{QStringLiteral("Caption"), QStringLiteral("Hint")}));
    // The counterpart to the DBEdit above: an ordinary line edit does own its text and offers it
    // as Text.
    auto* plain = new QLineEdit(f);
    plain->setText(QStringLiteral("frei"));
    EXPECT_EQ(textProperty(plain, QStringLiteral("Text")), QStringLiteral("frei"));
    f->free();
}

#include "components_test.moc"
