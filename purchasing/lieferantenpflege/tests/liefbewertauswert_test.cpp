// The supplier evaluation analysis: the period from months and years, the
// analysis procedures on a small firm, and the window's one-supplier,
// all-supplier and ABC runs.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPieSeries>
#include <QPieSlice>
#include <QTabWidget>
#include <QHeaderView>
#include <QScopeGuard>
#include <QTableWidget>

#include "components/diagramme/kreisdiagramm.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"

#include "core/data/testing/stammdatentest.h"
#include "purchasing/lieferantenpflege/fliefbewertauswert.h"

namespace {

// Fixture with a small firm whose figures can be worked out by hand: two suppliers, three orders
// and four evaluations, three of them in March 2024. The tests check the period calculation, then
// the analysis procedures in plain SQL, then the window over the same rows, so a wrong figure can
// be traced to the procedure or to the window. A changed row in SetUp shifts the expected numbers
// in several tests at once.
class LiefBewertAuswertung : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        // The class A and C and the blocked flag are stored values. The ABC grid shows the class
        // as it stands here and does not derive it from the evaluations.
        exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME, ABC, GESPERRT) values (20001, 'WEBER', 'A', 'N')"));
        exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME, ABC, GESPERRT) values (20002, 'ALPHA', 'C', 'J')"));
        exec(QStringLiteral("insert into LIEFBEWERTKRIT (NUMMER, KRITERIUM) values (901, 'Zu spät')"));
        exec(QStringLiteral("insert into LIEFBEWERTKRIT (NUMMER, KRITERIUM) values (902, 'Falsch')"));
        // WEBER: two orders in March 2024 (two and one position), one
        // receipt; one defect on the first order, one outside the period
        bestellung(7001, 20001, "2024-03-05", 2);
        bestellung(7002, 20001, "2024-03-20", 1);
        // This receipt for position 1 of order 7001 raises WEBER's cases to 6: two orders, three
        // positions and one receipt.
        exec(QStringLiteral("insert into LIEFBEST (NUMMER, BESTNR, POS, LMENGE, LDATUM, BUCHUNGTYP) values (97001, 7001, 1, "
                            "1, '2024-03-10', 'LWE')"));
        bewertung(1, 20001, 7001, 901, "2024-03-11");
        // Dated before March 2024, so WEBER counts one defect and not two, and criterion 902
        // appears in no pie.
        bewertung(2, 20001, 7001, 902, "2023-12-01");
        // ALPHA: one order with one position and two defects on it
        bestellung(7003, 20002, "2024-03-07", 1);
        bewertung(3, 20002, 7003, 901, "2024-03-08");
        // A second defect on the same order: ALPHA then has two defects but only one order with
        // defects, which keeps the two kinds of count apart.
        bewertung(4, 20002, 7003, 901, "2024-03-09");
    }
    void TearDown() override
    {
        // Null if the test ended before it created a window, or, as in the period test, never
        // needed one.
        if (m_fenster)
            m_fenster->free();
        // Deferred deletes are sent explicitly because processEvents() does not reliably deliver
        // them outside a running event loop. Repeating it also catches events posted during the
        // previous pass.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        StammdatenTest::TearDown();
    }
    // Inserts an order with its positions. The position key is order number times ten plus
    // position, so 7001 gets 70011 and 70012. Keys stay unique up to ten positions per order: an
    // eleventh of 7001 would be 70021, the first of 7002.
    void bestellung(int nr, int lief, const char* datum, int positionen)
    {
        exec(QStringLiteral("insert into BESTKOPF (BESTNR, LIEFNR, DATUM, BELEGART, MKKZ, MKABRUF) values (%1, %2, '%3', "
                            "'B', 'N', 'N')")
                 .arg(nr)
                 .arg(lief)
                 .arg(QLatin1String(datum)));
        for (int p = 1; p <= positionen; ++p)
            exec(QStringLiteral("insert into BESTPOS (NUMMER, BESTNR, BESTPOS, LIEFNR, KENNZEICHEN, TEILENR, BMENGE, "
                                "BELEGART, MKKZ, MKABRUF) values (%1, %2, %3, %4, 'A', 'X', 5, 'B', 'N', 'N')")
                     .arg(nr * 10 + p)
                     .arg(nr)
                     .arg(p)
                     .arg(lief));
    }
    // Inserts one evaluation. arg() replaces every occurrence of the lowest marker, so nr fills
    // both the key and the text: number 1 reads "Mangel 1".
    void bewertung(int nr, int lief, int best, int krit, const char* datum)
    {
        exec(QStringLiteral("insert into LIEFBEWERT (NUMMER, LIEFNR, BESTNR, KRITERIUMNR, DATUM, SCHLAGWORTTEXT) values "
                            "(%1, %2, %3, %4, '%5', 'Mangel %1')")
                 .arg(nr)
                 .arg(lief)
                 .arg(best)
                 .arg(krit)
                 .arg(QLatin1String(datum)));
    }
    // Texts of one column from top to bottom. A cell without an item gives an empty string, so the
    // list is as long as the grid has rows and a gap cannot shift the comparison.
    QStringList spalte(QTableWidget* t, int c) const
    {
        QStringList l;
        for (int r = 0; r < t->rowCount(); ++r)
            l << (t->item(r, c) ? t->item(r, c)->text() : QString());
        return l;
    }
    // the pie's slices as shown: label and value
    static QList<std::pair<QString, double>> stuecke(TKreisdiagramm* t)
    {
        QList<std::pair<QString, double>> l;
        // Slices come in the order they were added to the series, so the expected lists fix the
        // order as well as the values.
        for (QPieSlice* s : t->Reihe()->slices())
            l << std::pair{s->label(), s->value()};
        return l;
    }
    TFLiefBewertAuswert* m_fenster = nullptr;
};

TEST_F(LiefBewertAuswertung, ThePeriodComesFromMonthsAndYears)
{
    struct Fall {
        int vonMonat;
        const char* vonJahr;
        int bisMonat;
        const char* bisJahr;
        QDate von, bis;
    };
    // Months count from 0, so index 2 is March. The first case ends on 29 February of a leap year
    // and lies before its own start; Zeitraum hands such a reversed period back without swapping
    // it. The others cover a full year, empty years, months not chosen and a single month of 30
    // days.
    const Fall faelle[] = {
        {2, "2024", 1, "2024", QDate(2024, 3, 1), QDate(2024, 2, 29)},
        {0, "2023", 11, "2023", QDate(2023, 1, 1), QDate(2023, 12, 31)},
        {0, "", 11, "", QDate(1900, 1, 1), QDate(2050, 12, 31)},
        {-1, "2024", -1, "2024", QDate(2024, 1, 1), QDate(2024, 12, 31)},
        {3, "2025", 3, "2025", QDate(2025, 4, 1), QDate(2025, 4, 30)},
    };
    for (const Fall& f : faelle) {
        QDate von, bis;
        TFLiefBewertAuswert::Zeitraum(f.vonMonat, QLatin1String(f.vonJahr), f.bisMonat, QLatin1String(f.bisJahr), von, bis);
        EXPECT_EQ(von, f.von) << f.vonMonat << f.vonJahr;
        EXPECT_EQ(bis, f.bis) << f.bisMonat << f.bisJahr;
    }
}

TEST_F(LiefBewertAuswertung, TheProceduresCountCasesDefectsAndOrdersWithDefects)
{
    // Both bounds go into the SQL text as one piece and fill the last two parameters of each
    // procedure. Where a supplier number comes first, 0 stands for all suppliers.
    const QString zeitraum = QStringLiteral("date '2024-03-01', date '2024-03-31'");
    // Cases, defects and their ratio per supplier: WEBER has 1 defect in 6 cases, 16.67 percent.
    // ALPHA has 2 defects in 2 cases, the order and its one position.
    EXPECT_EQ(scalar(QStringLiteral("select list(LIEFERANTNR || ':' || ANZ_BESTLIEF || '/' || ANZ_LIEFBEWERT || '/' || "
                                    "cast(PROZENT as numeric(9, 2)), ' ') from LIEFBEWERT_ANALYSE(0, %1)")
                         .arg(zeitraum))
                  .toString(),
              QStringLiteral("20001:6/1/16.67 20002:2/2/100.00"));
    // Here orders are counted, not cases: one of WEBER's two has a defect, 50 percent. ALPHA's two
    // defects lie on one order and count once, hence 1/1/100.
    EXPECT_EQ(scalar(QStringLiteral("select list(LIEFERANTNR || ':' || ANZ_BEST || '/' || ANZ_BESTFEHLER || '/' || "
                                    "cast(PROZENT as integer), ' ') from LIEFBEWERT_ANALYSE2(0, %1)")
                         .arg(zeitraum))
                  .toString(),
              QStringLiteral("20001:2/1/50 20002:1/1/100"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from LIEFBEWERT_ANALYSE(20002, %1)").arg(zeitraum)).toInt(), 1);
    // The total is worked out from the sums and is no average of the suppliers' percentages: 6 + 2
    // cases, 1 + 2 defects, 3 / 8 = 37.5, rounded to 38 by the cast.
    EXPECT_EQ(scalar(QStringLiteral("select ANZ_BESTLIEF || '/' || ANZ_LIEFBEWERT || '/' || cast(PROZENT as integer) from "
                                    "LIEFBEWERT_ANALYSE_SUMME(%1)")
                         .arg(zeitraum))
                  .toString(),
              QStringLiteral("8/3/38"));
    // Three orders, two of them with defects: 66.67 percent, rounded to 67.
    EXPECT_EQ(scalar(QStringLiteral("select ANZ_BEST || '/' || ANZ_BESTFEHLER || '/' || cast(PROZENT as integer) from "
                                    "LIEFBEWERT_ANALYSE_SUMME2(%1)")
                         .arg(zeitraum))
                  .toString(),
              QStringLiteral("3/2/67"));
    // an empty period: nothing, and no division by zero
    EXPECT_EQ(scalar(QStringLiteral("select ANZ_BEST || '/' || cast(PROZENT as integer) from LIEFBEWERT_ANALYSE_SUMME2(date "
                                    "'2024-03-01', date '2024-02-29')"))
                  .toString(),
              QStringLiteral("0/0"));
}

TEST_F(LiefBewertAuswertung, TheWindowRunsForOneSupplierAllSuppliersAndTheAbcAnalysis)
{
    m_fenster = mv::vcl::createForm<TFLiefBewertAuswert>();
    m_fenster->show();
    EXPECT_EQ(m_fenster->tvonJahr->text(), QString::number(QDate::currentDate().year()));
    // The window starts with the current year, so the whole period is set here; otherwise the
    // figures would depend on the day the test runs. Index 2 is March.
    m_fenster->CBvonMonat->setCurrentIndex(2);
    m_fenster->tvonJahr->setText(QStringLiteral("2024"));
    m_fenster->CBbisMonat->setCurrentIndex(2);
    m_fenster->tbisJahr->setText(QStringLiteral("2024"));

    // all suppliers
    m_fenster->AGBtnAktualisierenClick();
    using Stuecke = QList<std::pair<QString, double>>;
    TFLiefBewertAuswert* f = m_fenster;
    // The second slice is the remainder: three orders less the two with defects leaves 1.
    EXPECT_EQ(stuecke(f->DBChartAlleFehler), (Stuecke{{QStringLiteral("Mit Mängel"), 2}, {QStringLiteral("OK"), 1}}));
    EXPECT_EQ(f->DBChartAlleFehler->Reihe()->slices().first()->color(), QColor(255, 0, 0));
    EXPECT_EQ(stuecke(f->DBChartAlleFehlerOK).size(), 2);
    for (TKreisdiagramm* t : {f->DBChartAlleFehler, f->DBChartAlleFehlerOK, f->DBChartAlleKriterien}) {
        // isHidden() is used because a pie on a tab page that is not in front is not visible
        // either, although it was never hidden.
        EXPECT_FALSE(t->isHidden()) << t->objectName().toStdString();
        EXPECT_EQ(t->Titel(), QStringLiteral("Von 01.03.2024 bis 31.03.2024<br>Alle Lieferanten"));
    }
    for (TKreisdiagramm* t : {f->DBChartLieferantFehler, f->DBChartLieferantFehlerOK, f->DBChartLieferantKriterien})
        EXPECT_TRUE(t->isHidden()) << t->objectName().toStdString();
    EXPECT_EQ(m_fenster->grdBewertungen->rowCount(), 3);
    // The rows are sorted by supplier name, so ALPHA's two evaluations come before WEBER's one.
    // WEBER's evaluation from December 2023 is left out.
    EXPECT_EQ(spalte(m_fenster->grdBewertungen, 0),
              (QStringList{QStringLiteral("ALPHA"), QStringLiteral("ALPHA"), QStringLiteral("WEBER")}));
    EXPECT_EQ(m_fenster->lAnzahl->text(), QStringLiteral("Anzahl: 3"));
    EXPECT_EQ(stuecke(f->DBChartAlleKriterien), (Stuecke{{QStringLiteral("Zu spät"), 3}}));

    // one supplier; one that does not exist is refused
    m_fenster->edLiefNr->setText(QStringLiteral("20001"));
    m_fenster->AGBtnAktualisierenClick();
    EXPECT_EQ(m_fenster->lLieferant->text(), QStringLiteral("WEBER"));
    // Unlike the pie of orders, the second slice is the full number of cases, 6, and not the 5
    // that remain after the defect.
    EXPECT_EQ(stuecke(f->DBChartLieferantFehlerOK),
              (Stuecke{{QStringLiteral("Mängel"), 1}, {QStringLiteral("Vorgänge"), 6}}));
    EXPECT_EQ(stuecke(f->DBChartLieferantKriterien), (Stuecke{{QStringLiteral("Zu spät"), 1}}));
    EXPECT_TRUE(f->DBChartLieferantFehler->Titel().isEmpty());
    for (TKreisdiagramm* t : {f->DBChartAlleFehler, f->DBChartAlleFehlerOK, f->DBChartAlleKriterien})
        EXPECT_TRUE(t->isHidden()) << t->objectName().toStdString();
    EXPECT_FALSE(f->DBChartLieferantFehlerOK->isHidden());
    EXPECT_EQ(m_fenster->grdBewertungen->rowCount(), 1);
    m_fenster->edLiefNr->setText(QStringLiteral("4711"));
    // Earlier messages are dropped so that the text found below can only come from this run.
    m_boxen->clear();
    m_fenster->AGBtnAktualisierenClick();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Bitte Lieferantennr. eingeben.")));
    // The refused run also empties grid and pie, so WEBER's figures do not stay on display beside
    // a number that is not WEBER's.
    EXPECT_EQ(m_fenster->grdBewertungen->rowCount(), 0);
    EXPECT_TRUE(stuecke(f->DBChartLieferantFehlerOK).isEmpty());

    // ABC: default "B. gesamt" descending; "Lieferant" switches to ascending
    m_fenster->AOPrMain->setCurrentIndex(1);
    // The ABC analysis covers all suppliers, so the number entry is locked. The 4711 still
    // standing in it does not limit the run below.
    EXPECT_FALSE(m_fenster->edLiefNr->isEnabled());
    m_fenster->AGBtnAktualisierenClick();
    // WEBER has two orders and ALPHA one, so the descending total puts WEBER first. Sorted by name
    // the order would be reversed, which tells the two sortings apart.
    EXPECT_EQ(spalte(m_fenster->dbgridABCFehler, 0), (QStringList{QStringLiteral("WEBER"), QStringLiteral("ALPHA")}));
    EXPECT_EQ(spalte(m_fenster->dbgridABCFehler, 5), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    EXPECT_EQ(m_fenster->lAnzahl->text(), QStringLiteral("Anzahl Bestellungen: 2"));
    // click() is used because it emits the button's clicked signals, which setting the check state
    // in code would not. Choosing the sort field also sets the direction: id 0 is ascending, id 1
    // descending.
    m_fenster->rdgrpOKAbcFehlerSortArt->button(0)->click();
    EXPECT_EQ(m_fenster->rdgrpAbcFehlerSortRhflg->checkedId(), 0);
    m_fenster->rdgrpAbcFehlerOkSortArt->button(0)->click();
    m_fenster->AGBtnAktualisierenClick();
    // One run serves both ABC grids, each sorted by its own group of sort entries.
    EXPECT_EQ(spalte(m_fenster->dbgridABCFehler, 0), (QStringList{QStringLiteral("ALPHA"), QStringLiteral("WEBER")}));
    EXPECT_EQ(spalte(m_fenster->dbgridABCFehlerOk, 0), (QStringList{QStringLiteral("ALPHA"), QStringLiteral("WEBER")}));
    m_fenster->rdgrpOKAbcFehlerSortArt->button(1)->click();
    EXPECT_EQ(m_fenster->rdgrpAbcFehlerSortRhflg->checkedId(), 1);
}

TEST_F(LiefBewertAuswertung, LinkedColumnTitlesOpenTheRowsSupplierOrderAndPart)
{
    // Evaluation 1 becomes one for material 7, so that its part number title has something to open
    // and leads to the material window.
    exec(QStringLiteral("update LIEFBEWERT set KENNZEICHEN = 'M', ARTIKELNR = '7' where NUMMER = 1"));
    // the opened forms note the key they were handed
    QStringList geoeffnet;
    QList<mv::vcl::Form*> fenster;
    const QStringList klassen{QStringLiteral("TFLieferst"), QStringLiteral("TFBestell"), QStringLiteral("TFMatstamm")};
    // Plain forms are registered under the three class names, so a click opens no real window.
    // Each factory reads the key while its form is being created and notes it with the class name;
    // k is captured by value because the loop variable is gone by the time of the click.
    for (const QString& k : klassen)
        Formularregister().registrieren(k, [&, k](QWidget* owner) -> mv::vcl::Form* {
            geoeffnet << k + QLatin1Char(' ') + _Formularschluessel_Beim_Erzeugen().Schluessel;
            fenster << new mv::vcl::Form(owner);
            return fenster.last();
        });
    // The factories hold references to the local lists, so they must be removed before those go
    // out of scope, also when an ASSERT leaves the test early. Declared after the lists, the guard
    // runs before they are destroyed.
    const auto aufraeumen = qScopeGuard([&] {
        for (const QString& k : klassen)
            Formularregister().entfernen(k);
        for (mv::vcl::Form* f : fenster)
            f->free();
    });
    m_fenster = mv::vcl::createForm<TFLiefBewertAuswert>();
    m_fenster->show();
    m_fenster->CBvonMonat->setCurrentIndex(2);
    m_fenster->tvonJahr->setText(QStringLiteral("2024"));
    m_fenster->CBbisMonat->setCurrentIndex(2);
    m_fenster->tbisJahr->setText(QStringLiteral("2024"));
    m_fenster->AGBtnAktualisierenClick();
    QTableWidget* g = m_fenster->grdBewertungen;
    ASSERT_EQ(g->rowCount(), 3);
    g->setCurrentCell(2, 0); // WEBER's evaluation of order 7001
    // "Lieferant *", "Bestell-~nummer *", "Teilenummer *" (a material)
    for (int spalte : {0, 4, 8})
        g->horizontalHeader()->sectionClicked(spalte);
    // The list also fixes the order of the clicks: column 0 hands over the supplier number, column
    // 4 the order number and column 8 the part number, all from the current row.
    EXPECT_EQ(geoeffnet, (QStringList{QStringLiteral("TFLieferst 20001"), QStringLiteral("TFBestell 7001"),
                                      QStringLiteral("TFMatstamm 7")}));
    // the ABC grid opens the supplier of its current row
    m_fenster->AOPrMain->setCurrentIndex(1);
    m_fenster->AGBtnAktualisierenClick();
    // In the default sorting WEBER is in row 0, so row 1 is ALPHA with number 20002.
    m_fenster->dbgridABCFehler->setCurrentCell(1, 0);
    m_fenster->dbgridABCFehler->horizontalHeader()->sectionClicked(0);
    // value() returns an empty string if no fourth window was opened, so the check fails cleanly
    // where an index access would go out of range.
    EXPECT_EQ(geoeffnet.value(3), QStringLiteral("TFLieferst 20002"));
}

} // namespace
