// The supplier-invoice overview and the DATEV log overview offscreen: a
// supplier invoice exported into the DATEV batch from the window, then
// found in the log.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "components/grid/dbgrid.h"
#include "core/globals.h"
#include "invoicing/fibu/tests/fibutest.h"
#include "invoicing/fibufenster/fbestrechuebersicht.h"
#include "invoicing/fibufenster/fdatevprotokoll.h"
#include "invoicing/fibufenster/tests/listendrucktest.h"
#include "platform/db/query.h"
#include "platform/vcl/modaltreiber.h"

#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>
#include <QLabel>
#include <QApplication>

namespace {

// Fixture for the window tests. On top of the FibuTest database it sets an export target and
// points the program's global folder and ini path at the test's own folder. Tests that need
// another target overwrite SYSTEM.FIBU_EXPORT themselves. Message boxes are answered and recorded
// through m_boxen, so the tests can check their texts and number instead of waiting for a user.
class BestRechUebersicht : public mv::testing::FibuTest {
protected:
    void SetUp() override
    {
        // The base goes first: it empties the test folder, so a Haupt.ini written before it would
        // be lost, and exec needs its database.
        FibuTest::SetUp();
        exec(QStringLiteral("update SYSTEM set FIBU_EXPORT = 5"));
        // Both globals are kept before anything below can fail. GoogleTest runs TearDown even
        // after a fatal failure in SetUp, which then still puts back the right values.
        m_altIni = Ini_Datei;
        m_altProgramm = Programm_Verzeichnis;
        // the export folders not named in Haupt.ini lie below the program folder
        Programm_Verzeichnis = mv::testing::ownTestDir() + QStringLiteral("/");
        Ini_Datei = Programm_Verzeichnis + QStringLiteral("Haupt.ini");
        // The file is closed by its destructor when SetUp returns, so its contents are on disk
        // before a test body opens a window.
        QFile ini(Ini_Datei);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Haupt]\r\nDatevPfad=" + m_ordner.DatevPfad.toUtf8() + "\r\n");
    }
    void TearDown() override
    {
        Ini_Datei = m_altIni;
        Programm_Verzeichnis = m_altProgramm;
        FibuTest::TearDown();
    }
    // the overview opened, January 2024 typed into its date fields, F5
    QPointer<TFBestRechUebersicht> imJanuar2024()
    {
        // A QPointer turns null when the window is deleted, which is why the tests ask for it
        // before they call free.
        QPointer<TFBestRechUebersicht> f = mv::vcl::createForm<TFBestRechUebersicht>();
        f->show();
        for (auto [feld, datum] : {std::pair{f->edDatumVon, "01.01.2024"}, {f->edDatumBis, "31.01.2024"}}) {
            // Ctrl+A selects what the field already holds, so the typed date replaces it and is
            // not added to it.
            QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(feld, QLatin1String(datum));
        }
        QTest::keyClick(f->edDatumBis, Qt::Key_F5);
        return f;
    }
    QString m_altIni, m_altProgramm;
};

// Follows one export from the list to the log: narrow the list by net value, try without a
// selection, export everything, then look the run up in the log window. The log part depends on
// the export having written its entry.
TEST_F(BestRechUebersicht, ExportFromTheWindowAndTheLog)
{
    eingangsrechnung(1, QStringLiteral("RE-2024-0000123"), {{3400, 19, 100, 119}});
    // At 19 percent a net value of 1000.50 makes 1190.595, rounded to 1190.60 gross. The net value
    // differs from that of the first invoice so that the filter below can tell them apart.
    eingangsrechnung(2, QStringLiteral("RE-2024-0000124"), {{3400, 19, 1000.5, 1190.6}});
    QPointer<TFBestRechUebersicht> f = imJanuar2024();
    ASSERT_EQ(f->grd_Liste->Count(), 2) << f->Sql().toStdString();
    // The value is typed with a decimal comma and has to match the stored 1000.5, which leaves
    // only the second invoice.
    f->edNetto->setText(QStringLiteral("1000,50"));
    f->Aktualisieren();
    ASSERT_EQ(f->grd_Liste->Count(), 1);
    EXPECT_EQ(f->grd_Liste->GetAsStringByIndex(0, QStringLiteral("RECHNR")), QStringLiteral("RE-2024-0000124"));
    f->edNetto->clear();
    f->Aktualisieren();

    // Nothing is selected yet, so this click may only bring the note. The next click, after
    // selecting all, does the export.
    f->btnFibuExport->click();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Sie haben keine Rechnungen für den FiBu-Export ausgewählt.")));
    f->btSelektiereAlle->click();
    f->btnFibuExport->click();
    // Both invoices were exported in one run and therefore carry the same export number.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from BESTRECHKOPF where EXPORTIERT = 'J' and EXPORTNR = 4")).toInt(), 2)
        << m_boxen->texts().join(QStringLiteral(" | ")).toStdString();
    // The window starts with the filter on invoices not yet exported, so both drop out once the
    // list is read again.
    EXPECT_EQ(f->grd_Liste->Count(), 0);
    if (f)
        f->free();

    QPointer<TFDatevProtokoll_Uebersicht> p = mv::vcl::createForm<TFDatevProtokoll_Uebersicht>();
    p->show();
    p->Aktualisieren();
    // Two invoices went out, yet the log shows one row: it lists the run, not the single invoice.
    ASSERT_EQ(p->grd_Liste->Count(), 1);
    EXPECT_EQ(p->grd_Liste->GetAsStringByIndex(0, QStringLiteral("AUSEINGANG")), QStringLiteral("Eingang"));
    // A part of the number is enough, and the run is found through any invoice it contains, here
    // the second.
    p->tRechnungsNr->setText(QStringLiteral("0000124"));
    p->Aktualisieren();
    EXPECT_EQ(p->grd_Liste->Count(), 1);
    p->tRechnungsNr->setText(QStringLiteral("RE-9"));
    p->Aktualisieren();
    EXPECT_EQ(p->grd_Liste->Count(), 0);
    // Without emptying the fields, "RE-9" would go on hiding the run, and the checks by kind below
    // would prove nothing.
    p->AGBtnClear_AlleClick();
    // the menu's two entries preset the kind: outgoing finds nothing, supplier invoices the run
    p->setProperty("ExportArt", 1);
    EXPECT_EQ(p->cbExportArt->currentText(), QStringLiteral("Ausgangsrechnung"));
    p->Aktualisieren();
    EXPECT_EQ(p->grd_Liste->Count(), 0);
    p->setProperty("ExportArt", 2);
    p->Aktualisieren();
    EXPECT_EQ(p->grd_Liste->Count(), 1);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    if (p)
        p->free();
}

// The old format: the run writes Buchungen.txt, then the window asks
// whether the invoices are to be marked. "Nein" leaves them open and the
// counter as it was; "Ja" marks them with the next number and tells it.
TEST_F(BestRechUebersicht, OldDatevFormatAsksBeforeMarkingAfterTheRun)
{
    // Replaces the target set in SetUp, before the window is made and the export started.
    exec(QStringLiteral("update SYSTEM set FIBU_EXPORT = 2"));
    eingangsrechnung(1, QStringLiteral("RE-2024-0000123"), {{3400, 19, 100, 119}});
    // the old format writes into a file that is there beforehand (the
    // fixture's SetUp emptied the test folder)
    QDir().mkpath(m_ordner.DatevPfad);
    leereDatei(m_ordner.DatevPfad + QStringLiteral("Buchungen.txt"));
    QPointer<TFBestRechUebersicht> f = imJanuar2024();
    ASSERT_EQ(f->grd_Liste->Count(), 1);
    const QString frage = QStringLiteral("Die Buchungen wurden in die Datei \r\n") + m_ordner.DatevPfad
                          + QStringLiteral("Buchungen.txt\r\ngeschrieben.");
    // Mark and number come back as one text, so one comparison covers both: "N/0" is open without
    // a number, "J/4" is marked by run 4. Without coalesce, a missing EXPORTNR would make the
    // whole text null.
    const auto eingang = [this] {
        return scalar(QStringLiteral("select EXPORTIERT || '/' || coalesce(EXPORTNR, 0) from BESTRECHKOPF where NUMMER = 1"))
            .toString();
    };

    struct Fall {
        const char* name;
        int antwort;
        QString marke;
        int zeilen;
    };
    // The order counts: "Nein" leaves the invoice open and listed (1 row), so "Ja" can export it
    // again. The other way round, the second pass would find an empty list.
    const Fall faelle[] = {{"Nein", mv::vcl::mrNo, QStringLiteral("N/0"), 1}, {"Ja", mv::vcl::mrYes, QStringLiteral("J/4"), 0}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // the run reads the list again, which drops the selection
        QTest::mouseClick(f->btSelektiereAlle, Qt::LeftButton);
        m_boxen->clear();
        // The answers are used up in the order of the questions, so the one for the export has to
        // be queued before the one for the marking.
        m_boxen->answer(mv::vcl::mrYes); // export the marked invoices
        m_boxen->answer(fall.antwort);   // mark them
        QTest::mouseClick(f->btnFibuExport, Qt::LeftButton);
        const QList<mv::vcl::MessageRecord> boxen = m_boxen->records();
        // The two boxes are read by index below, so the test has to stop here when fewer have
        // appeared.
        ASSERT_GE(boxen.size(), 2) << m_boxen->texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(boxen[0].text.startsWith(QStringLiteral("Sollen jetzt die markierten Rechnungen")));
        EXPECT_TRUE(boxen[1].text.startsWith(frage)) << boxen[1].text.toStdString();
        EXPECT_EQ(boxen[1].type, mv::vcl::MsgType::Confirmation);
        EXPECT_EQ(boxen[1].buttons, mv::vcl::mbYesNo);
        // Only "Ja" is followed by a third box that confirms the marking. After "Nein" exactly two
        // are allowed, so a confirmation shown by mistake would be noticed.
        if (fall.antwort == mv::vcl::mrYes) {
            ASSERT_EQ(boxen.size(), 3);
            EXPECT_EQ(boxen[2].text, QStringLiteral("Die Rechnungen wurden entsprechend als exportiert gekennzeichnet."));
            EXPECT_EQ(boxen[2].type, mv::vcl::MsgType::Information);
        } else {
            EXPECT_EQ(boxen.size(), 2);
        }
        EXPECT_EQ(eingang(), fall.marke);
        // The counter starts at 3. "Nein" leaves it there although the file was written; "Ja"
        // raises it to 4, the number the invoice then carries.
        EXPECT_EQ(scalar(QStringLiteral("select DATEVABRECHNR_EK from SYSTEM")).toInt(), fall.antwort == mv::vcl::mrYes ? 4 : 3);
        EXPECT_EQ(f->grd_Liste->Count(), fall.zeilen);
    }
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    if (f)
        f->free();
}

// GDI-FiBu as the target: supplier invoices the export cannot take are
// told in a note and the export window stays closed; once the invoice has
// a payment term and its supplier a country, the export window opens.
TEST_F(BestRechUebersicht, GdiFibuExportToldWhatCannotGo)
{
    exec(QStringLiteral("update SYSTEM set FIBU_EXPORT = 0"));
    eingangsrechnung(1, QStringLiteral("RE-2024-0000123"), {{3400, 19, 100, 119}});
    QPointer<TFBestRechUebersicht> f = imJanuar2024();
    ASSERT_EQ(f->grd_Liste->Count(), 1);
    QStringList fenster;
    // Each modal window that opens is noted by its object name and cancelled at once; otherwise
    // its modal loop would hold up the test. Message boxes do not arrive here but in m_boxen.
    mv::vcl::ModalTreiber treiber([&](mv::vcl::Form& form) {
        fenster << form.objectName();
        form.setModalResult(mv::vcl::mrCancel);
    });

    QTest::mouseClick(f->btSelektiereAlle, Qt::LeftButton);
    m_boxen->clear();
    QTest::mouseClick(f->btnFibuExport, Qt::LeftButton);
    const QList<mv::vcl::MessageRecord> boxen = m_boxen->records();
    ASSERT_EQ(boxen.size(), 1) << m_boxen->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(boxen[0].text.startsWith(QStringLiteral("Folgende Rechnungen sind nicht exportierbar:\r\n\r\n'RE-2024-0000123'")))
        << boxen[0].text.toStdString();
    EXPECT_EQ(boxen[0].type, mv::vcl::MsgType::Information);
    EXPECT_TRUE(fenster.isEmpty()) << fenster.join(QLatin1Char(',')).toStdString();

    // Supplies what the first attempt lacked. The country refers to land type 1 and the invoice to
    // payment term 1, so those rows are inserted before anything points to them. The updates need
    // no condition, as the test has a single invoice.
    exec(QStringLiteral("insert into LANDTYP (NUMMER, TYP, KENNZEICHEN) values (1, 'Inland', 'I')"));
    exec(QStringLiteral("insert into LAND (KENNZEICH, BEZEICHNUNG, LANDTYPNR) values ('D', 'Deutschland', 1)"));
    exec(QStringLiteral("insert into ZAHLUNGSZIELE (NUMMER, BEZEICHNUNG) values (1, '30 Tage netto')"));
    exec(QStringLiteral("update LIEFERST set LAND = 'D'"));
    exec(QStringLiteral("update BESTRECHKOPF set ZAHLZIELNR = 1"));
    QTest::mouseClick(f->btSelektiereAlle, Qt::LeftButton);
    m_boxen->clear();
    QTest::mouseClick(f->btnFibuExport, Qt::LeftButton);
    // This time no message may appear. The first attempt left fenster empty, so the one name in it
    // must come from this click.
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(fenster, QStringList{QStringLiteral("TFGDIFibu")});
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    if (f)
        f->free();
}

// Compares the ten entries of both period menus with dates worked out from today, so the test does
// not depend on the day it runs.
TEST_F(BestRechUebersicht, PeriodMenusOfTheLogOverview)
{
    QPointer<TFDatevProtokoll_Uebersicht> p = mv::vcl::createForm<TFDatevProtokoll_Uebersicht>();
    p->show();
    const QDate h = QDate::currentDate();
    // dayOfWeek counts from 1 for Monday to 7 for Sunday. On a Thursday this gives 1 - 4 = -3
    // days, on a Monday 0.
    const QDate montag = h.addDays(1 - h.dayOfWeek());
    const QDate monat(h.year(), h.month(), 1);
    const auto t = [](const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); };
    struct Fall {
        const char* eintrag;
        QDate von, bis;
    };
    // Month ends are reached as the day before the first of the next month, so the length of the
    // month does not matter: in March of a leap year "Letzten Monat" runs from 1 to 29 February.
    // An invalid QDate stands for an emptied field.
    const Fall faelle[] = {
        {"Heute", h, h},
        {"Gestern", h.addDays(-1), h.addDays(-1)},
        {"Vorgestern", h.addDays(-2), h.addDays(-2)},
        {"Diese Woche", montag, montag.addDays(6)},
        {"Letzte Woche", montag.addDays(-7), montag.addDays(-1)},
        {"Vorletzte Woche", montag.addDays(-14), montag.addDays(-8)},
        {"Diesen Monat", monat, monat.addMonths(1).addDays(-1)},
        {"Letzten Monat", monat.addMonths(-1), monat.addDays(-1)},
        {"Vorletzten Monat", monat.addMonths(-2), monat.addMonths(-1).addDays(-1)},
        {"Zurücksetzen", QDate(), QDate()},
    };
    // each menu acts on the dates beside its button, the other pair stays
    for (const bool export_ : {false, true}) {
        QToolButton* knopf = export_ ? p->btn_Export_Zeitraum : p->btn_Buchungen_Zeitraum;
        QLineEdit* von = export_ ? p->edExportVon : p->edBuchungVon;
        QLineEdit* bis = export_ ? p->edExportBis : p->edBuchungBis;
        QLineEdit* andere = export_ ? p->edBuchungVon : p->edExportVon;
        // A fixed date in the other pair would be overwritten if a menu acted on the wrong fields.
        andere->setText(QStringLiteral("01.01.2020"));
        QStringList angeboten;
        for (QAction* a : knopf->menu()->actions())
            angeboten << a->text();
        ASSERT_EQ(angeboten.size(), 10);
        for (const Fall& f : faelle) {
            const QString eintrag = QString::fromUtf8(f.eintrag);
            ASSERT_TRUE(angeboten.contains(eintrag)) << f.eintrag;
            // No entry writes "x", so one that does nothing cannot pass on the result of the entry
            // before it. This matters most for "Zurücksetzen", which has to empty the field.
            von->setText(QStringLiteral("x"));
            // The menu is not really opened here, so its signal is sent by hand; anything the
            // window does on showing the menu has then happened before the entry is triggered.
            emit knopf->menu()->aboutToShow();
            knopf->menu()->actions().at(angeboten.indexOf(eintrag))->trigger();
            EXPECT_EQ(von->text(), f.von.isValid() ? t(f.von) : QString()) << f.eintrag;
            EXPECT_EQ(bis->text(), f.bis.isValid() ? t(f.bis) : QString()) << f.eintrag;
            EXPECT_EQ(andere->text(), QStringLiteral("01.01.2020"));
        }
        // a plain click on the button is "Heute"
        knopf->click();
        EXPECT_EQ(von->text(), t(h));
        EXPECT_EQ(bis->text(), t(h));
    }
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    if (p)
        p->free();
}

// Takes the sums and the print through three states, namely a closed query, a query without rows
// and a filled list, and then checks the printed text against the filter and the listed invoices.
TEST_F(BestRechUebersicht, SumsAndPrintOfTheListedInvoices)
{
    for (const QString& sql : mv::testing::demoAnweisungen(QStringLiteral("demo_fibu2.sql")))
        exec(sql);
    eingangsrechnung(1, QStringLiteral("RE-2024-0000123"), {{3400, 19, 100, 119}});
    eingangsrechnung(2, QStringLiteral("RE-2024-0000124"), {{3400, 19, 1000.5, 1190.6}});
    QPointer<TFBestRechUebersicht> f = mv::vcl::createForm<TFBestRechUebersicht>();
    f->show();

    // no query or no rows: neither sums nor print
    f->qry_Liste->close();
    f->btnRechneSummen->click();
    f->btnDrucken->click();
    // Both invoices lie in January, so this start date gives a query that has run but found
    // nothing, the second case after the closed one.
    f->edDatumVon->setText(QStringLiteral("01.02.2024"));
    f->Aktualisieren();
    ASSERT_EQ(f->grd_Liste->Count(), 0);
    f->btnRechneSummen->click();
    f->btnDrucken->click();
    // Four clicks give four texts in the order of the clicks. The sums tell a query that was not
    // run from an empty result; printing uses one text for both.
    EXPECT_EQ(m_boxen->texts(),
              (QStringList{QStringLiteral("Summenberechnung nicht möglich:\r\nEs wurde noch keine Abfrage ausgeführt."),
                           QStringLiteral("Drucken nicht möglich:\r\nEs wurde keine Abfrage ausgeführt\r\noder die "
                                          "Ergebnisliste ist leer."),
                           QStringLiteral("Summenberechnung nicht möglich:\r\nEs sind keine Datensätze vorhanden."),
                           QStringLiteral("Drucken nicht möglich:\r\nEs wurde keine Abfrage ausgeführt\r\noder die "
                                          "Ergebnisliste ist leer.")}));

    f->edDatumVon->setText(QStringLiteral("01.01.2024"));
    f->edDatumBis->setText(QStringLiteral("31.01.2024"));
    f->Aktualisieren();
    ASSERT_EQ(f->grd_Liste->Count(), 2);
    // Reading the list does not calculate anything; the sums appear only after the button is
    // pressed.
    EXPECT_EQ(f->lblSummeNetto->text(), QStringLiteral("---"));
    f->btnRechneSummen->click();
    // Net 100.00 + 1000.50 = 1100.50 and gross 119.00 + 1190.60 = 1309.60; the tax is the
    // difference, 209.10.
    EXPECT_EQ(f->lblSummeNetto->text(), QStringLiteral("1.100,50"));
    EXPECT_EQ(f->lblSummeSteuer->text(), QStringLiteral("209,10"));
    EXPECT_EQ(f->lblSummeBrutto->text(), QStringLiteral("1.309,60"));
    // a new query empties them
    f->Aktualisieren();
    EXPECT_EQ(f->lblSummeBrutto->text(), QStringLiteral("---"));

    // Ctrl+P prints every listed row through the report group, headed by the filter
    m_boxen->clear();
    // Has to exist before Ctrl+P is sent, since it takes in the reports offered and the text
    // printed.
    mv::testing::ListenDruck druck;
    // Index 1 is the relation ">", as the printed heading shows. Both net values, 100 and 1000.50,
    // exceed 50, so the filter appears in the heading without removing a row.
    f->cbRelation->setCurrentIndex(1);
    f->edNetto->setText(QStringLiteral("50"));
    f->Aktualisieren();
    ASSERT_EQ(f->grd_Liste->Count(), 2);
    // One row is selected on purpose: the printout must still contain both invoices, which shows
    // that the selection does not narrow it.
    f->grd_Liste->SetSelectedByIndex(0, true);
    QKeyEvent strgP(QEvent::KeyPress, Qt::Key_P, Qt::ControlModifier);
    // sendEvent delivers the key directly and returns only after it has been handled, so the
    // results can be checked straight away.
    QApplication::sendEvent(f, &strgP);
    EXPECT_EQ(druck.Angeboten, QStringList{QStringLiteral("Eingangsrechnungsübersicht")})
        << m_boxen->texts().join(QStringLiteral(" | ")).toStdString();
    const QString text = druck.Text();
    for (const char* erwartet : {"Übersicht über Eingangsrechnungen (FiBu-Export)", "RE-2024-0000123",
                                 "RE-2024-0000124", "Datum von: 01.01.2024", "bis: 31.01.2024", "Netto-Wert: > 50",
                                 "In FiBu exportiert: Nein", "Eingangsrechnungen: 2", "1.100,50"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(erwartet))) << erwartet << "\n" << text.toStdString();
    // The dialog is a child of the window under the fixed name "RPD", so it can still be found
    // after printing.
    auto* rpd = f->findChild<TRavePrintDialog*>(QStringLiteral("RPD"));
    ASSERT_NE(rpd, nullptr);
    EXPECT_EQ(rpd->BereichName, QStringLiteral("Eingangsrechnungsübersicht"));
    // The keys of the printed rows are needed only during the run; a row left here would mean that
    // the end of the print did not remove them.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TEMP_DRUCK")).toInt(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    if (f)
        f->free();
}

} // namespace
