// The grid's in-place editor.
#include "fixture.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QScrollBar>

#include "components/griddialogs/inlineedit.h"
#include "components/validation/qvccontrols.h"
#include "platform/text/format.h"
#include "platform/vcl/screen.h"

using namespace mv::comp;

// Each step removes the previous obstacle and puts up exactly one new one, so every refusal can be
// traced to a single cause: first the read-only grid, then the column's ReadOnly, then its
// InlineEdit, and last the check box display.
TEST_F(GridDialogTest, NothingOpensWhileTheGridOrColumnForbidsIt)
{
    // the grid is read-only by default
    spalte("NAME")->Editable = true;
    spalte("NAME")->ReadOnly = false;
    spalte("NAME")->InlineEdit = true;
    grid->StartInlineEdit(*spalte("NAME"));
    EXPECT_EQ(InlineEditor(*grid), nullptr);
    grid->ReadOnly = false;
    // The grid is writable from here on, so the refusal has to come from the column's own flag.
    spalte("NAME")->ReadOnly = true;
    EXPECT_FALSE(StartInlineEdit(*grid, *spalte("NAME")));
    spalte("NAME")->ReadOnly = false;
    spalte("NAME")->InlineEdit = false;
    EXPECT_FALSE(StartInlineEdit(*grid, *spalte("NAME")));
    spalte("NAME")->InlineEdit = true;
    // All flags permit editing now; the display type alone must keep the editor shut.
    spalte("NAME")->SetDisplayType(TwowDBGridDisplay::wowColumnCheckBox);
    EXPECT_FALSE(StartInlineEdit(*grid, *spalte("NAME")));
}

TEST_F(GridDialogTest, EnterWritesTheCellAndEscapeLeavesIt)
{
    bearbeitbar("NAME", true);
    // Row 1 is the row whose NAME cell holds "Winkel".
    grid->SetIndex(1);
    grid->StartInlineEdit(*spalte("NAME"));
    auto* ed = qobject_cast<TqvcEdit*>(InlineEditor(*grid));
    ASSERT_TRUE(ed);
    EXPECT_EQ(ed->text(), QStringLiteral("Winkel"));
    // The whole text has to be selected on opening, because the typing further down relies on it:
    // with the cursor merely at the end the result would be "WinkelWinkelblech".
    EXPECT_EQ(ed->selectedText(), QStringLiteral("Winkel"));
    EXPECT_EQ(ed->EditOptions().EditType, TqvcEditType::etText);
    // the panel lies on the cell
    const auto& order = grid->Columns().DisplayOrder;
    // DisplayOrder holds column indexes, while GetCellRect expects the place within that order, so
    // the column's index has to be looked up first.
    const int pos = int(std::find(order.begin(), order.end(), spalte("NAME")->Index()) - order.begin());
    EXPECT_EQ(InlineEditPanel(*grid)->geometry(), grid->GetCellRect(1, pos));

    mv::vcl::sendText(ed, QStringLiteral("Winkelblech"));
    mv::vcl::sendKeyClick(ed, Qt::Key_Escape);
    EXPECT_EQ(InlineEditor(*grid), nullptr);
    EXPECT_EQ(grid->GetAsStringByIndex(1, QStringLiteral("NAME")), QStringLiteral("Winkel"));
    // Escape must not only keep the old cell value, it must not report a write either.
    EXPECT_TRUE(geschrieben.isEmpty());

    grid->StartInlineEdit(*spalte("NAME"));
    // The first editor was closed by Escape, so the pointer has to be fetched again before it is
    // used.
    ed = qobject_cast<TqvcEdit*>(InlineEditor(*grid));
    mv::vcl::sendText(ed, QStringLiteral("Winkelblech"));
    mv::vcl::sendKeyClick(ed, Qt::Key_Return);
    EXPECT_EQ(InlineEditor(*grid), nullptr);
    EXPECT_EQ(grid->GetAsStringByIndex(1, QStringLiteral("NAME")), QStringLiteral("Winkelblech"));
    // There is exactly one entry, from the Return key, which also shows that the cancelled round
    // before it added nothing.
    EXPECT_EQ(geschrieben, QStringList({QStringLiteral("NAME=Winkelblech")}));
}

TEST_F(GridDialogTest, UpAndDownWriteAndMoveAndAClickOnTheGridCloses)
{
    bearbeitbar("NAME", true);
    grid->SetIndex(1);
    // The third argument is the key that opened the editor; it takes the place of "Winkel" instead
    // of being appended to it.
    StartInlineEdit(*grid, *spalte("NAME"), QChar(u'X'));
    auto* ed = qobject_cast<TqvcEdit*>(InlineEditor(*grid));
    ASSERT_TRUE(ed);
    EXPECT_EQ(ed->text(), QStringLiteral("X"));  // the typed character replaced the text
    mv::vcl::sendKeyClick(ed, Qt::Key_Down);
    // Down writes to the row that was being edited, row 1, and then moves the grid to row 2. Up
    // does the same in the other direction below.
    EXPECT_EQ(grid->GetAsStringByIndex(1, QStringLiteral("NAME")), QStringLiteral("X"));
    EXPECT_EQ(grid->Index(), 2);
    StartInlineEdit(*grid, *spalte("NAME"));
    mv::vcl::sendText(InlineEditor(*grid), QStringLiteral("Y"));
    mv::vcl::sendKeyClick(InlineEditor(*grid), Qt::Key_Up);
    // The value belongs to row 2, where the editor was opened, although the index is already back
    // at 1 when this is checked.
    EXPECT_EQ(grid->GetAsStringByIndex(2, QStringLiteral("NAME")), QStringLiteral("Y"));
    EXPECT_EQ(grid->Index(), 1);

    StartInlineEdit(*grid, *spalte("NAME"));
    mv::vcl::sendText(InlineEditor(*grid), QStringLiteral("Z"));
    QMouseEvent druck(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // The press goes straight to the grid and not to the editor, just as a click beside the open
    // cell would.
    QCoreApplication::sendEvent(grid.get(), &druck);
    EXPECT_EQ(InlineEditor(*grid), nullptr);
    // Closing by a click discards the input: row 1 keeps the "X" from the first round, "Z" is
    // lost, and the count stays at two writes, "X" and "Y".
    EXPECT_EQ(grid->GetAsStringByIndex(1, QStringLiteral("NAME")), QStringLiteral("X"));
    EXPECT_EQ(geschrieben.size(), 2);
}

TEST_F(GridDialogTest, EditorsFollowTheFieldType)
{
    struct Fall {
        const char* spalte;
        // This flag selects the expected editor class and also decides at the end of the pass
        // whether the input is written.
        bool datum;
        TqvcEditType art;
    };
    const Fall faelle[] = {{"NAME", false, TqvcEditType::etText},     {"NUMMER", false, TqvcEditType::etNumeric},
                           {"PREIS", false, TqvcEditType::etNumeric},  {"KLEIN", false, TqvcEditType::etNumeric},
                           {"GROSS", false, TqvcEditType::etText},     {"DATUM", true, TqvcEditType::etText}};
    for (const Fall& f : faelle) {
        bearbeitbar(f.spalte, true);
        ASSERT_TRUE(StartInlineEdit(*grid, *spalte(f.spalte))) << f.spalte;
        QWidget* ed = InlineEditor(*grid);
        if (f.datum) {
            auto* d = qobject_cast<TqvcPlannerDatePicker*>(ed);
            ASSERT_TRUE(d);
            // The picker must start with the date in the cell, not with today's.
            EXPECT_EQ(d->Date(), QDate(2024, 1, 15));
            d->SetDate(QDate(2024, 12, 24));
        } else {
            auto* e = qobject_cast<TqvcEdit*>(ed);
            ASSERT_TRUE(e) << f.spalte;
            EXPECT_EQ(e->EditOptions().EditType, f.art) << f.spalte;
        }
        // The second argument is true for DATUM alone, so the other editors are closed without
        // writing and the list checked below holds a single entry.
        EndInlineEdit(*grid, f.datum);
    }
    // The date arrives as text in the order day, month, year.
    EXPECT_EQ(geschrieben, QStringList({QStringLiteral("DATUM=24.12.2024")}));
}

TEST_F(GridDialogTest, ADateTypedIntoACellThatHoldsADateReplacesIt)
{
    bearbeitbar("DATUM", true);
    // opened by a key (F2, Enter, a double click) or by the first digit typed
    // over the cell; in a window that has the keys and in one that has not
    struct Fall {
        bool aktiv;
        // A null character stands for opening without a typed digit.
        QChar erstes;
        // This is what is typed once the editor is open; after the digit '0' the rest "3.02.2026"
        // makes up the full date "03.02.2026".
        const char* rest;
    };
    // The passes without activation come first, because nothing in the loop takes the activation
    // away again.
    const Fall faelle[] = {{false, QChar(), "17.01.2027"}, {false, QChar(u'0'), "3.02.2026"},
                           {true, QChar(), "28.11.2025"}, {true, QChar(u'1'), "9.07.2028"}};
    for (const Fall& f : faelle) {
        const QString getippt = (f.erstes.isNull() ? QString() : QString(f.erstes)) + QLatin1String(f.rest);
        SCOPED_TRACE(getippt.toStdString());
        if (f.aktiv) {
            grid->activateWindow();
            // The activation has to be processed before the editor opens, otherwise the pass would
            // run like the inactive ones.
            mv::vcl::processMessages();
        }
        // Every pass edits the same cell, so from the second pass on it holds the date written
        // before. All four dates differ, so a leftover value would be noticed.
        grid->SetIndex(0);
        ASSERT_TRUE(StartInlineEdit(*grid, *spalte("DATUM"), f.erstes));
        QWidget* ed = InlineEditor(*grid);
        mv::vcl::sendText(ed, QLatin1String(f.rest));
        mv::vcl::sendKeyClick(ed, Qt::Key_Return);
        EXPECT_EQ(grid->GetAsDateTimeByIndex(0, QStringLiteral("DATUM")).date().toString(QStringLiteral("dd.MM.yyyy")),
                  getippt);
    }
}

TEST_F(GridDialogTest, AFloatingColumnTakesTheDecimalComma)
{
    bearbeitbar("PREIS", true);
    bearbeitbar("NUMMER", true);
    StartInlineEdit(*grid, *spalte("PREIS"));
    auto* ed = qobject_cast<TqvcEdit*>(InlineEditor(*grid));
    ASSERT_TRUE(ed);
    ed->clear();
    mv::vcl::sendText(ed, QStringLiteral("12,5"));
    EXPECT_EQ(ed->text(), QStringLiteral("12,5"));
    mv::vcl::sendKeyClick(ed, Qt::Key_Return);
    // Text that cannot be read as a number would give the default 0 and fail the comparison.
    EXPECT_DOUBLE_EQ(mv::text::strToFloatDef(grid->GetAsStringByIndex(0, QStringLiteral("PREIS")), 0), 12.5);
    // whole numbers stay whole
    StartInlineEdit(*grid, *spalte("NUMMER"));
    ed = qobject_cast<TqvcEdit*>(InlineEditor(*grid));
    ASSERT_TRUE(ed);
    ed->clear();
    mv::vcl::sendText(ed, QStringLiteral("4,5"));
    // The editor of the whole-number column refuses the comma and keeps the digits, so "4,5" ends
    // up as "45". The input is then discarded and NUMMER keeps its value.
    EXPECT_EQ(ed->text(), QStringLiteral("45"));
    EndInlineEdit(*grid, false);
}

TEST_F(GridDialogTest, ColumnsOwnComponentServesAsEditorAndComesBack)
{
    bearbeitbar("AKTIV", true);
    // This widget stands for the place where the component lives outside of editing. It owns the
    // line edit, so the grid has to hand it back after use.
    QWidget ablage;
    auto* box = new QLineEdit(&ablage);
    box->setObjectName(QStringLiteral("edAktiv"));
    spalte("AKTIV")->Component = box;
    // The two handlers translate between the stored value and the component's text: "J" is shown
    // as "ja" and anything else as "nein", and the way back is the mirror image.
    spalte("AKTIV")->OnSetEdit = [](TwowDBGridColumn&, QWidget* c, const QString&, const QString& v) {
        static_cast<QLineEdit*>(c)->setText(v == QLatin1String("J") ? QStringLiteral("ja") : QStringLiteral("nein"));
    };
    spalte("AKTIV")->OnGetEdit = [](TwowDBGridColumn&, QWidget* c, const QString&, QString& v) {
        v = static_cast<QLineEdit*>(c)->text() == QLatin1String("ja") ? QStringLiteral("J") : QStringLiteral("N");
    };
    StartInlineEdit(*grid, *spalte("AKTIV"));
    EXPECT_EQ(InlineEditor(*grid), box);
    EXPECT_EQ(box->text(), QStringLiteral("ja"));
    box->setText(QStringLiteral("nein"));
    EndInlineEdit(*grid, true);
    // The changed text went through OnGetEdit, so the cell holds "N" and not "nein".
    EXPECT_EQ(grid->GetAsStringByIndex(0, QStringLiteral("AKTIV")), QStringLiteral("N"));
    // After editing, the component must have its former parent again and be hidden; otherwise it
    // would remain as a child of the grid.
    EXPECT_EQ(box->parentWidget(), &ablage);
    EXPECT_FALSE(box->isVisible());
}

TEST_F(GridDialogTest, ColumnPartlyOutOfViewScrollsOneColumnFirst)
{
    // The grid is made so narrow that PREIS does not fit entirely into the view.
    grid->resize(260, 200);
    grid->RefreshView(true, true);
    bearbeitbar("PREIS", true);
    const int vorher = grid->HorizontalBar()->value();
    ASSERT_TRUE(StartInlineEdit(*grid, *spalte("PREIS")));
    // The scroll bar counts columns, not pixels, so one step is one column.
    EXPECT_EQ(grid->HorizontalBar()->value(), vorher + 1);
    const auto& order = grid->Columns().DisplayOrder;
    const int pos = int(std::find(order.begin(), order.end(), spalte("PREIS")->Index()) - order.begin());
    // The cell rectangle is taken after scrolling, so the panel must have been placed by the new
    // position and not by the one before.
    EXPECT_EQ(InlineEditPanel(*grid)->geometry(), grid->GetCellRect(grid->Index(), pos));
}
