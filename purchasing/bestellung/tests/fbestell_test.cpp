// The purchase document form: a new purchase order with an article
// position from the article's purchase tab, positions added, done, deleted,
// and an enquiry turned into an order.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include "articles/daten/dataartikel.h"
#include "components/grid/dbgrid.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/query.h"
#include "platform/vcl/form.h"
#include "purchasing/bestellung/fbestell.h"

namespace {

class BestellFenster : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME) values (10001, 'WEBER')"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, FAKTOR_BESTME, MEHNR, LIEFERANT) values "
                            "('SCHRAUBE', 'Schraube M8', 1, 1, 10001)"));
        exec(QStringLiteral("insert into PREISE_EK (NUMMER, KZ, ARTIKELNR, LIEFERANTENNR, TYP, WERT, PREISMENGE, ABMENGE) "
                            "values (1, 'A', 'SCHRAUBE', 10001, 'P', 12, 100, 0)"));
        m_artikel = std::make_unique<T_dataArtikel>();
    }
    void TearDown() override
    {
        if (m_fenster)
            m_fenster->free();
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        m_artikel.reset();
        StammdatenTest::TearDown();
    }
    TFBestell* oeffnen()
    {
        m_fenster = mv::vcl::createForm<TFBestell>();
        m_fenster->show();
        return m_fenster;
    }
    TFBestell* m_fenster = nullptr;
    std::unique_ptr<T_dataArtikel> m_artikel;
};

TEST_F(BestellFenster, NewOrderWithAnArticlePositionPricedAndSetDone)
{
    TFBestell* f = oeffnen();
    EXPECT_STREQ(f->metaObject()->className(), "TFBestell");
    ASSERT_TRUE(f->_Beleg_Neu(-1));
    const int nr = f->BestNr();
    ASSERT_GT(nr, 0);
    f->_Artikel_Position_Anlegen(QStringLiteral("schraube"), 10001);
    EXPECT_EQ(anzahl(QStringLiteral("select LIEFNR from BESTKOPF where BESTNR = %1").arg(nr)), 10001);
    EXPECT_EQ(scalar(QStringLiteral("select TEILENR || ':' || TEILEBEZ || ':' || cast(EKPREIS as integer) || ':' || "
                                    "cast(PREISEINH as integer) || ':' || cast(GESAMT * 100 as integer) from BESTPOS "
                                    "where BESTNR = %1")
                         .arg(nr))
                  .toString(),
              QStringLiteral("SCHRAUBE:Schraube M8:12:100:12"));
    EXPECT_EQ(f->brBestpos->Count(), 1);
    EXPECT_TRUE(f->lbl_Belegart->text().startsWith(QStringLiteral("Bestellung ")));
    EXPECT_TRUE(f->lbl_Summen->text().contains(QStringLiteral("Netto: 0,12"))) << f->lbl_Summen->text().toStdString();

    // a further position by the dialog: 500 pieces
    m_boxen->answerInput(QStringLiteral("SCHRAUBE"));
    m_boxen->answerInput(QStringLiteral("500"));
    f->btn_PositionNeu->click();
    EXPECT_EQ(f->brBestpos->Count(), 2) << m_boxen->texts().join(QLatin1Char('|')).toStdString()
                                        << berichtTexte().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select max(BESTPOS) from BESTPOS where BESTNR = %1").arg(nr)).toInt(), 2);

    // all done: the open remainders are booked as received
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_Erledigt->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTPOS where BESTNR = %1 and LIEFERKZ = 'J'").arg(nr)), 2);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFBEST where BESTNR = %1").arg(nr)), 2);

    // a position with receipts stays
    m_boxen->clear();
    f->btn_PositionLoeschen->click();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Wareneingänge"))) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f->brBestpos->Count(), 2);
}

TEST_F(BestellFenster, EnquiryBecomesAnOrderAndAnEmptyDocumentCanBeDeleted)
{
    exec(QStringLiteral("insert into BESTKOPF (BESTNR, LIEFNR, BELEGART, MKKZ, MKABRUF) values (50, 10001, 'A', 'N', 'N')"));
    exec(QStringLiteral("insert into BESTPOS (NUMMER, BESTNR, BESTPOS, KENNZEICHEN, TEILENR, BMENGE) values (1, 50, 1, 'A', "
                        "'SCHRAUBE', 10)"));
    TFBestell* f = oeffnen();
    ASSERT_TRUE(f->_Beleg_Laden(50));
    EXPECT_TRUE(f->lbl_Belegart->text().startsWith(QStringLiteral("Anfrage")));
    f->btn_AnfrageBestellung->click();
    const int neu = f->BestNr();
    ASSERT_GT(neu, 0);
    ASSERT_NE(neu, 50);
    EXPECT_EQ(anzahl(QStringLiteral("select BESTNRANFRAGE from BESTKOPF where BESTNR = %1").arg(neu)), 50);
    EXPECT_EQ(scalar(QStringLiteral("select LIEFERKZ from BESTPOS where NUMMER = 1")).toString(), QStringLiteral("J"));
    EXPECT_EQ(f->brBestpos->Count(), 1);

    // kind change: the order becomes a blanket order, head and positions
    m_boxen->answer(mv::vcl::mrYes);
    f->_Belegtyp_Aendern(3);
    EXPECT_TRUE(f->lbl_Belegart->text().startsWith(QStringLiteral("Rahmenbestellung")));
    EXPECT_EQ(scalar(QStringLiteral("select MKKZ from BESTPOS where BESTNR = %1").arg(neu)).toString(), QStringLiteral("J"));

    m_boxen->answer(mv::vcl::mrYes);
    f->btn_BelegLoeschen->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTKOPF where BESTNR = %1").arg(neu)), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTPOS where BESTNR = %1").arg(neu)), 0);
}

// a new task takes the subject kind its document's tasks page lists:
// requisition documents ("F") list with the enquiries
TEST(BestellAufgaben, NewTasksTakeTheSubjectKindTheTasksPageLists)
{
    for (const auto& [art, kz] : {std::pair{"B", 3}, std::pair{"A", 4}, std::pair{"F", 4}}) {
        SCOPED_TRACE(art);
        EXPECT_EQ(TFBestell::_Aufgaben_Betreff(QString::fromLatin1(art)), kz);
        QVariantMap werte;
        TFBestell::_Aufgaben_Abfrage(QString::fromLatin1(art), 5010, false, QString(), 2, werte);
        EXPECT_EQ(werte.value(QStringLiteral("BETREFF_KZ")).toInt(), kz);
    }
}

} // namespace
