// The delivery note's shipping-order commands: the kind is asked first, a
// new order of the note takes its positions, adding the note again to an
// order reports the positions already there, a cancelled choice does
// nothing and the variant reports that it is not available yet.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "core/launcher/formularregister.h"
#include "output/testing/druckfenstertest.h"
#include "platform/vcl/modaltreiber.h"
#include "shipping/lieferschein/flieferscheinkunde.h"
#include "shipping/versandauftrag/dialoge.h"
#include "shipping/versandauftrag/fversandauftrag.h"
#include "shipping/versandauftrag/listen.h"

// Clicks the delivery note form's order buttons while a modal driver stands in for the user, then
// checks the outcome with SQL counts, the collected message boxes and the error reports. The
// fixture registers the forms and loads note 9101. A test usually queues a box answer if a
// question comes first, holds its driver in an inner block around the click and queries the tables
// once that block has ended. The expected numbers rest on the demo data, where the note has two
// positions.
void Formulare_Lieferschein_Registrieren(TFormularRegister& r);
void Formulare_Versandauftrag_Registrieren(TFormularRegister& r);
void Formulare_Versandvariante_Registrieren(TFormularRegister& r);

namespace {

class Versandbefehle : public mv::testing::DruckFensterTest {
protected:
    // Demo data is requested here because gtest runs the constructor before SetUp.
    Versandbefehle() : DruckFensterTest(QStringLiteral(MV_LIEFERSCHEIN_PROJECTS)) { withDemoData(); }
    void SetUp() override
    {
        DruckFensterTest::SetUp();
        Formulare_Lieferschein_Registrieren(Formularregister());
        Formulare_Versandauftrag_Registrieren(Formularregister());
        m_form = mv::vcl::createForm<TFLieferschein_Kunde>(nullptr);
        // A failed assertion in SetUp skips the test body but still runs TearDown, so the cleanup
        // has to cope with a half-built fixture.
        ASSERT_TRUE(m_form->_Lieferschein_Laden(9101));
    }
    void TearDown() override
    {
        // The driver is static and shared by all forms; clearing it keeps one test's answers out
        // of the next.
        mv::vcl::Form::setModalDriver(nullptr);
        // The windows are collected first because freeing one changes the set of top-level
        // widgets. QPointer turns null if a window is destroyed along the way, and the loop below
        // also skips those already released or being destroyed.
        QList<QPointer<TFVersandauftrag>> fenster;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TFVersandauftrag*>(w))
                fenster << f;
        for (const QPointer<TFVersandauftrag>& f : fenster)
            if (f && !f->isReleased() && !f->isDestroying())
                f->free();
        if (m_form)
            m_form->free();
        abarbeiten();
        DruckFensterTest::TearDown();
    }
    // answers the kind chooser with a button and the picker with its first row
    static mv::vcl::Form::ModalDriver treiber(const char* knopf)
    {
        // The lambda keeps only the pointer, so knopf must outlive the driver; the string literals
        // passed here do. It must also be the object name of a button in the chooser, as the
        // findChild result is used directly.
        return [knopf](mv::vcl::Form& f) {
            if (auto* typ = qobject_cast<TFVersandauftragTyp*>(&f)) {
                typ->findChild<QPushButton*>(QString::fromLatin1(knopf))->click();
                return;
            }
            if (auto* liste = qobject_cast<TFVersandauftragListe*>(&f)) {
                liste->btn_UebernehmenClick();
                return;
            }
            // Any other modal form is cancelled, so an unexpected dialog cannot wait for input.
            f.setModalResult(mv::vcl::mrCancel);
        };
    }
    TFLieferschein_Kunde* m_form = nullptr;
};

TEST_F(Versandbefehle, NewOrderOfTheNoteAndAddingItAgain)
{
    {
        mv::vcl::ModalTreiber t(treiber("btn_Versandauftrag"));
        m_boxen->answer(mv::vcl::mrYes);
        m_form->btn_VersandauftragNeu->click();
    }
    const int nr = scalar(QStringLiteral("select max(NUMMER) from VERSANDAUF")).toInt();
    // Demo order 1 exists already, so a maximum above 1 shows that the click created an order. The
    // later queries depend on nr, hence the assertion.
    ASSERT_GT(nr, 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERSANDAUF_OFFEN where VERSANDAUFTRAG_NUMMER = %1").arg(nr)), 2);
    EXPECT_EQ(scalar(QStringLiteral("select LIEFERUNG_NAME from VERSANDAUF where NUMMER = %1").arg(nr)).toString(),
              QStringLiteral("Alpha Maschinenbau GmbH"));
    EXPECT_EQ(scalar(QStringLiteral("select KUNDE_NUMMER from VERSANDAUF where NUMMER = %1").arg(nr)).toInt(), 10001);

    // the same note into that order again: nothing new, the message
    const int vorher = m_boxen->count();
    // The result is 2 although no row is added, so it must not be read as the number of inserted
    // rows; the unchanged count below proves that nothing was inserted.
    EXPECT_EQ(m_form->_Versandauftrag_Positionen_Hinzufuegen(nr), 2);
    ASSERT_GT(m_boxen->count(), vorher);
    EXPECT_EQ(m_boxen->texts().last(),
              QStringLiteral("Es wurde keine Position von Lieferschein 9101 übernommen,\r\nda bereits alle Positionen in den "
                             "offenen Positionen enthalten sind."));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERSANDAUF_OFFEN where VERSANDAUFTRAG_NUMMER = %1").arg(nr)), 2);
    EXPECT_TRUE(berichte().isEmpty());

    // a database that refuses the positions: reported under the routine's
    // name, nothing added, -1 for the caller (no window of the order)
    exec(QStringLiteral("delete from VERSANDAUF_OFFEN where VERSANDAUFTRAG_NUMMER = %1").arg(nr));
    exec(QStringLiteral("create exception E_TEST_OFFEN 'Offene Positionen gesperrt'"));
    // The trigger fires only on an insert. The order's rows were deleted above for that reason:
    // with them present the call would find the positions and insert nothing.
    exec(QStringLiteral("create trigger T_TEST_OFFEN for VERSANDAUF_OFFEN before insert as begin "
                        "exception E_TEST_OFFEN; end"));
    EXPECT_EQ(m_form->_Versandauftrag_Positionen_Hinzufuegen(nr), -1);
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte().first().routine, QStringLiteral("TFVersandauftrag._OPos_Lieferschein_Einfuegen()"));
    const FehlerBericht& b = berichte().first();
    EXPECT_TRUE(b.fehler.startsWith(QStringLiteral("Problem beim Übernehmen der Lieferscheinposition in Versandauftrag.")))
        << b.fehler.toStdString();
    // The database's own text may be in either field, so both are searched together.
    EXPECT_TRUE((b.fehler + b.fehlertext).contains(QStringLiteral("Offene Positionen gesperrt")));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERSANDAUF_OFFEN where VERSANDAUFTRAG_NUMMER = %1").arg(nr)), 0);
}

TEST_F(Versandbefehle, CancelledOrVariantKindCreatesNothing)
{
    const int vorher = anzahl(QStringLiteral("select count(*) from VERSANDAUF"));
    {
        mv::vcl::ModalTreiber t(treiber("btn_Abbrechen"));
        m_boxen->answer(mv::vcl::mrYes);
        m_form->btn_VersandauftragNeu->click();
    }
    {
        mv::vcl::ModalTreiber t(treiber("btn_Versandauftrag_Tarv"));
        m_boxen->answer(mv::vcl::mrYes);
        m_form->btn_VersandauftragNeu->click();
    }
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERSANDAUF")), vorher);
    // The message is expected only while the variant's form is missing from the register.
    if (!Formularregister().vorhanden(QStringLiteral("TFVersandauftrag_Tarv")))
        EXPECT_EQ(m_boxen->texts().last(), _Nicht_Enthalten_Text(QStringLiteral("TFVersandauftrag_Tarv")));
    // declined question: no kind is asked
    m_boxen->answer(mv::vcl::mrNo);
    // No driver is installed here, since answering No must end the command before a modal form
    // opens.
    m_form->btn_VersandauftragNeu->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERSANDAUF")), vorher);
}

TEST_F(Versandbefehle, AddingTheNoteToAPickedOrder)
{
    // the demo order 1 holds note 9101 already; a fresh order of Alpha is newer and comes first
    exec(QStringLiteral("insert into VERSANDAUF (NUMMER, KUNDE_NUMMER, KUNDE_NAME) values (5, 10001, 'Alpha')"));
    // Adding 1 to a timestamp means one day, which puts order 5 ahead of order 1 in the picker. If
    // order 1 were taken instead, order 5 would stay at 0 positions.
    exec(QStringLiteral("update VERSANDAUF set SY_ERSTELLT_AM = current_timestamp + 1 where NUMMER = 5"));
    {
        mv::vcl::ModalTreiber t(treiber("btn_Versandauftrag"));
        m_form->btn_VersandauftragHinzu->click();
    }
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERSANDAUF_OFFEN where VERSANDAUFTRAG_NUMMER = 5")), 2);
}

TEST_F(Versandbefehle, AddingTheNoteToAPickedVariantOrder)
{
    // The fixture leaves the variant's forms out, so this test registers them itself.
    Formulare_Versandvariante_Registrieren(Formularregister());
    exec(QStringLiteral("insert into VERSANDAUFTRAG (NUMMER, SY_GELOESCHT, KUNDE_NUMMER, KUNDE_NAME) values (77, 'N', "
                        "10001, 'Alpha')"));
    {
        // The shared driver knows only the standard picker and would cancel the variant's.
        mv::vcl::ModalTreiber t([](mv::vcl::Form& f) {
            if (auto* typ = qobject_cast<TFVersandauftragTyp*>(&f)) {
                typ->findChild<QPushButton*>(QStringLiteral("btn_Versandauftrag_Tarv"))->click();
                return;
            }
            // The variant's picker is recognised by class name and filled through properties, so
            // its type is not needed here. The choice is set before the modal result ends the
            // dialog.
            if (f.className() == QLatin1String("TFVersandauftragListe_Tarv")) {
                f.setProperty("Abgebrochen", false);
                f.setProperty("VersandauftragNr", 77);
                f.setModalResult(mv::vcl::mrOk);
                return;
            }
            f.setModalResult(mv::vcl::mrCancel);
        });
        m_form->btn_VersandauftragHinzu->click();
    }
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERSANDAUFTRAG_OFFEN where VERSANDAUFTRAG_NUMMER = 77")), 2)
        << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    // the variant's window shows the order
    mv::vcl::Form* fenster = Formularregister().letzteInstanz(QStringLiteral("TFVersandauftrag_Tarv"));
    ASSERT_NE(fenster, nullptr);
    // TearDown looks for TFVersandauftrag windows only, so this one is freed here. The report
    // check follows, so it covers closing the window too.
    fenster->free();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

} // namespace
