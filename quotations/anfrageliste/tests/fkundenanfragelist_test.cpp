// The enquiry list offscreen: filters, newest first, picking and closing.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "platform/vcl/modaltreiber.h"
#include "core/data/aenderungen.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/transaction.h"
#include "quotations/anfrage/kundenanfragedm.h"
#include "quotations/anfrageliste/fkundenanfragelist.h"

namespace {

using mv::vcl::Form;

// Drives the enquiry list form without a visible screen. The fixture stores three enquiries that
// differ just in project number, then each test creates the form and lets a ModalTreiber callback
// operate it while showModal runs. Results are read in two places: the grid rows inside the
// callback, and the modal result and the pick after showModal has returned. Two tests keep the
// list open while data changes elsewhere and expect the rows to follow.
class Anfrageliste : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        // With this setting at "N" the search text counts as typed: "AB" finds enquiry 3 alone,
        // and a wildcard has to be entered by the user.
        m_dg->Filter_Automatisch_mit_Joker = QStringLiteral("N");
        int n = 0;
        for (const char* projekt : {"AB-12", "ab-12", "AB"})
            exec(QStringLiteral("insert into KUNDANFRAGEKOPF (NUMMER, KUNDENNR, PROJEKTNR, NAME) values (%1, '20001', "
                                "'%2', 'Muster')")
                     .arg(++n)
                     .arg(QLatin1String(projekt)));
        // Other transactions see the rows only after a commit.
        if (m_tr->active())
            m_tr->commit();
        // A marker value: the tests check that it is still there after picking or closing.
        Auswahl_Nummer = QStringLiteral("alt");
    }
    void TearDown() override
    {
        // The driver is static state of Form, so it is reset here and does not reach the next
        // test.
        Form::setModalDriver(nullptr);
        Auswahl_Nummer.clear();
        StammdatenTest::TearDown();
    }
    // Keeps the grid's order, so one comparison checks the filter and the sorting together.
    static QStringList nummern(mv::comp::TwowDBGrid* g)
    {
        QStringList n;
        for (int i = 0; i < g->Count(); ++i)
            n << g->GetAsStringByIndex(i, QStringLiteral("NUMMER")).trimmed();
        return n;
    }
};

TEST_F(Anfrageliste, FiltersNewestFirstAndPicksTheCurrentRow)
{
    auto* f = mv::vcl::createForm<TFKundenAnfrageList>(nullptr);
    EXPECT_EQ(f->caption(), QStringLiteral("Liste der Kundenanfragen"));
    // Has to exist before showModal, which does not return until the callback has closed the form.
    mv::vcl::ModalTreiber t([&](Form&) {
        EXPECT_EQ(nummern(f->dbGridKundAfragen), QStringList({"3", "2", "1"}));
        EXPECT_TRUE(f->btn_Uebernehmen->isEnabled());
        // "AB%" finds AB-12 (and AB), never ab-12
        f->tProjektNr->setText(QStringLiteral("AB%"));
        f->_Einstellen();
        EXPECT_EQ(nummern(f->dbGridKundAfragen), QStringList({"3", "1"}));
        f->tProjektNr->setText(QStringLiteral("AB"));
        f->_Einstellen();
        EXPECT_EQ(nummern(f->dbGridKundAfragen), QStringList({"3"}));
        // The quotes belong to the search text. The filter must look for this literal value, so it
        // finds no row, and the accept button is disabled with the empty list.
        f->tProjektNr->setText(QStringLiteral("x' or '1'='1"));
        f->_Einstellen();
        EXPECT_TRUE(nummern(f->dbGridKundAfragen).isEmpty());
        EXPECT_FALSE(f->btn_Uebernehmen->isEnabled());
        // Clearing brings the newest row back to the top, which is why the pick below is 3.
        f->Filter_Loeschen();
        f->_Einstellen();
        f->btn_Uebernehmen->click();
    });
    EXPECT_EQ(f->showModal(), mv::vcl::mrOk);
    EXPECT_EQ(_Auswahl_Von(f).Nummer, QStringLiteral("3"));
    EXPECT_EQ(Auswahl_Nummer, QStringLiteral("alt"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Anfrageliste, CloseClearsThePick)
{
    auto* f = mv::vcl::createForm<TFKundenAnfrageList>(nullptr);
    mv::vcl::ModalTreiber t([&](Form&) { f->btn_Schliessen->click(); });
    EXPECT_NE(f->showModal(), mv::vcl::mrOk);
    EXPECT_FALSE(_Auswahl_Von(f).Gewaehlt);
    EXPECT_EQ(Auswahl_Nummer, QStringLiteral("alt"));
}

TEST_F(Anfrageliste, AnEnquirySavedElsewhereShowsWithoutAReload)
{
    auto* f = mv::vcl::createForm<TFKundenAnfrageList>(nullptr);
    mv::vcl::ModalTreiber t([&](Form&) {
        ASSERT_EQ(nummern(f->dbGridKundAfragen), QStringList({"3", "2", "1"}));
        // another window saves enquiry 4 and tells it
        exec(QStringLiteral("insert into KUNDANFRAGEKOPF (NUMMER, KUNDENNR, PROJEKTNR, NAME) values (4, '20001', 'C', "
                            "'Muster')"));
        if (m_tr->active())
            m_tr->commit();
        // No _Einstellen follows: the notice alone has to refresh the grid before melden returns.
        aenderung::melden(aenderung::Anfrage{4}, TAenderung::Neu);
        EXPECT_EQ(nummern(f->dbGridKundAfragen), QStringList({"4", "3", "2", "1"}));
        f->btn_Schliessen->click();
    });
    f->showModal();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// the enquiry service tells its new and deleted heads after the commit
TEST_F(Anfrageliste, TheEnquiryServicesSavesShowInTheOpenListWithoutAReload)
{
    TKundenanfrageDM dienst;
    auto* f = mv::vcl::createForm<TFKundenAnfrageList>(nullptr);
    mv::vcl::ModalTreiber t([&](Form&) {
        ASSERT_EQ(nummern(f->dbGridKundAfragen), QStringList({"3", "2", "1"}));
        // A failed insert becomes -1, so the next check catches it as well as a number that is not
        // above the existing ones.
        const int neu = dienst._Insert_Kundenanfrage_Kopf().wertOder(-1);
        ASSERT_GT(neu, 3);
        EXPECT_EQ(nummern(f->dbGridKundAfragen), QStringList({QString::number(neu), "3", "2", "1"}));
        EXPECT_TRUE(dienst._Anfrage_Loeschen(2));
        EXPECT_EQ(nummern(f->dbGridKundAfragen), QStringList({QString::number(neu), "3", "1"}));
        f->btn_Schliessen->click();
    });
    f->showModal();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace
