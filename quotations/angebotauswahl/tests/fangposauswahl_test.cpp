// The quotation position picker offscreen, and its ticked rows made into an
// order: positions 3, 1, 1 ticked in that order give order positions 1 and 2.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>

#include "components/grid/dbgrid.h"
#include "platform/vcl/modaltreiber.h"
#include "core/globals.h"
#include "core/data/testing/stammdatentest.h"
#include "core/launcher/formuebergabe.h"
#include "platform/db/transaction.h"
#include "quotations/angebot/dataangebot.h"
#include "quotations/angebotauswahl/fangposauswahl.h"

namespace {

using mv::vcl::Form;

// Shared ground for the picker tests: one customer, quotation 1 with five positions, and four
// articles. Each test builds or opens a picker and works it from a ModalTreiber callback, then
// checks what the picker hands back.
class AngposAuswahl : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, NAME, ART) values ('20001', 'MUSTER', 'Muster "
                            "GmbH', 'Kunde')"));
        exec(QStringLiteral("insert into ANGEBOTSTAMM (ANGEBOTNR, KUNDENNR) values (1, '20001')"));
        const struct {
            int nummer, pos;
            // Rows 1 and 5 are the same article A-1 under position 1, row 2 is a second article
            // under that position, and row 4 is already ordered ('J'). Row numbers and positions
            // differ, so a result in ticking order can be told from one in number or position
            // order.
            const char *artikel, *art, *erhalten;
        } zeilen[] = {{1, 1, "A-1", "A", "N"}, {2, 1, "ZUSCHLAG", "P", "N"}, {3, 3, "A-3", "A", "N"},
                      {4, 2, "A-2", "A", "J"}, {5, 1, "A-1", "A", "N"}};
        for (const auto& z : zeilen)
            exec(QStringLiteral("insert into ANGEBOTPOS (NUMMER, ANGEBOTNR, POS, ARTIKELNR, PREISART, BMENGE, "
                                "EINZELPREIS, PREISMENGE, AUFTRAGERHALTEN) values (%1, 1, %2, '%3', '%4', 1, 10, 1, "
                                "'%5')")
                     .arg(z.nummer)
                     .arg(z.pos)
                     .arg(QLatin1String(z.artikel), QLatin1String(z.art), QLatin1String(z.erhalten)));
        // NUMMER counts up from 1, so A-1 gets 1 and ZUSCHLAG gets 4; the second placeholder is
        // used twice, which makes the description equal to the article number.
        int n = 0;
        for (const char* a : {"A-1", "A-2", "A-3", "ZUSCHLAG"})
            exec(QStringLiteral("insert into ARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ) values (%1, '%2', '%2')")
                     .arg(++n)
                     .arg(QLatin1String(a)));
        // Uncommitted rows are invisible to other transactions, so the test data is committed
        // before a picker reads it.
        if (m_tr->active())
            m_tr->commit();
        // This global outlives a single test, so it is emptied before and after; the list test
        // relies on finding it empty.
        Auswahl_Nummer.clear();
    }
    void TearDown() override
    {
        // Takes the modal driver out before the base is torn down, so no later window runs into a
        // callback of this test.
        Form::setModalDriver(nullptr);
        Auswahl_Nummer.clear();
        StammdatenTest::TearDown();
    }
    // Finds the grid index of the row with this NUMMER by a linear search. It gives -1 when the
    // current filter leaves the row out, so a caller has to ask for rows that are on show.
    static int index(mv::comp::TwowDBGrid* g, int nummer)
    {
        for (int i = 0; i < g->Count(); ++i)
            if (g->GetAsIntegerByIndex(i, QStringLiteral("NUMMER")) == nummer)
                return i;
        return -1;
    }
};

TEST_F(AngposAuswahl, TickingOrderReachesTheOrderAndVariantsAreRefused)
{
    auto* f = mv::vcl::createForm<TFAngpos_Auswahl>(nullptr);
    EXPECT_EQ(f->caption(), QStringLiteral("Auswahl Angebotspositionen"));
    f->AngebotNr = 1;
    // The callback runs inside showModal() further down, while the picker is on screen; the number
    // of the quotation therefore has to be set before that call.
    mv::vcl::ModalTreiber t([&](Form&) {
        // the ordered row 4 is left out until "Alle Positionen"
        EXPECT_EQ(f->grdAngpos->Count(), 4);
        f->rbn_AllePos->setChecked(true);
        EXPECT_EQ(f->grdAngpos->Count(), 5);
        f->rbn_PosOhneAuftrag->setChecked(true);
        // two variants of A-1 under position 1
        for (int nr : {3, 1, 5})
            f->grdAngpos->SetSelectedByIndex(index(f->grdAngpos, nr), true);
        // Rows 1 and 5 are both A-1 under position 1, so taking over is refused with a message.
        // The window stays open and the ticks can be changed.
        f->btn_Uebernehmen->click();
        EXPECT_TRUE(m_boxen->texts().last().startsWith(QStringLiteral("Von jedem Artikel, der mit mehrfacher")));
        f->grdAngpos->SetSelectedByIndex(index(f->grdAngpos, 5), false);
        // Row 2 shares position 1 with row 1 but is another article, so this selection is
        // accepted.
        f->grdAngpos->SetSelectedByIndex(index(f->grdAngpos, 2), true);
        f->btn_Uebernehmen->click();
    });
    f->showModal();
    EXPECT_TRUE(_Auswahl_Von(f).Gewaehlt);
    // Read before free(), because the ticks live in the window. The list keeps the ticking order
    // 3, 1, 2.
    const QList<int> nummern = f->Angehakte_Nummern();
    EXPECT_EQ(nummern, QList<int>({3, 1, 2}));
    f->free();

    T_dataAngebot angebot;
    // A failed result becomes 0, which stops the test at the next line with the collected reports
    // as its text.
    const int auftrag = angebot._Auftrag_Erzeugen(1, nummern, QStringLiteral("Auftrag"), nullptr).wertOder(0);
    ASSERT_GT(auftrag, 0) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    // Order positions follow the ticking order, not POS: row 3 (POS 3) comes first and becomes 1,
    // while rows 1 and 2 share POS 1 and so share order position 2.
    EXPECT_EQ(scalar(QStringLiteral("select list(AUFPOS || ':' || ARTIKELNR, ' ') from (select * from AUFPOS where "
                                    "AUFTRAGNR = %1 order by NUMMER)")
                         .arg(auftrag))
                  .toString(),
              QStringLiteral("1:A-3 2:A-1 2:ZUSCHLAG"));
}

// With row 3 as the one position not yet ordered, the picker ticks it without any click;
// cancelling still leaves Gewaehlt false.
TEST_F(AngposAuswahl, SingleOpenRowIsTickedAndCancelLeavesN)
{
    exec(QStringLiteral("update ANGEBOTPOS set AUFTRAGERHALTEN = 'J' where NUMMER <> 3"));
    if (m_tr->active())
        m_tr->commit();
    auto* f = mv::vcl::createForm<TFAngpos_Auswahl>(nullptr);
    f->AngebotNr = 1;
    mv::vcl::ModalTreiber t([&](Form&) {
        EXPECT_EQ(f->Angehakte_Nummern(), QList<int>({3}));
        f->btn_Abbrechen->click();
    });
    f->showModal();
    EXPECT_FALSE(_Auswahl_Von(f).Gewaehlt);
    f->free();
}

} // namespace

#include "quotations/angebotauswahl/fangebotauswahlaufpos.h"

namespace {

TEST_F(AngposAuswahl, LinkPickerOffersOnlyUnlinkedPositionsOfCustomerAndArticle)
{
    exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, AUFTRAGTYP, KUNDENUM) values (50, 'Auftrag', '20001')"));
    const struct {
        int nummer, pos;
        const char* artikel;
        // The value is text because it goes into the statement without quotes: "null" becomes a
        // real NULL. NULL and 0 both count as not linked, 7 as linked.
        const char* angebot;
    } zeilen[] = {{1, 1, "A-1", "null"}, {2, 2, "A-1", "7"}, {3, 3, "A-2", "null"}, {4, 4, "A-1", "0"}};
    for (const auto& z : zeilen)
        exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, KUNDENNR, ARTIKELNR, PREISART, ANGEBOTNR) "
                            "values (%1, 50, %2, '20001', '%3', 'A', %4)")
                 .arg(z.nummer)
                 .arg(z.pos)
                 .arg(QLatin1String(z.artikel), QLatin1String(z.angebot)));
    if (m_tr->active())
        m_tr->commit();
    auto* f = mv::vcl::createForm<TFAngebot_AuswahlAufPos>(nullptr);
    f->KundenNr = QStringLiteral("20001");
    f->ArtikelNr = QStringLiteral("A-1");
    mv::vcl::ModalTreiber t([&](Form&) {
        QStringList positionen;
        for (int i = 0; i < f->grd_Auftraege->Count(); ++i)
            positionen << f->grd_Auftraege->GetAsStringByIndex(i, QStringLiteral("AUFPOS")).trimmed();
        // Sorted here because the test checks which positions are offered, not their order: 2
        // drops out for its link, 3 for its article.
        positionen.sort();
        EXPECT_EQ(positionen, QStringList({"1", "4"}));
        // Makes order position 4 the current row, which is the one taken over; the result is order
        // 50, position 4.
        f->grd_Auftraege->Locate(QStringLiteral("AUFPOS"), 4);
        f->btn_Uebernehmen->click();
    });
    f->showModal();
    EXPECT_FALSE(f->Abgebrochen);
    EXPECT_EQ(f->AuftragNr, 50);
    EXPECT_EQ(f->AufPos, 4);
    f->free();
}

} // namespace

#include <QLineEdit>

#include "quotations/angebotauswahl/fangebotliste.h"

namespace {

TEST_F(AngposAuswahl, QuotationListFiltersSortsAndHandsBackTheNumber)
{
    exec(QStringLiteral("insert into ANGEBOTSTAMM (ANGEBOTNR, KUNDENNR, PROJEKTNR, ERSTELLUNGSDATUM) values (2, '20001', "
                        "'ab-7', '2026-01-05')"));
    exec(QStringLiteral("insert into ANGEBOTSTAMM (ANGEBOTNR, KUNDENNR, PROJEKTNR, ERSTELLUNGSDATUM) values (3, '20002', "
                        "'XY', '2026-01-01')"));
    // With this date the order by date (3, 1, 2) differs from the order by number, so the two
    // sortings can be told apart.
    exec(QStringLiteral("update ANGEBOTSTAMM set ERSTELLUNGSDATUM = '2026-01-03' where ANGEBOTNR = 1"));
    if (m_tr->active())
        m_tr->commit();
    m_dg->Filter_Automatisch_mit_Joker = QStringLiteral("N");
    auto nummern = [](TFAngebotListe* f) {
        QStringList n;
        for (int i = 0; i < f->grdAngebote->Count(); ++i)
            n << f->grdAngebote->GetAsStringByIndex(i, QStringLiteral("ANGEBOTNR")).trimmed();
        return n;
    };
    mv::vcl::ModalTreiber t([&](Form& d) {
        // The window is created inside _AngebotListe_Auswahl, so the callback has to get it from
        // the driver's argument.
        auto* f = qobject_cast<TFAngebotListe*>(&d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(nummern(f), QStringList({"3", "2", "1"}));
        f->rbn_Datum->setChecked(true);
        f->rbn_SortAsc->setChecked(true);
        f->_Bereich_Einstellen();
        EXPECT_EQ(nummern(f), QStringList({"3", "1", "2"}));
        // project filter without regard to case; a quote is a value
        f->tProjektNr->setText(QStringLiteral("AB%"));
        f->_Bereich_Einstellen();
        EXPECT_EQ(nummern(f), QStringList({"2"}));
        f->tProjektNr->setText(QStringLiteral("x' or '1'='1"));
        f->_Bereich_Einstellen();
        EXPECT_TRUE(nummern(f).isEmpty());
        // An empty list offers nothing to take over, so OK is off.
        EXPECT_FALSE(f->BtOK->isEnabled());
        f->Filter_Loeschen();
        f->tKundenNr->setText(QStringLiteral("20001"));
        f->_Bereich_Einstellen();
        // Clearing the filter also gave up the ascending date order: by that order quotation 1 (3
        // January) would stand before 2 (5 January).
        EXPECT_EQ(nummern(f), QStringList({"2", "1"}));
        // No row was picked by hand; OK hands back the first one, quotation 2.
        f->BtOK->click();
    });
    int nummer = 0;
    EXPECT_TRUE(_AngebotListe_Auswahl(nummer));
    EXPECT_EQ(nummer, 2);
    // the choice went to the caller only
    EXPECT_TRUE(Auswahl_Nummer.isEmpty());
}

// the quotation service tells its new and deleted heads after the commit
TEST_F(AngposAuswahl, TheQuotationServicesSavesShowInTheOpenListWithoutAReload)
{
    T_dataAngebot dienst;
    const auto nummern = [](TFAngebotListe* f) {
        QStringList n;
        for (int i = 0; i < f->grdAngebote->Count(); ++i)
            n << f->grdAngebote->GetAsStringByIndex(i, QStringLiteral("ANGEBOTNR")).trimmed();
        return n;
    };
    // A failed ASSERT leaves the callback but not the test, so this flag shows whether the
    // callback got to its end.
    bool gesehen = false;
    mv::vcl::ModalTreiber t([&](Form& d) {
        auto* f = qobject_cast<TFAngebotListe*>(&d);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(nummern(f), QStringList({"1"}));
        const int neu = dienst._Angebot_Neu(QStringLiteral("A")).wertOder(-1);
        // The new number is above 1, so in the list's descending order the new quotation stands
        // first.
        ASSERT_GT(neu, 1);
        EXPECT_EQ(nummern(f), QStringList({QString::number(neu), "1"}));
        EXPECT_TRUE(dienst._Angebot_Loeschen(neu));
        EXPECT_EQ(nummern(f), QStringList({"1"}));
        gesehen = true;
        f->BtAbbruch->click();
    });
    int nummer = 0;
    _AngebotListe_Auswahl(nummer);
    EXPECT_TRUE(gesehen);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace
