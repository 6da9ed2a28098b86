// The enquiry position picker offscreen: presets of the quotation form,
// marking order, refusals, cancelling; and the picked rows made into a
// quotation in that order.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "core/globals.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/transaction.h"
#include "platform/vcl/modaltreiber.h"
#include "platform/vcl/messages.h"
#include "quotations/anfrage/kundenanfragedm.h"
#include "quotations/anfrageliste/fkundenanfrposauswahl.h"

namespace {

using mv::vcl::Form;

// Drives the enquiry position picker from its presets to the finished quotation. The fixture
// stores enquiry 5 with three positions whose calculated and offered states differ, so that a
// filter setting can be recognised by the rows it leaves. The tests set the Vorgabe fields before
// showModal, operate the form in a ModalTreiber callback, and read the marked rows afterwards. The
// first test then passes the row numbers to TKundenanfrageDM to prove that the marking order
// survives.
class AnfragePosAuswahl : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, NAME) values ('20001', 'MUSTER', 'Muster GmbH')"));
        exec(QStringLiteral("insert into KUNDANFRAGEKOPF (NUMMER, KUNDENNR, KUNDANFRAGENR) values (5, '20001', 'AB-12')"));
        // Row number, position and quantity are all equal to pos. Positions 1 and 2 are
        // calculated, position 3 is not.
        for (int pos = 1; pos <= 3; ++pos)
            exec(QStringLiteral("insert into KUNDANFRAGEPOS (NUMMER, ANFRAGENR, ANFRAGEPOS, ARTIKELNR, MENGE, KALKULIERT, "
                                "PREISART) values (%1, 5, %1, 'TEIL-%1', %1, '%2', 'A')")
                         .arg(pos)
                         .arg(pos == 3 ? QStringLiteral("N") : QStringLiteral("J")));
        // position 2 is offered already
        exec(QStringLiteral("insert into ANGEBOTPOS (NUMMER, ANGEBOTNR, POS, ANFRAGENR, ANFRAGEPOS) values (1, 900, 1, 5, 2)"));
        if (m_tr->active())
            m_tr->commit();
    }
    void TearDown() override
    {
        Form::setModalDriver(nullptr);
        StammdatenTest::TearDown();
    }
    static QStringList positionen(mv::comp::TwowDBGrid* g)
    {
        QStringList n;
        for (int i = 0; i < g->Count(); ++i)
            n << g->GetAsStringByIndex(i, QStringLiteral("ANFRAGEPOS")).trimmed();
        return n;
    }
    // the grid index of a position
    static int index(mv::comp::TwowDBGrid* g, int pos)
    {
        for (int i = 0; i < g->Count(); ++i)
            if (g->GetAsIntegerByIndex(i, QStringLiteral("ANFRAGEPOS")) == pos)
                return i;
        return -1;
    }
};

TEST_F(AnfragePosAuswahl, PresetsOfTheQuotationFormAndMarkingOrder)
{
    auto* f = mv::vcl::createForm<TFKundenAnfrPosAuswahl>(nullptr);
    EXPECT_EQ(f->caption(), QStringLiteral("Offene Positionen aus Kundenanfragen"));
    // The presets leave just position 1: position 2 drops out as already offered, position 3 as
    // not calculated.
    f->Vorgabe_KundenNr = 20001;
    f->Vorgabe_Kalkuliert = 1;
    f->Vorgabe_Angeboten = 2;
    f->Vorgabe_AnfrageNr = 5;
    mv::vcl::ModalTreiber t([&](Form&) {
        // calculated and not yet offered
        EXPECT_EQ(positionen(f->grdKundAnfrPos), QStringList({"1"}));
        // Index 0 in both boxes lifts these two filters, so the three positions of enquiry 5
        // appear.
        f->cbKalkuliert->setCurrentIndex(0);
        f->cbAngeboten->setCurrentIndex(0);
        f->_Einstellen();
        EXPECT_EQ(positionen(f->grdKundAnfrPos).size(), 3);
        for (int pos : {3, 1, 2})
            f->grdKundAnfrPos->SetSelectedByIndex(index(f->grdKundAnfrPos, pos), true);
        // Unmarking and marking 2 again must put it at the end of the order once, not twice, so
        // the result stays 3, 1, 2.
        f->grdKundAnfrPos->SetSelectedByIndex(index(f->grdKundAnfrPos, 2), false);
        f->grdKundAnfrPos->SetSelectedByIndex(index(f->grdKundAnfrPos, 2), true);
        f->btn_Uebernehmen->click();
    });
    EXPECT_EQ(f->showModal(), mv::vcl::mrOk);
    EXPECT_FALSE(f->Abgebrochen);
    QStringList reihenfolge;
    QList<int> nummern;
    // Read after the form has closed but before free(), because the marks belong to the form. The
    // numbers are copied out for the quotation.
    for (const QVariantMap& z : f->Markierte_Positionen()) {
        reihenfolge << z.value(QStringLiteral("ARTIKELNR")).toString();
        nummern << z.value(QStringLiteral("NUMMER")).toInt();
    }
    EXPECT_EQ(reihenfolge, QStringList({"TEIL-3", "TEIL-1", "TEIL-2"}));
    f->free();

    // the picked positions become quotation rows in that order
    TKundenanfrageDM dm;
    // A failure becomes -1 and stops the test with the collected reports.
    const int angebot = dm._Angebot_Erzeugen(5, nummern).wertOder(-1);
    ASSERT_GT(angebot, 0) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    // The inner select sorts by position first, so the joined text shows the order in which the
    // rows were stored.
    EXPECT_EQ(scalar(QStringLiteral("select list(ARTIKELNR) from (select ARTIKELNR from ANGEBOTPOS where ANGEBOTNR = %1 "
                                    "order by POS, NUMMER)")
                         .arg(angebot))
                  .toString(),
              QStringLiteral("TEIL-3,TEIL-1,TEIL-2"));
}

TEST_F(AnfragePosAuswahl, CancelAndAnEmptyList)
{
    auto* f = mv::vcl::createForm<TFKundenAnfrPosAuswahl>(nullptr);
    // The fixture has no enquiry 77, so the list opens empty.
    f->Vorgabe_AnfrageNr = 77;
    mv::vcl::ModalTreiber t([&](Form&) {
        EXPECT_EQ(f->grdKundAnfrPos->Count(), 0);
        // Accepting an empty list must show the message and leave the form open, otherwise the
        // cancel click below would have nothing to close.
        f->btn_Uebernehmen->click();
        EXPECT_TRUE(m_boxen->contains(QStringLiteral("Es sind keine Anfragepositionen zur Auswahl vorhanden.")));
        f->btn_Abbrechen->click();
    });
    EXPECT_NE(f->showModal(), mv::vcl::mrOk);
    EXPECT_TRUE(f->Abgebrochen);
    f->free();
}

} // namespace
