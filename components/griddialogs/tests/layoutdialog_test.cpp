// The grid's column layout dialog.
#include "fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

#include "components/griddialogs/layoutdialog.h"
#include "platform/vcl/form.h"
#include "platform/vcl/screen.h"

using namespace mv::comp;
using mv::vcl::Form;

namespace {

// Returns the entries in row order, so that one comparison checks contents, order and number
// together.
QStringList titel(const QListWidget* l)
{
    QStringList t;
    for (int i = 0; i < l->count(); ++i)
        t << l->item(i)->text();
    return t;
}

// Prepares a grid with a known arrangement: NAME, NUMMER and PREIS are shown in this order, the
// other columns are available, and GROSS is kept out of the dialog by its empty menu text.
class LayoutDialogTest : public GridDialogTest {
protected:
    void SetUp() override
    {
        // The base class has to run first, because the grid and its columns are used right after
        // it.
        GridDialogTest::SetUp();
        for (int i = 0; i < grid->Columns().Count(); ++i)
            grid->Columns().Items(i)->MenuText = grid->Columns().Items(i)->Title();
        spalte("GROSS")->MenuText.clear();  // never offered
        // KLEIN is marked visible but missing from the display order below; the dialog is expected
        // to list it among the available columns.
        spalte("KLEIN")->SetVisible(true);
        // This is a reference into the grid, so the assignment changes the grid's arrangement
        // itself.
        auto& order = grid->Columns().DisplayOrder;
        order = {spalte("NAME")->Index(), spalte("NUMMER")->Index(), spalte("PREIS")->Index()};
    }
    // Returns a copy, so a value remembered before the dialog opens is not touched by later
    // changes.
    std::vector<int> anzeige() const { return grid->Columns().DisplayOrder; }
};

} // namespace

TEST_F(LayoutDialogTest, ListsShowTheShownColumnsInOrderAndTheOthers)
{
    TfwowDBGridDialog d(grid.get());
    // The dialog is created directly and not shown, so this step has to be called by hand before
    // the lists are examined.
    d.afterConstruction();
    EXPECT_EQ(titel(d.lbDarstellung), QStringList({QStringLiteral("NAME"), QStringLiteral("NUMMER"), QStringLiteral("PREIS")}));
    EXPECT_EQ(titel(d.lbVerfuegbar), QStringList({QStringLiteral("DATUM"), QStringLiteral("AKTIV"), QStringLiteral("KLEIN")}));
    EXPECT_EQ(d.lbDarstellung->item(0)->data(Qt::UserRole + 1).toString(),
              QStringLiteral("0001;;NAME"));
    EXPECT_FALSE(d.Panel1->isVisibleTo(&d));  // no layout storage
    EXPECT_EQ(d.ComboBox1->count(), 10);
    EXPECT_EQ(d.ComboBox1->itemText(0), QStringLiteral("Voreinstellung"));
    EXPECT_EQ(d.ComboBox1->itemText(4), QStringLiteral("4: [frei]"));
    EXPECT_EQ(d.udFixed->maximum(), grid->Columns().Count());
    EXPECT_EQ(d.TrackBar1->value(), grid->RowHeight());
    // Filling the controls with the grid's values must not count as a change.
    EXPECT_FALSE(d.Geaendert());
}

TEST_F(LayoutDialogTest, WithoutMenuTextsBothListsStayEmpty)
{
    // Takes back the menu texts set in SetUp. The display order still names three columns, yet
    // without a menu text none of them may be listed.
    for (int i = 0; i < grid->Columns().Count(); ++i)
        grid->Columns().Items(i)->MenuText.clear();
    TfwowDBGridDialog d(grid.get());
    d.afterConstruction();
    EXPECT_EQ(d.lbDarstellung->count(), 0);
    EXPECT_EQ(d.lbVerfuegbar->count(), 0);
}

TEST_F(LayoutDialogTest, ChangesActOnTheGridAndCancelRestoresTheArrangement)
{
    const std::vector<int> vorher = anzeige();
    const int breite = spalte("NAME")->Width();
    // The driver works on the dialog while the handler further down has it open, so it has to be
    // installed before that call.
    Form::setModalDriver([&](Form& f) {
        auto& d = static_cast<TfwowDBGridDialog&>(f);
        d.lbVerfuegbar->setCurrentRow(0);  // DATUM
        d.Hinzufuegen();
        // An added column goes to the end of the display order, and the grid changes at once, not
        // only on taking over.
        EXPECT_EQ(anzeige().back(), spalte("DATUM")->Index());
        d.lbDarstellung->setCurrentRow(3);
        // DATUM moves from row 3 to row 1. The row is selected just once, so the selection has to
        // travel with the entry for the second call to move the same column.
        d.Hoch();
        d.Hoch();
        EXPECT_EQ(anzeige(), std::vector<int>({spalte("NAME")->Index(), spalte("DATUM")->Index(),
                                               spalte("NUMMER")->Index(), spalte("PREIS")->Index()}));
        // drag from the shown list onto no entry of the other list
        d.Verschieben(d.lbDarstellung, 3, d.lbVerfuegbar, -1);
        // A target of -1 means that no entry was hit, and the column is then appended to the end
        // of the list.
        EXPECT_EQ(d.lbVerfuegbar->item(d.lbVerfuegbar->count() - 1)->text(), QStringLiteral("PREIS"));
        d.lbDarstellung->setCurrentRow(0);
        EXPECT_EQ(d.edtTitle->text(), QStringLiteral("NAME"));
        d.tbWidth->setValue(222);
        EXPECT_EQ(spalte("NAME")->Width(), 222);
        EXPECT_EQ(d.lblColumnWidth->text(), QStringLiteral("222 Pixel"));
        // setText() does not emit textEdited(), which Qt reserves for user input, so the signal is
        // emitted by hand.
        d.edtTitle->setText(QStringLiteral("Bezeichnung"));
        emit d.edtTitle->textEdited(QStringLiteral("Bezeichnung"));
        EXPECT_EQ(spalte("NAME")->Title(), QStringLiteral("Bezeichnung"));
        EXPECT_EQ(d.lbDarstellung->item(0)->text(), QStringLiteral("Bezeichnung"));
        d.rbRechts->click();
        EXPECT_EQ(spalte("NAME")->Alignment, TAlignment::taRightJustify);
        EXPECT_TRUE(d.Geaendert());
        // the question may keep the dialog open
        boxen->answer(mv::vcl::mrCancel);
        // With Cancel as the answer to the question, the dialog must stay open and keep the
        // changes.
        d.btnCancel->click();
        EXPECT_TRUE(d.isVisible());
        boxen->answer(mv::vcl::mrOk);
        d.btnCancel->click();
    });
    // The expectations inside the driver run during this call; what follows checks the grid after
    // the dialog was cancelled.
    grid->LayoutDialogHandler()(*grid);
    EXPECT_EQ(boxen->last().text, QStringLiteral("Die durchgeführten Änderungen wurden noch nicht gespeichert."));
    EXPECT_EQ(boxen->last().buttons, mv::vcl::mbOK | mv::vcl::mbCancel);
    // Order, width and title were all changed while the dialog was open and must all be back.
    EXPECT_EQ(anzeige(), vorher);
    EXPECT_EQ(spalte("NAME")->Width(), breite);
    EXPECT_EQ(spalte("NAME")->Title(), QStringLiteral("NAME"));
}

TEST_F(LayoutDialogTest, TakingOverWithEveryColumnRemovedLeavesNoVisibleColumn)
{
    Form::setModalDriver([&](Form& f) {
        auto& d = static_cast<TfwowDBGridDialog&>(f);
        d.AlleEntfernen();
        boxen->answer(mv::vcl::mrOk);
        d.btnUebernehmen->click();
    });
    grid->LayoutDialogHandler()(*grid);
    // An empty arrangement is a valid result and must not be replaced by the former one.
    EXPECT_TRUE(anzeige().empty());
}

TEST_F(LayoutDialogTest, SavingAsksForANameExceptForTheDefaultLayout)
{
    QList<QPair<int, QString>> gespeichert;
    // Records what would be stored; the configuration text itself is merely checked for the column
    // order.
    grid->OnSaveConfig = [&](TwowCustomDBGrid&, int nr, const QString& name, const QString& config) {
        gespeichert << qMakePair(nr, name);
        EXPECT_TRUE(config.contains(QStringLiteral("\"ColumnOrder\"")));
    };
    Form::setModalDriver([&](Form& f) {
        auto& d = static_cast<TfwowDBGridDialog&>(f);
        d.udFixed->setValue(1);
        EXPECT_EQ(grid->FixedColumns(), 1);
        // Entry 0 is the default layout, for which no input is prepared, since it is saved with an
        // empty name.
        d.ComboBox1->setCurrentIndex(0);
        d.Speichern();
        EXPECT_FALSE(d.Geaendert());
        d.ComboBox1->setCurrentIndex(3);
        // The name has to be supplied before saving asks for it.
        boxen->answerInput(QStringLiteral("Meine Ansicht"));
        d.Speichern();
        // The entry takes over the new name at once, and rewriting it must not lose the selection.
        EXPECT_EQ(d.ComboBox1->itemText(3), QStringLiteral("3: Meine Ansicht"));
        EXPECT_EQ(d.ComboBox1->currentIndex(), 3);
        d.btnUebernehmen->click();
    });
    grid->LayoutDialogHandler()(*grid);
    ASSERT_EQ(gespeichert.size(), 2);
    EXPECT_EQ(gespeichert[0], qMakePair(0, QString()));
    EXPECT_EQ(gespeichert[1], qMakePair(3, QStringLiteral("Meine Ansicht")));
    const auto input = std::find_if(boxen->records().begin(), boxen->records().end(),
                                    [](const mv::vcl::MessageRecord& r) { return r.isInput; });
    // The iterator is read below, so the test has to stop here if no input was recorded.
    ASSERT_NE(input, boxen->records().end());
    EXPECT_EQ(input->caption, QStringLiteral("Grid-Konfiguration speichern"));
    EXPECT_EQ(input->text, QStringLiteral("Name"));
    EXPECT_EQ(grid->FixedColumns(), 1);  // kept after "Übernehmen"
}

TEST_F(LayoutDialogTest, TheShownListMarksTheBorderOfTheFixedColumns)
{
    grid->SetFixedColumns(1);
    TfwowDBGridDialog d(grid.get());
    d.afterConstruction();
    // The list is drawn and grabbed as a picture below, so the dialog needs a real size and has to
    // be shown and processed first.
    d.resize(760, 520);
    d.show();
    mv::vcl::processMessages();
    const QRect erster = d.lbDarstellung->visualItemRect(d.lbDarstellung->item(0));
    const QRect zweiter = d.lbDarstellung->visualItemRect(d.lbDarstellung->item(1));
    const QImage bild = d.lbDarstellung->viewport()->grab().toImage();
    // Samples one pixel at the horizontal middle of the entries, at the given height.
    auto schwarz = [&](int y) { return QColor(bild.pixel(erster.center().x(), y)) == QColor(Qt::black); };
    EXPECT_TRUE(schwarz(erster.bottom() - 1));   // under the last fixed column
    EXPECT_FALSE(schwarz(zweiter.bottom() - 1));
    d.hide();
}

TEST_F(LayoutDialogTest, FontAndRowHeightGoToTheGrid)
{
    // Replaces the font dialog by a function that sets a font and reports acceptance, so no window
    // waits for input.
    TfwowDBGridDialog::SchriftDialog() = [](QFont& f, QWidget*) {
        f.setPointSize(14);
        f.setBold(true);
        return true;
    };
    TfwowDBGridDialog d(grid.get());
    d.afterConstruction();
    d.btnSchriftart->click();
    EXPECT_EQ(grid->Font().pointSize(), 14);
    EXPECT_TRUE(grid->Font().bold());
    d.TrackBar1->setValue(40);
    EXPECT_EQ(grid->RowHeight(), 40);
    EXPECT_EQ(d.lblRowHeight->text(), QStringLiteral("40 Pixel"));
    EXPECT_TRUE(d.Geaendert());
    // The hook is static and would otherwise still apply to tests that run later.
    TfwowDBGridDialog::SchriftDialog() = nullptr;
}
