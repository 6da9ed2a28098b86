// The grid's row edit dialog.
#include "fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include "components/griddialogs/gridedit.h"
#include "components/infopanel/infopanel.h"
#include "components/validation/qvccontrols.h"
#include "platform/vcl/form.h"
#include "platform/vcl/screen.h"

using namespace mv::comp;
using mv::vcl::Form;

namespace {

// ASSERT_TRUE cannot be used in a function that returns a value, so a form of another type is
// recorded as a failure and null is returned.
TfrmWowGridEdit* dialogVon(Form& f)
{
    auto* d = qobject_cast<TfrmWowGridEdit*>(&f);
    EXPECT_TRUE(d);
    return d;
}

} // namespace

// The driver lambda runs while the dialog is open, so checks on its controls belong inside and
// checks on the outcome after ShowEditDialog. The flag gezeigt proves that the lambda ran at all;
// without it, a dialog that never opened would skip the inner checks unnoticed.
TEST_F(GridDialogTest, DialogListsTheEditableColumnsWithLabelsAndEditors)
{
    bearbeitbar("NAME", false, QStringLiteral("Bezeichnung"));
    bearbeitbar("PREIS", false, QStringLiteral("Preis"));
    bearbeitbar("AKTIV", false, QStringLiteral("Aktiv"));
    bearbeitbar("DATUM", false, QStringLiteral("Lieferdatum"));
    bearbeitbar("KLEIN", false, QStringLiteral("Klein"));
    bearbeitbar("GROSS", false, QStringLiteral("Groß"));
    spalte("NUMMER")->DialogText = QStringLiteral("Nummer");  // not editable: not listed
    spalte("AKTIV")->SetDisplayType(TwowDBGridDisplay::wowColumnCheckBox);
    grid->EditDialogInfo.DialogTitle = QStringLiteral("Artikel bearbeiten");
    grid->EditDialogInfo.DialogCaption = QStringLiteral("Ändern Sie die Werte der Zeile.");
    // Row indexes start at 0, so this is article 2: "Winkel", 1 February 2024, AKTIV "N".
    grid->SetIndex(1);

    bool gezeigt = false;
    Form::setModalDriver([&](Form& f) {
        gezeigt = true;
        TfrmWowGridEdit* d = dialogVon(f);
        EXPECT_EQ(d->caption(), QStringLiteral("Artikel bearbeiten"));
        EXPECT_EQ(d->pnlHead->Title(), QStringLiteral("Artikel bearbeiten"));
        EXPECT_EQ(d->pnlHead->Caption(), QStringLiteral("Ändern Sie die Werte der Zeile."));
        EXPECT_EQ(d->btnUebernehmen->text(), QStringLiteral("Übernehmen"));
        EXPECT_EQ(d->btnCancel->text(), QStringLiteral("Abbruch"));
        // Six of the seven columns are listed, as NUMMER has a DialogText but was never made
        // editable.
        EXPECT_EQ(d->DialogSpalten().size(), 6);
        // editors by kind and their first values
        auto* name = qobject_cast<TqvcEdit*>(d->EditorVon(*spalte("NAME")));
        // A failing ASSERT leaves only the lambda; the test body continues after ShowEditDialog.
        ASSERT_TRUE(name);
        // The editor's name is built from the column's Index(), while the label further down is
        // found by the column's visible position.
        EXPECT_EQ(name->objectName(), QStringLiteral("edt") + QString::number(spalte("NAME")->Index()));
        EXPECT_EQ(name->text(), QStringLiteral("Winkel"));
        EXPECT_EQ(name->EditOptions().EditType, TqvcEditType::etText);
        auto* aktiv = qobject_cast<TqvcCheckBox*>(d->EditorVon(*spalte("AKTIV")));
        ASSERT_TRUE(aktiv);
        // The stored "N" has to arrive as an unchecked box.
        EXPECT_FALSE(aktiv->isChecked());
        auto* datum = qobject_cast<TqvcPlannerDatePicker*>(d->EditorVon(*spalte("DATUM")));
        ASSERT_TRUE(datum);
        EXPECT_EQ(datum->Date(), QDate(2024, 2, 1));
        // small integers get a text editor here, large ones a number editor
        EXPECT_EQ(qobject_cast<TqvcEdit*>(d->EditorVon(*spalte("KLEIN")))->EditOptions().EditType,
                  TqvcEditType::etText);
        EXPECT_EQ(qobject_cast<TqvcEdit*>(d->EditorVon(*spalte("GROSS")))->EditOptions().EditType,
                  TqvcEditType::etNumeric);
        EXPECT_EQ(qobject_cast<TqvcEdit*>(d->EditorVon(*spalte("PREIS")))->EditOptions().EditType,
                  TqvcEditType::etNumeric);
        // the k-th listed column: label at 25, 20 + 30k
        auto* lbl = d->fmInhalt->findChild<QLabel*>(QStringLiteral("lbl")
                                                    + QString::number(grid->Columns().VisiblePositionOf(spalte("PREIS"))));
        ASSERT_TRUE(lbl);
        // k counts listed columns from 0, not grid positions: NAME is 0, DATUM 1 and PREIS 2,
        // because NUMMER takes no row. The label is therefore at y = 80 and its editor 4 pixels
        // higher, at 76.
        EXPECT_EQ(lbl->pos(), QPoint(25, 20 + 30 * 2));
        EXPECT_EQ(d->EditorVon(*spalte("PREIS"))->y(), 20 + 30 * 2 - 4);
        // Six listed rows give 20 + 180 + 98 = 298.
        EXPECT_EQ(d->clientHeight(), 20 + 30 * 6 + 98);
        d->btnCancel->click();
    });
    grid->ShowEditDialog(spalte("PREIS"));
    EXPECT_TRUE(gezeigt);
    // Cancelling must not raise a single OnWriteData.
    EXPECT_TRUE(geschrieben.isEmpty());
}

TEST_F(GridDialogTest, OkWritesEveryListedColumnInDisplayOrderBetweenTheWritingEvents)
{
    bearbeitbar("NAME", false, QStringLiteral("Bezeichnung"));
    bearbeitbar("AKTIV", false, QStringLiteral("Aktiv"));
    bearbeitbar("DATUM", false, QStringLiteral("Datum"));
    spalte("AKTIV")->SetDisplayType(TwowDBGridDisplay::wowColumnCheckBox);
    // the user moved AKTIV before NAME
    auto& order = grid->Columns().DisplayOrder;
    // DisplayOrder holds column indexes, so a move by the user is imitated by exchanging two
    // entries. Both indexes must be present, since iter_swap may not be given the end iterator.
    std::iter_swap(std::find(order.begin(), order.end(), spalte("AKTIV")->Index()),
                   std::find(order.begin(), order.end(), spalte("NAME")->Index()));
    QStringList ablauf;
    // The start event receives the key of the row, here the KeyField value NUMMER = 2 and not the
    // row index 1.
    grid->OnStartWriting = [&](TwowCustomDBGrid&, const QString& key) { ablauf << QStringLiteral("Start ") + key; };
    grid->OnEndWriting = [&](TwowCustomDBGrid&) { ablauf << QStringLiteral("Ende"); };
    grid->SetIndex(1);
    Form::setModalDriver([&](Form& f) {
        TfrmWowGridEdit* d = dialogVon(f);
        EXPECT_EQ(d->DialogSpalten().first(), spalte("AKTIV"));
        qobject_cast<TqvcEdit*>(d->EditorVon(*spalte("NAME")))->setText(QStringLiteral("Winkel 90°"));
        // Checking the box has to come out as the text "J" in the written value.
        qobject_cast<TqvcCheckBox*>(d->EditorVon(*spalte("AKTIV")))->setChecked(true);
        qobject_cast<TqvcPlannerDatePicker*>(d->EditorVon(*spalte("DATUM")))->SetDate(QDate(2024, 5, 6));
        // F5 sent to the dialog itself confirms it, without a click on the button.
        mv::vcl::sendKeyClick(d, Qt::Key_F5);
    });
    grid->ShowEditDialog(spalte("NAME"));
    // One start and one end show that the three columns are written as a single operation. PREIS
    // lies between DATUM and NAME in the display order but was not made editable, so it is absent
    // from the written values.
    EXPECT_EQ(ablauf, QStringList({QStringLiteral("Start 2"), QStringLiteral("Ende")}));
    // display order: NUMMER, AKTIV, DATUM, PREIS, NAME …
    EXPECT_EQ(geschrieben, QStringList({QStringLiteral("AKTIV=J"), QStringLiteral("DATUM=06.05.2024"),
                                        QStringLiteral("NAME=Winkel 90°")}));
    EXPECT_EQ(grid->GetAsStringByIndex(1, QStringLiteral("NAME")), QStringLiteral("Winkel 90°"));
}

TEST_F(GridDialogTest, ARefusingColumnKeepsTheDialogOpen)
{
    bearbeitbar("NAME", false, QStringLiteral("Bezeichnung"));
    bearbeitbar("PREIS", false, QStringLiteral("Preis"));
    QStringList gefragt;
    // Leaving ok false refuses the value. Because the text is trimmed first, a name made only of
    // blanks is refused just like an empty one.
    spalte("NAME")->OnValidateEdit = [&](QObject*, QWidget* ed, const QString& name, bool& ok) {
        gefragt << name;
        ok = !qobject_cast<QLineEdit*>(ed)->text().trimmed().isEmpty();
    };
    bool offen = false;
    Form::setModalDriver([&](Form& f) {
        TfrmWowGridEdit* d = dialogVon(f);
        auto* name = qobject_cast<TqvcEdit*>(d->EditorVon(*spalte("NAME")));
        name->clear();
        // The first attempt is made with an empty name, so the dialog must still be visible right
        // after the click. The second attempt uses Return in the editor and goes through.
        d->btnUebernehmen->click();
        offen = d->isVisible();
        name->setText(QStringLiteral("Neu"));
        mv::vcl::sendKeyClick(name, Qt::Key_Return);
    });
    // No column is passed here, and the dialog still opens for the current row, index 0.
    grid->ShowEditDialog(nullptr);
    EXPECT_TRUE(offen);
    // One call belongs to the refused attempt and one to the accepted one.
    EXPECT_EQ(gefragt, QStringList({QStringLiteral("NAME"), QStringLiteral("NAME")}));  // PREIS has no handler
    EXPECT_EQ(grid->GetAsStringByIndex(0, QStringLiteral("NAME")), QStringLiteral("Neu"));
}

TEST_F(GridDialogTest, DialogOpensOnlyOnAWritableGridAndEscapeWritesNothing)
{
    // The column is set up by hand because bearbeitbar would also clear the grid's ReadOnly, which
    // the first call needs in its default state.
    spalte("NAME")->Editable = true;
    spalte("NAME")->DialogText = QStringLiteral("Bezeichnung");
    int gezeigt = 0;
    // The same driver serves all three ShowEditDialog calls, so the counter tells which of them
    // really opened a dialog.
    Form::setModalDriver([&](Form& f) {
        ++gezeigt;
        mv::vcl::sendKeyClick(&f, Qt::Key_Escape);
    });
    grid->ShowEditDialog(spalte("NAME"));
    EXPECT_EQ(gezeigt, 0);  // read-only by default
    grid->ReadOnly = false;
    grid->ShowEditDialog(spalte("NAME"));
    EXPECT_EQ(gezeigt, 1);
    EXPECT_TRUE(geschrieben.isEmpty());

    // a faulty OnSetEdit is reported and the dialog goes on
    spalte("NAME")->OnSetEdit = [](TwowDBGridColumn&, QWidget*, const QString&, const QString&) {
        throw std::runtime_error("kaputt");
    };
    // The count rising to 2 shows that the dialog opened although the handler threw; the report is
    // looked up in boxen.
    grid->ShowEditDialog(spalte("NAME"));
    EXPECT_EQ(gezeigt, 2);
    EXPECT_TRUE(boxen->contains(QStringLiteral("Exception in OnSetEdit aufgetreten")));
}
