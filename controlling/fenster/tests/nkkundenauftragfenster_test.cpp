// The post-calculation of customer orders offscreen: the launcher's
// presets, a run with coloured profits and the CSV export.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

#include "controlling/fenster/fnkkundenauftrag.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/services/shellstart.h"
#include "output/testing/druckfenstertest.h"
#include "platform/vcl/scriptedmessages.h"

// Checks the post-calculation window for customer orders, opened through the launcher function
// instead of directly from the register. That call's result isn't used, so the tests look the
// window up among the application's top-level widgets, and TearDown finds it the same way. The
// first test covers the menu presets, the second a run for one order with its CSV export, the
// third how delivery notes bring positions into the default date filter.
void Formulare_Controlling_Registrieren(TFormularRegister& r);

namespace {

class NkKundenauftragFenster : public mv::testing::DruckFensterTest {
protected:
    NkKundenauftragFenster() : DruckFensterTest(QStringLiteral(MV_CONTROLLING_PROJECTS)) {}
    void SetUp() override
    {
        DruckFensterTest::SetUp();
        Formulare_Controlling_Registrieren(Formularregister());
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10001', 'ALPHA')"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, TYP, KALKEKPREIS) values ('KAUF', 'K', 30)"));
        // Two pieces bought at 30 cost 60 against a sum of 50, so this position loses 10. The next
        // one costs 30 against 80 and gains 50.
        exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, KUNDENNR, ARTIKELNR, BMENGE, SUMME, LIEFDATUM) "
                            "values (1, 100, 1, '10001', 'KAUF', 2, 50, '2024-01-10')"));
        exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, KUNDENNR, ARTIKELNR, BMENGE, SUMME, LIEFDATUM) "
                            "values (2, 100, 2, '10001', 'KAUF', 1, 80, '2024-01-11')"));
    }
    void TearDown() override
    {
        // The driver set in the export test captures a local variable by reference, so it must not
        // outlive that test.
        _Datei_Dialog_Treiber_Setzen(nullptr);
        // The windows are collected first and deleted afterwards, so the walk over the widgets
        // never meets one just destroyed. A window that goes along with another leaves a null
        // QPointer, which delete ignores.
        QList<QPointer<TFNkKundenauftrag>> offen;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TFNkKundenauftrag*>(w))
                offen << f;
        for (auto& f : offen)
            delete f.data();
        DruckFensterTest::TearDown();
    }
    // Returns the first window of this class, or null if none is open; the tests assert on that
    // before they use it.
    static TFNkKundenauftrag* fenster()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TFNkKundenauftrag*>(w))
                return f;
        return nullptr;
    }
};

TEST_F(NkKundenauftragFenster, MenuPresetsTheLastTwoWeeksWithoutARun)
{
    // Zeros and an empty string stand for opening without an order, which gives the date presets
    // but starts no run.
    _Nachkalkulation_Auftrag_Oeffnen(0, 0, QString());
    TFNkKundenauftrag* f = fenster();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->className(), QStringLiteral("TFNkKundenauftrag"));
    EXPECT_EQ(f->LieferDatumVon(), QDate::currentDate().addDays(-14));
    EXPECT_EQ(f->LieferDatumBis(), QDate::currentDate());
    EXPECT_EQ(f->wowgrd_Nachkalkulation_Kundenauftraege->rowCount(), 0);
    // an empty list exports nothing
    f->btn_CSVExport->click();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Es sind keine Daten zum Exportieren vorhanden.")));
}

TEST_F(NkKundenauftragFenster, AnOrderRunsWithColouredProfitsAndExports)
{
    _Nachkalkulation_Auftrag_Oeffnen(100, 0, QString());
    TFNkKundenauftrag* f = fenster();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->AuftragNr(), 100);
    EXPECT_TRUE(Formular_Schluessel.isEmpty());
    // cleared delivery dates limit nothing
    EXPECT_FALSE(f->LieferDatumVon().isValid());
    f->btn_Aktualisieren->click();
    QTableWidget* g = f->wowgrd_Nachkalkulation_Kundenauftraege;
    // Both positions have delivery dates in January 2024, so they appear only because opening with
    // an order left the date filter empty.
    ASSERT_EQ(g->rowCount(), 2);
    // 50 for two bought parts at 30: a loss; 80 for one: a profit
    QTableWidgetItem* verlust = g->item(0, 14);
    EXPECT_DOUBLE_EQ(verlust->data(Qt::UserRole).toDouble(), -10);
    EXPECT_EQ(verlust->background().color(), QColor(0xFF, 0x80, 0x80));
    EXPECT_EQ(g->item(1, 14)->background().color(), QColor(0x80, 0xFF, 0x80));

    const QString datei = Aktuelles_Benutzerverzeichnis + QStringLiteral("nk.csv");
    // Takes the user's place in the file dialog: it picks the file and returns true to accept.
    _Datei_Dialog_Treiber_Setzen([&](QFileDialog& d) {
        d.selectFile(datei);
        return true;
    });
    // The answer has to be set before the click, because the export runs to its end inside
    // click().
    m_boxen->answer(mv::vcl::mrNo);
    f->btn_CSVExport->click();
    QFile csv(datei);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(csv.readAll());
    // Text is expected in quotes, and the loss below with a decimal comma.
    EXPECT_TRUE(text.contains(QStringLiteral("\"ALPHA\""))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("-10,00"))) << text.toStdString();
}

// A delivered position is found by its delivery date under the window's
// default filter (the last two weeks): the delivery note sets the date; a
// position delivered without one has the day of its latest note.
TEST_F(NkKundenauftragFenster, ADeliveredPositionShowsUnderTheDefaultFilter)
{
    const QDate vorDreiTagen = QDate::currentDate().addDays(-3);
    // LIEFDATUM is left out here and for order 201, so their dates can come only from the delivery
    // notes below.
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, KUNDENNR, ARTIKELNR, BMENGE, SUMME) values "
                        "(3, 200, 1, '10001', 'KAUF', 30, 300)"));
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, KUNDENNR, ARTIKELNR, BMENGE, SUMME) values "
                        "(4, 201, 1, '10001', 'KAUF', 5, 100)"));
    exec(QStringLiteral("insert into LIEFKOPF (LIEFSCHNR, KUNDENR, AUFTRAGNR, VERSANDDATUM) values (70, '10001', 200, "
                        "current_timestamp)"));
    exec(QStringLiteral("insert into LIEFPOS (NUMMER, LIEFERSCHEINNR, LIEFERSCHEINPOS, AUFTRAGNR, POS, ARTIKELNR, LMENGE) "
                        "values (70, 70, 1, 200, 1, 'KAUF', 30)"));
    // Three days back lies within the preset two weeks and differs from today, so the expected
    // list shows which note gave which date.
    exec(QStringLiteral("insert into LIEFKOPF (LIEFSCHNR, KUNDENR, AUFTRAGNR, VERSANDDATUM) values (71, '10001', 201, "
                        "'%1')")
             .arg(vorDreiTagen.toString(Qt::ISODate)));
    exec(QStringLiteral("insert into LIEFPOS (NUMMER, LIEFERSCHEINNR, LIEFERSCHEINPOS, AUFTRAGNR, POS, ARTIKELNR, LMENGE) "
                        "values (71, 71, 1, 201, 1, 'KAUF', 5)"));
    // delivered before positions kept their date
    exec(QStringLiteral("update AUFPOS set LIEFDATUM = null where NUMMER = 4"));

    _Nachkalkulation_Auftrag_Oeffnen(0, 0, QString());
    TFNkKundenauftrag* f = fenster();
    ASSERT_NE(f, nullptr);
    f->btn_Aktualisieren->click();
    QTableWidget* g = f->wowgrd_Nachkalkulation_Kundenauftraege;
    QStringList zeilen;
    // Joins order number and delivery date of each row, so a single comparison covers the rows,
    // their order and their dates.
    for (int r = 0; r < g->rowCount(); ++r)
        zeilen << g->item(r, 0)->text() + QLatin1Char('/') + g->item(r, 4)->text();
    // The positions from SetUp must be missing, as their 2024 dates lie outside the last two
    // weeks. Order 200 comes first although its date is the later one.
    EXPECT_EQ(zeilen, (QStringList{QStringLiteral("200/") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")),
                                   QStringLiteral("201/") + vorDreiTagen.toString(QStringLiteral("dd.MM.yyyy"))}));
}

} // namespace
