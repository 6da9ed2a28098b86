// The delivery evaluations offscreen: the manufacturer-number search finds
// the ranges holding a number, the punctuality evaluation lists a late
// delivery with its statistics per position and per customer.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPieSeries>
#include <QPieSlice>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

#include "shipping/auswertung/fherstellernummer.h"
#include "shipping/auswertung/fliefauswert.h"
#include "components/diagramme/kreisdiagramm.h"
#include "components/grid/dbgrid.h"
#include "shipping/daten/tests/lieferscheintest.h"

namespace {

using Auswertungsfenster = mv::testing::LieferscheinTest;

// The positions are written straight into LIEFPOS, so this test does not go through the take-over
// checks; only the note itself is made by the module.
TEST_F(Auswertungsfenster, TheManufacturerNumberSearchFindsTheRangesHoldingTheNumber)
{
    // The note number is needed because LIEFERSCHEINNR links the inserted rows to a note; -1
    // stands in when the note could not be made.
    const int ls = m_ls->_Neuer_Lieferschein(QStringLiteral("10001")).wertOder(-1);
    // `%1` occurs twice, so the row key also serves as the note position. Start and end are pasted
    // in as SQL text, not bound, which lets the word null passed for them become a real SQL NULL.
    const auto zeile = [&](int nummer, const QString& start, const QString& ende) {
        exec(QStringLiteral("insert into LIEFPOS (NUMMER, LIEFERSCHEINNR, LIEFERSCHEINPOS, AUFTRAGNR, POS, ARTIKELNR, "
                            "LMENGE, HN_START, HN_ENDE) values (%1, %2, %1, 500, 1, 'A-1', 1, %3, %4)")
                 .arg(nummer)
                 .arg(ls)
                 .arg(start, ende));
    };
    // Searched for 15: the range 10 to 20 holds it inside, 15 to 15 holds it on both bounds, 16 to
    // 30 begins one too late, and the row without a range must not match. That leaves two hits.
    zeile(901, QStringLiteral("10"), QStringLiteral("20"));
    zeile(902, QStringLiteral("15"), QStringLiteral("15"));
    zeile(903, QStringLiteral("16"), QStringLiteral("30"));
    zeile(904, QStringLiteral("null"), QStringLiteral("null"));
    QPointer<TFHerstellerNummer> f = mv::vcl::createForm<TFHerstellerNummer>();
    EXPECT_EQ(f->objectName(), QStringLiteral("TFHerstellerNummer"));
    // nothing is searched before "Aktualisieren"
    EXPECT_EQ(f->Zeilen(), 0);
    // An empty search form must not raise a message merely by being opened.
    EXPECT_TRUE(m_boxen->texts().isEmpty());
    f->edt_AuftragNr->setText(QStringLiteral("500"));
    f->edt_LfdNr->setText(QStringLiteral("15"));
    f->btn_AktualisierenClick();
    EXPECT_EQ(f->Zeilen(), 2);
    // The sum 10 + 15 = 25 identifies the two expected rows without depending on the order in
    // which the search returns them.
    EXPECT_EQ(f->grd_Positionen->GetAsStringByIndex(0, QStringLiteral("HN_START")).toInt()
                  + f->grd_Positionen->GetAsStringByIndex(1, QStringLiteral("HN_START")).toInt(),
              25);
    // a wrong order number is told and the list stays
    f->edt_AuftragNr->setText(QStringLiteral("12x"));
    // The running number is still 15 here, so the order number "12x" is the sole reason for the
    // refusal.
    f->btn_AktualisierenClick();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Die von Ihnen eingegebene Auftragsnummer ist ungültig."));
    EXPECT_EQ(f->Zeilen(), 2);
    f->free();
}

// One note carries a late and a punctual position of the same customer. The same window is then
// switched to the customer sums, to an empty period and to an invalid one, so each step builds on
// the state the step before left in it.
TEST_F(Auswertungsfenster, ALateDeliveryIsListedWithItsStatisticsPerPositionAndCustomer)
{
    // Due ten days ago and delivered today gives 10 days of delay. The price of 20 makes the late
    // net value 6 x 20 = 120.
    exec(QStringLiteral("update AUFPOS set TERMIN = current_date - 10, EINZELPREIS = 20, PREISMENGE = 1 "
                        "where AUFTRAGNR = 500"));
    position(2, 500, 2, QStringLiteral("A-1"), 5, 0);
    // Position 2 is due only in ten days, so it is the punctual counterpart, worth 5 x 10 = 50.
    exec(QStringLiteral("update AUFPOS set TERMIN = current_date + 10, EINZELPREIS = 10, PREISMENGE = 1 "
                        "where AUFTRAGNR = 500 and AUFPOS = 2"));
    const int ls = m_ls->_Neuer_Lieferschein(QStringLiteral("10001")).wertOder(-1);
    // Both take-overs are asserted, because every figure below presumes two positions in the note.
    ASSERT_TRUE(uebernehmen(ls, 500, 1));
    ASSERT_TRUE(uebernehmen(ls, 500, 2));
    // Kind 0 counts as a printed document, so the note gets its print and dispatch dates. Today as
    // the moment puts it into the default period and fixes the delay at 10 days.
    ASSERT_TRUE(m_ls->_Ausgabe_Vermerken(ls, 0, QDateTime::currentDateTime()).wertOder(false));

    QPointer<TFLiefAuswert> f = new TFLiefAuswert();
    EXPECT_EQ(f->dtp_Von->date(), QDate(QDate::currentDate().addMonths(-1).year(),
                                        QDate::currentDate().addMonths(-1).month(), 1));
    // The row order checked further down relies on this preset sort entry, as the test does not
    // choose one itself.
    EXPECT_EQ(f->cb_Sortierung->currentText(), QStringLiteral("Lieferzeitüberschreitung in Tagen"));
    f->btn_AktualisierenClick();
    // The size is asserted because later checks read row 0; on a mismatch the collected report
    // texts are printed to show the cause.
    ASSERT_EQ(f->Zeilen().size(), 2) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(f->lbl_Gesamt->text(), QStringLiteral("2"));
    EXPECT_EQ(f->lbl_InVerzug->text(), QStringLiteral("1"));
    EXPECT_EQ(f->lbl_InVerzugProzent->text(), QStringLiteral("= 50,00 %"));
    // Position 2 is delivered ten days early and is expected to add 0, not -10; otherwise the sum
    // would be 0 instead of 10.
    EXPECT_EQ(f->lbl_Tage->text(), QStringLiteral("10"));
    // 6 x 20 late of 6 x 20 + 5 x 10
    EXPECT_EQ(f->lbl_NettowertVerzug->text(), QStringLiteral("120,00"));
    // 120 / 170 = 0.70588, shown with two decimals and a decimal comma.
    EXPECT_EQ(f->lbl_NettowertProzent->text(), QStringLiteral("= 70,59 %"));
    // each pie: the share on time unlabelled in green, the late share labelled in red
    const struct {
        // The expected slices are absolute figures, not percentages: 1 and 1 position for the
        // first pie, 170 - 120 = 50 and 120 for the second.
        TKreisdiagramm* Torte;
        QString Titel;
        double Puenktlich, Verzug;
        QString Verzugstext;
    } torten[] = {{f->pie_Positionen, QStringLiteral("Lieferscheinpositionen"), 1, 1, QStringLiteral("In Verzug")},
                  {f->pie_Verzugswert, QStringLiteral("Verzugswert"), 50, 120, QStringLiteral("Verzug netto")}};
    for (const auto& t : torten) {
        // Both pies run through the same checks, so the title is added to a failure message to
        // tell which one failed.
        SCOPED_TRACE(t.Titel.toStdString());
        EXPECT_EQ(t.Torte->Titel(), t.Titel);
        const QList<QPieSlice*> stuecke = t.Torte->Reihe()->slices();
        // Asserted before the slices are indexed; a missing slice would otherwise be read out of
        // range.
        ASSERT_EQ(stuecke.size(), 2);
        EXPECT_DOUBLE_EQ(stuecke[0]->value(), t.Puenktlich);
        EXPECT_EQ(stuecke[0]->label(), QString());
        EXPECT_EQ(stuecke[0]->color(), QColor(0, 128, 0));
        EXPECT_DOUBLE_EQ(stuecke[1]->value(), t.Verzug);
        EXPECT_EQ(stuecke[1]->label(), t.Verzugstext);
        EXPECT_EQ(stuecke[1]->color(), QColor(255, 0, 0));
    }
    EXPECT_TRUE(f->btn_Drucken->isEnabled());
    // the late position first
    EXPECT_EQ(f->grd_Einzeln->item(0, 12)->text(), QStringLiteral("10"));

    // Setting the grouping is followed by a new click, which fetches the rows of the customer
    // sums. Both positions belong to customer 10001, so they collapse into one row with ANZAHL 2.
    f->_Gruppierung_Setzen(liefauswertung::Kunde);
    f->btn_AktualisierenClick();
    ASSERT_EQ(f->Zeilen().size(), 1);
    EXPECT_EQ(f->Zeilen().first().value(QStringLiteral("ANZAHL")).toInt(), 2);
    // The customer grouping fills a grid of its own, with the customer number in the first column.
    EXPECT_EQ(f->grd_Kunden->item(0, 0)->text(), QStringLiteral("10001"));

    // a period without deliveries
    f->dtp_Von->setDate(QDate(2001, 1, 1));
    f->dtp_Bis->setDate(QDate(2001, 1, 31));
    f->btn_AktualisierenClick();
    EXPECT_TRUE(f->Zeilen().isEmpty());
    // `isHidden` asks for the label's own state. `isVisible` would also depend on the window being
    // on screen, and this test does not show it.
    EXPECT_FALSE(f->lbl_KeineDaten->isHidden());
    EXPECT_EQ(f->lbl_Gesamt->text(), QStringLiteral("0"));
    // an end before the beginning is refused
    f->dtp_Bis->setDate(QDate(2000, 12, 1));
    // The beginning is still 2001-01-01 from the step before, so an end of 2000-12-01 lies one
    // month too early.
    f->btn_AktualisierenClick();
    EXPECT_TRUE(m_boxen->last().text.startsWith(QStringLiteral("Das Ende des angegebenen Lieferzeitraumes")));
    f->free();
    // The run must not have left any report behind, not even after the refused period.
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace
