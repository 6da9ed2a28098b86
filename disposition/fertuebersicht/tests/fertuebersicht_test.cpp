// The production order overview and the pick list: what the filters keep,
// the state texts, the pick's result.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <algorithm>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/forms/auswahl.h"
#include "components/grid/columns.h"
#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "core/globals.h"
#include "disposition/daten/tests/dispotest.h"
#include "disposition/fertuebersicht/flageraufuebersicht.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "core/launcher/formularregister.h"
#include "platform/vcl/modaltreiber.h"
#include "platform/vcl/scriptedmessages.h"

// the customer list as the customer-number filter reaches it
class Kundenlistenersatz : public mv::vcl::Form, public IAuswahlFenster {
    Q_OBJECT
public:
    using mv::vcl::Form::Form;
    // the row the user took over
    QVariantList Auswahl_Zeilen() const override
    {
        // The customer number and the name are those of the KUNDEN row in SetUp; the test of the
        // customer button expects exactly these two in edKundenNr and lblKundenName.
        return {QVariantMap{{QStringLiteral("KUNDENNR"), 77}, {QStringLiteral("SUCHNAME"), QStringLiteral("MUELLER")}}};
    }
};

namespace {

// Three positions carry the tests. Order 10 has position 1 (WELLE, 5 pieces, open, tied to
// customer order 900) and position 2 (NABE, 3 pieces, open); order 11 has position 3 (NABE, 2 of 2
// pieces finished, done). The expected lists and sums are counted from these rows, so a changed or
// added row here shifts them.
class FertUebersicht : public mv::testing::DispoTest {
protected:
    void SetUp() override
    {
        DispoTest::SetUp();
        artikel(QStringLiteral("WELLE"), QStringLiteral("E"));
        artikel(QStringLiteral("NABE"), QStringLiteral("E"));
        // Sets the two articles apart for cbKennzeichen: index 1 keeps the NABE positions 2 and 3,
        // index 3 keeps the WELLE position 1.
        exec(QStringLiteral("update ARTIKEL set KENNZEICHEN_FERTIGUNG = 'M' where ARTIKELNR = 'NABE'"));
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values (77, 'MUELLER')"));
        // A production position reaches its customer by way of this order: LAUFPOS 1 names order
        // 900 and its position 1 as its origin, and order 900 names customer 77. Positions 2 and 3
        // name no origin, so no customer filter keeps them.
        exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, AUFTRAGTYP, KUNDENUM) values (900, 'A', 77)"));
        exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, ARTIKELNR, BMENGE, PREISART, KUNDENNR) values "
                            "(1, 900, 1, 'WELLE', 5, 'A', 77)"));
        for (const char* s : {
                 "insert into LAUFSTM (AUFTRAGNR, DATUM, BENUTZER) values (10, '2027-01-04', 'TESTER')",
                 "insert into LAUFSTM (AUFTRAGNR, DATUM, BENUTZER) values (11, '2027-01-04', 'TESTER')",
                 "insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, MENGE, ERLKZ, TERMIN, OBERAUFTRAGNR, "
                 "OBERAUFTRAGPOS, OBERAUFTRAGART) values (1, 10, 1, 'WELLE', 5, 'N', '2027-03-01', 900, 1, 'K')",
                 "insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, MENGE, ERLKZ, TERMIN) values (2, 10, 2, 'NABE', "
                 "3, 'N', '2027-04-01')",
                 "insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, MENGE, FERTIGMENGE, ERLKZ, TERMIN) values (3, 11, "
                 "1, 'NABE', 2, 2, 'J', '2027-02-01')",
             })
            exec(QString::fromLatin1(s));
        // Committed before a window opens, since another transaction than m_tr can see the rows
        // only after that.
        transaktionFestschreiben(m_tr.get());
    }
    // Reads one column of the rows in the order the grid shows them, so a comparison with its
    // result checks the sorting as well as the selection.
    QStringList spalte(TFListenfenster* f, const QString& feld)
    {
        QStringList l;
        for (int i = 0; i < f->grd_Liste->Count(); ++i)
            l << f->grd_Liste->GetAsStringByIndex(i, feld);
        return l;
    }
};

TEST_F(FertUebersicht, FiltersKeepWhatTheyName)
{
    // The first checks run with the filters as the window sets them itself, before any control is
    // touched.
    auto* f = mv::vcl::createForm<TFLagerAufUebersicht>(nullptr);
    f->show();
    f->Aktualisieren();
    // not done, ascending orders, positions descending within an order
    EXPECT_EQ(spalte(f, QStringLiteral("NUMMER")), QStringList({QStringLiteral("2"), QStringLiteral("1")}));
    EXPECT_EQ(spalte(f, QStringLiteral("STATUSINFO")),
              QStringList({QStringLiteral("Nicht disponiert"), QStringLiteral("Nicht disponiert")}));
    // Position 2 has no customer order behind it and shows an empty name, but it must still be
    // listed.
    EXPECT_EQ(spalte(f, QStringLiteral("SUCHNAME")), QStringList({QString(), QStringLiteral("MUELLER")}));
    // the sums below the list are those of the rows listed now
    const auto summe = [f](const char* feld) {
        // The footer is read at each call, so the same lambda gives the new sum after the list was
        // loaded again.
        return f->grd_Liste->Columns().ColumnByName(QLatin1String(feld))->FooterValue();
    };
    // 3 + 5 from the open positions 2 and 1; the 2 pieces of the done position 3 do not count.
    EXPECT_EQ(summe("MENGE"), QStringLiteral("8"));
    // One setting of the four filters and the position numbers that must remain. The integers are
    // combo box indexes, and an empty customer text means no customer filter.
    struct Fall {
        int erledigt;
        const char* kunde;
        int kennzeichen;
        bool erste;
        QStringList erwartet;
    };
    // Unfiltered, the order is 2, 1, 3: order 10 comes before order 11, and within order 10 POS 2
    // comes before POS 1. The last case keeps only rows with POS 1, which drops position 2.
    const Fall faelle[] = {
        {2, "", 0, false, {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("3")}},
        {0, "", 0, false, {QStringLiteral("3")}},
        {2, "77", 0, false, {QStringLiteral("1")}},
        {2, "78", 0, false, {}},
        {2, "", 1, false, {QStringLiteral("2"), QStringLiteral("3")}},
        {2, "", 3, false, {QStringLiteral("1")}},
        {2, "", 0, true, {QStringLiteral("1"), QStringLiteral("3")}},
    };
    // Every pass sets all four controls, so no case inherits a filter from the one before and
    // cases can be added or moved freely. The sums after the loop are the exception: they belong
    // to the last case.
    for (const Fall& c : faelle) {
        f->cbErledigt->setCurrentIndex(c.erledigt);
        f->edKundenNr->setText(QLatin1String(c.kunde));
        f->cbKennzeichen->setCurrentIndex(c.kennzeichen);
        f->cbNurErstePosition->setChecked(c.erste);
        f->Aktualisieren();
        EXPECT_EQ(spalte(f, QStringLiteral("NUMMER")), c.erwartet) << c.erledigt << c.kunde << c.kennzeichen << c.erste;
    }
    // The last case left positions 1 and 3: 5 + 2 pieces, of which only the 2 of position 3 are
    // finished.
    EXPECT_EQ(summe("MENGE"), QStringLiteral("7"));
    EXPECT_EQ(summe("FERTIGMENGE"), QStringLiteral("2"));
    // the article filter from outside, the filter text of the report
    f->cbErledigt->setCurrentIndex(2);
    // The filters of the last case have to go first, or nurErstePosition and the others would
    // narrow the article filter's result too.
    f->edKundenNr->clear();
    f->cbKennzeichen->setCurrentIndex(0);
    f->cbNurErstePosition->setChecked(false);
    // Lower case and only the start of the number: "we" must find WELLE, and the filter text shows
    // it as WE.
    f->setProperty("ArtikelNr", QStringLiteral("we"));
    f->BtStartenClick();
    EXPECT_EQ(spalte(f, QStringLiteral("NUMMER")), QStringList({QStringLiteral("1")}));
    EXPECT_TRUE(f->FilterText().startsWith(QStringLiteral("ArtikelNr.: WE\r\nerledigt: Egal")));
    // a quote in a filter is a value, not SQL
    f->setProperty("ArtikelNr", QStringLiteral("x' or '1'='1"));
    f->BtStartenClick();
    // Read as part of the statement, the text after the quote would be a condition that is true
    // for every row, and the list would not be empty. As a value it matches no article number.
    EXPECT_EQ(f->grd_Liste->Count(), 0);
    f->free();
}

TEST_F(FertUebersicht, CustomerNumberFromTheCustomerList)
{
    // The window gets its customer list by this name from the register, so the replacement must be
    // entered before the button is clicked.
    Formularregister().registrieren(QStringLiteral("TFKundlist"), [](QWidget* o) -> mv::vcl::Form* {
        auto* f = new Kundenlistenersatz(o);
        f->setClassName(QStringLiteral("TFKundlist"));
        return f;
    });
    auto* f = mv::vcl::createForm<TFLagerAufUebersicht>(nullptr);
    f->show();
    {
        // The click opens a modal window and returns only when that is closed; the driver has to
        // exist beforehand to answer it with OK.
        mv::vcl::ModalTreiber t([](mv::vcl::Form& d) { d.setModalResult(mv::vcl::mrOk); });
        f->btnKundenListe->click();
    }
    EXPECT_EQ(f->edKundenNr->text(), QStringLiteral("77"));
    EXPECT_EQ(f->lblKundenName->text(), QStringLiteral("MUELLER"));
    f->Aktualisieren();
    // Only position 1 comes from an order of customer 77.
    EXPECT_EQ(spalte(f, QStringLiteral("NUMMER")), QStringList{QStringLiteral("1")});
    EXPECT_TRUE(f->FilterText().contains(QStringLiteral("Kunde: 77"))) << f->FilterText().toStdString();
    // an emptied number lists every customer again and has no name
    f->edKundenNr->clear();
    f->Aktualisieren();
    EXPECT_EQ(f->lblKundenName->text(), QStringLiteral("..."));
    // The two open positions 2 and 1, as cbErledigt was not touched.
    EXPECT_EQ(f->grd_Liste->Count(), 2);
    f->free();
    // The register outlives the test, so the replacement is taken out again and cannot turn up in
    // a later one.
    Formularregister().entfernen(QStringLiteral("TFKundlist"));
}

TEST_F(FertUebersicht, PickListGivesTheOrderNumber)
{
    auto* l = mv::vcl::createForm<TFLAufPList>(nullptr);
    l->Aufrufer = QStringLiteral("fLieferscheinLieferant");
    l->show();
    l->Aktualisieren();
    // Here the done position 3 is listed from the start, unlike in the overview, which begins with
    // the open ones.
    EXPECT_EQ(l->grd_Liste->Count(), 3);
    l->rbOffen->setChecked(true);
    // Order 11 consists of the done position 3 alone, so together with "open" nothing is left.
    l->edAuftragNr->setText(QStringLiteral("11"));
    l->Aktualisieren();
    EXPECT_EQ(l->grd_Liste->Count(), 0);
    // Emptied so that the message read below can only come from this Uebernehmen.
    m_boxen->clear();
    EXPECT_FALSE(l->Uebernehmen());
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Übernehmen nicht möglich:\r\nErgebnisliste ist leer."));
    // The order number stays in its field; only the state filter is widened, which brings position
    // 3 back.
    l->rbAlle->setChecked(true);
    l->Aktualisieren();
    ASSERT_EQ(l->grd_Liste->Count(), 1);
    // A number left from an earlier choice could make the check below pass without Uebernehmen
    // having set anything.
    Auswahl_Nummer.clear();
    EXPECT_TRUE(l->Uebernehmen());
    // The order number is handed over twice, as text in the selection and as an integer in the
    // window. Article and quantity are those of position 3.
    EXPECT_EQ(_Auswahl_Von(l).Nummer, QStringLiteral("11"));
    EXPECT_EQ(l->Gewaehlt_AuftragNr, 11);
    EXPECT_EQ(l->Gewaehlt_TeileNr, QStringLiteral("NABE"));
    EXPECT_DOUBLE_EQ(l->Gewaehlt_Menge, 2);
    Auswahl_Nummer.clear();
    l->free();
}

// The state the overview shows is the status procedure's for every open
// position (a done one shows none), with a parts tree or without, also while the tree
// goes through its states; the supplier filter keeps what the state says.
TEST_F(FertUebersicht, StateOfEveryPositionIsTheStatusProcedures)
{
    kostenstelle(1, 0);
    // Operation 20 below runs at this cost centre, operation 10 at the first; the 'J' is what
    // makes the later step count as work outside.
    kostenstelle(2, 0, QStringLiteral("J"));
    artikel(QStringLiteral("GRUPPE"), QStringLiteral("B"));
    artikel(QStringLiteral("BLECH"), QStringLiteral("K"));
    stueckliste(QStringLiteral("GRUPPE"), 10, QStringLiteral("BLECH"), 5);
    arbeitsgang(QStringLiteral("GRUPPE"), 10, 1, 10, 1);
    arbeitsgang(QStringLiteral("GRUPPE"), 20, 2, 10, 1);
    // an open and a done position with a tree each
    for (int nr : {20, 21}) {
        exec(QStringLiteral("insert into LAUFSTM (AUFTRAGNR, DATUM, BENUTZER) values (%1, '2027-01-04', 'TESTER')")
                 .arg(nr));
        ASSERT_EQ(m_dispo->_Stueckfert_Erzeugen(nr, 1, mv::testing::kTermin, QStringLiteral("Lagerauftrag"), 2,
                                                QStringLiteral("GRUPPE")),
                  0);
        // The root of the new tree goes into TEILEID, which ties the position to its tree. The
        // tree must therefore exist before the position is inserted.
        const int wurzel = knoten(nr, 1, QStringLiteral("GRUPPE"));
        // %1 stands twice, so NUMMER and AUFTRAGNR are the same. Both orders get equal trees and
        // differ in ERLKZ: 20 is open, 21 done.
        exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, MENGE, ERLKZ, TERMIN, TEILEID) values "
                            "(%1, %1, 1, 'GRUPPE', 2, '%2', '2027-03-15', %3)")
                 .arg(nr)
                 .arg(nr == 20 ? QStringLiteral("N") : QStringLiteral("J"))
                 .arg(wurzel));
        m_dispo->_Arbeitsgaenge_Erzeugen(QStringLiteral("GRUPPE"), wurzel, 2, mv::testing::kTermin);
    }
    // an open position whose tree number names no tree
    exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, MENGE, ERLKZ, TERMIN, TEILEID) values "
                        "(22, 11, 2, 'NABE', 1, 'N', '2027-02-01', 999999)"));
    transaktionFestschreiben(m_tr.get());
    auto* f = mv::vcl::createForm<TFLagerAufUebersicht>(nullptr);
    f->show();
    // Done positions are wanted too, which makes six rows: 1, 2, 3, 20, 21 and 22.
    f->cbErledigt->setCurrentIndex(2);
    // The index is the procedure's STATUS, so the order of the texts matters and a status must lie
    // between 0 and 9: 1 is "Arbeitsgänge reserviert", 7 "Bei Lieferant".
    const char* const texte[] = {"Nicht disponiert", "Arbeitsgänge reserviert", "Disponiert", "Fertigbar",
                                 "Begonnen", "In Arbeit", "Teilweise fertigbar", "Bei Lieferant", "", "Fertig"};
    // Loads the list and checks it twice: each shown text against a direct call of the procedure
    // for that position, then the raw numbers against the expected list. The second check catches
    // a wrong status that both sides would share.
    const auto pruefen = [&](const QStringList& erwartet) {
        f->Aktualisieren();
        EXPECT_EQ(f->grd_Liste->Count(), 6);
        for (int i = 0; i < f->grd_Liste->Count(); ++i) {
            const QString nummer = f->grd_Liste->GetAsStringByIndex(i, QStringLiteral("NUMMER"));
            // The outer join keeps the position's row even if the procedure returns none; the
            // empty STATUS then becomes 0, "Nicht disponiert".
            const int status = scalar(QStringLiteral("select s.STATUS from LAUFPOS lp left outer join "
                                                     "AUFTR_POS_FERTIG_STATUS(lp.AUFTRAGNR, lp.POS, lp.TEILEID) s "
                                                     "on (1 = 1) where lp.NUMMER = %1")
                                          .arg(nummer))
                                   .toInt();
            // a done position has no state
            const bool offen = f->grd_Liste->GetAsStringByIndex(i, QStringLiteral("ERLKZ")) == QLatin1String("N");
            EXPECT_EQ(f->grd_Liste->GetAsStringByIndex(i, QStringLiteral("STATUSINFO")),
                      offen ? QString::fromUtf8(texte[status]) : QString())
                << nummer.toStdString();
        }
        // Taken from the dataset, not the grid, because the number of a done position (9) is there
        // while its text is blank.
        QStringList stati;
        for (f->qry_Liste->first(); !f->qry_Liste->eof(); f->qry_Liste->next())
            stati << f->qry_Liste->fieldByName(QStringLiteral("NUMMER")).asString() + QLatin1Char('=')
                         + f->qry_Liste->fieldByName(QStringLiteral("STATUS")).asString();
        EXPECT_EQ(stati, erwartet);
    };
    // positions by order, then descending
    pruefen({QStringLiteral("2=0"), QStringLiteral("1=0"), QStringLiteral("22=0"), QStringLiteral("3=9"),
             QStringLiteral("20=1"), QStringLiteral("21=9")});
    // the first operation done, the next one outside: at a supplier
    exec(QStringLiteral("update KOSTRES set ERLEDIGT = 'J' where AGPOS = 10"));
    // The update names no order, so operation 10 is done in both trees. Position 20 moves from 1
    // to 7, the done position 21 stays at 9.
    transaktionFestschreiben(m_tr.get());
    pruefen({QStringLiteral("2=0"), QStringLiteral("1=0"), QStringLiteral("22=0"), QStringLiteral("3=9"),
             QStringLiteral("20=7"), QStringLiteral("21=9")});
    // the state paints its cell: at a supplier maroon under white, a done
    // position keeps the grid's colours
    const auto farben = [&](const QString& nummer) {
        // Calls the grid's colour event by hand for one position. Green and blue go in as marks:
        // if they come back unchanged, the handler left the colours alone.
        mv::comp::TwowCustomDBGrid& g = *f->grd_Liste;
        for (int i = 0; i < g.Count(); ++i) {
            if (g.GetAsStringByIndex(i, QStringLiteral("NUMMER")) != nummer)
                continue;
            QBrush pinsel(Qt::green);
            QPen stift(Qt::blue);
            QFont schrift;
            bool kontrast = false;
            // The event is passed a column but no row, so the row has to be set here before the
            // call.
            g.DataLink().DisplayIndex = i;
            g.OnCalcCellColors(g, *g.Columns().ColumnByName(QStringLiteral("STATUSINFO")), pinsel, stift, schrift,
                               kontrast);
            return std::make_pair(pinsel.color(), stift.color());
        }
        // An unknown number gives invalid colours, which equal none of the expected pairs.
        return std::make_pair(QColor(), QColor());
    };
    EXPECT_EQ(farben(QStringLiteral("20")), std::make_pair(QColor(128, 0, 0), QColor(255, 255, 255)));
    EXPECT_EQ(farben(QStringLiteral("2")), std::make_pair(QColor(255, 0, 0), QColor(255, 255, 255)));
    EXPECT_EQ(farben(QStringLiteral("21")), std::make_pair(QColor(Qt::green), QColor(Qt::blue)));
    // Index 1 keeps what is at a supplier, index 2 everything else, done positions included;
    // together they give the six rows again.
    f->cbFertigungsstatus->setCurrentIndex(1);
    f->Aktualisieren();
    EXPECT_EQ(spalte(f, QStringLiteral("NUMMER")), QStringList{QStringLiteral("20")});
    f->cbFertigungsstatus->setCurrentIndex(2);
    f->Aktualisieren();
    EXPECT_EQ(spalte(f, QStringLiteral("NUMMER")),
              (QStringList{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("22"), QStringLiteral("3"),
                           QStringLiteral("21")}));
    f->free();
}

// 20,000 positions of 200 orders: the list holds every one (how long it
// takes beside a raw select is measured by bench_fertuebersicht)
TEST_F(FertUebersicht, TwentyThousandPositionsLoadWhole)
{
    // Each i makes one position: i = 401 gives NUMMER 501, order 1001 (401 mod 200 = 1), POS 3 (1
    // + 401 / 200 in whole numbers) and NABE, as 401 is odd. Every order thus gets POS 1 to 100
    // without a duplicate.
    exec(QStringLiteral("execute block as declare i integer = 0; begin "
                        "while (i < 200) do begin "
                        "insert into LAUFSTM (AUFTRAGNR, DATUM, BENUTZER) values (1000 + :i, '2027-01-04', 'TESTER'); "
                        "i = i + 1; end "
                        "i = 0; "
                        "while (i < 20000) do begin "
                        "insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, MENGE, ERLKZ, TERMIN) values "
                        "(100 + :i, 1000 + mod(:i, 200), 1 + :i / 200, iif(mod(:i, 2) = 0, 'WELLE', 'NABE'), 5, 'N', "
                        "'2027-03-01'); "
                        "i = i + 1; end end"));
    transaktionFestschreiben(m_tr.get());
    auto* f = mv::vcl::createForm<TFLagerAufUebersicht>(nullptr);
    f->show();
    f->Aktualisieren();
    // The 20,000 new positions and the two open ones from SetUp.
    ASSERT_EQ(f->grd_Liste->Count(), 20002);
    // by order, then position descending: the first order's last position
    // leads, the article of each position as inserted
    EXPECT_EQ(f->grd_Liste->GetAsStringByIndex(0, QStringLiteral("AUFTRAGNR")), QStringLiteral("10"));
    int welle = 0;
    for (int i = 0; i < f->grd_Liste->Count(); ++i)
        welle += f->grd_Liste->GetAsStringByIndex(i, QStringLiteral("TEILENR")) == QLatin1String("WELLE");
    // Half of the new positions, 10,000, and position 1 from SetUp.
    EXPECT_EQ(welle, 10001);
    f->free();
}

} // namespace

#include "fertuebersicht_test.moc"
