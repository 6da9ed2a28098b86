// The purchase position overview: kinds, the part list filter, the pick
// for the requisition capture and the take-over into a supplier invoice.
#include <gtest/gtest.h>

#include <QColor>

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QButtonGroup>
#include <QAbstractButton>

#include "articles/daten/dataartikel.h"
#include "components/util/warengruppencombo.h"
#include "components/grid/dbgrid.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/query.h"
#include "platform/vcl/form.h"
#include "purchasing/bestelluebersicht/bestellpicker.h"
#include "purchasing/bestelluebersicht/foffbest.h"
#include "purchasing/daten/databestell.h"
#include "purchasing/eingangsrechnung/fbestrech.h"

namespace {

// Each test gets one supplier and five documents, one of each kind, with known numbers, and checks
// what the windows list, hand over or show. Windows kept in m_liste and m_rechnung are freed in
// TearDown. A test whose window closes itself must set the pointer to null, or it would be freed a
// second time.
class OffBest : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME, NAME) values (10001, 'WEBER', 'Weber GmbH')"));
        // normal order, blanket order, call-off, enquiry, requisition document
        const struct {
            int nr;
            const char* art;
            const char* mk;
            const char* abruf;
        } koepfe[] = {{1, "B", "N", "N"}, {2, "B", "J", "N"}, {3, "B", "N", "J"}, {4, "A", "N", "N"}, {5, "F", "N", "N"}};
        for (const auto& k : koepfe) {
            exec(QStringLiteral("insert into BESTKOPF (BESTNR, LIEFNR, BELEGART, MKKZ, MKABRUF) values (%1, 10001, '%2', "
                                "'%3', '%4')")
                     .arg(k.nr)
                     .arg(QLatin1String(k.art), QLatin1String(k.mk), QLatin1String(k.abruf)));
            // Document n gets position n/1 with NUMMER n*10 and part Xn, so document 3 has NUMMER
            // 30 and part X3. 4 pieces at 2.50 make the total of 10; the tests find rows and check
            // amounts by these numbers.
            exec(QStringLiteral("insert into BESTPOS (NUMMER, BESTNR, BESTPOS, KENNZEICHEN, TEILENR, BMENGE, EKPREIS, "
                                "PREISEINH, GESAMT, SUMME, LIEFERKZ, BERECHNET, LIEFNR, MWSTPROZ, KONTO) values (%1, %2, 1, 'A', "
                                "'X%2', 4, 2.5, 1, 10, 10, 'N', 'N', 10001, 19, 3400)")
                         .arg(k.nr * 10)
                         .arg(k.nr));
        }
        // Part X10 begins like X1, so a search for X1 that worked as a pattern would also bring up
        // 1/2.
        exec(QStringLiteral("insert into BESTPOS (NUMMER, BESTNR, BESTPOS, KENNZEICHEN, TEILENR, BMENGE, LIEFERKZ, BERECHNET) "
                            "values (11, 1, 2, 'A', 'X10', 1, 'N', 'N')"));
        m_artikel = std::make_unique<T_dataArtikel>();
    }
    void TearDown() override
    {
        // The two pointers have different types, so both are cast to their common base to stand in
        // one list. A test that opened no window leaves null here.
        for (mv::vcl::Form* f : {static_cast<mv::vcl::Form*>(m_liste), static_cast<mv::vcl::Form*>(m_rechnung)})
            if (f)
                f->free();
        // Qt's processEvents alone does not carry out deferred deletions, so they are sent
        // explicitly. Several rounds are run because handling one can queue further events.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        // Goes only after the windows are gone, and before the base class ends the test
        // environment.
        m_artikel.reset();
        StammdatenTest::TearDown();
    }
    // the document numbers listed, sorted
    QString belege()
    {
        // Runs a new search each time, so it shows the effect of the current filters but cannot
        // prove that an open list was updated by itself. The sort is by text and makes the result
        // independent of the list's own order; an empty list gives an empty string. The cursor is
        // left behind the last row.
        m_liste->BtStartenClick();
        QStringList l;
        for (m_liste->qry_Liste->first(); !m_liste->qry_Liste->eof(); m_liste->qry_Liste->next())
            l << m_liste->qry_Liste->fieldByName(QStringLiteral("BESTNR")).asString() + QLatin1Char('/')
                     + m_liste->qry_Liste->fieldByName(QStringLiteral("BESTPOS")).asString();
        l.sort();
        return l.join(QLatin1Char(' '));
    }
    TFOffBest* liste()
    {
        m_liste = mv::vcl::createForm<TFOffBest>();
        m_liste->show();
        return m_liste;
    }
    TFOffBest* m_liste = nullptr;
    TFBestRech* m_rechnung = nullptr;
    std::unique_ptr<T_dataArtikel> m_artikel;
};

TEST_F(OffBest, KindsAndPartNumbersFilterThePositions)
{
    TFOffBest* f = liste();
    EXPECT_EQ(f->className(), QStringLiteral("TFOffBest"));
    // Without a caller there is nobody to hand positions to.
    EXPECT_FALSE(f->BtUebernehmen->isEnabled());
    // The flags of the document head decide among the orders: "NB" wants neither flag, "RB" takes
    // MKKZ 'J', "ARB" takes MKABRUF 'J', and "BA" is every order but the blanket one, so 3/1 stays
    // and 2/1 goes.
    const struct {
        const char* art;
        const char* erwartet;
    } faelle[] = {{"AAB", "1/1 1/2 2/1 3/1 4/1 5/1"}, {"AA", "4/1"}, {"AB", "1/1 1/2 2/1 3/1"}, {"NB", "1/1 1/2"},
                  {"BA", "1/1 1/2 3/1"},           {"RB", "2/1"}, {"ARB", "3/1"},            {"ANF", "5/1"}};
    for (const auto& fall : faelle) {
        f->cbArt->setCurrentIndex(f->cbArt->findData(QLatin1String(fall.art)));
        EXPECT_EQ(belege(), QLatin1String(fall.erwartet)) << fall.art;
    }
    // Back to the first kind, otherwise the requisition filter of the last case would hide the
    // orders searched for next.
    f->cbArt->setCurrentIndex(0);
    // one number: equality, not a pattern; several: each of them
    f->tTeileNr->setText(QStringLiteral("X1"));
    EXPECT_EQ(belege(), QStringLiteral("1/1"));
    f->tTeileNr->setText(QStringLiteral("X1, X3"));
    EXPECT_EQ(belege(), QStringLiteral("1/1 3/1"));
    // The quotes must stay part of the part number searched for. Put into the SQL text, the
    // condition would hold for every row and list them all; bound as a value, it matches no part.
    f->tTeileNr->setText(QStringLiteral("X1' or '1'='1"));
    EXPECT_EQ(belege(), QString());
    // blocked positions are left out unless asked for
    f->tTeileNr->clear();
    // NUMMER 11 is position 1/2, the only one missing from the expected list.
    exec(QStringLiteral("update BESTPOS set TYP = 'Storno' where NUMMER = 11"));
    EXPECT_EQ(belege(), QStringLiteral("1/1 2/1 3/1 4/1 5/1"));
    // The flag for the call-off decides the kind, and TYP adds the note in brackets.
    EXPECT_EQ(TFOffBest::Belegart_Text(QStringLiteral("B"), QStringLiteral("N"), QStringLiteral("J"), QStringLiteral("Storno")),
              QStringLiteral("Abrufbestellung (storniert)"));
}

TEST_F(OffBest, ADocumentDeletedByTheServiceLeavesTheOpenListWithoutANewSearch)
{
    TFOffBest* f = liste();
    const QString vorher = belege();
    ASSERT_TRUE(vorher.contains(QStringLiteral("4/1"))) << vorher.toStdString();
    // Reads the rows as they stand, without a search. Using belege() here would fetch them anew
    // and hide a missing update.
    const auto gelistet = [f] {
        QStringList l;
        for (f->qry_Liste->first(); !f->qry_Liste->eof(); f->qry_Liste->next())
            l << f->qry_Liste->fieldByName(QStringLiteral("BESTNR")).asString();
        return l;
    };
    // The service object is created apart from the window and is never given the list, so the
    // deletion has to reach the open list by itself.
    T_dataBestell dienst;
    ASSERT_TRUE(dienst._Beleg_Loeschen(4));
    EXPECT_FALSE(gelistet().contains(QStringLiteral("4")));
    EXPECT_TRUE(gelistet().contains(QStringLiteral("1")));
}

// Positions the purchasing service writes, changes or deletes elsewhere show
// in the open list at once.
TEST_F(OffBest, PositionsTheServiceWritesShowInTheOpenListWithoutANewSearch)
{
    TFOffBest* f = liste();
    ASSERT_FALSE(belege().contains(QStringLiteral("1/3")));
    // Again without a new search. Locate moves the cursor, so the quantity read is that of the row
    // found; -1 means the row is not listed and cannot be mistaken for the quantities 7 and 9.
    const auto gelistet = [f](int nummer) {
        return f->grd_Liste->Locate(QStringLiteral("NUMMER"), nummer)
                   ? f->qry_Liste->fieldByName(QStringLiteral("BMENGE")).asDouble()
                   : -1.0;
    };
    T_dataBestell dienst;
    TBestellposition p;
    p.BESTNR = 1;
    p.BESTPOS = 3;
    p.TEILENR = QStringLiteral("X9");
    p.BMENGE = 7;
    p.LIEFNR = 10001;
    // The service assigns the number. A failed insert turns into -1 and ends the test at the next
    // line.
    const int nr = dienst._BestPos_Einfuegen(p).wertOder(-1);
    ASSERT_GT(nr, 0);
    EXPECT_EQ(gelistet(nr), 7);
    // The record must carry the assigned number before it is saved, as the position to change is
    // known by it.
    p.NUMMER = nr;
    p.BMENGE = 9;
    ASSERT_TRUE(dienst._BestPos_Speichern(p));
    EXPECT_EQ(gelistet(nr), 9);
    ASSERT_TRUE(dienst._BestPos_Loeschen(nr));
    EXPECT_EQ(gelistet(nr), -1);
    // the document's actions the same way: a new date, then done (open
    // positions only: it leaves the list)
    const auto termin = [f] {
        // NUMMER 10 is position 1/1, which was inserted without a date. An invalid date is
        // returned if the row is gone, so the comparison fails rather than reading another row.
        return f->grd_Liste->Locate(QStringLiteral("NUMMER"), 10)
                   ? f->qry_Liste->fieldByName(QStringLiteral("TERMIN")).asDateTime().date()
                   : QDate();
    };
    ASSERT_EQ(dienst._Termin_Bereich_Setzen(1, 1, 1, QDateTime(QDate(2027, 5, 3), QTime(0, 0))).wertOder(-1), 1);
    EXPECT_EQ(termin(), QDate(2027, 5, 3));
    ASSERT_GT(dienst._Positionen_Erledigt_Setzen(1, 10).wertOder(0), 0);
    EXPECT_EQ(gelistet(10), -1);
}

TEST_F(OffBest, ArticleAndMaterialGroupsFilterThePositions)
{
    // article groups 1 > 2, and 3; X1 in 2, X2 in 3
    exec(QStringLiteral("insert into ARTIKELGRUPPEN (NUMMER, GRUPPENNAME, OBERNUMMER) values (1, 'Bleche', 0)"));
    exec(QStringLiteral("insert into ARTIKELGRUPPEN (NUMMER, GRUPPENNAME, OBERNUMMER) values (2, 'Feinbleche', 1)"));
    exec(QStringLiteral("insert into ARTIKELGRUPPEN (NUMMER, GRUPPENNAME, OBERNUMMER) values (3, 'Profile', 0)"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, GRUPPENNR) values ('X1', 2)"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, GRUPPENNR) values ('X2', 3)"));
    // material groups 10 > 11 > 12, and the leaf 13; a material in each
    const int gruppen[][2] = {{10, 0}, {11, 10}, {12, 11}, {13, 0}};
    for (const auto& g : gruppen)
        exec(QStringLiteral("insert into MATGRUPP (NUMMER, BEZEICHNUNG, OBERNUMMER) values (%1, 'G%1', %2)").arg(g[0]).arg(g[1]));
    // Materials 701 to 704 go into groups 10 to 13 in turn and become positions 1/6 to 1/9 of
    // document 1. So 1/6 is group 10, 1/7 group 11, 1/8 group 12 and 1/9 group 13.
    for (int i = 0; i < 4; ++i) {
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, GRUPPE) values (%1, %2)").arg(701 + i).arg(10 + i));
        exec(QStringLiteral("insert into BESTPOS (NUMMER, BESTNR, BESTPOS, KENNZEICHEN, TEILENR, BMENGE, LIEFERKZ, BERECHNET) "
                            "values (%1, 1, %2, 'M', '%3', 1, 'N', 'N')")
                 .arg(60 + i)
                 .arg(6 + i)
                 .arg(701 + i));
    }
    TFOffBest* f = liste();
    // Adds the group to the combo box itself, with its number as the item data, and then selects
    // by that number and not by the text.
    const auto waehlen = [](TWarengruppenCombo* c, int nr) {
        c->addItem(QStringLiteral("G%1").arg(nr), nr);
        c->setCurrentIndex(c->findData(nr));
    };
    // 0 means no filter on that side. Group 10 brings 1/7 and 1/8 from groups 11 and 12, but not
    // 1/6, which lies in group 10 itself. Article group 1 reaches X1 through its subgroup 2. The
    // last case is empty because X1 belongs to no material group and the materials to no article
    // group.
    const struct {
        int warengruppe;
        int matgruppe;
        const char* erwartet;
    } faelle[] = {
        {1, 0, "1/1"},          // the group and its subgroups
        {3, 0, "2/1"},          //
        {2, 0, "1/1"},          //
        {0, 10, "1/7 1/8"},     // with subgroups: children and grandchildren, not itself
        {0, 11, "1/8"},         //
        {0, 13, "1/9"},         // a leaf: itself
        {0, 12, "1/8"},         //
        {1, 10, ""},            // both filters apply
    };
    for (const auto& fall : faelle) {
        // Each case starts from cleared filters; otherwise a group chosen in the case before would
        // still narrow the result.
        f->btFilterLoeschenClick();
        f->cbStatus->setCurrentIndex(0);
        if (fall.warengruppe)
            waehlen(f->trcb_Warengruppe, fall.warengruppe);
        if (fall.matgruppe)
            waehlen(f->trcb_Matgruppe, fall.matgruppe);
        EXPECT_EQ(belege(), QLatin1String(fall.erwartet)) << fall.warengruppe << "/" << fall.matgruppe;
    }
    f->btFilterLoeschenClick();
    EXPECT_EQ(f->trcb_Warengruppe->Gruppennummer(), 0);
    EXPECT_EQ(f->trcb_Matgruppe->Gruppennummer(), 0);
}

TEST_F(OffBest, LinkTitlesOpenTheDocumentOrderAndPartByName)
{
    TFOffBest* f = liste();
    f->BtStartenClick();
    // A title click works on the current row, so the cursor is first set to position 1/1.
    ASSERT_TRUE(f->grd_Liste->Locate(QStringLiteral("NUMMER"), 10));
    // the windows are not part of this program: each link says so
    for (const char* spalte : {"BESTNR", "TEILENR"}) {
        // Emptied for each column, so that a message from the column before cannot satisfy the
        // check.
        m_boxen->clear();
        f->Titel_Geklickt(QLatin1String(spalte));
        EXPECT_TRUE(m_boxen->contains(QStringLiteral("ist in diesem Programm nicht enthalten."))) << spalte;
    }
    // no order on the position, and a column without a link: nothing
    for (const char* spalte : {"AUFTRAGNR", "TEILEBEZ"}) {
        m_boxen->clear();
        f->Titel_Geklickt(QLatin1String(spalte));
        EXPECT_TRUE(m_boxen->texts().isEmpty()) << spalte;
    }
}

TEST_F(OffBest, ThePickerHandsAPositionToTheRequisitionCapture)
{
    TFOffBest* f = liste();
    // Naming the caller is what turns the overview into a picker and enables the take-over button.
    f->_Set_Aufrufer(QStringLiteral("Anforderung_Erfassen"));
    EXPECT_TRUE(f->BtUebernehmen->isEnabled());
    f->BtStartenClick();
    // NUMMER 30 is position 3/1, which gives the 3 and the 1 expected below.
    ASSERT_TRUE(f->grd_Liste->Locate(QStringLiteral("NUMMER"), 30));
    f->BtUebernehmenClick();
    // The window has closed itself by now, yet the caller reads the choice from it, so the object
    // has to outlive the take-over.
    EXPECT_EQ(f->Gewaehlte_BestNr, 3);
    EXPECT_EQ(f->Gewaehlte_BestPos, 1);
    EXPECT_FALSE(f->Abgebrochen);
    m_liste = nullptr;  // closed by the take-over
}

TEST_F(OffBest, MarkedPositionsBecomeInvoicePositionsOnce)
{
    m_rechnung = mv::vcl::createForm<TFBestRech>();
    m_rechnung->show();
    // The take-over needs an open invoice, and the supplier set on it is what the overview is
    // later filtered by.
    ASSERT_TRUE(m_rechnung->_Neue_Rechnung(QStringLiteral("LR-1")));
    m_rechnung->_Lieferant_Setzen(10001);
    // "+ Bestellposition(en)" opens the overview as the invoice's picker,
    // listing the supplier's positions not yet invoiced
    Formularregister().registrieren<TFOffBest>(QStringLiteral("TFOffBest"));
    // The register outlives this test. The guard takes the entry out again even when an assertion
    // leaves the test early.
    const auto ohneUebersicht = qScopeGuard([] { Formularregister().entfernen(QStringLiteral("TFOffBest")); });
    m_rechnung->btnBestellPos->click();
    // The invoice window had the overview created through the register, so the test fetches that
    // instance. Keeping it in m_liste lets TearDown free it if the test ends before the take-over.
    m_liste = qobject_cast<TFOffBest*>(Formularregister().letzteInstanz(QStringLiteral("TFOffBest")));
    TFOffBest* f = m_liste;
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->Aufrufer(), QStringLiteral("BestRech"));
    EXPECT_EQ(f->Lieferantennummer(), 10001);
    EXPECT_EQ(f->cbArt->currentData().toString(), QStringLiteral("AB"));
    EXPECT_EQ(f->cbStatus->currentData().toString(), QStringLiteral("21"));
    ASSERT_TRUE(f->grd_Liste->Locate(QStringLiteral("NUMMER"), 10));
    f->BtUebernehmenClick();
    m_liste = nullptr;
    // 4 pieces at 2.50 give 10.00, and 19 percent tax on that is 1.90. The casts fix the number
    // format, so the whole row can be compared as one text.
    EXPECT_EQ(scalar(QStringLiteral("select BESTNR || '/' || BESTPOS || ' ' || TEILENR || ' ' || cast(MENGE as integer) || "
                                    "' ' || cast(GPREIS as numeric(9,2)) || ' ' || cast(STEUER as numeric(9,2)) from "
                                    "BESTRECHPOS where RECHNR = 'LR-1'"))
                  .toString(),
              QStringLiteral("1/1 X1 4 10.00 1.90"));
    // invoiced in full now: a second take-over is refused
    EXPECT_EQ(scalar(QStringLiteral("select BERECHNET from BESTPOS where NUMMER = 10")).toString(), QStringLiteral("J"));
    // Calls the take-over directly with NUMMER 10, since the picker is closed. The answer is the
    // number of positions taken, here none, and the table must still hold the single row.
    EXPECT_EQ(m_rechnung->_Bestellpositionen_Uebernehmen({10}), 0);
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("ist bereits berechnet.")));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTRECHPOS")), 1);
}

TEST_F(OffBest, PickersListDocumentsByKindAndAskBeforeAnExpiredBlanketOrder)
{
    auto* l = mv::vcl::createForm<TFBestLst>();
    l->show();
    // The argument is the id of the button in the kind group. The numbers are joined in the order
    // of the list, not sorted, so the checks cover the sorting as well.
    const auto nummern = [l](int art) {
        l->rgBelegart->button(art)->setChecked(true);
        l->_Einkaufsbelege_Ermitteln();
        QStringList n;
        for (l->qry_Liste->first(); !l->qry_Liste->eof(); l->qry_Liste->next())
            n << l->qry_Liste->fieldByName(QStringLiteral("BESTNR")).asString();
        return n.join(QLatin1Char(' '));
    };
    EXPECT_EQ(nummern(0), QStringLiteral("5 4 3 2 1"));  // "egal", descending
    EXPECT_EQ(nummern(3), QStringLiteral("1"));          // normal orders only
    EXPECT_EQ(nummern(4), QStringLiteral("2"));          // blanket orders, no call-offs
    EXPECT_EQ(nummern(5), QStringLiteral("3"));
    // Switches to ascending order. Kind 2 takes orders of every sort, so the enquiry 4 and the
    // requisition 5 are missing.
    l->rgSortierung->button(0)->setChecked(true);
    EXPECT_EQ(nummern(2), QStringLiteral("1 2 3"));
    ASSERT_TRUE(l->grd_Liste->Locate(QStringLiteral("BESTNR"), 2));
    l->btn_UebernehmenClick();
    // The choice is read back through the window, so this must come before it is freed. For a
    // document, the name part holds the supplier number.
    const TAuswahl beleg = _Auswahl_Von(l);
    EXPECT_EQ(beleg.Nummer + QLatin1Char('/') + beleg.Name, QStringLiteral("2/10001"));
    l->free();

    // Opened with true as its second argument, the window does not offer kind 1; the kind returned
    // is the id of the checked button.
    auto* k = mv::vcl::createForm<TFBestellNeu>(nullptr, true);
    EXPECT_FALSE(k->rgArt->button(1)->isEnabled());
    EXPECT_TRUE(k->rgArt->button(4)->isEnabled());
    k->rgArt->button(4)->setChecked(true);
    k->btn_UebernehmenClick();
    EXPECT_EQ(k->Belegart(), 4);
    k->free();

    // the blanket order 2 has no end of term: expired, asked, refused
    auto* r = mv::vcl::createForm<TFBestPosUebersicht>();
    r->show();
    r->_Einstellen();
    ASSERT_EQ(r->qry_Liste->recordCount(), 1);
    // The answer has to be set before the click, because the question is asked during it. "No"
    // must leave nothing chosen.
    m_boxen->answer(mv::vcl::mrNo);
    r->btn_UebernehmenClick();
    EXPECT_FALSE(_Auswahl_Von(r).Gewaehlt);
    // The term now ends 30 days after today, whatever day the test runs. The list has to be filled
    // again, as it was read before the change.
    exec(QStringLiteral("update BESTKOPF set MKLAUFZEITBIS = current_date + 30 where BESTNR = 2"));
    r->_Einstellen();
    // Cleared so that a count of 0 below proves that no question was asked this time.
    m_boxen->clear();
    r->btn_UebernehmenClick();
    const TAuswahl rahmen = _Auswahl_Von(r);
    EXPECT_TRUE(rahmen.Gewaehlt);
    EXPECT_EQ(rahmen.Nummer, QStringLiteral("2"));
    EXPECT_EQ(m_boxen->count(), 0);
    // "Abbrechen" takes the choice back
    r->btn_AbbrechenClick();
    EXPECT_FALSE(_Auswahl_Von(r).Gewaehlt);
    // These two values live outside the windows, so they are emptied here lest a later test find
    // the choice of this one.
    Auswahl_Nummer.clear();
    Auswahl_Name.clear();
    r->free();
}

// Needs neither a window nor a database: the colour follows from the column, the row's values and
// the day passed in, so the result does not depend on when the test runs.
TEST(OffBestFarben, KindsDatesOutAtTheSupplierAndWpzStatusInColour)
{
    // Monday 2 December 2024: three working days on is Thursday
    const QDate heute(2024, 12, 2);
    struct Fall {
        const char* spalte;
        QVariantMap zeile;
        QColor farbe;
    };
    // From Monday 2 December, a date in the past such as 29 November is red, today has its own
    // colour, Thursday the 5th is still within three working days and Friday the 6th is not. Dates
    // are understood in ISO and in German form. A cancelled enquiry gets the cancellation colour
    // in place of cyan. QColor() is the invalid colour that leaves the cell to the grid.
    const Fall faelle[] = {
        {"BERBELEGART", {{"BERBELEGART", "Anfrage"}}, QColor(Qt::cyan)},
        {"BERBELEGART", {{"BERBELEGART", "Anforderung"}}, QColor(128, 128, 192)},
        {"BERBELEGART", {{"BERBELEGART", "Rahmenbestellung"}}, QColor(Qt::yellow)},
        {"BERBELEGART", {{"BERBELEGART", "Abrufbestellung"}}, QColor(255, 255, 225)},
        {"BERBELEGART", {{"BERBELEGART", "Normale Bestellung"}}, QColor()},
        {"BERBELEGART", {{"BERBELEGART", "Anfrage (storniert)"}, {"TYP", "Storno"}}, QColor(255, 128, 128)},
        {"BEILIEFERANT", {{"BEILIEFERANT", 2.5}}, QColor(214, 233, 214)},
        {"BEILIEFERANT", {{"BEILIEFERANT", 0}}, QColor()},
        {"TERMIN", {{"TERMIN", "2024-11-29"}}, QColor(255, 74, 74)},
        {"TERMIN", {{"TERMIN", "02.12.2024"}}, QColor(164, 164, 255)},
        {"AB_BESTAETIGT_TERMIN", {{"AB_BESTAETIGT_TERMIN", "2024-12-05"}}, QColor(255, 255, 128)},
        {"TERMIN", {{"TERMIN", "2024-12-06"}}, QColor()},
        {"TERMIN", {{"TERMIN", ""}}, QColor()},
        {"WPZ_STATUS", {{"WPZ_STATUS", 10}}, QColor(255, 128, 128)},
        {"WPZ_STATUS", {{"WPZ_STATUS", 50}}, QColor(255, 255, 128)},
        {"WPZ_STATUS", {{"WPZ_STATUS", 100}}, QColor(128, 255, 128)},
        {"WPZ_STATUS", {{"WPZ_STATUS", 0}}, QColor()},
        {"TEILENR", {{"TEILENR", "X"}}, QColor()},
    };
    // A QVariantMap is ordered by key, so in the row with two values the message shows the kind
    // and not TYP.
    for (const Fall& f : faelle)
        EXPECT_EQ(TFOffBest::Zellfarbe(QLatin1String(f.spalte), f.zeile, heute), f.farbe)
            << f.spalte << ' ' << f.zeile.first().toString().toStdString();
}

} // namespace
