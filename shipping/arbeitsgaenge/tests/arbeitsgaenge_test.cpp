// The open-operations dialogs on the demo firm: order 26003 position 1 is
// disposed with two open operations (cost centres 100 and 200).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "output/testing/druckfenstertest.h"
#include "platform/db/transaction.h"
#include "platform/vcl/modaltreiber.h"
#include "orders/daten/dataauftrag.h"
#include "shipping/arbeitsgaenge/fbuchungag.h"
#include "shipping/arbeitsgaenge/fhinweisag.h"
#include "shipping/arbeitsgaenge/offeneagzeigen.h"
#include "shipping/arbeitsgaenge/uebernahmezeigen.h"
#include "shipping/daten/datalieferscheinkunde.h"

// Declared here so that SetUp can register the time recording that the booking test books through.
void Schnittstellen_Zeiterfassung_Registrieren(TFormularRegister& r);

namespace {

// Runs the dialogs on the demo data with the time recording registered, and shows a dialog modally
// while a driver function presses its buttons.
class OffeneArbeitsgaenge : public mv::testing::DruckFensterTest {
protected:
    // The demo data is requested in the constructor because the base class's SetUp runs after it.
    OffeneArbeitsgaenge() : DruckFensterTest(QString()) { withDemoData(); }
    void SetUp() override
    {
        DruckFensterTest::SetUp();
        Schnittstellen_Zeiterfassung_Registrieren(Formularregister());
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order: the services go before the base class takes down its
        // environment.
        Schnittstellen().Dienste_Freigeben();
        DruckFensterTest::TearDown();
    }
    // shows the dialog modally on the position handed by name, as a caller
    // that reaches it through the register does, and runs the driver on it
    int zeigen(mv::vcl::Form* d, const QString& modus, std::function<void(mv::vcl::Form&)> treiber)
    {
        // setProperty answers true only for a property the class declares, so a renamed one fails
        // here instead of silently becoming a dynamic property.
        EXPECT_TRUE(d->setProperty("AuftragNr", 26003));
        EXPECT_TRUE(d->setProperty("AuftragPos", 1));
        // The booking dialog is shown with an empty modus, and then no Anzeigemodus is set.
        if (!modus.isEmpty())
            EXPECT_TRUE(d->setProperty("Anzeigemodus", modus));
        // The driver has to be in place before showModal, which does not return until the dialog
        // is closed.
        mv::vcl::ModalTreiber t(std::move(treiber));
        return d->showModal();
    }
};

// The inserted time record makes one of the two operations count as started; abandoning must come
// back as mrAbort.
TEST_F(OffeneArbeitsgaenge, TheWarningListsOpenOperationsWithTheirStateAndCanAbandonThePosition)
{
    // the laser operation has a time record: started
    exec(QStringLiteral("insert into ZEIT (ZEITNR, KOSTRESNR) select 9001, NUMMER from KOSTRES where KOSTST = 100 "
                        "and TEILEID = (select TEILEID from AUFPOS where AUFTRAGNR = 26003 and AUFPOS = 1)"));
    auto* d = new TFOffene_Arbeitsgaenge_2();
    int zeilen = 0;
    QString knopf, begonnen;
    // The values are picked up while the dialog is showing and checked after it has closed.
    const int ergebnis = zeigen(d, QStringLiteral("Alle"), [&](mv::vcl::Form&) {
        zeilen = d->grd_Arbeitsgaenge->rowCount();
        knopf = d->btn_Weiter->text();
        begonnen = d->sb_Begonnen->text();
        d->btn_Abbrechen->click();
    });
    EXPECT_EQ(ergebnis, mv::vcl::mrAbort);
    EXPECT_EQ(zeilen, 2) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    // The doubled ampersand is how Qt writes a literal "&" in a button text, and text() returns it
    // doubled.
    EXPECT_EQ(knopf, QStringLiteral("Gesehen && Fortsetzen"));
    EXPECT_EQ(begonnen, QStringLiteral("Begonnen: 1"));
    // The dialog object outlives showModal, so its labels can still be read until free().
    EXPECT_EQ(d->sb_NichtBegonnen->text(), QStringLiteral("Nicht begonnen: 1"));
    d->free();

    // only reportable work centres: none of the demo's is
    exec(QStringLiteral("update KOSTENST set MELDEN_OFFENE_AG = 'N'"));
    // All work centres were just set to 'N', so exactly one of the two operations remains
    // reportable.
    exec(QStringLiteral("update KOSTENST set MELDEN_OFFENE_AG = 'J' where KOSTENSTNR = 200"));
    auto* m = new TFOffene_Arbeitsgaenge_2();
    const int weiter = zeigen(m, QStringLiteral("Meldepflichtige"), [&](mv::vcl::Form&) { m->btn_Weiter->click(); });
    EXPECT_EQ(weiter, mv::vcl::mrOk);
    // The size is asserted first because first() on an empty list is not allowed.
    ASSERT_EQ(m->Arbeitsgaenge().size(), 1);
    EXPECT_EQ(m->Arbeitsgaenge().first().value(QStringLiteral("KOSTST")).toInt(), 200);
    m->free();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(OffeneArbeitsgaenge, TheBookingDialogCapsTheQuantityAndNeedsStaffAndBooksThroughTheTimeRecording)
{
    // With this setting the quantity column, index 6, is expected to be filled as soon as the
    // dialog opens.
    m_dg->Offene_AG_Vorbelegung_Istmenge = QStringLiteral("J");
    auto* d = new TFOffene_Arbeitsgaenge();
    QStringList meldungen;
    int persNr = 0;
    double bedarf = 0;
    int gebucht = 0, ungebucht = 0;  // the operations (KOSTRES.NUMMER) of the two rows
    // Counts the time records of one operation, so that the state before and after booking can be
    // compared.
    const auto zeiten = [this](int kostres) {
        return anzahl(QStringLiteral("select count(*) from ZEIT where KOSTRESNR = %1").arg(kostres));
    };
    int vorher = 0;
    const int ergebnis = zeigen(d, QString(), [&](mv::vcl::Form&) {
        ASSERT_EQ(d->grd_Arbeitsgaenge->rowCount(), 2);
        // preset with the production quantity
        EXPECT_FALSE(d->grd_Arbeitsgaenge->item(0, 6)->text().isEmpty());
        bedarf = d->Arbeitsgaenge().first().value(QStringLiteral("BEDARF")).toDouble();
        // Types 15 more than the demand. With a demand of 10, 25 is entered and both the cell and
        // the row's IST must fall back to 10.
        d->grd_Arbeitsgaenge->item(0, 6)->setText(QString::number(bedarf + 15));
        EXPECT_EQ(d->grd_Arbeitsgaenge->item(0, 6)->text(), QString::number(bedarf));
        EXPECT_DOUBLE_EQ(d->Arbeitsgaenge().first().value(QStringLiteral("IST")).toDouble(), bedarf);
        // the second operation is not booked this time
        d->grd_Arbeitsgaenge->item(1, 6)->setText(QString());
        // The operation numbers are noted before anything is booked, for the checks that follow
        // once the dialog is closed.
        gebucht = d->Arbeitsgaenge().at(0).value(QStringLiteral("KOSTRESNUMMER")).toInt();
        ungebucht = d->Arbeitsgaenge().at(1).value(QStringLiteral("KOSTRESNUMMER")).toInt();
        // The count before booking is kept, so the check does not assume that the operation has no
        // time records yet.
        vorher = zeiten(ungebucht);
        // No member of staff is chosen yet, so this attempt must end in the message asking for
        // one.
        d->btn_VerbuchenClick();
        meldungen << m_boxen->last().text;
        d->cb_Mitarbeiter->setCurrentIndex(1);
        persNr = d->cb_Mitarbeiter->currentData().toInt();
        // Now a person is chosen. The first operation is booked and the second, whose quantity was
        // emptied, is reported as still unfinished.
        d->btn_VerbuchenClick();
        meldungen << m_boxen->last().text;
        d->btn_Ueberspringen->click();
    });
    // Skipping gives mrCancel rather than mrAbort, which _Offene_Arbeitsgaenge_Zeigen takes as
    // leave to go on.
    EXPECT_EQ(ergebnis, mv::vcl::mrCancel);
    ASSERT_EQ(meldungen.size(), 2);
    EXPECT_EQ(meldungen.at(0), QStringLiteral("Bitte wählen Sie einen Mitarbeiter aus."));
    EXPECT_EQ(meldungen.at(1), QStringLiteral("Es sind noch nicht alle Arbeitsgänge erledigt."));
    // the first operation's time is booked for the chosen person with its quantity
    ASSERT_GT(persNr, 0);
    ASSERT_GT(gebucht, 0);
    // MENGE is compared with the demand, which proves that the capped quantity was stored and not
    // the one typed.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEIT where KOSTRESNR = %1 and PERSNR = %2 and AUFTRPOS = 1 "
                                    "and MENGE = %3")
                         .arg(gebucht)
                         .arg(persNr)
                         .arg(bedarf)),
              1)
        << berichtTexte().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(zeiten(ungebucht), vorher);
    d->free();
}

// The delivery-note take-over meets the open operations of 26003/1: the
// service opens no window but answers them, the position not taken; the
// window's side shows the warning list or the booking dialog with no
// transaction of the take-over open, and the position is taken after it
// when the button pressed lets it go on.
TEST_F(OffeneArbeitsgaenge, TheTakeOverAnswersTheOperationsAndTheWindowShowsThemBeforeThePositionIsTaken)
{
    // These settings turn the check on and choose the warning list; with Offene_AG_Anzeigen empty
    // the mode expected below is "Alle".
    m_dg->LIEFSCH_AUFTRAG_STATUS_PRUEFEN = QStringLiteral("J");
    m_dg->Offene_AG_Anzeigen.clear();
    m_dg->Offene_AG_Verbuchen = QStringLiteral("N");
    m_dg->LAGERBESTANDMINUSERLAUBT = true;
    T_dataAuftrag auftraege;
    T_dataLieferscheinKunde ls;
    QStringList gezeigt;
    std::function<void(mv::vcl::Form&)> knopf;
    // One driver serves all windows of this test. It records each class name and then runs
    // whatever knopf holds at that moment.
    mv::vcl::ModalTreiber treiber([&](mv::vcl::Form& f) {
        gezeigt << f.className();
        // no transaction of the take-over is held while the dialog shows
        EXPECT_FALSE(ls.ta_Exec->active());
        EXPECT_FALSE(ls.ta_View->active());
        if (knopf)
            knopf(f);
    });
    // A failure becomes -1 and is caught by the following assertion.
    const int nr = ls._Neuer_Lieferschein().wertOder(-1);
    ASSERT_GT(nr, 0);
    // Each call tries the same position; only the list of confirmed questions differs.
    const auto nehmen = [&](const QStringList& ja) {
        return ls._Auftragsposition_Uebernehmen(nr, 26003, 1, -1, Einfuegemodus_Anhaengen, 1, 0, 0, ja);
    };
    const auto positionen = [&] {
        return anzahl(QStringLiteral("select count(*) from LIEFPOS where LIEFERSCHEINNR = %1").arg(nr));
    };

    // Without a confirmation the position is refused, and Rest still holds it so that it can be
    // tried again.
    const T_Uebernahmeergebnis r = nehmen({});
    EXPECT_FALSE(r);
    EXPECT_EQ(positionen(), 0);
    ASSERT_TRUE(r.Offene.has_value());
    EXPECT_EQ(r.Offene->AuftragNr, 26003);
    EXPECT_EQ(r.Offene->AuftragPos, 1);
    EXPECT_EQ(r.Offene->Anzeigemodus, QStringLiteral("Alle"));
    EXPECT_FALSE(r.Offene->Verbuchen);
    EXPECT_EQ(r.Rest.size(), 1);
    EXPECT_TRUE(gezeigt.isEmpty()) << gezeigt.join(QLatin1Char(' ')).toStdString();
    // once the window has shown them the position goes on
    EXPECT_TRUE(nehmen({Uebernahme_Offene_AG_Bestaetigt}));
    // The direct call with the confirmation took the first position without any window; the later
    // counts build on this one.
    EXPECT_EQ(positionen(), 1);

    // Starts with an unconfirmed run and lets the window's side repeat it. The remaining positions
    // can be ignored because there is only this one.
    const auto imFenster = [&] {
        return _Uebernahme_Im_Fenster(
            nehmen({}), [&](const QList<T_Uebernahmeposition>&, const QStringList& ja) { return nehmen(ja); },
            QStringLiteral("TFLieferschein_Kunde._Auftragsposition_Uebernehmen()"));
    };
    const auto warnung = [&](bool weiter) {
        // weiter is captured by value because the stored function runs long after warnung has
        // returned.
        knopf = [weiter](mv::vcl::Form& f) {
            auto* d = qobject_cast<TFOffene_Arbeitsgaenge_2*>(&f);
            ASSERT_TRUE(d);
            EXPECT_EQ(d->AuftragNr, 26003);
            EXPECT_EQ(d->AuftragPos, 1);
            EXPECT_EQ(d->grd_Arbeitsgaenge->rowCount(), 2);
            (weiter ? d->btn_Weiter : d->btn_Abbrechen)->click();
        };
    };
    warnung(false);
    // Abandoning takes nothing, so the delivery note still has one position.
    EXPECT_EQ(imFenster(), 0);
    EXPECT_EQ(positionen(), 1);
    warnung(true);
    EXPECT_EQ(imFenster(), 1);
    // From here on the booking dialog must appear instead of the warning list, and skipping it
    // still takes the position.
    m_dg->Offene_AG_Verbuchen = QStringLiteral("J");
    knopf = [](mv::vcl::Form& f) {
        auto* d = qobject_cast<TFOffene_Arbeitsgaenge*>(&f);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->AuftragNr, 26003);
        d->btn_Ueberspringen->click();
    };
    EXPECT_EQ(imFenster(), 1);
    EXPECT_EQ(gezeigt, (QStringList{QStringLiteral("TFOffene_Arbeitsgaenge_2"), QStringLiteral("TFOffene_Arbeitsgaenge_2"),
                                    QStringLiteral("TFOffene_Arbeitsgaenge")}));
    // One position from the direct call, one after "Weiter" and one after skipping the booking
    // make three.
    EXPECT_EQ(positionen(), 3);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Open operations that cannot be checked are no reason to deliver: the
// failure is told and the position is not taken.
TEST_F(OffeneArbeitsgaenge, ACheckThatFailsIsToldAndThePositionIsNotTaken)
{
    m_dg->LIEFSCH_AUFTRAG_STATUS_PRUEFEN = QStringLiteral("J");
    m_dg->LAGERBESTANDMINUSERLAUBT = true;
    T_dataAuftrag auftraege;
    T_dataLieferscheinKunde ls;
    const int nr = ls._Neuer_Lieferschein().wertOder(-1);
    ASSERT_GT(nr, 0);
    exec(QStringLiteral("create exception E_TEST_AG 'Arbeitsgaenge nicht lesbar'"));
    // The replacement keeps the procedure's parameters and result, so the call itself still fits
    // and the raised exception is what fails.
    exec(QStringLiteral("create or alter procedure CHECK_OFFENE_AG (IAUFTRAGNR integer, IAUFTRAGPOS integer, "
                        "CNUR_MELDEPFLICHTIGE_AG char(1)) returns (ANZAHL_OFFENE_AG integer) as begin "
                        "exception E_TEST_AG; suspend; end"));

    const T_Uebernahmeergebnis r = ls._Auftragsposition_Uebernehmen(nr, 26003, 1, -1, Einfuegemodus_Anhaengen, 1);
    const QList<TErgebnis<>>& gesagt = r.Hinweise;
    EXPECT_FALSE(r);
    // A failed check must not look like found operations, or the window could offer to go on.
    EXPECT_FALSE(r.Offene.has_value());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFPOS where LIEFERSCHEINNR = %1").arg(nr)), 0);
    ASSERT_EQ(gesagt.size(), 1);
    // The user's sentence is in Meldung, while the database's own text is kept in Detail.
    EXPECT_EQ(gesagt.first().art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(gesagt.first().Meldung(), QStringLiteral("Problem beim Prüfen der offenen Arbeitsgänge."));
    EXPECT_TRUE(gesagt.first().Detail().contains(QStringLiteral("nicht lesbar"))) << gesagt.first().Detail().toStdString();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace
