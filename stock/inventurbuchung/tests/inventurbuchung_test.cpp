// The stocktaking dialog offscreen: the difference to the counted quantity
// is booked with reason 2 at the count date; a batch shows its own stock;
// a refused booking keeps the dialog as it was.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "stock/daten/tests/lagertest.h"
#include "stock/inventurbuchung/finventurbuchungen.h"

namespace {

// Runs the real dialog against a test database and checks the movements it writes. SetUp books 12
// pieces without a batch and 4 in batch 7, all at location 1, while location 2 stays empty.
// oeffnen makes, fills and shows a dialog; the tests then set fields, call its methods and read
// the results from the widgets, LAGERBEW and the recorded message boxes. The kept count date is
// static and shared by all tests, so it is reset before and after each one.
class Inventurdialog : public mv::testing::LagerTest {
protected:
    void SetUp() override
    {
        LagerTest::SetUp();
        exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER) values (1, 'Halle 1', 0)"));
        exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER) values (2, 'Halle 2', 0)"));
        TLagerbewegung b = bewegung(12, 1);
        // Three days back, so that a count dated yesterday still finds these pieces in stock.
        b.Datum = QDateTime::currentDateTime().addDays(-3);
        buchen(b);
        b = bewegung(4, 1, 7);
        b.Datum = QDateTime::currentDateTime().addDays(-3);
        buchen(b);
        // The dialog reads in transactions of its own, which see the rows once they are committed.
        if (m_tr->active())
            m_tr->commit();
        // The dialog writes this name into the movement's BENUTZER, where the first test looks for
        // it.
        Anmeldename = QStringLiteral("ZAEHLER");
        TFInventurBuchungen::Gespeichertes_Zaehldatum() = QDateTime();
    }
    void TearDown() override
    {
        if (m_dialog)
            m_dialog->free();
        // Carries out pending deferred deletions now, so that the dialog is gone before the base
        // class tears down what it uses.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TFInventurBuchungen::Gespeichertes_Zaehldatum() = QDateTime();
        LagerTest::TearDown();
    }
    // Fills the dialog before showing it, as showing loads the stock for the part. The count
    // starts at 0 and no batch is given; a location of -1 asks for the part's own.
    TFInventurBuchungen* oeffnen(int lagerort, int modus = 0)
    {
        m_dialog = mv::vcl::createForm<TFInventurBuchungen>(nullptr);
        m_dialog->_Vorbelegen(QStringLiteral("A-1"), QStringLiteral("A"), 0, lagerort, 0, 2.5, QStringLiteral("Inventur"));
        m_dialog->SetBuchungsmodus(modus);
        m_dialog->show();
        return m_dialog;
    }
    // The dialog TearDown frees. A test that frees it itself must set this to null, or it would be
    // freed twice.
    TFInventurBuchungen* m_dialog = nullptr;
};

TEST_F(Inventurdialog, CountedTenOfTwelveBooksMinusTwoAtTheCountDate)
{
    TFInventurBuchungen* d = oeffnen(1);
    EXPECT_TRUE(m_dg->Uebergabe_Text_1.isEmpty());  // nothing program-wide carries the hand-over
    EXPECT_EQ(d->eBestandLager->text(), QStringLiteral("12,00"));
    EXPECT_EQ(d->eBemerkung->text(), QStringLiteral("Inventur"));
    // Full minutes without seconds, which the field's minute display can hold, so the stored date
    // can be compared exactly.
    const QDateTime zaehlzeit(QDate::currentDate().addDays(-1), QTime(16, 30));
    d->eDatum->setDateTime(zaehlzeit);
    d->eMengeGezaehlt->setText(QStringLiteral("10"));
    // setText doesn't fire editingFinished, so the difference has to be calculated by hand: 10 -
    // 12 = -2.
    d->_Differenz_Berechnen();
    EXPECT_EQ(d->eDifferenz->text(), QStringLiteral("-2,00"));
    EXPECT_GT(d->btn_InventurBuchenClick(), 0);
    // The value is 2.5 per part times -2, hence -5. Batch 0 shows that the movement belongs to the
    // stock without a batch.
    EXPECT_EQ(zeilen(QStringLiteral("MENGE = -2 and BUCHUNGSGRUND = 2 and LAGERORTNR = 1 and CHARGENNUMMER = 0 and "
                                    "WERT = -5 and BENUTZER = 'ZAEHLER' and BEMERKUNG = 'Inventur'")),
              1);
    EXPECT_EQ(scalar(QStringLiteral("select DATUM from LAGERBEW where BUCHUNGSGRUND = 2")).toDateTime(), zaehlzeit);
    // the dialog stays for the next count and lists the booking
    EXPECT_EQ(d->btn_AbbruchSchliessen->text(), QStringLiteral("Schließen"));
    EXPECT_TRUE(d->eMengeGezaehlt->text().isEmpty());
    // One row, because the movements from SetUp don't carry booking reason 2 and are not listed.
    EXPECT_EQ(d->wowgrd_InvBuchungen->rowCount(), 1);
    // the count date is kept for the next dialog
    EXPECT_EQ(TFInventurBuchungen::Gespeichertes_Zaehldatum(), zaehlzeit);
}

TEST_F(Inventurdialog, ABatchShowsItsOwnStock)
{
    TFInventurBuchungen* d = oeffnen(1);
    // The 4 pieces of batch 7 are not part of this figure: without a batch number the dialog shows
    // just the stock booked without one.
    EXPECT_EQ(d->eBestandLager->text(), QStringLiteral("12,00"));
    d->dbc_ChargenNr->setCurrentText(QStringLiteral("7"));
    // Setting the text in code doesn't fire the signal that a user's typing would, so it is
    // emitted here to reload the stock.
    emit d->dbc_ChargenNr->lineEdit()->editingFinished();
    EXPECT_EQ(d->eBestandLager->text(), QStringLiteral("4,00"));
    d->eMengeGezaehlt->setText(QStringLiteral("5"));
    // No difference is calculated beforehand; the booking does it itself, 5 - 4 = 1.
    EXPECT_GT(d->btn_InventurBuchenClick(), 0);
    EXPECT_EQ(zeilen(QStringLiteral("MENGE = 1 and BUCHUNGSGRUND = 2 and CHARGENNUMMER = 7")), 1);
}

TEST_F(Inventurdialog, WithoutLocationOrWhenRefusedNothingMoves)
{
    TFInventurBuchungen* d = oeffnen(-1);  // no master location either
    d->eMengeGezaehlt->setText(QStringLiteral("3"));
    // The count is readable and a difference is shown, so the missing location is what stops the
    // booking.
    EXPECT_EQ(d->btn_InventurBuchenClick(), 0);
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Bitte geben Sie einen Lagerort an."));
    // counting -20 at location 2 would leave the part's stock negative, which
    // is forbidden: the dialog keeps its input and its caption
    d->fcTreeCombo_Lagerorte->setCurrentIndex(d->fcTreeCombo_Lagerorte->findData(2));
    // setCurrentIndex doesn't fire activated, so the stock of location 2 is read by hand. It is 0,
    // which makes the difference -20; against the 16 pieces of the part, that leaves -4.
    d->_Bestand_Ermitteln();
    d->eMengeGezaehlt->setText(QStringLiteral("-20"));
    EXPECT_EQ(d->btn_InventurBuchenClick(), 0);
    EXPECT_EQ(d->eMengeGezaehlt->text(), QStringLiteral("-20"));
    EXPECT_EQ(d->btn_AbbruchSchliessen->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(zeilen(QStringLiteral("BUCHUNGSGRUND = 2")), 0);
    // The count date is kept after a successful booking, so two refused attempts must leave it
    // invalid.
    EXPECT_FALSE(TFInventurBuchungen::Gespeichertes_Zaehldatum().isValid());
}

// A count below 0 at a location leaves that place negative, though the part
// has enough at other locations: the negative-stock rule of the settings
// applies (refused, asked once, or booked as allowed)
TEST_F(Inventurdialog, ACountBelowZeroAtALocationMeetsTheNegativeStockRule)
{
    const QString verboten = QStringLiteral("Die Lagerbuchung für Teil A-1 würde einen negativen Lagerbestand zur Folge "
                                            "haben.\r\nLaut Systemeinstellungen ist dies nicht erlaubt!\n\rDie Buchung "
                                            "für dieses Teil wird nicht durchgeführt!\n\r");
    const QString frage = QStringLiteral("Ihre Lagerbuchung führt zu einem negativen Lagerbestand!\r\nFortfahren ?");
    // One row per setting: whether negative stock is allowed, whether a warning is asked, the
    // answer given, the messages expected and the number of movements booked.
    const struct {
        const char* fall;
        bool erlaubt, warnung;
        int antwort;  // to the warning
        QStringList meldungen;
        int gebucht;
    } faelle[] = {
        {"verboten", false, false, mv::vcl::mrYes, {verboten}, 0},
        {"Warnung, nein", true, true, mv::vcl::mrNo, {frage}, 0},
        {"Warnung, ja", true, true, mv::vcl::mrYes, {frage}, 1},
        {"erlaubt", true, false, mv::vcl::mrYes, {}, 1},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        // Removes the booking of the previous case, so that location 2 starts each case with a
        // stock of 0.
        exec(QStringLiteral("delete from LAGERBEW where BUCHUNGSGRUND = 2"));
        if (m_tr->active())
            m_tr->commit();
        m_dg->LAGERBESTANDMINUSERLAUBT = f.erlaubt;
        m_dg->LAGERBESTANDMINUSMELDUNG = f.warnung;
        TFInventurBuchungen* d = oeffnen(2);
        EXPECT_EQ(d->eBestandLager->text(), QStringLiteral("0,00"));
        // Gives a difference of -1 at location 2 while the part as a whole still has 15 pieces, so
        // the rule can take effect through the location alone.
        d->eMengeGezaehlt->setText(QStringLiteral("-1"));
        m_boxen->clear();
        m_boxen->answer(f.antwort);
        d->btn_InventurBuchenClick();
        EXPECT_EQ(m_boxen->texts(), f.meldungen);
        EXPECT_EQ(zeilen(QStringLiteral("BUCHUNGSGRUND = 2 and LAGERORTNR = 2 and MENGE = -1")), f.gebucht);
        d->free();
        // Cleared after freeing, so that TearDown doesn't free the dialog again.
        m_dialog = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

// The launcher hands the part and what the caller knows to the dialog it
// makes; a second opening for another part shows nothing of the first.
TEST_F(Inventurdialog, TheLauncherHandsThePartToTheDialogItMakes)
{
    // The launcher finds the dialog by its registered class name. The entry is removed at the end
    // so that it doesn't reach other tests.
    Formularregister().registrieren<TFInventurBuchungen>(QStringLiteral("TFInventurBuchungen"));
    struct Gesehen {
        QString liste, bemerkung, wert, menge;
        int lagerort = 0;
        // Starts at -1, which Buchungsmodus() can't return, so the checks for 1 and 0 prove that
        // the driver ran.
        int modus = -1;
    } gesehen;
    // Takes the place of the user while the dialog is open: it copies what the fields show into
    // gesehen and ends the dialog with cancel. It refers to a local variable and is therefore
    // unset before the test ends.
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& f) {
        auto* d = qobject_cast<TFInventurBuchungen*>(&f);
        ASSERT_NE(d, nullptr);
        gesehen = {d->lblListe->text(), d->eBemerkung->text(), d->eWert->text(), d->eMengeGezaehlt->text(),
                   d->LagerortNr(), d->Buchungsmodus()};
        f.setModalResult(mv::vcl::mrCancel);
    });
    _Inventurbuchung_Oeffnen(nullptr, 1, QStringLiteral("A-1"), QStringLiteral("A"), 10, 2, 0, 2.5,
                             QStringLiteral("Inventur"));
    EXPECT_TRUE(gesehen.liste.contains(QStringLiteral("\"A-1\"")));
    EXPECT_EQ(gesehen.bemerkung, QStringLiteral("Inventur"));
    EXPECT_EQ(gesehen.wert, QStringLiteral("2,50"));
    EXPECT_EQ(gesehen.menge, QStringLiteral("10,00"));
    EXPECT_EQ(gesehen.lagerort, 2);
    EXPECT_EQ(gesehen.modus, 1);

    // Second opening with another part, another kind and no remark. uebernehmen leaves the field
    // alone for a blank remark, so an empty field shows that nothing of the first dialog was
    // carried over.
    _Inventurbuchung_Oeffnen(nullptr, 0, QStringLiteral("M-9"), QStringLiteral("M"), 0, 1, 0, 0, QString());
    EXPECT_TRUE(gesehen.liste.contains(QStringLiteral("Material \"M-9\"")));
    EXPECT_TRUE(gesehen.bemerkung.isEmpty());
    EXPECT_EQ(gesehen.menge, QStringLiteral("0,00"));
    EXPECT_EQ(gesehen.lagerort, 1);
    EXPECT_EQ(gesehen.modus, 0);
    mv::vcl::Form::setModalDriver(nullptr);
    Formularregister().entfernen(QStringLiteral("TFInventurBuchungen"));
}
