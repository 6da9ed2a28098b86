// The serial number dialog offscreen: generating, adding with the
// position's references, deleting with the next save.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "core/data/datenzugriff.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/transaction.h"
#include "stock/seriennr/fseriennummeredit.h"

namespace {

class SeriennummerDialog : public mv::testing::StammdatenTest {
protected:
    // Closes the dialog before the base fixture goes down, since the dialog still holds a
    // transaction on the test database.
    void TearDown() override
    {
        if (m_dialog)
            m_dialog->free();
        // Runs pending deferred deletions now; no event loop is running in the test that would do
        // it before the base teardown.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StammdatenTest::TearDown();
    }
    // Opens the dialog for position 2 of order 100, with customer reference 4711 / 2 and quantity
    // 3. These values determine the generated numbers 4711-2-1 to 4711-2-3.
    TFSeriennummer_Edit* oeffnen()
    {
        // Commits the fixture's data first, because the dialog reads through a transaction of its
        // own and would not see uncommitted rows.
        if (m_tr->active())
            m_tr->commit();
        m_dialog = mv::vcl::createForm<TFSeriennummer_Edit>(nullptr);
        m_dialog->Zuordnung.AuftragNr = QStringLiteral("100");
        m_dialog->Zuordnung.AuftragPos = QStringLiteral("2");
        m_dialog->Zuordnung.FilterAuftrag = true;
        m_dialog->Zuordnung.KundeBestellNr = QStringLiteral("4711");
        m_dialog->Zuordnung.KundeBestellPos = QStringLiteral("2");
        m_dialog->Zuordnung.Bestellmenge = 3;
        m_dialog->show();
        return m_dialog;
    }
    // Counts through the fixture's transaction, not the dialog's. Ending the old transaction first
    // gives a fresh view, so the result shows what the dialog has really committed.
    int zaehlen(const QString& sql)
    {
        if (m_tr->active())
            m_tr->commit();
        return datenzugriff::wert(m_tr.get(), sql).toInt();
    }
    TFSeriennummer_Edit* m_dialog = nullptr;
};

TEST_F(SeriennummerDialog, GenerateAddAndDelete)
{
    TFSeriennummer_Edit* d = oeffnen();
    EXPECT_EQ(d->lblAuftrag->text(), QStringLiteral("100 / 2"));
    d->btnGenerieren->click();
    ASSERT_EQ(d->grdSeriennummern->rowCount(), 3);
    // Row 2 is the third piece: customer number 4711, position 2, running number 3.
    EXPECT_EQ(d->grdSeriennummern->item(2, 0)->text(), QStringLiteral("4711-2-3"));
    // Generating again must add nothing, as all three numbers already exist.
    d->btnGenerieren->click();
    EXPECT_EQ(d->grdSeriennummern->rowCount(), 3);
    EXPECT_EQ(zaehlen(QStringLiteral("select count(*) from SERIENNUMMERN")), 3);  // saved
    d->btnHinzufuegen->click();
    ASSERT_EQ(d->grdSeriennummern->rowCount(), 4);
    const int r = d->grdSeriennummern->currentRow();
    // Column 5 is the order number, which a new row takes over from the dialog's Zuordnung.
    EXPECT_EQ(d->grdSeriennummern->item(r, 5)->text(), QStringLiteral("100"));
    // Setting the text fires itemChanged just as typing would, so this saves SN-9 without a
    // further step.
    d->grdSeriennummern->item(r, 0)->setText(QStringLiteral("SN-9"));
    // delete the first one; each change is committed at once
    d->grdSeriennummern->setCurrentCell(0, 0);
    // Removes 4711-2-1, the first row. Three generated plus one added minus one deleted leaves 3,
    // in the grid and in the table.
    d->btnLoeschen->click();
    EXPECT_EQ(d->grdSeriennummern->rowCount(), 3);
    EXPECT_EQ(zaehlen(QStringLiteral("select count(*) from SERIENNUMMERN")), 3);
    EXPECT_EQ(zaehlen(QStringLiteral("select count(*) from SERIENNUMMERN where SERIENNUMMER_VON = 'SN-9'")), 1);
    ASSERT_TRUE(d->Speichern());
    d->free();
    // Cleared so that TearDown does not free the dialog a second time.
    m_dialog = nullptr;
    EXPECT_EQ(zaehlen(QStringLiteral("select count(*) from SERIENNUMMERN where SERIENNUMMER_VON = '4711-2-1'")), 0);
    EXPECT_EQ(zaehlen(QStringLiteral("select count(*) from SERIENNUMMERN where SERIENNUMMER_VON = 'SN-9' and AUFTRAG_NR = 100 "
                                     "and AUFTRAG_POS = 2")),
              1);
}

// A change the database refuses is reported under the dialog's label; the
// grid shows again what is stored and the other rows keep their changes.
TEST_F(SeriennummerDialog, ARefusedChangeIsReportedAndTheStoredValueShown)
{
    TFSeriennummer_Edit* d = oeffnen();
    d->btnGenerieren->click();
    ASSERT_EQ(d->grdSeriennummern->rowCount(), 3);
    // This valid change to another row comes first; the count at the end shows that the refused
    // one did not undo it.
    d->grdSeriennummern->item(1, 2)->setText(QStringLiteral("geprüft"));
    d->grdSeriennummern->item(0, 0)->setText(QString(60, QLatin1Char('X')));  // longer than the column
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte().first().routine, QStringLiteral("TFSeriennummer_Edit"));
    EXPECT_TRUE(berichtTexte().first().contains(QStringLiteral("Problem beim Speichern der Seriennummer.")))
        << berichtTexte().first().toStdString();
    // The dialog reloads through a zero timer after a refusal. Events must be processed here
    // before the grid shows the stored value again.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    ASSERT_EQ(d->grdSeriennummern->rowCount(), 3);
    EXPECT_EQ(d->grdSeriennummern->item(0, 0)->text(), QStringLiteral("4711-2-1"));
    EXPECT_EQ(zaehlen(QStringLiteral("select count(*) from SERIENNUMMERN where BEMERKUNG = 'geprüft'")), 1);
    EXPECT_EQ(zaehlen(QStringLiteral("select count(*) from SERIENNUMMERN where SERIENNUMMER_VON = '4711-2-1'")), 1);
}

TEST_F(SeriennummerDialog, IncompleteCustomerReferenceWarns)
{
    TFSeriennummer_Edit* d = oeffnen();
    // Clears the position after the dialog is shown; the button handler reads Zuordnung at the
    // click, so the change takes effect.
    d->Zuordnung.KundeBestellPos.clear();
    d->btnGenerieren->click();
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_EQ(m_boxen->last().text,
              QString::fromUtf8("Die Bestelldaten des Kunden (Bestellnummer /-position) sind unvollständig."));
    EXPECT_EQ(d->grdSeriennummern->rowCount(), 0);
}

} // namespace
