// The complaint reasons edited in the grid as a user would, against the
// test database: each row saved when it is left, used reasons kept.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "components/griddialogs/griddialoge.h"
#include "components/griddialogs/inlineedit.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/vcl/form.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/scriptedmessages.h"
#include "quality/fenster/freklgrund.h"

namespace {

// Every test starts from two stored reasons, of which 10 is named by a complaint and 20 is free,
// and from an open window on them. Edits go through the window, its grid or its data set q, while
// gespeichert() asks the database directly, so a value that is merely displayed does not pass as
// saved.
class ReklGrundFenster : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        exec(QStringLiteral("insert into REKLAMATIONSGRUND (NUMMER, GRUNDNR, BEZEICHNUNG) values (1, 10, 'Grat')"));
        exec(QStringLiteral("insert into REKLAMATIONSGRUND (NUMMER, GRUNDNR, BEZEICHNUNG) values (2, 20, 'Maß')"));
        // a complaint names reason 10
        exec(QStringLiteral("insert into REKLAMATION (NUMMER, AUFTRAGNR, POS, GRUND) values (1, 800, 1, 10)"));
        // The rows have to be in the table before the window is created, because ReportsItsNames
        // expects two records without any refresh.
        f.reset(mv::vcl::createForm<TFReklGrund>(nullptr));
        f->show();
        q = f->Daten();
    }
    void TearDown() override
    {
        // The window goes before the base class takes down its own setup. After
        // ClosingSavesTheRowInEdit f is already empty and the reset does nothing.
        f.reset();
        StammdatenTest::TearDown();
    }
    // the cell of the highlighted row typed as a user does: the cell cursor
    // on the column, F2 opens its editor, the text replaces the value, Enter
    static void zelleTippen(mv::comp::TwowDBGrid* g, const QString& feld, const QString& text)
    {
        // The loop yields the position in display order, which SetCellCursorColumn is given next.
        // It stays -1 when no displayed column carries the field.
        int spalte = -1;
        for (int i = 0; i < int(g->Columns().DisplayOrder.size()); ++i)
            if (const auto* c = g->Columns().ColumnAtPosition(i); c && c->FieldName() == feld)
                spalte = i;
        // A failed ASSERT leaves only this helper, not the test that called it, so callers wrap
        // the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_GE(spalte, 0);
        g->SetCellCursorColumn(spalte);
        mv::vcl::sendKeyClick(g, Qt::Key_F2);
        QWidget* editor = mv::comp::InlineEditor(*g);
        ASSERT_NE(editor, nullptr);
        // Without the selection the typed text could be added to the old value, 20 and 21 giving
        // 2021. Editors that are not a QLineEdit get the text as they are.
        if (auto* zeile = qobject_cast<QLineEdit*>(editor))
            zeile->selectAll();
        mv::vcl::sendText(editor, text);
        mv::vcl::sendKeyClick(editor, Qt::Key_Return);
    }
    // Moves q to the reason with this number. The result needs asserting, otherwise a test would
    // go on with whatever row is current.
    bool aufGrund(int grundNr) { return q->locate(QStringLiteral("GRUNDNR"), grundNr); }
    // Returns number and text as one string, such as 10|Grat. The coalesce is needed because
    // joining with a null text would make the whole result null. The condition goes into the SQL
    // unchanged and should match a single row.
    QString gespeichert(const QString& bedingung)
    {
        return scalar(QStringLiteral("select GRUNDNR || '|' || coalesce(BEZEICHNUNG, '') from REKLAMATIONSGRUND where ")
                      + bedingung)
            .toString();
    }
    std::unique_ptr<TFReklGrund> f;
    // Borrowed from the window, not owned here.
    mv::db::DataSet* q = nullptr;
};

TEST_F(ReklGrundFenster, ReportsItsNames)
{
    EXPECT_EQ(f->className(), QStringLiteral("TFReklGrund"));
    EXPECT_EQ(f->grd_Reklamationsgruende->objectName(), QStringLiteral("grd_Reklamationsgruende"));
    EXPECT_EQ(f->btn_Hinzufuegen->text(), QStringLiteral("Hinzufügen"));
    EXPECT_EQ(q->recordCount(), 2);
}

// a new row is numbered by the database, its GRUNDNR the same number unless
// one was typed; it is committed when the row is left, not when the window
// closes
TEST_F(ReklGrundFenster, NewRowsAreSavedWhenLeft)
{
    f->btn_Hinzufuegen->click();
    ASSERT_EQ(q->state(), mv::db::DataSetState::Insert);
    q->fieldByName(QStringLiteral("BEZEICHNUNG")).setAsString(QStringLiteral("Rost"));
    q->post();
    const int nr = q->fieldByName(QStringLiteral("NUMMER")).asInteger();
    // 1 and 2 are taken by the fixture, so a greater number shows that the new row received its
    // own.
    ASSERT_GT(nr, 2);
    EXPECT_EQ(q->fieldByName(QStringLiteral("GRUNDNR")).asInteger(), nr);
    EXPECT_EQ(gespeichert(QStringLiteral("NUMMER = %1").arg(nr)), QStringLiteral("%1|Rost").arg(nr));

    f->btn_Hinzufuegen->click();
    q->fieldByName(QStringLiteral("GRUNDNR")).setAsInteger(77);
    q->fieldByName(QStringLiteral("BEZEICHNUNG")).setAsString(QStringLiteral("Kratzer"));
    q->post();
    EXPECT_EQ(gespeichert(QStringLiteral("GRUNDNR = 77")), QStringLiteral("77|Kratzer"));
    // After the post no change of the row may still be waiting to be written.
    EXPECT_EQ(q->updateStatus(), mv::db::UpdateStatus::Unmodified);
    EXPECT_TRUE(m_boxen->texts().isEmpty()) << qPrintable(m_boxen->texts().join('|'));
}

// A cell typed in the grid is committed at once; a used reason keeps its
// number and a number given twice is refused: the service's message is
// shown and the row shows the stored value again.
TEST_F(ReklGrundFenster, TypedCellsAreSavedAndUsedNumbersStay)
{
    mv::comp::GridDialogeInstallieren();
    // One typed cell and its outcome: grund picks the row, feld and text are what is typed, fehler
    // is the expected message and danach the stored row in the form gespeichert() returns.
    struct Fall {
        const char* name;
        int grund;
        const char* feld;
        const char* text;
        const char* fehler;  // nullptr: saved
        const char* danach;
    };
    const Fall faelle[] = {
        {"unused reason renumbered", 20, "GRUNDNR", "21", nullptr, "21|Maß"},
        {"used reason renamed", 10, "BEZEICHNUNG", "neu", nullptr, "10|neu"},
        {"used reason renumbered", 10, "GRUNDNR", "11", "Der Reklamationsgrund wird noch verwendet.", "10|Grat"},
        {"number given twice", 20, "GRUNDNR", "10", "Die Grund-Nr. ist bereits vergeben.", "20|Maß"},
    };
    mv::comp::TwowDBGrid* g = f->grd_Reklamationsgruende;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Each case starts from the same two rows, since an earlier one may have left 21|Maß or
        // 10|neu. The updates bypass the window, hence the refresh after them.
        exec(QStringLiteral("update REKLAMATIONSGRUND set GRUNDNR = 10, BEZEICHNUNG = 'Grat' where NUMMER = 1"));
        exec(QStringLiteral("update REKLAMATIONSGRUND set GRUNDNR = 20, BEZEICHNUNG = 'Maß' where NUMMER = 2"));
        f->Aktualisieren();
        m_boxen->clear();
        // The row is addressed by NUMMER because GRUNDNR is itself edited in some cases.
        const int nummer = fall.grund == 10 ? 1 : 2;
        ASSERT_TRUE(g->Locate(QStringLiteral("NUMMER"), QString::number(nummer)));
        // Noted before typing, so the later checks read this row wherever Enter leaves the cursor.
        const int zeile = g->Index();
        ASSERT_NO_FATAL_FAILURE(zelleTippen(g, QLatin1String(fall.feld), QString::fromUtf8(fall.text)));
        EXPECT_EQ(gespeichert(QStringLiteral("NUMMER = %1").arg(nummer)), QString::fromUtf8(fall.danach));
        const QString boxen = m_boxen->texts().join('|');
        if (fall.fehler) {
            // All messages are joined and compared as a whole, so a second box would fail the case
            // too.
            EXPECT_EQ(boxen, QString::fromUtf8(fall.fehler));
            // With 11 typed over the used 10, the grid has to show 10 again.
            EXPECT_EQ(g->GetAsStringByIndex(zeile, QStringLiteral("GRUNDNR")), QString::number(fall.grund));
        } else {
            EXPECT_TRUE(boxen.isEmpty()) << qPrintable(boxen);
            EXPECT_EQ(g->GetAsStringByIndex(zeile, QLatin1String(fall.feld)), QString::fromUtf8(fall.text));
        }
        EXPECT_FALSE(q->isEditing());
    }
}

// closing saves the row in edit; a row the database refuses keeps the window
TEST_F(ReklGrundFenster, ClosingSavesTheRowInEdit)
{
    // Ownership leaves the fixture because closing may delete the window. The QPointer turns null
    // in that case, and the delete at the end then has no effect.
    TFReklGrund* w = f.release();
    QPointer<TFReklGrund> offen(w);
    ASSERT_TRUE(aufGrund(10));
    q->edit();
    q->fieldByName(QStringLiteral("GRUNDNR")).setAsInteger(11);
    EXPECT_FALSE(w->close());
    // The message may arrive as a box or among the report texts, so both lists are searched.
    EXPECT_TRUE((m_boxen->texts() + berichtTexte()).join('|').contains(QStringLiteral("Der Reklamationsgrund wird noch verwendet.")))
        << qPrintable((m_boxen->texts() + berichtTexte()).join('|'));
    // The refused row stays in edit with 11 in it while the database keeps 10, so the entry can
    // still be corrected.
    EXPECT_TRUE(q->isEditing());
    EXPECT_EQ(gespeichert(QStringLiteral("NUMMER = 1")), QStringLiteral("10|Grat"));
    // Back at its stored number, the used reason can be saved with a new text, and the second
    // close succeeds.
    q->fieldByName(QStringLiteral("GRUNDNR")).setAsInteger(10);
    q->fieldByName(QStringLiteral("BEZEICHNUNG")).setAsString(QStringLiteral("Grat am Rand"));
    EXPECT_TRUE(w->close());
    EXPECT_EQ(gespeichert(QStringLiteral("NUMMER = 1")), QStringLiteral("10|Grat am Rand"));
    // No event loop runs here, so a deletion scheduled by the close is carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete offen.data();
}

TEST_F(ReklGrundFenster, OnlyUnusedReasonsAreDeletedAfterTheQuestion)
{
    ASSERT_TRUE(aufGrund(10));
    // The answer is set beforehand because the question comes up inside Loeschen(). Agreeing is
    // not enough for reason 10: the second message follows and both rows remain.
    m_boxen->answer(mv::vcl::mrYes);
    f->Loeschen();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Möchten Sie den aktuell ausgewählten Reklamationsgrund wirklich löschen?")));
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Der Reklamationsgrund wird noch verwendet.")));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from REKLAMATIONSGRUND")), 2);

    ASSERT_TRUE(aufGrund(20));
    m_boxen->answer(mv::vcl::mrNo);
    f->Loeschen();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from REKLAMATIONSGRUND")), 2);

    ASSERT_TRUE(aufGrund(20));
    m_boxen->answer(mv::vcl::mrYes);
    f->Loeschen();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from REKLAMATIONSGRUND where GRUNDNR = 20")), 0);
    // The deleted row has also left the window's data set, without a call to Aktualisieren().
    EXPECT_EQ(q->recordCount(), 1);
}

} // namespace
