// The time and quantity dialogs of the barcode terminals offscreen: what
// they hand back on booking, on Escape and on a refusal; the location in
// the production remark; minutes of a run with a pause or by the calendar;
// the checks of the work centre of a start; the choice of an occupation.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimeEdit>
#include <memory>

#include "core/data/testing/stammdatentest.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "platform/vcl/modaltreiber.h"
#include "platform/vcl/scriptedmessages.h"
#include "shopfloor/terminal/fzeiteingabe.h"
#include "shopfloor/terminal/fzeiteingabe5.h"
#include "shopfloor/terminal/fzeitkostauswahl.h"
#include "shopfloor/terminal/fzeitstarten.h"
#include "shopfloor/terminal/fzeitverbrauch.h"
#include "shopfloor/terminal/fzeitverbrauch2.h"
#include "shopfloor/terminal/fzeitverbrauch4kal.h"
#include "shopfloor/terminal/hinweiszeiterfassung.h"

namespace {

// Fixture for the dialog tests below. A test opens a dialog, sets its public inputs, shows it,
// works its fields and buttons as a user would, and reads the outcome from Werte() or the
// database. Message boxes are looked up in m_box and note dialogs in m_notizen, so no test has to
// wait for a person to answer.
class Zeitdialoge : public mv::testing::StammdatenTest {
protected:
    // The base class is set up first and the rows are inserted last. A row added here is visible
    // to each test, so the grid and count checks below depend on this small stock of data.
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_box = std::make_unique<mv::vcl::ScriptedMessages>();
        // The driver hands over a form and the callback disposes of it, so a modal call in a
        // dialog under test returns instead of blocking the run.
        m_treiber = std::make_unique<mv::vcl::ModalTreiber>([this](mv::vcl::Form& f) {
            // The memo text is copied before the form is closed, since this is the only record a
            // test has of what the note said.
            if (auto* h = qobject_cast<TfHinweisZeiterfassung*>(&f))
                m_notizen << h->Memo1->toPlainText();
            if (f.isVisible())
                f.close();
        });
        // Work centre 300 is the one the tests book on. 301 is left out on purpose: the start test
        // uses it as a number that cannot be found.
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KSTDSATZ, KGEMKOST) values (300, 'Biegen', 60, 0)"));
        // Row 70 is position 1 of order 900. Its remark 'Halle A' is the starting value that the
        // remark checks compare against.
        exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, ARTIKELNR, PRODUKTIONSBEMERKUNG) values "
                            "(70, 900, 1, 'HALTER', 'Halle A')"));
    }
    void TearDown() override
    {
        // The driver goes before the message recorder, the reverse of SetUp. Left to the
        // destructor, m_notizen would go first, as the member declared last, while the driver
        // still held a callback that appends to it.
        m_treiber.reset();
        m_box.reset();
        StammdatenTest::TearDown();
    }
    template <class T>
    T* oeffnen()
    {
        // The form is created without an owner, so each test deletes what it opened. Closing a
        // dialog only hides it here, which is why Werte() can still be read afterwards.
        return mv::vcl::createForm<T>(nullptr);
    }
    // Reads the stored remark straight from the table, so a check proves what was saved and not
    // merely what a dialog displays.
    QString bemerkung() { return scalar(QStringLiteral("select PRODUKTIONSBEMERKUNG from AUFPOS where NUMMER = 70")).toString(); }

    std::unique_ptr<mv::vcl::ModalTreiber> m_treiber;
    std::unique_ptr<mv::vcl::ScriptedMessages> m_box;
    // Texts of the note dialogs in the order they were closed. A test that looks for one
    // particular note has to clear the list first.
    QStringList m_notizen;
};

TEST_F(Zeitdialoge, EntryHandsBackItsValuesAndPutsTheLocationFirst)
{
    auto* d = oeffnen<TfZeiteingabe>();
    // Order and position are set before show(), because the remark of that position is expected in
    // the dialog as soon as it is open.
    d->AuftragNr = 900;
    d->AuftragPos = 1;
    d->show();
    EXPECT_EQ(d->reLetzterLagerort->toPlainText(), QStringLiteral("Halle A"));
    d->edFertigZeit->setText(QStringLiteral("45"));
    d->edRuestzeit->setText(QStringLiteral("10"));
    d->edKostenstelle->setText(QStringLiteral("300"));
    // The double quotes must come back unchanged in Werte().Bemerkung.
    d->edBemerkung->setText(QStringLiteral("Kante \"B\""));
    // Real key presses are sent here instead of setText, so the fields handle the input as typed
    // text: a small h has to appear as a capital H.
    QTest::keyClicks(d->edHalle, QStringLiteral("h2"));
    // The apostrophe checks that the location survives the way into the database. Placed unescaped
    // in an SQL literal it would end the string early.
    QTest::keyClicks(d->edFach, QStringLiteral("f'7"));
    EXPECT_EQ(d->edHalle->text(), QStringLiteral("H2"));
    // an empty quantity is handed back as 0
    QTest::keyClick(d->edMenge, Qt::Key_Return);
    // Hall and compartment are joined by a comma and put on a line of their own above the old
    // remark, which is kept.
    EXPECT_EQ(bemerkung(), QStringLiteral("H2,F'7\nHalle A"));
    // The result fields are generic and their meaning differs by dialog. Here Nummer carries the
    // run minutes, Zusatz the setup minutes and Name the work centre.
    EXPECT_EQ(d->Werte().Auswahl.Nummer, QStringLiteral("45"));
    EXPECT_EQ(d->Werte().Auswahl.Zusatz, QStringLiteral("10"));
    EXPECT_EQ(d->Werte().Auswahl.Name, QStringLiteral("300"));
    EXPECT_EQ(d->Werte().Bemerkung, QStringLiteral("Kante \"B\""));
    EXPECT_EQ(d->Werte().Menge, 0);
    EXPECT_FALSE(d->isVisible());
    delete d;
}

TEST_F(Zeitdialoge, EntryRefusesAWrongQuantityANestingJobAndCancelsWithEscape)
{
    auto* d = oeffnen<TfZeiteingabe>();
    d->AuftragNr = 900;
    d->AuftragPos = 1;
    d->show();
    d->edMenge->setText(QStringLiteral("zehn"));
    d->btnVerbuchen->click();
    EXPECT_EQ(m_box->last().text, QStringLiteral("fehlerhafte Menge !"));
    // A refusal leaves the dialog open with nothing chosen, so the worker can correct the
    // quantity.
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->Werte().Auswahl.Gewaehlt);
    QTest::keyClick(d->edMenge, Qt::Key_Escape);
    // A cancel is told to the caller through the word "Abbruch" in Nummer, where a booking has the
    // minutes. The stored remark must stay as it was.
    EXPECT_EQ(d->Werte().Auswahl.Nummer, QStringLiteral("Abbruch"));
    EXPECT_EQ(bemerkung(), QStringLiteral("Halle A"));
    delete d;

    auto* t = oeffnen<TFZeiteingabe5>();
    // The order type has to be set before show(), as the refusal is expected on opening, before
    // any input.
    t->Auftragsart = QStringLiteral("T");
    t->show();
    EXPECT_EQ(m_box->last().text, QStringLiteral("Zeiteingabe für Topsauftrag ist hier nicht erlaubt !"));
    EXPECT_FALSE(t->btnVerbuchen->isEnabled());
    // Return is a second way to book besides the button, so it must be blocked as well when the
    // button is disabled.
    QTest::keyClick(t->edMenge, Qt::Key_Return);
    EXPECT_FALSE(t->Werte().Auswahl.Gewaehlt);
    delete t;
}

TEST_F(Zeitdialoge, OstrimoEntryTakesTheFocusOfTheCallerAndFillsEmptyFields)
{
    struct Fall {
        int fokus;
        const char* feld;
    };
    // Pairs of the caller's focus number and the field that must receive the focus. 7 stands for a
    // number outside 1 to 4 and is expected to land on the quantity.
    const Fall faelle[] = {{1, "edMenge"}, {2, "edRuestzeit"}, {3, "edFertigZeit"}, {4, "edKostenstelle"}, {7, "edMenge"}};
    for (const Fall& f : faelle) {
        // A new dialog is made for each case, so the focus left by one case cannot decide the
        // next.
        auto* d = oeffnen<TFZeiteingabe5>();
        d->Fokus = f.fokus;
        d->show();
        d->activateWindow();
        // focusWidget() is asked of the dialog itself and not of the application, so the check
        // does not need the window to be active. The number is printed to show which case failed.
        EXPECT_EQ(d->focusWidget() ? d->focusWidget()->objectName() : QString(), QLatin1String(f.feld)) << f.fokus;
        delete d;
    }
    auto* d = oeffnen<TFZeiteingabe5>();
    d->show();
    // The decimal comma must be understood: "12,5" becomes 12.5, a value a double holds exactly,
    // so the plain comparison below is sound.
    d->edMenge->setText(QStringLiteral("12,5"));
    // The setup time is emptied, and the booking has to hand back "0" for it rather than an empty
    // text.
    d->edRuestzeit->clear();
    d->edFertigZeit->setText(QStringLiteral("30"));
    d->btnVerbuchen->click();
    EXPECT_EQ(d->Werte().Auswahl.Zusatz, QStringLiteral("0"));
    EXPECT_EQ(d->Werte().Auswahl.Nummer, QStringLiteral("30"));
    EXPECT_EQ(d->Werte().Menge, 12.5);
    delete d;
}

// A run over midnight counts the whole date and time; the pause is taken
// off, never beyond the computed time; the production info is saved.
TEST_F(Zeitdialoge, EndOfRunMinutesWithAPause)
{
    auto* d = oeffnen<TfZeitVerbrauch>();
    d->AuftragNr = 900;
    d->AuftragPos = 1;
    d->Start = QDateTime(QDate(2027, 3, 9), QTime(22, 10));
    // Jetzt replaces the clock, so the end of the run is fixed and the minutes do not depend on
    // when the test runs.
    d->Jetzt = [] { return QDateTime(QDate(2027, 3, 10), QTime(6, 5)); };
    d->show();
    EXPECT_EQ(d->edVon->text(), QStringLiteral("22:10"));
    EXPECT_EQ(d->edBis->text(), QStringLiteral("6:05"));
    // 22:10 to midnight gives 110 minutes and midnight to 6:05 gives 365, together 475. Taking the
    // times of day alone would give a negative result.
    EXPECT_EQ(d->edSollZeit->text(), QStringLiteral("475"));
    EXPECT_EQ(d->reProduktionsInfo->toPlainText(), QStringLiteral("Halle A"));
    // 500 is more than the 475 computed minutes, so the booking must be refused and the dialog
    // must stay usable for the corrected pause.
    d->edPause->setText(QStringLiteral("500"));
    d->btnVerbuchen->click();
    EXPECT_TRUE(m_box->contains(QStringLiteral("Pause")));
    EXPECT_FALSE(d->Werte().Auswahl.Gewaehlt);
    d->edPause->setText(QStringLiteral("25"));
    // 475 less 25 is 450. The actual time follows the change of the pause without a further call.
    EXPECT_EQ(d->edIstZeit->text(), QStringLiteral("450"));
    d->edMenge->setText(QStringLiteral("8"));
    d->reProduktionsInfo->setPlainText(QStringLiteral("Halle B"));
    d->btnVerbuchen->click();
    EXPECT_EQ(d->Werte().Auswahl.Nummer, QStringLiteral("450"));
    // In this dialog Name carries the quantity, not the work centre as in the entry dialog.
    EXPECT_EQ(d->Werte().Auswahl.Name, QStringLiteral("8"));
    // The edited text replaces the stored remark as a whole, unlike the location of the entry
    // dialog, which is put in front of it.
    EXPECT_EQ(bemerkung(), QStringLiteral("Halle B"));
    delete d;

    auto* lang = oeffnen<TfZeitVerbrauch>();
    lang->Start = QDateTime(QDate(2027, 3, 9), QTime(10, 0));
    lang->Jetzt = [] { return QDateTime(QDate(2027, 3, 10), QTime(6, 50)); };
    lang->show();
    // 10:00 to 6:50 on the next day is 20 hours 50 minutes, or 1250. The run is this long so that
    // the display needs a thousands separator.
    EXPECT_EQ(lang->edSollZeit->text(), QStringLiteral("1.250"));
    // handed back unchanged: the digits without the separator
    lang->btnVerbuchen->click();
    EXPECT_EQ(lang->Werte().Auswahl.Nummer, QStringLiteral("1250"));
    EXPECT_EQ(lang->Werte().Auswahl.Name, QStringLiteral("0"));
    delete lang;
}

TEST_F(Zeitdialoge, EndOfRunMinutesByTheCalendarWithoutPauses)
{
    // The number is filled in by a first arg() and the two times by a second one, which replaces
    // %2 and %3 in one pass.
    const char* kal = "insert into KOSTKALENDER (NUMMER, KOSTENSTNR, DATUM, DATUMZEITVON, DATUMZEITBIS) values (%1, 300, "
                      "'2027-03-10', '2027-03-10 %2', '2027-03-10 %3')";
    exec(QString::fromLatin1(kal).arg(1).arg(QStringLiteral("06:00"), QStringLiteral("09:00")));
    // The gap from 09:00 to 09:20 between the two rows is the break that must not be counted.
    exec(QString::fromLatin1(kal).arg(2).arg(QStringLiteral("09:20"), QStringLiteral("14:00")));
    auto* d = oeffnen<TfZeitVerbrauch4>();
    d->KostenStNr = 300;
    d->Start = QDateTime(QDate(2027, 3, 10), QTime(7, 5));
    d->Jetzt = [] { return QDateTime(QDate(2027, 3, 10), QTime(9, 35)); };
    d->show();
    // 7:05 to 9:00 gives 115 minutes and 9:20 to 9:35 gives 15, together 130. The plain difference
    // would be 150.
    EXPECT_EQ(d->edIstZeit->text(), QStringLiteral("130"));
    // The proposed time can be overwritten, so a negative entry has to be caught on booking.
    d->edIstZeit->setText(QStringLiteral("-3"));
    d->btnVerbuchen->click();
    EXPECT_EQ(m_box->last().text, QStringLiteral("Achtung !\r\nnegative Zeit !!!"));
    EXPECT_FALSE(d->Werte().Auswahl.Gewaehlt);
    d->edIstZeit->setText(QStringLiteral("130"));
    d->edBemerkung->setText(QStringLiteral("Rest"));
    d->btnVerbuchen->click();
    EXPECT_EQ(d->Werte().Auswahl.Nummer, QStringLiteral("130"));
    EXPECT_EQ(d->Werte().Bemerkung, QStringLiteral("Rest"));
    delete d;
}

TEST_F(Zeitdialoge, StartChecksTheWorkCentreAndListsTheTimesOfThePosition)
{
    exec(QStringLiteral("insert into PERSONAL (NR, PERSNR, NACHNAME) values (1, 1, 'Huber')"));
    // This earlier booking on position 1 of order 900 is what the grid has to list. Its PERSNR
    // leads to the name Huber.
    exec(QStringLiteral("insert into ZEIT (ZEITNR, PERSNR, AUFTRNR, AUFTRPOS, KOSTENST, ERFASSDAT, MENGE) values (1, 1, "
                        "'900', 1, '300', '2027-03-09 10:00', 2)"));
    auto* d = oeffnen<TfZeit_starten>();
    d->AuftragNr = 900;
    d->AuftragPos = 1;
    d->BelegteKostenstelle = 300;
    d->show();
    ASSERT_EQ(d->dbgrdZeiten->rowCount(), 1);
    EXPECT_EQ(d->dbgrdZeiten->item(0, 4)->text(), QStringLiteral("Huber"));

    struct Fall {
        const char* kst;
        const char* meldung;
    };
    // 0 is refused as a number, 301 has no row in KOSTENST, and 300 exists but equals
    // BelegteKostenstelle.
    const Fall faelle[] = {{"0", "Kostenstelle 0 ist nicht zulässig !"},
                           {"301", "Kostenstellen-Nr. wurde nicht gefunden !"},
                           {"300", "diese Kostenstellen-Nr. ist bereits belegt !"}};
    for (const Fall& f : faelle) {
        // Both records are emptied for each case, otherwise a message from the case before could
        // satisfy the check.
        m_notizen.clear();
        m_box->clear();
        d->edKostenstelle->setText(QLatin1String(f.kst));
        d->btnVerbuchen->click();
        // The refusal may arrive as a note dialog or as a message box, and either one is accepted.
        EXPECT_TRUE(m_notizen.contains(QString::fromUtf8(f.meldung)) || m_box->contains(QString::fromUtf8(f.meldung)))
            << f.kst;
        EXPECT_FALSE(d->Werte().Auswahl.Gewaehlt);
    }
    // With no occupied work centre given, the same 300 that was just refused has to pass.
    d->BelegteKostenstelle = 0;
    d->edStartZeit->setTime(QTime(7, 30));
    d->edKostenstelle->setText(QStringLiteral("300"));
    d->btnVerbuchen->click();
    EXPECT_EQ(d->lbKostbez->text(), QStringLiteral("Biegen"));
    // Only the end of Nummer is compared, three blanks and the start time. The whole text is
    // printed on failure.
    EXPECT_TRUE(d->Werte().Auswahl.Nummer.endsWith(QStringLiteral("   07:30"))) << d->Werte().Auswahl.Nummer.toStdString();
    EXPECT_EQ(d->Werte().Auswahl.Name, QStringLiteral("300"));
    delete d;
}

TEST_F(Zeitdialoge, AChoiceAmongTheOccupationsOfAPerson)
{
    // %1 and %2 each appear twice, and arg() replaces both places. Row 10 thus starts at 06:10,
    // and work centre 300 gets the part T300.
    const char* belegung = "insert into KOSTZEIT (NUMMER, KOSTNR, PERSONALNR, STARTZEIT, BELEGUNGSART, TEILENR, "
                           "SOLLKOSTNR) values (%1, %2, %3, '2027-03-10 06:%1', %4, 'T%2', 300)";
    exec(QString::fromLatin1(belegung).arg(10).arg(300).arg(7).arg(1));
    exec(QString::fromLatin1(belegung).arg(11).arg(301).arg(7).arg(2));
    // This row belongs to person 8 and must not be offered, which leaves two rows for person 7.
    exec(QString::fromLatin1(belegung).arg(12).arg(302).arg(8).arg(1));
    auto* d = oeffnen<TfZeit_Kostauswahl>();
    // the planned work centre and the person, as the terminal hands them
    _Formularschluessel_Binden(d, TFormularSchluessel(300, 7));
    d->show();
    ASSERT_EQ(d->dbgrdKostzeit->rowCount(), 2);
    // The first row is already taken over on opening, before anything is selected.
    EXPECT_EQ(d->edKostenstelle->text(), QStringLiteral("300"));
    d->dbgrdKostzeit->setCurrentCell(1, 0);
    EXPECT_EQ(d->edKostenstelle->text(), QStringLiteral("301"));
    d->btnVerbuchen->click();
    // The choice hands back the work centre in Nummer, the part in Name and the kind of occupation
    // in Zusatz, here the values of row 11.
    EXPECT_EQ(d->Werte().Auswahl.Nummer, QStringLiteral("301"));
    EXPECT_EQ(d->Werte().Auswahl.Name, QStringLiteral("T301"));
    EXPECT_EQ(d->Werte().Auswahl.Zusatz, QStringLiteral("2"));
    // The keys passed to the dialog live outside it, so they must be empty afterwards and cannot
    // reach a form opened later.
    EXPECT_TRUE(Formular_Schluessel.isEmpty());
    EXPECT_TRUE(Formular_Schluessel_2.isEmpty());
    delete d;
}

// The calendar rows of an end of run: proposed by the two shifts, the
// quantity spread by minutes, booking only with a quantity and without
// overlaps, a row changed in the grid, the rows of a cancelled run removed.
TEST_F(Zeitdialoge, EndOfRunByCalendarRows)
{
    const char* kal = "insert into KOSTKALENDER (NUMMER, KOSTENSTNR, DATUM, DATUMZEITVON, DATUMZEITBIS) values (%1, 300, "
                      "'2027-03-10', '2027-03-10 %2', '2027-03-10 %3')";
    exec(QString::fromLatin1(kal).arg(1).arg(QStringLiteral("06:00"), QStringLiteral("14:00")));
    exec(QString::fromLatin1(kal).arg(2).arg(QStringLiteral("14:00"), QStringLiteral("22:00")));
    // Opens the same run for the booking and for the cancel part. The caller owns the dialog and
    // deletes it.
    const auto oeffnenKal = [this] {
        auto* d = oeffnen<TfZeitVerbrauch4Kal>();
        d->KostenStNr = 300;
        d->Start = QDateTime(QDate(2027, 3, 10), QTime(7, 12, 40));
        d->Jetzt = [] { return QDateTime(QDate(2027, 3, 10), QTime(15, 3, 59)); };
        d->show();
        return d;
    };
    auto* d = oeffnenKal();
    ASSERT_EQ(d->gridKalendersaetze->rowCount(), 2);
    // Column 3 holds the minutes. Seconds are dropped: 7:12:40 counts as 7:12, which makes 408
    // minutes to 14:00, and 15:03:59 counts as 15:03, which makes 63.
    EXPECT_EQ(d->gridKalendersaetze->item(0, 3)->text(), QStringLiteral("408"));
    EXPECT_EQ(d->gridKalendersaetze->item(1, 3)->text(), QStringLiteral("63"));
    // an empty quantity keeps the booking closed, 0 opens it
    EXPECT_FALSE(d->btnVerbuchen->isEnabled());
    d->edMenge->setText(QStringLiteral("0"));
    EXPECT_TRUE(d->btnVerbuchen->isEnabled());
    d->edMenge->setText(QStringLiteral("10"));
    // Of 471 minutes the first row has 408, so 10 pieces give 8.66, rounded to 9. The second row
    // gets 1.34, rounded to 1, and the sum is still 10.
    EXPECT_EQ(d->gridKalendersaetze->item(0, 4)->text(), QStringLiteral("9"));
    EXPECT_EQ(d->gridKalendersaetze->item(1, 4)->text(), QStringLiteral("1"));

    // the second row moved into the first: an overlap blocks the booking
    d->gridKalendersaetze->item(1, 1)->setText(QStringLiteral("10.03.2027 13:30"));
    // Changing the start in column 1 recalculates the row at once: 13:30 to 15:03 is 93 minutes.
    EXPECT_EQ(d->gridKalendersaetze->item(1, 3)->text(), QStringLiteral("93"));
    m_box->clear();
    d->btnVerbuchen->click();
    EXPECT_TRUE(m_box->contains(QStringLiteral("Überschneidungen")));
    EXPECT_TRUE(d->isVisible());
    // The mark is checked on the first row, which was not edited itself but is the other half of
    // the overlap.
    EXPECT_EQ(d->gridKalendersaetze->item(0, 1)->foreground().color(), QColor(Qt::red));
    // an end before the start is refused
    m_box->clear();
    d->gridKalendersaetze->item(1, 2)->setText(QStringLiteral("10.03.2027 13:00"));
    EXPECT_EQ(m_box->last().text, QStringLiteral("Von-Zeit liegt später als Bis-Zeit!"));
    // With the start back at 14:00 the rows only touch, one ending where the next begins, and that
    // does not count as an overlap.
    d->gridKalendersaetze->item(1, 1)->setText(QStringLiteral("10.03.2027 14:00"));
    d->btnVerbuchen->click();
    EXPECT_FALSE(d->isVisible());
    const int schluessel = d->Schluessel();
    // The key of the calendar rows is handed back in Zusatz, so the caller can find the rows that
    // stay in the table after booking.
    EXPECT_EQ(d->Werte().Auswahl.Zusatz, QString::number(schluessel));
    EXPECT_EQ(d->Werte().Auswahl.Name, QStringLiteral("10"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEIT_KALENDER_SAETZE where ID = %1").arg(schluessel)), 2);
    delete d;

    // a cancelled run leaves no rows
    auto* c = oeffnenKal();
    // The key is read before the cancel. The rows already exist while the dialog is open, so the
    // count of 2 shows that the later 0 comes from a deletion.
    const int verworfen = c->Schluessel();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEIT_KALENDER_SAETZE where ID = %1").arg(verworfen)), 2);
    c->btnAbbrechen->click();
    EXPECT_EQ(c->Werte().Auswahl.Nummer, QStringLiteral("Abbruch"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEIT_KALENDER_SAETZE where ID = %1").arg(verworfen)), 0);
    delete c;
}

// The Qelto end of an occupation: 7:05 to 9:35 less a pause of 20 books
// 130; a long run shows the separator and books the digits; a pause beyond
// the proposal is refused; Escape answers "Abbruch" with zero quantities.
TEST_F(Zeitdialoge, QeltoEndWithPauseScrapAndCancel)
{
    auto* d = oeffnen<TfZeitVerbrauch2>();
    d->Start = QDateTime(QDate(2027, 3, 10), QTime(7, 5));
    d->Jetzt = [] { return QDateTime(QDate(2027, 3, 10), QTime(9, 35)); };
    d->show();
    EXPECT_EQ(d->edSollZeit->text(), QStringLiteral("150"));
    d->edPause->setText(QStringLiteral("20"));
    // The calculation is called by hand after each new pause, since setText() emits neither
    // textEdited nor editingFinished.
    d->_IstZeit_rechnen();
    EXPECT_EQ(d->edIstZeit->text(), QStringLiteral("130"));
    d->edMenge->setText(QStringLiteral("12"));
    // The scrap is checked in its own right: the quantity 12 is valid, and still nothing may be
    // booked.
    d->edAusschuss->setText(QStringLiteral("x"));
    d->btnVerbuchen->click();
    EXPECT_EQ(m_box->last().text, QStringLiteral("fehlerhafte Ausschuss-Menge !"));
    EXPECT_FALSE(d->Werte().Auswahl.Gewaehlt);
    d->edAusschuss->clear();
    // 151 is one minute more than the proposed 150, just past the limit.
    d->edPause->setText(QStringLiteral("151"));
    d->_IstZeit_rechnen();
    d->btnVerbuchen->click();
    EXPECT_TRUE(m_box->contains(QStringLiteral("Pause")));
    EXPECT_FALSE(d->Werte().Auswahl.Gewaehlt);
    d->edPause->setText(QStringLiteral("20"));
    d->_IstZeit_rechnen();
    d->edBemerkung->setPlainText(QStringLiteral("Band 2"));
    d->btnVerbuchen->click();
    EXPECT_EQ(d->Werte().Auswahl.Nummer, QStringLiteral("130"));
    EXPECT_EQ(d->Werte().Auswahl.Name, QStringLiteral("12"));
    // Zusatz carries the scrap here. The field was cleared above, and empty counts as "0".
    EXPECT_EQ(d->Werte().Auswahl.Zusatz, QStringLiteral("0"));
    EXPECT_EQ(d->Werte().Bemerkung, QStringLiteral("Band 2"));
    delete d;

    auto* lang = oeffnen<TfZeitVerbrauch2>();
    lang->Start = QDateTime(QDate(2027, 3, 9), QTime(10, 0));
    lang->Jetzt = [] { return QDateTime(QDate(2027, 3, 10), QTime(6, 34)); };
    lang->show();
    // 10:00 to 6:34 on the next day is 20 hours 34 minutes, or 1234.
    EXPECT_EQ(lang->edSollZeit->text(), QStringLiteral("1.234"));
    lang->btnVerbuchen->click();
    EXPECT_EQ(lang->Werte().Auswahl.Nummer, QStringLiteral("1234"));
    delete lang;

    auto* m = oeffnen<TfZeitverbrauch3>();
    // No start is set for this dialog, and Escape must still give a complete answer.
    m->show();
    QTest::keyClick(m->edMenge, Qt::Key_Escape);
    EXPECT_EQ(m->Werte().Auswahl.Nummer, QStringLiteral("Abbruch"));
    EXPECT_EQ(m->Werte().Auswahl.Name, QStringLiteral("0"));
    EXPECT_EQ(m->Werte().Auswahl.Zusatz, QStringLiteral("0"));
    delete m;
}

// Several orders on one machine: the minutes are what the worker typed.
TEST_F(Zeitdialoge, MultipleOccupationBooksTheTypedMinutes)
{
    auto* d = oeffnen<TfZeitverbrauch3>();
    d->show();
    d->edMenge->setText(QStringLiteral("4"));
    d->edAusschuss->setText(QStringLiteral("1"));
    // There is no start or clock to compute from, so the 35 typed here must come back unchanged in
    // Nummer, with the quantity in Name and the scrap in Zusatz.
    d->edIstZeit->setText(QStringLiteral("35"));
    d->btnVerbuchen->click();
    EXPECT_EQ(d->Werte().Auswahl.Nummer, QStringLiteral("35"));
    EXPECT_EQ(d->Werte().Auswahl.Name, QStringLiteral("4"));
    EXPECT_EQ(d->Werte().Auswahl.Zusatz, QStringLiteral("1"));
    delete d;
}

} // namespace
