// The material form as a user meets it: a new material asks for its group,
// keeps its calculation sizes and flags, and is handed to the CAM program.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>

#include "articles/material/fmatstamm.h"
#include "core/main/hauptwerte.h"
#include "platform/vcl/dbcheckbox.h"
#include "platform/vcl/screen.h"
#include "tests/e2e/installation.h"

namespace {

// Adds the steps a user takes in the material form to the common installation: open it from the
// menu, type into a field, create a material, click a button. The tests call starten() first, then
// oeffnen(), and hand the form to the other helpers. An ASSERT inside a helper leaves only that
// helper; the test itself carries on, with the failure recorded.
class MaterialForm : public mv::e2e::Installation {
protected:
    // Returns what fenster() finds after the menu click, so callers check for nullptr before they
    // use the form.
    TFMatstamm* oeffnen()
    {
        menue({QStringLiteral("Stammdaten"), QStringLiteral("Material")});
        return fenster<TFMatstamm>();
    }
    static void tippen(QWidget* w, const QString& text)
    {
        // findChild gives nullptr for an unknown object name, and callers pass its result on
        // unchecked; this turns a renamed field into a failure instead of a crash.
        ASSERT_NE(w, nullptr);
        w->setFocus();
        // Selecting the old content makes the typed text replace it; without this, a second entry
        // would be added to the first, "1000" to "1250" for instance.
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->selectAll();
        // Real key strokes rather than setText, so the field sees the input as an edit by the
        // user.
        QTest::keyClicks(w, text);
    }
    // a new material under the next free number, created through the
    // question of the number field
    int neuesMaterial(TFMatstamm* f)
    {
        // Lies 1000 above the highest number, for example 1250 after 250, or 1000 in an empty
        // table. The answer has to be set before Return is sent, because the form asks about the
        // unknown number while it handles that key.
        const int nr = wert(QStringLiteral("select coalesce(max(MATERIALNR), 0) + 1000 from MATSTAMM")).toInt();
        m_boxen.answer(mv::vcl::mrYes);
        f->edMaterialNr->setText(QString::number(nr));
        mv::vcl::sendKeyClick(f->edMaterialNr, Qt::Key_Return);
        mv::vcl::processMessages();
        return nr;
    }
    void klicken(QAbstractButton* b)
    {
        ASSERT_NE(b, nullptr);
        // A simulated click on a disabled or hidden button would have no effect and say nothing,
        // so the state is checked first. isVisibleTo also fails for a button on a tab page that is
        // not open.
        ASSERT_TRUE(b->isEnabled() && b->isVisibleTo(b->window())) << b->text().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
        mv::vcl::processMessages();
    }
};

// Saves the same material several times and reads MATSTAMM after the saves, so it covers both what
// the form asks and what it writes.
TEST_F(MaterialForm, ANewMaterialAsksForItsGroupAndKeepsItsSizesAndStockFlags)
{
    starten();
    TFMatstamm* f = oeffnen();
    ASSERT_NE(f, nullptr);
    const int nr = neuesMaterial(f);
    ASSERT_EQ(f->MaterialNr(), nr);
    EXPECT_TRUE(m_boxen.contains(QStringLiteral("Die Materialnummer ist nicht vorhanden.")));

    auto* disponieren = f->findChild<mv::vcl::DBCheckBox*>(QStringLiteral("cbDisponierenImAuftrag"));
    ASSERT_NE(disponieren, nullptr);
    EXPECT_EQ(disponieren->text(), QStringLiteral("Disponieren im Auftrag"));
    EXPECT_TRUE(disponieren->isChecked()) << "a new material is disposed in the order";

    // the name and the calculation sizes, then "Speichern": no group yet
    m_boxen.clear();
    tippen(f->findChild<QLineEdit*>(QStringLiteral("ed_MATBEZEICH")), QStringLiteral("Blech e2e"));
    tippen(f->findChild<QLineEdit*>(QStringLiteral("ed_KALKMASSX")), QStringLiteral("1250"));
    tippen(f->findChild<QLineEdit*>(QStringLiteral("ed_KALKMASSY")), QStringLiteral("2500"));
    klicken(f->btn_Speichern);
    // The missing group brings a message but does not stop the save: the queries that follow must
    // already find the sizes and the flag in the table.
    EXPECT_EQ(m_boxen.texts(), QStringList{QStringLiteral("Beim Material %1 wurde keine Materialgruppe definiert, bitte "
                                                          "eine Materialgruppe auswählen!")
                                               .arg(nr)});
    // arg() fills the lowest marker first, so the number goes into %1 and %2 stays open for a
    // column name. With number 1250, zeile.arg("KALKMASSX") gives "select KALKMASSX from MATSTAMM
    // where MATERIALNR = 1250".
    const QString zeile = QStringLiteral("select %2 from MATSTAMM where MATERIALNR = %1").arg(nr);
    EXPECT_DOUBLE_EQ(wert(zeile.arg(QStringLiteral("KALKMASSX"))).toDouble(), 1250);
    EXPECT_DOUBLE_EQ(wert(zeile.arg(QStringLiteral("KALKMASSY"))).toDouble(), 2500);
    EXPECT_EQ(wert(zeile.arg(QStringLiteral("DISPONIEREN_IM_AUFTRAG"))).toString(), QStringLiteral("J"));

    // asked once: a later save of the same material stays silent
    m_boxen.clear();
    // A changed size gives the second save something to write.
    tippen(f->findChild<QLineEdit*>(QStringLiteral("ed_KALKMASSX")), QStringLiteral("1000"));
    klicken(f->btn_Speichern);
    EXPECT_EQ(m_boxen.count(), 0) << m_boxen.texts().join(QLatin1Char('|')).toStdString();

    // the stock page: both flags written as J and N
    f->pc_Details->setCurrentWidget(f->findChild<QWidget*>(QStringLiteral("tsLager")));
    mv::vcl::processMessages();
    auto* freigegeben = f->findChild<mv::vcl::DBCheckBox*>(QStringLiteral("cbMindestbestandFreigegeben"));
    auto* konsignation = f->findChild<mv::vcl::DBCheckBox*>(QStringLiteral("cbKonsignationslager"));
    ASSERT_NE(freigegeben, nullptr);
    ASSERT_NE(konsignation, nullptr);
    EXPECT_EQ(freigegeben->text(), QStringLiteral("Mindestbestand freigegeben"));
    EXPECT_EQ(konsignation->text(), QStringLiteral("Konsignationslager"));
    EXPECT_FALSE(konsignation->isChecked()) << "a new material is no consignment stock";
    klicken(freigegeben);
    klicken(konsignation);
    klicken(f->btn_Speichern);
    EXPECT_EQ(wert(zeile.arg(QStringLiteral("MINBESTAND_UNTERSCHREITUNG"))).toString(), QStringLiteral("J"));
    EXPECT_EQ(wert(zeile.arg(QStringLiteral("KONSIGNATIONSLAGER"))).toString(), QStringLiteral("J"));
    // Clicked a second time to show that clearing the mark writes N over the stored J.
    klicken(konsignation);
    klicken(f->btn_Speichern);
    EXPECT_EQ(wert(zeile.arg(QStringLiteral("KONSIGNATIONSLAGER"))).toString(), QStringLiteral("N"));
    EXPECT_TRUE(m_probleme.isEmpty());
}

// Creates an empty SQLite database, lets the form hand a material over to it and then reads the
// result through a connection of its own. The first attempt, without a type id, must be refused;
// the second has to save the material and fill the tables.
TEST_F(MaterialForm, TheMaterialIsHandedToTheCamProgramWithItsTypeId)
{
    // the CAM program's database: a stand-in with its four tables
    const QString datei = m_ordner + QStringLiteral("/profirst.db");
    {
        // The inner block ends the life of db and q before removeDatabase is called; Qt expects
        // that no database object or query still uses a connection when it is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("profirst_e2e"));
        db.setDatabaseName(datei);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        for (const char* sql : {"create table MATERIAL (IDMaterial integer primary key, Name varchar(50))",
                                "create table MATERIAL_TYPE (IDMaterialType integer, IDMaterial integer, Code varchar(20), "
                                "Comment varchar(50))",
                                "create table THICKNESS (IDThickness integer primary key, IDMaterial integer, Thickness double)",
                                "create table PRICE (IDMaterialType integer, IDThickness integer, Price double, PDate datetime)"})
            ASSERT_TRUE(q.exec(QLatin1String(sql))) << sql;
    }
    QSqlDatabase::removeDatabase(QStringLiteral("profirst_e2e"));

    starten();
    // Points the program to the file before the form is opened. It is cleared at the end so that
    // the path does not stay set after this test.
    ProFirst_Datenbank = datei;
    TFMatstamm* f = oeffnen();
    ASSERT_NE(f, nullptr);
    const int nr = neuesMaterial(f);
    ASSERT_EQ(f->MaterialNr(), nr);
    ASSERT_NE(f->btnProFirst, nullptr);
    EXPECT_EQ(f->btnProFirst->text(), QStringLiteral("Übergabe -> "));
    EXPECT_EQ(f->btnProFirst->toolTip(), QStringLiteral("Material in ProFirst eintragen/aktualisieren."));

    // without a type id nothing is handed over
    m_boxen.clear();
    klicken(f->btnProFirst);
    EXPECT_EQ(m_boxen.texts(), QStringList{QStringLiteral("Bei dem Material fehlt die Angabe zu ProFirst-Materialtyp.\r\n"
                                                          "Das Material kann nicht nach ProFirst übernommen werden.")});

    m_boxen.clear();
    tippen(f->findChild<QLineEdit*>(QStringLiteral("ed_MATWERKST")), QStringLiteral("S235JR"));
    tippen(f->findChild<QLineEdit*>(QStringLiteral("ed_FORMATZ")), QStringLiteral("3"));
    tippen(f->findChild<QLineEdit*>(QStringLiteral("ed_KALKEKPREIS")), QStringLiteral("1.5"));
    // This 7 is the type id whose absence was reported above; it comes back as IDMaterial in
    // MATERIAL_TYPE.
    tippen(f->findChild<QLineEdit*>(QStringLiteral("ed_PROFIRSTIDMATERIAL")), QStringLiteral("7"));
    // "Speichern" is not clicked on purpose: the hand-over itself has to store the typed values,
    // which the query on MATSTAMM proves.
    klicken(f->btnProFirst);
    EXPECT_TRUE(m_boxen.contains(QStringLiteral("Das Material wurde übernommen."))) << m_boxen.texts().join('|').toStdString();
    EXPECT_EQ(wert(QStringLiteral("select PROFIRSTIDMATERIAL from MATSTAMM where MATERIALNR = %1").arg(nr)).toInt(), 7)
        << "saved before the hand-over";
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("profirst_pruefen"));
        db.setDatabaseName(datei);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // The row is found by its Comment, which carries the material number; id and code are
        // joined to "7/S235JR" so that one comparison covers both.
        ASSERT_TRUE(q.exec(QStringLiteral("select IDMaterial || '/' || Code from MATERIAL_TYPE where Comment = '%1'").arg(nr)));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("7/S235JR"));
        // Needs no condition, because the table was created empty and the refused attempt handed
        // nothing over.
        ASSERT_TRUE(q.exec(QStringLiteral("select Price from PRICE")));
        ASSERT_TRUE(q.next());
        EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 1.5);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("profirst_pruefen"));
    ProFirst_Datenbank.clear();
    EXPECT_TRUE(m_probleme.isEmpty());
}

// a material with purchase documents shows them with their colours: the
// colouring reads the blanket-order marks of each row without a problem report
TEST_F(MaterialForm, APurchasedMaterialListsItsPurchaseDocuments)
{
    // The cast makes the minimum numeric; compared as text, "10" would come before "9". If there
    // is no such row, the null result turns into 0 and the next check ends the test.
    const int nr = wert(QStringLiteral("select min(cast(TEILENR as integer)) from BESTPOS where KENNZEICHEN = 'M'")).toInt();
    ASSERT_GT(nr, 0) << "the demo firm has a purchase document of a material";
    starten();
    TFMatstamm* f = oeffnen();
    ASSERT_NE(f, nullptr);
    f->edMaterialNr->setText(QString::number(nr));
    // The number exists, so no answer is prepared for the question that a new number brings.
    mv::vcl::sendKeyClick(f->edMaterialNr, Qt::Key_Return);
    mv::vcl::processMessages();
    ASSERT_EQ(f->MaterialNr(), nr);
    auto* seiten = f->findChild<QTabWidget*>(QStringLiteral("pc_Details"));
    ASSERT_NE(seiten, nullptr);
    // The page is found by its caption; if none matches, the page shown before stays open.
    for (int i = 0; i < seiten->count(); ++i)
        if (seiten->tabText(i) == QLatin1String("Einkauf"))
            seiten->setCurrentIndex(i);
    // grab() paints the grid into an image, which makes it draw its rows and so run their
    // colouring. Errors in it would show up in m_probleme.
    f->grdBestellungen->grab();
    mv::vcl::processMessages();
    EXPECT_GT(f->grdBestellungen->Count(), 0);
    EXPECT_TRUE(m_probleme.isEmpty()) << (m_probleme.isEmpty() ? std::string() : m_probleme.first().text().toStdString());
    fensterSchliessen();
}

} // namespace
