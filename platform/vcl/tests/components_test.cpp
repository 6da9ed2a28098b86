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

class TFKomponenten : public Form {
    Q_OBJECT
public:
    TFKomponenten()
    {
        panel = new QGroupBox(QStringLiteral("Kopfdaten"), this);
        panel->setObjectName(QStringLiteral("panKopfdaten"));
        auto* unnamed = new QWidget(panel);
        button = new QPushButton(QStringLiteral("Speichern"), unnamed);
        button->setObjectName(QStringLiteral("btn_Speichern"));
        button->setToolTip(QStringLiteral("Änderungen speichern"));
        edit = new DBEdit(panel);
        edit->setObjectName(QStringLiteral("dbe_Name"));
        tabs = new QTabWidget(this);
        tabs->setObjectName(QStringLiteral("PageControl1"));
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
        auto* internal = new QLabel(this);
        internal->setObjectName(QStringLiteral("qt_internal"));
        setCaption(QStringLiteral("Aufträge bearbeiten"));
    }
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

} // namespace

TEST(Components, NamesAndClassesOfAForm)
{
    auto* f = createForm<TFKomponenten>();
    QStringList rows;
    for (const ComponentInfo& c : f->components())
        rows << c.name + QLatin1Char(':') + c.className + QLatin1Char(':') + c.parentName;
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
    EXPECT_EQ(f->findComponent<QTimer>(QStringLiteral("tmr_refresh")), f->timer);
    EXPECT_EQ(f->findComponent(QStringLiteral("qt_internal")), nullptr);
    EXPECT_EQ(f->findComponent(QStringLiteral("gibtsnicht")), nullptr);

    setTagOf(f->button, 7);
    EXPECT_EQ(tagOf(f->button), 7);
    f->setTag(1000);
    EXPECT_EQ(tagOf(f), 1000);
    EXPECT_EQ(tagOf(f->edit), 0);
    f->free();
}

TEST(Components, TextsUnderTheirStoredNames)
{
    auto* f = createForm<TFKomponenten>();
    struct Case {
        QObject* object;
        const char* property;
        const char* value;
    };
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
    EXPECT_EQ(f->tabs->tabText(0), QStringLiteral("Remark"));
    EXPECT_TRUE(setTextProperty(f->button, QStringLiteral("Caption"), QStringLiteral("Save")));
    EXPECT_EQ(f->button->text(), QStringLiteral("Save"));
    EXPECT_TRUE(setTextProperty(f, QStringLiteral("Caption"), QStringLiteral("Orders")));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Orders"));
    // a data-aware edit shows data, not a text of its own; a timer has none
    EXPECT_FALSE(hasTextProperty(f->edit, QStringLiteral("Text")));
    EXPECT_FALSE(setTextProperty(f->timer, QStringLiteral("Caption"), QStringLiteral("x")));
    EXPECT_TRUE(textPropertiesOf(f->timer).isEmpty());
    QStringList names;
    for (const TextProperty& t : textPropertiesOf(f->button))
        names << t.name;
    EXPECT_EQ(names, (QStringList{QStringLiteral("Caption"), QStringLiteral("Hint")}));
    auto* plain = new QLineEdit(f);
    plain->setText(QStringLiteral("frei"));
    EXPECT_EQ(textProperty(plain, QStringLiteral("Text")), QStringLiteral("frei"));
    f->free();
}

#include "components_test.moc"
