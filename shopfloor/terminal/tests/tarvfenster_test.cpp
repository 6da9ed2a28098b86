// The Tarv terminal offscreen: a finished last operation scanned as a
// scanner types it, booked through the time and quantity dialog with its
// quantity at a scanned location; the dialog's checks; overhead minutes.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTest>
#include <memory>

#include "core/data/testing/werterledigt.h"
#include "articles/daten/datamaterial.h"
#include "core/data/testing/stammdatentest.h"
#include "core/launcher/formularregister.h"
#include "platform/vcl/modaltreiber.h"
#include "platform/vcl/scriptedmessages.h"
#include "shopfloor/terminal/fkostzeit4tarv.h"
#include "shopfloor/terminal/fkostzeitdatenassistmattarv.h"
#include "shopfloor/terminal/fkostzeitdatenassistteiletarv.h"
#include "shopfloor/terminal/fkostzeitdatenassistzeittarv.h"
#include "shopfloor/terminal/fkostzeitdatenerftarv.h"
#include "shopfloor/terminal/fzeiteingabe4tarv.h"
#include "shopfloor/terminal/fzeitverbrauch4tarv.h"
#include "shopfloor/terminal/hinweiszeiterfassung.h"
#include "shopfloor/variants/datazeittarv.h"
#include "stock/daten/datalager.h"
#include "core/schnittstellen/ereignisse.h"
#include "core/schnittstellen/schnittstellen.h"

// stock's and orders' sides of the interfaces the terminal's bookings use
void Schnittstellen_Lager_Registrieren(TFormularRegister& r);
void Schnittstellen_Auftraege_Registrieren(TFormularRegister& r);

namespace {

// The shared data is one small order: 10 pieces of HALTER for order 900/1, made by operation 500
// at work centre 300 in 100 planned minutes. A test adds what it needs, sets m_dialog if the time
// dialog is to be filled in, and then scans person and operation. The checks read the notices, the
// message boxes and the booked rows.
class TarvFenster : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_dg->LAGERBESTANDMINUSERLAUBT = true;
        // Default for the tests here; the test of the open quantity switches to another rule
        // before it scans.
        m_dg->FERTIGMENGE_LAGER_BUCHEN = QStringLiteral("Istmenge");
        m_lager = std::make_unique<T_dataLager>();
        // the stock and the orders behind the interfaces the bookings use
        Schnittstellen_Lager_Registrieren(Formularregister());
        Schnittstellen_Auftraege_Registrieren(Formularregister());
        exec(QStringLiteral("insert into PERSONAL (NR, PERSNR, NACHNAME) values (1, 1, 'Huber')"));
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KSTDSATZ, KGEMKOST) values (300, 'Biegen', 60, 0)"));
        // KOSTART 1 sets this work centre apart from 300: scanning its plain number leads to the
        // dialog for minutes, without order or quantity.
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KSTDSATZ, KGEMKOST, KOSTART) values (90, "
                            "'Reinigen', 30, 0, 1)"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, LAGERTEIL) values ('HALTER', 'Halter', 'J')"));
        // Scanned as "211.17": the prefix, then this NUMMER. The name is what the fields show
        // afterwards.
        exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT) values (17, 'Regal 17')"));
        // Part row 50 is what operation 500 points to through TEILEID. BEDARF 10 with nothing
        // allotted yet is the open quantity that the time dialog offers as "10,00".
        exec(QStringLiteral("insert into STUECKFERT (NUMMER, AUFTRAGNR, AUFPOS, OBERTEILEID, TEILENR, TEILEART, MENGE, "
                            "BEDARF, FERTIGUNGSMENGE, STPOS) values (50, 900, 1, 0, 'HALTER', 'B', 1, 10, 10, 1)"));
        // "E500" finds this operation by its NUMMER. FZEIT 100 is the planned time that deviations
        // are measured against, so 150 minutes are 50 percent over and 90 minutes 10 percent
        // under.
        exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST, FZEIT) values (500, 50, 1, 300, 100)"));
        // Answers each modal form from inside the scan that opened it. A time dialog without a
        // script in m_dialog matches no later branch either and is simply closed, so no test hangs
        // in it.
        m_treiber = std::make_unique<mv::vcl::ModalTreiber>([this](mv::vcl::Form& f) {
            if (auto* h = qobject_cast<TfHinweisZeiterfassung*>(&f))
                m_notizen << h->Memo1->toPlainText();
            else if (auto* d = qobject_cast<TfZeiteingabe4Tarv*>(&f); d && m_dialog)
                m_dialog(*d);
            else if (auto* g = qobject_cast<TfZeitVerbrauch4Tarv*>(&f)) {
                // The point groups thousands in German notation, so 1200 minutes are booked, not
                // 1.2.
                g->edIstZeit->setText(QStringLiteral("1.200"));
                g->btnVerbuchen->click();
            }
            // A dialog that booked has already closed itself. One that refused, or a notice, is
            // still open and would keep the scan from returning.
            if (f.isVisible())
                f.close();
        });
        m_fenster = mv::vcl::createForm<TfKostZeit4Tarv>(nullptr);
        m_fenster->show();
    }
    void TearDown() override
    {
        // The window goes while its driver and the stock module still exist, then these two, then
        // the services behind the interfaces, and the base fixture last. Each step removes
        // something that the steps before it could still have used.
        m_fenster->close();
        delete m_fenster;
        m_treiber.reset();
        m_lager.reset();
        Schnittstellen().Dienste_Freigeben();
        StammdatenTest::TearDown();
    }
    // sheet 4711 (2000 x 1000 x 3), 10 reserved for the holder's order 900/1
    // and 8 in stock at location 17
    void reserviertesBlech()
    {
        // Three rows belong together: the sheet itself, its place in the parts list, and the
        // reservation.
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, LAGERORTNR, FORMATX, FORMATY, FORMATZ) values "
                            "(4711, 'Blech', 17, 2000, 1000, 3)"));
        // OBERTEILEID 50 hangs the sheet below the holder. With one sheet for each piece the 10
        // holders need 10, which is also the quantity reserved.
        exec(QStringLiteral("insert into STUECKFERT (NUMMER, AUFTRAGNR, AUFPOS, OBERTEILEID, TEILENR, TEILEART, MENGE, "
                            "BEDARF, FERTIGUNGSMENGE, STPOS) values (51, 900, 1, 50, '4711', 'M', 1, 10, 10, 2)"));
        // TEILEID 51 points to the sheet's own row in the parts list, not to the holder's row 50.
        exec(QStringLiteral("insert into LAGERRES (NUMMER, TEILENR, TEILEART, RESERVIERUNGSMENGE, ERLEDIGT, TEILEID, "
                            "OBERAUFNR, OBERAUFPOS) values (1, '4711', 'M', 10, 'N', 51, 900, 1)"));
        // The stock is booked in as a movement through the stock module, so that
        // LAGERBESTAND_ORTE_CHARGEN, which the tests read, counts the 8 pieces at location 17.
        TLagerbewegung b;
        b.TeileArt = QStringLiteral("M");
        b.TeileNr = QStringLiteral("4711");
        b.Datum = QDateTime::currentDateTime();
        b.Meldung = false;
        b.LagerortNr = 17;
        b.Menge = 8;
        // A failed ASSERT leaves this helper only and not the test that called it, which is why
        // the callers wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_GT(mv::testing::wertErledigt(m_lager->_Lag_LagBeweg_Neu(nullptr, b)), 0);
    }
    // the order position's production remark
    QString bemerkung(int aufpos)
    {
        // The argument is the row's NUMMER, not its position in the order: the tests pass 77 for
        // position 1 of order 900.
        return scalar(QStringLiteral("select PRODUKTIONSBEMERKUNG from AUFPOS where NUMMER = %1").arg(aufpos)).toString();
    }
    // Return ends the input the way a scanner does, and the window reacts to that key. Modal forms
    // are opened and answered within the key event, so their results can be checked as soon as
    // this returns. The field is not cleared here: the text goes in where the cursor stands.
    void scannen(QLineEdit* feld, const QString& text)
    {
        feld->setFocus();
        QTest::keyClicks(feld, text);
        QTest::keyClick(feld, Qt::Key_Return);
    }

    std::unique_ptr<T_dataLager> m_lager;
    std::unique_ptr<mv::vcl::ModalTreiber> m_treiber;
    // Has to be set before the scan that opens the dialog. The scripts capture locals of the test
    // body by reference, so no time dialog may open after the body has ended.
    std::function<void(TfZeiteingabe4Tarv&)> m_dialog;
    TfKostZeit4Tarv* m_fenster = nullptr;
    QStringList m_notizen;
};

// Goes through the whole path once: person, operation, a refused and then an accepted booking, and
// its traces in ZEIT, in the stock and in the window's grid.
TEST_F(TarvFenster, AFinishedLastOperationIsBookedWithItsStock)
{
    EXPECT_EQ(m_fenster->className(), QStringLiteral("TfKostZeit4Tarv"));
    scannen(m_fenster->edPersonalNr, QStringLiteral("1"));
    EXPECT_EQ(m_fenster->edName->text(), QStringLiteral("Huber"));
    // Values are collected inside the dialog and compared after the scan. Had the dialog never
    // opened, the list would be empty and the comparison would fail, whereas checks placed only in
    // the script would be skipped unnoticed.
    QStringList geprueft;
    m_dialog = [&](TfZeiteingabe4Tarv& d) {
        // The index is expected to be 1, so the second tab is the one in front when the dialog
        // opens.
        geprueft << d.edMengeGesamt->text() << QString::number(d.pcLagerorte->currentIndex());
        d.edFertigZeit->setText(QStringLiteral("100"));
        // no location yet: refused, the dialog stays
        d.btnVerbuchenClick();
        geprueft << m_boxen->last().text;
        // ASSERT in a lambda needs a void return and leaves only the lambda; the driver then
        // closes the dialog and the checks after the scan fail.
        ASSERT_TRUE(d.Lagerort_Scannen(QStringLiteral("211.17")));
        // Row 0 is the location just scanned. The sum over the rows, 10,00, then matches the
        // dialog's total quantity.
        d.Menge_Setzen(0, 10);
        geprueft << d.edMultilagerSumme->text();
        d.btnVerbuchenClick();
    };
    // the "E" is taken as the prefix, the operation number typed
    scannen(m_fenster->edKostenstelle, QStringLiteral("E500"));
    EXPECT_EQ(geprueft, (QStringList{QStringLiteral("10,00"), QStringLiteral("1"),
                                     QStringLiteral("Eine Buchung ohne Lagerort ist nicht erlaubt. Zeit wird nicht "
                                                    "verbucht."),
                                     QStringLiteral("10,00")}));
    // A single notice: the refused first attempt gave a message box but no notice.
    EXPECT_EQ(m_notizen, QStringList{QStringLiteral("Menge u. Zeit wurden verbucht.")});
    // Person, operation, quantity and minutes in one string. The casts drop the decimals so that
    // the text compares as 1/500/10/100.
    EXPECT_EQ(scalar(QStringLiteral("select PERSNR || '/' || KOSTRESNR || '/' || cast(MENGE as integer) || '/' || "
                                    "cast(FERTIGZEIT as integer) from ZEIT"))
                  .toString(),
              QStringLiteral("1/500/10/100"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select sum(FBESTAND) from LAGERBESTAND_ORTE_CHARGEN('A', 'HALTER') where "
                                           "ILAGERORTNR = 17"))
                         .toDouble(),
                     10);
    // The window lists the booking just made, without a new scan.
    EXPECT_EQ(m_fenster->grdZeiten->rowCount(), 1);
}

// the events' side: what was fired, and how many time rows were committed then
class TTarvEreignisse : public IEreignisse {
public:
    // The function is kept and called anew for each event, so it counts the rows at the moment of
    // firing and not when this object is made.
    explicit TTarvEreignisse(std::function<int()> zeitzeilen) : m_zeitzeilen(std::move(zeitzeilen)) {}
    bool Eigene_Ereignisse_Abarbeiten() override { return false; }
    void Ereignis_Ausloesen(const QString& Name, const QList<TEreignisWert>& Werte) override
    {
        // Gives name, number of values and rows in ZEIT. "Zeitabweichung/12/1" therefore also
        // proves the order: an event fired ahead of the booking would end in /0.
        gefeuert << QStringLiteral("%1/%2/%3")
                        .arg(Name)
                        .arg(Werte.size())
                        .arg(m_zeitzeilen());
    }
    QStringList gefeuert;

private:
    std::function<int()> m_zeitzeilen;
};

// A booking whose deviation raises the event fires it once, with its twelve
// values, after the time is committed and before the notice.
TEST_F(TarvFenster, ADeviationFiresItsEventAfterTheBooking)
{
    // The check of the deviation is switched on for the work centre; without it the band below
    // would not be consulted.
    exec(QStringLiteral("update KOSTENST set ZEITABWPRUEFUNG = 'J' where KOSTENSTNR = 300"));
    // The band runs from 0 to 100 percent, so the 50 percent of this test fall inside it, and 'J'
    // in EREIGNISAUSLOESEN makes it raise the event.
    exec(QStringLiteral("insert into ZEITABW_DIFF (ABWPROZ_VON, ABWPROZ_BIS, GRUENDEABFRAGEN, EREIGNISAUSLOESEN) values "
                        "(0, 100, 'N', 'J')"));
    TTarvEreignisse ereignisse([this] { return anzahl(QStringLiteral("select count(*) from ZEIT")); });
    Schnittstellen().setzen<IEreignisse>(ereignisse);
    // Declared after ereignisse and so run before that object is destroyed: the interface leaves
    // the register while the object behind it still exists, also when an ASSERT ends the test
    // early.
    const auto weg = qScopeGuard([] { Schnittstellen().entfernen(QLatin1String(IEreignisse::Name)); });
    scannen(m_fenster->edPersonalNr, QStringLiteral("1"));
    m_dialog = [&](TfZeiteingabe4Tarv& d) {
        // 150 minutes for the 100 planned: 50 % over
        d.edFertigZeit->setText(QStringLiteral("150"));
        ASSERT_TRUE(d.Lagerort_Scannen(QStringLiteral("211.17")));
        d.Menge_Setzen(0, 10);
        d.btnVerbuchenClick();
        // The dialog itself has fired nothing even after its button was clicked. The event belongs
        // to the booking that follows once the dialog is left.
        EXPECT_TRUE(ereignisse.gefeuert.isEmpty());
    };
    scannen(m_fenster->edKostenstelle, QStringLiteral("E500"));
    EXPECT_EQ(ereignisse.gefeuert, QStringList{QStringLiteral("Zeitabweichung/12/1")});
    EXPECT_EQ(m_notizen, QStringList{QStringLiteral("Menge u. Zeit wurden verbucht.")});
    EXPECT_TRUE(berichte().isEmpty());
}

// "A" and an order barcode: the time dialog shows the position's parts
// list without locations, the time is booked for the part picked there.
TEST_F(TarvFenster, AnOrderPositionBooksThePartPickedFromItsPartsList)
{
    // The scanned "A900P1" names order 900 and position 1, which this row supplies.
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, ARTIKELNR, ARTIKELBEZ) values (1, 900, 1, 'HALTER', "
                        "'Halter')"));
    // MENGE 2 is the quantity for one holder and BEDARF 20 the need for all 10. The dialog's list
    // shows the first, "2,00", which tells the two apart.
    exec(QStringLiteral("insert into STUECKFERT (NUMMER, AUFTRAGNR, AUFPOS, OBERTEILEID, TEILENR, TEILEART, MENGE, "
                        "BEDARF, FERTIGUNGSMENGE, STPOS) values (51, 900, 1, 50, 'LASCHE', 'E', 2, 20, 20, 2)"));
    scannen(m_fenster->edPersonalNr, QStringLiteral("1"));
    QStringList geprueft;
    m_dialog = [&](TfZeiteingabe4Tarv& d) {
        // Row 0 is the holder itself and row 1 the part below it. Column 0 holds the part number,
        // column 2 the quantity.
        geprueft << QString::number(d.grdStueckliste->rowCount()) << d.grdStueckliste->item(1, 0)->text()
                 << d.grdStueckliste->item(1, 2)->text();
        d.edFertigZeit->setText(QStringLiteral("30"));
        // No operation was scanned that could supply the work centre, so it has to be entered; the
        // dialog refuses to book without one.
        d.lpKostenSt->setEditText(QStringLiteral("300"));
        // The current row decides which part gets the time, so it must be set before the button is
        // clicked.
        d.grdStueckliste->setCurrentCell(1, 0);
        d.btnVerbuchenClick();
    };
    scannen(m_fenster->edKostenstelle, QStringLiteral("A900P1"));
    EXPECT_EQ(geprueft, (QStringList{QStringLiteral("2"), QStringLiteral("LASCHE"), QStringLiteral("2,00")}));
    // LASCHE instead of HALTER shows that the picked row was used and not the position's own
    // article.
    EXPECT_EQ(scalar(QStringLiteral("select AUFTRNR || '/' || AUFTRPOS || '/' || ARTIKELNR || '/' || cast(FERTIGZEIT as "
                                    "integer) from ZEIT"))
                  .toString(),
              QStringLiteral("900/1/LASCHE/30"));
}

// Open 8 of 10 under a rule other than "Istmenge": at most 8 pieces.
TEST_F(TarvFenster, TheDialogRefusesMoreThanIsOpen)
{
    // Replaces the fixture's "Istmenge" before the dialog is opened, since the upper limit is
    // expected under this rule.
    m_dg->FERTIGMENGE_LAGER_BUCHEN = QStringLiteral("Sollmenge");
    // 2 of the 10 needed pieces are already allotted, which leaves 10 - 2 = 8 open.
    exec(QStringLiteral("update STUECKFERT set ZUTEILUNGSMENGE = 2 where NUMMER = 50"));
    scannen(m_fenster->edPersonalNr, QStringLiteral("1"));
    m_dialog = [&](TfZeiteingabe4Tarv& d) {
        d.Lagerort_Scannen(QStringLiteral("211.17"));
        d.Menge_Setzen(0, 10);
        // 10 is more than the 8 open pieces. The refusal leaves the dialog as it is, so the next
        // attempts go on in the same one.
        d.btnVerbuchenClick();
        EXPECT_FALSE(d.Gebucht);
        // a location that does not exist
        EXPECT_FALSE(d.Lagerort_Scannen(QStringLiteral("211.999")));
        // A 0 counts as no work centre. The quantity goes down to the permitted 8 at the same
        // time, so that the work centre is the one thing left to refuse.
        d.lpKostenSt->setEditText(QStringLiteral("0"));
        d.Menge_Setzen(0, 8);
        d.btnVerbuchenClick();
        EXPECT_FALSE(d.Gebucht);
    };
    scannen(m_fenster->edKostenstelle, QStringLiteral("E500"));
    // One box for each of the three refusals, in the order they were provoked. A check that
    // reported twice, or in a different order, would break the comparison.
    EXPECT_EQ(m_boxen->texts(), (QStringList{QStringLiteral("Maximal buchbare Menge wäre 8,00"),
                                             QStringLiteral("Lagerort existiert nicht !"),
                                             QStringLiteral("Kostenstelle fehlt !")}));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEIT")), 0);
}

// Work centre 90 needs no operation number: its own number is scanned, the driver enters "1.200"
// minutes in the dialog that follows, and the row in ZEIT carries the work centre.
TEST_F(TarvFenster, OverheadMinutesOnAnOverheadWorkCentre)
{
    scannen(m_fenster->edPersonalNr, QStringLiteral("1"));
    scannen(m_fenster->edKostenstelle, QStringLiteral("90"));
    // The wording differs from that of an operation, as no quantity was booked here.
    EXPECT_EQ(m_notizen, QStringList{QStringLiteral("Zeit wurde verbucht.")});
    EXPECT_EQ(scalar(QStringLiteral("select cast(FERTIGZEIT as integer) || '/' || KOSTENST from ZEIT")).toString(),
              QStringLiteral("1200/90"));
    // Esc starts again at the personnel number
    QTest::keyClick(m_fenster->edKostenstelle, Qt::Key_Escape);
    // Both the field and the terminal's own state are checked: an empty field alone would still
    // leave the next booking with the old person.
    EXPECT_TRUE(m_fenster->edPersonalNr->text().isEmpty());
    EXPECT_EQ(m_fenster->Terminal().PersNr(), 0);
}

// The scanned locations with their info texts go in front of the order
// position's production remark.
TEST_F(TarvFenster, TheLocationsGoIntoTheProductionRemark)
{
    // NUMMER 77 differs from position 1 on purpose of the lookup: bemerkung() reads by this
    // number.
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, ARTIKELNR) values (77, 900, 1, 'HALTER')"));
    exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT) values (18, 'Regal 18')"));
    scannen(m_fenster->edPersonalNr, QStringLiteral("1"));
    m_dialog = [&](TfZeiteingabe4Tarv& d) {
        d.edFertigZeit->setText(QStringLiteral("100"));
        ASSERT_TRUE(d.Lagerort_Scannen(QStringLiteral("211.17")));
        ASSERT_TRUE(d.Lagerort_Scannen(QStringLiteral("211.18")));
        // The rows follow the order of scanning, 0 for location 17 and 1 for location 18, and 6 +
        // 4 make up the full 10.
        d.Menge_Setzen(0, 6);
        d.Menge_Setzen(1, 4);
        // Column 2 takes the info text; it is set for the second location only, so the remark
        // shows both forms.
        d.dbgrdLagerorteHT->item(1, 2)->setText(QStringLiteral("oben"));
        d.btnVerbuchenClick();
    };
    scannen(m_fenster->edKostenstelle, QStringLiteral("E500"));
    // An info text follows its location after a comma, while the locations themselves are joined
    // without a separator. Three blanks end the part put in front, and an older remark may follow
    // them, hence startsWith.
    EXPECT_TRUE(bemerkung(77).startsWith(QStringLiteral("Regal 17Regal 18,oben   "))) << bemerkung(77).toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEIT")), 1);
}

// A work centre with compulsory material booking opens the data entry: the
// part's quantity and location, the reserved material taken from its
// location, the time; booked together.
TEST_F(TarvFenster, TheDataEntryBooksPartMaterialAndTime)
{
    // This switch turns the scan of "E500" from the time dialog to the data entry form.
    exec(QStringLiteral("update KOSTENST set MATERIALBUCHUNG_ZWINGEND = 'J' where KOSTENSTNR = 300"));
    // 90 minutes for the 100 planned: a deviation whose band raises the event
    exec(QStringLiteral("update KOSTENST set ZEITABWPRUEFUNG = 'J' where KOSTENSTNR = 300"));
    // Here the band lies below zero: 90 minutes for 100 planned are -10 percent, which falls
    // between -50 and -1.
    exec(QStringLiteral("insert into ZEITABW_DIFF (ABWPROZ_VON, ABWPROZ_BIS, GRUENDEABFRAGEN, EREIGNISAUSLOESEN) values "
                        "(-50, -1, 'N', 'J')"));
    TTarvEreignisse ereignisse([this] { return anzahl(QStringLiteral("select count(*) from ZEIT")); });
    Schnittstellen().setzen<IEreignisse>(ereignisse);
    const auto weg = qScopeGuard([] { Schnittstellen().entfernen(QLatin1String(IEreignisse::Name)); });
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, ARTIKELNR) values (77, 900, 1, 'HALTER')"));
    // Called after the order's rows exist, because sheet and reservation refer to them.
    ASSERT_NO_FATAL_FAILURE(reserviertesBlech());
    // the rights took the wizards away: the grids
    m_fenster->lAssistentenModus->hide();
    scannen(m_fenster->edPersonalNr, QStringLiteral("1"));
    scannen(m_fenster->edKostenstelle, QStringLiteral("E500"));
    // The data entry is not run as a modal form: it stays open as a child of the window after the
    // scan, so the test works on it directly.
    auto* d = m_fenster->findChild<TFKostZeitDatenErfTarv*>();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->className(), QStringLiteral("TFKostZeitDatenErfTarv"));
    // One finished part, the holder, and one reservation, the sheet. ASSERT, because the lines
    // below reach into row 0 of both grids.
    ASSERT_EQ(d->gridTeile->rowCount(), 1);
    ASSERT_EQ(d->dbGridLagerres->rowCount(), 1);
    d->gridTeile->item(0, TFKostZeitDatenErfTarv::tsIst)->setText(QStringLiteral("10"));
    // This cell takes the scan with a leading $, unlike the location of a remnant, which is
    // entered as "211.17" without it.
    d->gridTeile->item(0, TFKostZeitDatenErfTarv::tsLagerort)->setText(QStringLiteral("$211.17"));
    // Takes reservation row 0 over as a consumption row, and with it the sheet's locations appear.
    // The next call needs both.
    d->Verbrauch_Anlegen(0);
    ASSERT_EQ(d->dbGrdLagerorte->rowCount(), 1);
    // 4 pieces from location row 0; their sum is carried into column 2 of the consumption row.
    d->Lagerort_Verbrauch_Setzen(0, 4);
    EXPECT_EQ(d->gridLagerResVerbrauch->item(0, 2)->text(), QStringLiteral("4,00"));
    // less consumption than its locations: the hint, and no booking
    d->gridLagerResVerbrauch->item(0, 2)->setText(QStringLiteral("3"));
    EXPECT_EQ(d->lVerbrauchHinweis->text(), QStringLiteral("maximale Menge = 3"));
    // Entering the location's quantity again sets the total back to 4, which makes both agree and
    // clears the hint.
    d->Lagerort_Verbrauch_Setzen(0, 4);
    EXPECT_TRUE(d->lVerbrauchHinweis->text().isEmpty());
    d->edFertigZeit->setText(QStringLiteral("90"));
    d->btnVerbuchenClick();
    // The confirmation arrives as a message box here, not as a notice form.
    EXPECT_TRUE(m_boxen->last().text.startsWith(QStringLiteral("Material wurde verbucht.")));
    // fired once the parts' time is committed
    EXPECT_EQ(ereignisse.gefeuert, QStringList{QStringLiteral("Zeitabweichung/12/1")});
    // The 10 pieces come from the part's row and the 90 minutes from the time field, joined in one
    // ZEIT row for operation 500.
    EXPECT_EQ(scalar(QStringLiteral("select cast(FERTIGZEIT as integer) || '/' || cast(MENGE as integer) || '/' || "
                                    "KOSTRESNR from ZEIT"))
                  .toString(),
              QStringLiteral("90/10/500"));
    // the material lowered the reservation to 6, the 10 finished pieces of
    // one each used up the rest
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select RESERVIERUNGSMENGE from LAGERRES where NUMMER = 1")).toDouble(), 0);
    // 8 pieces were there and 4 were taken. Only the captured consumption lowers the stock, not
    // the 10 planned.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select sum(FBESTAND) from LAGERBESTAND_ORTE_CHARGEN('M', '4711') where "
                                           "ILAGERORTNR = 17"))
                         .toDouble(),
                     4);
    // the scanned location's name goes in front of the production remark
    EXPECT_TRUE(bemerkung(77).startsWith(QStringLiteral("Regal 17   "))) << bemerkung(77).toStdString();
}

// Grid mode: a remnant drawn on a consumption row needs sizes, pieces and a
// location before anything is booked; complete, it is made with its number
// and booked in at its location.
TEST_F(TarvFenster, ARemnantInTheGridIsBookedOnlyWhenComplete)
{
    exec(QStringLiteral("update KOSTENST set MATERIALBUCHUNG_ZWINGEND = 'J' where KOSTENSTNR = 300"));
    // The register gets a plain pointer while m_lager stays the owner. It is set back to nullptr
    // further down, before TearDown deletes the module.
    Formularregister().modulSetzen(QStringLiteral("T_dataLager"), m_lager.get());
    T_dataMaterial material;
    // New material numbers start above 5000 from here on, while the sheet is 4711. The condition
    // MATERIALNR > 5000 thus finds remnants and nothing else.
    exec(QStringLiteral("set generator MATSTAMM_MATERIALNR to 5000"));
    ASSERT_NO_FATAL_FAILURE(reserviertesBlech());
    m_fenster->lAssistentenModus->hide();
    scannen(m_fenster->edPersonalNr, QStringLiteral("1"));
    scannen(m_fenster->edKostenstelle, QStringLiteral("E500"));
    auto* d = m_fenster->findChild<TFKostZeitDatenErfTarv*>();
    ASSERT_TRUE(d);
    using E = TFKostZeitDatenErfTarv;
    d->gridTeile->item(0, E::tsIst)->setText(QStringLiteral("10"));
    d->gridTeile->item(0, E::tsLagerort)->setText(QStringLiteral("$211.17"));
    d->Verbrauch_Anlegen(0);
    d->Lagerort_Verbrauch_Setzen(0, 4);
    QTableWidget* g = d->gridLagerResVerbrauch;
    // no number yet: the remnant's fields are closed
    EXPECT_FALSE(g->item(0, E::vsFormatX)->flags() & Qt::ItemIsEditable);
    // Draws the number from the generator set above and opens the row's remnant cells for input.
    d->Rest_Anlegen(0);
    EXPECT_GT(g->item(0, E::vsRestNr)->text().toInt(), 5000);
    ASSERT_TRUE(g->item(0, E::vsFormatX)->flags() & Qt::ItemIsEditable);
    // Sizes and pieces are filled in, the location is left out on purpose, so the next click meets
    // an incomplete remnant.
    g->item(0, E::vsFormatX)->setText(QStringLiteral("500"));
    g->item(0, E::vsFormatY)->setText(QStringLiteral("300"));
    g->item(0, E::vsRestMenge)->setText(QStringLiteral("2"));
    d->edFertigZeit->setText(QStringLiteral("90"));
    d->btnVerbuchenClick();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Die Eingabedaten für den Materialverbrauch sind unvollständig!"));
    // The refusal comes before the first booking step: even the time, which was complete, has not
    // been written.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ZEIT")).toInt(), 0);
    g->item(0, E::vsLagerort)->setText(QStringLiteral("211.17"));
    // The cell replaces the scanned code with the location's name, which shows that the location
    // was found.
    EXPECT_EQ(g->item(0, E::vsLagerort)->text(), QStringLiteral("Regal 17"));
    d->btnVerbuchenClick();
    Formularregister().modulSetzen(QStringLiteral("T_dataLager"), nullptr);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ZEIT")).toInt(), 1);
    // Looks for the remnant by its number range, so the sheet of 2000 x 1000 cannot be taken for
    // it.
    EXPECT_EQ(scalar(QStringLiteral("select cast(FORMATX as integer) || 'x' || cast(FORMATY as integer) from MATSTAMM "
                                    "where MATERIALNR > 5000"))
                  .toString(),
              QStringLiteral("500x300"));
    // The procedure gets the material number as an argument, so the join itself needs no condition
    // and uses (1 = 1). The 2 pieces must lie at the location entered for the remnant.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select sum(l.FBESTAND) from MATSTAMM m join LAGERBESTAND_ORTE_CHARGEN('M', "
                                           "m.MATERIALNR) l on (1 = 1) where m.MATERIALNR > 5000 and l.ILAGERORTNR = 17"))
                         .toDouble(),
                     2);
}

// Wizard mode: the material wizard takes the reserved material with 4 of
// its 10 bookable pieces (12 are refused) and a remnant at a scanned
// location, the parts wizard the planned quantity, the time wizard 90
// minutes; the booking question answered with yes books the material, the
// remnant, the time and the part, and the form closes.
TEST_F(TarvFenster, TheWizardsCaptureAndBookMaterialRemnantPartAndTime)
{
    exec(QStringLiteral("update KOSTENST set MATERIALBUCHUNG_ZWINGEND = 'J' where KOSTENSTNR = 300"));
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, ARTIKELNR) values (77, 900, 1, 'HALTER')"));
    Formularregister().modulSetzen(QStringLiteral("T_dataLager"), m_lager.get());
    T_dataMaterial material;
    exec(QStringLiteral("set generator MATSTAMM_MATERIALNR to 5000"));
    ASSERT_NO_FATAL_FAILURE(reserviertesBlech());

    // Class names of the modal forms in the order they open, so the comparison at the end also
    // catches one that opens twice or out of turn.
    QStringList assistenten;
    // Several pages have buttons with the same object name, such as btnJa. Searching below the
    // current page gives the one the user would see.
    const auto knopf = [](QStackedWidget* s, const char* name) {
        return s->currentWidget()->findChild<QPushButton*>(QLatin1String(name));
    };
    // The fixture's driver has to be gone before the new one is built. Plain assignment would
    // construct the second while the first still exists.
    m_treiber.reset();
    m_treiber = std::make_unique<mv::vcl::ModalTreiber>([&](mv::vcl::Form& f) {
        assistenten << f.className();
        if (auto* m = qobject_cast<TFKostZeitDatenAssistMatTarv*>(&f)) {
            EXPECT_TRUE(m->lMaterial->text().startsWith(QStringLiteral("4711 Blech")));
            // With a single reservation there is neither an earlier nor a later material to move
            // to.
            EXPECT_FALSE(m->btnVor->isEnabled());
            EXPECT_FALSE(m->btnWeiterPos->isEnabled());
            m->btnJa->click();
            EXPECT_EQ(m->aktuelleSeite(), TFKostZeitDatenAssistMatTarv::Reserviert);
            m->btnReserviertJa->click();
            EXPECT_EQ(m->aktuelleSeite(), TFKostZeitDatenAssistMatTarv::Verbrauch);
            // 8 in stock, all 10 reserved for this order: 10 may be booked
            EXPECT_EQ(m->lVerbuchbar->text(), QStringLiteral("10,00"));
            EXPECT_EQ(m->lFrei->text(), QStringLiteral("0,00"));
            EXPECT_EQ(m->grdLagerorte->rowCount(), 1);
            // 12 exceeds the 10 bookable pieces. The entry is not cut down to the limit: it gets a
            // hint, and the way forward stays locked.
            m->Verbrauch_Setzen(0, QStringLiteral("12"));
            EXPECT_EQ(m->lHinweis->text(), QStringLiteral("maximale Menge = 10"));
            EXPECT_FALSE(m->btnVerbrauchWeiter->isEnabled());
            // Text that is no number gets a hint of its own, different from the one for too much.
            m->Verbrauch_Setzen(0, QStringLiteral("vier"));
            EXPECT_EQ(m->lHinweis->text(), QStringLiteral("ungültige Eingabe"));
            m->Verbrauch_Setzen(0, QStringLiteral("4"));
            EXPECT_EQ(m->lSumme->text(), QStringLiteral("4,00"));
            // Clicking a disabled button does nothing in Qt, so without this ASSERT the script
            // would run on against the wrong page.
            ASSERT_TRUE(m->btnVerbrauchWeiter->isEnabled());
            // Searching by name: an unknown one gives a box, and the next call shows that upper
            // and lower case do not matter.
            EXPECT_FALSE(m->_Lagerort_Suchen(QStringLiteral("Keller")));
            EXPECT_EQ(m_boxen->last().text, QStringLiteral("Lagerort ungültig oder kein Bestand!"));
            EXPECT_TRUE(m->_Lagerort_Suchen(QStringLiteral("regal 17")));
            m->btnVerbrauchWeiter->click();
            m->btnRestJa->click();
            EXPECT_EQ(m->aktuelleSeite(), TFKostZeitDatenAssistMatTarv::RestDaten);
            m->edFormatX->setText(QStringLiteral("500"));
            m->edFormatY->setText(QStringLiteral("300"));
            m->edMenge->setText(QStringLiteral("1"));
            // no location yet
            EXPECT_FALSE(m->btnRestWeiter->isEnabled());
            m->edLagerort->setText(QStringLiteral("211.17"));
            // setText() does not count as leaving the field, so the check is called by hand. It
            // turns the code into the name and thereby opens the way forward.
            EXPECT_TRUE(m->_Restlagerort_Pruefen());
            EXPECT_EQ(m->edLagerort->text(), QStringLiteral("Regal 17"));
            ASSERT_TRUE(m->btnRestWeiter->isEnabled());
            m->btnRestWeiter->click();
            EXPECT_EQ(m->aktuelleSeite(), TFKostZeitDatenAssistMatTarv::RestMatNr);
            // The number exists once this page is reached, and it comes from the generator, hence
            // above 5000.
            EXPECT_GT(m->lRestMatNr->text().toInt(), 5000);
            m->btnRestMatNrWeiter->click();
            EXPECT_EQ(m->aktuelleSeite(), TFKostZeitDatenAssistMatTarv::OK);
            // No further material leads to the question about the parts; yes there ends this
            // wizard, and the parts wizard follows.
            knopf(m->PageMaterial, "btnNein")->click();
            EXPECT_EQ(m->aktuelleSeite(), TFKostZeitDatenAssistMatTarv::Teiledaten);
            knopf(m->PageMaterial, "btnJa")->click();
        } else if (auto* t = qobject_cast<TFKostZeitDatenAssistTeileTarv*>(&f)) {
            t->btnJa->click();
            // Takes over the planned quantity, which is where the 10 in the ZEIT row comes from.
            t->btnUebernehmen->click();
            t->btnVerbrauchWeiter->click();
            t->edLagerort->setText(QStringLiteral("211.17"));
            // Opens btnLagerWeiter if the location exists; without this call the click below would
            // have no effect.
            t->_Lagerort_Pruefen();
            t->btnLagerWeiter->click();
            // No further part, then yes to the question for the times, which brings up the time
            // wizard.
            knopf(t->PageTeile, "btnNein")->click();
            knopf(t->PageTeile, "btnJa")->click();
        } else if (auto* z = qobject_cast<TFKostZeitDatenAssistZeitTarv*>(&f)) {
            z->edFertigZeit->setText(QStringLiteral("90"));
            z->lpKostenSt->setEditText(QStringLiteral("300"));
            z->btnWeiterClick();
        }
        if (f.isVisible())
            f.close();
    });
    scannen(m_fenster->edPersonalNr, QStringLiteral("1"));
    scannen(m_fenster->edKostenstelle, QStringLiteral("E500"));
    Formularregister().modulSetzen(QStringLiteral("T_dataLager"), nullptr);

    // Three forms, one after another. A notice form in between would show up in the list as well.
    EXPECT_EQ(assistenten, (QStringList{QStringLiteral("TFKostZeitDatenAssistMatTarv"),
                                        QStringLiteral("TFKostZeitDatenAssistTeileTarv"),
                                        QStringLiteral("TFKostZeitDatenAssistZeitTarv")}));
    EXPECT_TRUE(m_boxen->texts().contains(QStringLiteral("Sollen die erfassten Daten jetzt verbucht werden?")));
    EXPECT_EQ(scalar(QStringLiteral("select cast(FERTIGZEIT as integer) || '/' || cast(MENGE as integer) || '/' || "
                                    "KOSTRESNR from ZEIT"))
                  .toString(),
              QStringLiteral("90/10/500"));
    // 4 of the sheet taken from location 17, one remnant of 500 x 300 put there
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select sum(FBESTAND) from LAGERBESTAND_ORTE_CHARGEN('M', '4711') where "
                                           "ILAGERORTNR = 17"))
                         .toDouble(),
                     4);
    EXPECT_EQ(scalar(QStringLiteral("select cast(FORMATX as integer) || 'x' || cast(FORMATY as integer) from MATSTAMM "
                                    "where MATERIALNR > 5000"))
                  .toString(),
              QStringLiteral("500x300"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select sum(l.FBESTAND) from MATSTAMM m join LAGERBESTAND_ORTE_CHARGEN('M', "
                                           "m.MATERIALNR) l on (1 = 1) where m.MATERIALNR > 5000 and l.ILAGERORTNR = 17"))
                         .toDouble(),
                     1);
    // On this path the name arrives in capitals, whereas booking through the grids gives "Regal
    // 17".
    EXPECT_TRUE(bemerkung(77).startsWith(QStringLiteral("REGAL 17   "))) << bemerkung(77).toStdString();
    // the form closed itself
    EXPECT_FALSE(m_fenster->findChild<TFKostZeitDatenErfTarv*>() && m_fenster->findChild<TFKostZeitDatenErfTarv*>()->isVisible());
}

// Wizard mode with nothing captured: cancelled on the first page, no other
// material, the end page, no: no booking question, nothing booked.
TEST_F(TarvFenster, TheWizardsBookNothingWhenNoMaterialWasCaptured)
{
    // No sheet is set up here, so the wizard finds operation 500 without any reserved material.
    exec(QStringLiteral("update KOSTENST set MATERIALBUCHUNG_ZWINGEND = 'J' where KOSTENSTNR = 300"));
    QStringList seiten;
    m_treiber.reset();
    m_treiber = std::make_unique<mv::vcl::ModalTreiber>([&](mv::vcl::Form& f) {
        if (auto* m = qobject_cast<TFKostZeitDatenAssistMatTarv*>(&f)) {
            // no reservation
            EXPECT_EQ(m->lFrage->text(), QStringLiteral("Es wurde kein Material reserviert!"));
            EXPECT_FALSE(m->btnReserviertJa->isEnabled());
            // Cancelling does not close the wizard at once: it leads to page "Abbruch", no there
            // leads to page "Ende", and no again ends it.
            m->PageMaterial->currentWidget()->findChild<QPushButton*>(QStringLiteral("btnAbbrechen"))->click();
            seiten << m->PageMaterial->currentWidget()->objectName();
            m->PageMaterial->currentWidget()->findChild<QPushButton*>(QStringLiteral("btnNein"))->click();
            seiten << m->PageMaterial->currentWidget()->objectName();
            m->PageMaterial->currentWidget()->findChild<QPushButton*>(QStringLiteral("btnNein"))->click();
        }
        if (f.isVisible())
            f.close();
    });
    scannen(m_fenster->edPersonalNr, QStringLiteral("1"));
    scannen(m_fenster->edKostenstelle, QStringLiteral("E500"));
    // The names are taken after each click, so the list is the path through the pages and not just
    // the last one.
    EXPECT_EQ(seiten, (QStringList{QStringLiteral("Abbruch"), QStringLiteral("Ende")}));
    EXPECT_FALSE(m_boxen->texts().contains(QStringLiteral("Sollen die erfassten Daten jetzt verbucht werden?")));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ZEIT")).toInt(), 0);
}

// The stock's location tree as the remnant's location fields reach it by
// name: the test's driver picks a node (number and name) or cancels.
class TLagerortBaumWahl : public mv::vcl::Form {
    Q_OBJECT
    Q_PROPERTY(int Nummer MEMBER Nummer)
    Q_PROPERTY(QString Name MEMBER Name)
public:
    using mv::vcl::Form::Form;
    // -1 means that nothing was picked. Number and name are declared as Qt properties, so the
    // opener can read them by name without knowing this class.
    int Nummer = -1;
    QString Name;
};

// The remnant's location from the location tree: F8 in the wizard's
// location field and a double click on the grid's location cell put the
// picked location's name and number in; cancelling the tree leaves the
// location as it was, and a row without remnant number opens no tree.
TEST_F(TarvFenster, TheRemnantLocationIsPickedFromTheLocationTree)
{
    exec(QStringLiteral("update KOSTENST set MATERIALBUCHUNG_ZWINGEND = 'J' where KOSTENSTNR = 300"));
    Formularregister().registrieren<TLagerortBaumWahl>(QStringLiteral("TfrmLagerortAuswahl"));
    Formularregister().modulSetzen(QStringLiteral("T_dataLager"), m_lager.get());
    T_dataMaterial material;
    exec(QStringLiteral("set generator MATSTAMM_MATERIALNR to 5000"));
    ASSERT_NO_FATAL_FAILURE(reserviertesBlech());
    // These are captured by reference and changed between two key presses, so one driver can
    // cancel the tree first and pick from it next time.
    bool waehlen = true;
    int baeume = 0;
    bool assistentGeprueft = false;
    // Tells by its result whether the form was the tree. Each opening is counted before the
    // answer, cancelled ones included.
    const auto baum = [&](mv::vcl::Form& f) {
        auto* b = qobject_cast<TLagerortBaumWahl*>(&f);
        if (!b)
            return false;
        ++baeume;
        if (waehlen) {
            b->Nummer = 17;
            b->Name = QStringLiteral("Regal 17");
            b->setModalResult(mv::vcl::mrOk);
        } else {
            b->setModalResult(mv::vcl::mrCancel);
        }
        return true;
    };
    m_treiber.reset();
    // Runs nested: F8 inside the wizard's branch opens the tree, and this same function is called
    // for it while the outer call is still waiting. The tree is therefore looked for first.
    m_treiber = std::make_unique<mv::vcl::ModalTreiber>([&](mv::vcl::Form& f) {
        if (baum(f))
            return;
        if (auto* m = qobject_cast<TFKostZeitDatenAssistMatTarv*>(&f)) {
            m->btnJa->click();
            m->btnReserviertJa->click();
            m->Verbrauch_Setzen(0, QStringLiteral("4"));
            m->btnVerbrauchWeiter->click();
            m->btnRestJa->click();
            ASSERT_EQ(m->aktuelleSeite(), TFKostZeitDatenAssistMatTarv::RestDaten);
            // Sizes and pieces are complete after this, so from here on it is the location alone
            // that keeps btnRestWeiter locked.
            for (QLineEdit* e : {m->edFormatX, m->edFormatY, m->edMenge})
                e->setText(QStringLiteral("1"));
            // F8 elsewhere opens nothing
            m->edBemerkung->setFocus();
            QTest::keyClick(m->edBemerkung, Qt::Key_F8);
            EXPECT_EQ(baeume, 0);
            m->edLagerort->setFocus();
            // Cancelling comes before picking, because only an empty field can show that a
            // cancelled tree leaves nothing behind.
            waehlen = false;
            QTest::keyClick(m->edLagerort, Qt::Key_F8);
            EXPECT_EQ(baeume, 1);
            EXPECT_TRUE(m->edLagerort->text().isEmpty());
            EXPECT_FALSE(m->btnRestWeiter->isEnabled());
            waehlen = true;
            QTest::keyClick(m->edLagerort, Qt::Key_F8);
            EXPECT_EQ(baeume, 2);
            EXPECT_EQ(m->edLagerort->text(), QStringLiteral("Regal 17"));
            // After picking, the field can no longer be typed over, and the focus has moved on to
            // the remark.
            EXPECT_TRUE(m->edLagerort->isReadOnly());
            EXPECT_TRUE(m->btnRestWeiter->isEnabled());
            EXPECT_EQ(m->focusWidget(), m->edBemerkung);
            // Proof that the script ran to its end: a failed ASSERT inside the driver leaves only
            // that call, and a wizard that never opened would not fail at all.
            assistentGeprueft = true;
            m->PageMaterial->currentWidget()->findChild<QPushButton*>(QStringLiteral("btnAbbrechen"))->click();
        }
        if (f.isVisible())
            f.close();
    });
    scannen(m_fenster->edPersonalNr, QStringLiteral("1"));
    scannen(m_fenster->edKostenstelle, QStringLiteral("E500"));
    EXPECT_TRUE(assistentGeprueft);

    // the grid of the data entry
    m_fenster->lAssistentenModus->hide();
    // Without the wizards the same scan leads to the grids of a new data entry form.
    scannen(m_fenster->edPersonalNr, QStringLiteral("1"));
    scannen(m_fenster->edKostenstelle, QStringLiteral("E500"));
    // The form from the first scan can still be a child of the window, so the newest one, at the
    // end of the list, is taken.
    const QList<TFKostZeitDatenErfTarv*> formulare = m_fenster->findChildren<TFKostZeitDatenErfTarv*>();
    ASSERT_FALSE(formulare.isEmpty());
    TFKostZeitDatenErfTarv* d = formulare.last();
    using E = TFKostZeitDatenErfTarv;
    d->Verbrauch_Anlegen(0);
    QTableWidget* g = d->gridLagerResVerbrauch;
    baeume = 0;
    // The signal is emitted directly, which spares the test a double click at screen coordinates.
    // The row has no remnant number yet, so the count must stay at 0.
    emit g->cellDoubleClicked(0, E::vsLagerort);
    EXPECT_EQ(baeume, 0);
    // With a number drawn, the same double click now opens the tree.
    d->Rest_Anlegen(0);
    waehlen = false;
    emit g->cellDoubleClicked(0, E::vsLagerort);
    EXPECT_EQ(baeume, 1);
    EXPECT_TRUE(g->item(0, E::vsLagerort)->text().isEmpty());
    waehlen = true;
    emit g->cellDoubleClicked(0, E::vsLagerort);
    EXPECT_EQ(baeume, 2);
    EXPECT_EQ(g->item(0, E::vsLagerort)->text(), QStringLiteral("Regal 17"));
    // Completes the remnant: the location is already in, and an incomplete row would be refused as
    // a whole.
    for (int s : {E::vsFormatX, E::vsFormatY, E::vsRestMenge})
        g->item(0, s)->setText(QStringLiteral("1"));
    d->Lagerort_Verbrauch_Setzen(0, 4);
    d->gridTeile->item(0, E::tsIst)->setText(QStringLiteral("10"));
    d->gridTeile->item(0, E::tsLagerort)->setText(QStringLiteral("$211.17"));
    d->edFertigZeit->setText(QStringLiteral("90"));
    d->btnVerbuchenClick();
    Formularregister().modulSetzen(QStringLiteral("T_dataLager"), nullptr);
    // The entry lives in the shared register and would otherwise still be there for the tests that
    // follow.
    Formularregister().entfernen(QStringLiteral("TfrmLagerortAuswahl"));
    // the remnant went to the picked location
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select sum(l.FBESTAND) from MATSTAMM m join LAGERBESTAND_ORTE_CHARGEN('M', "
                                           "m.MATERIALNR) l on (1 = 1) where m.MATERIALNR > 5000 and l.ILAGERORTNR = 17"))
                         .toDouble(),
                     1);
}

// The time wizard: times must be numbers, the actual work centre one of
// the planned one's group or rework 20; "weiter F4" fills the data entry's
// time fields, cancelling leaves them.
TEST_F(TarvFenster, TheTimeWizardFillsTheDataEntry)
{
    // The group is set here because the fixture creates 300 without one.
    exec(QStringLiteral("update KOSTENST set KOSTENSTGRUPPE = 1 where KOSTENSTNR = 300"));
    // 301 shares group 1 with the planned work centre, 302 and 20 do not. 20 is still to be
    // accepted as rework, 302 is to be refused.
    const char* kst[] = {"301, 'Kanten', 1", "302, 'Lackieren', 2", "20, 'Nacharbeit', 3"};
    for (const char* k : kst)
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KOSTENSTGRUPPE) values (") + QLatin1String(k)
             + QLatin1Char(')'));
    T_dataZeitTarv daten;
    // Never shown: the form only supplies and receives the fields. It is declared before the
    // wizard and so outlives it, as the wizard holds a plain pointer to it.
    std::unique_ptr<TFKostZeitDatenErfTarv> erf(mv::vcl::createForm<TFKostZeitDatenErfTarv>(nullptr));
    erf->edSollKst->setText(QStringLiteral("300"));
    // A recognisable value: as long as it reads 5, the wizard has written nothing back.
    erf->edFertigZeit->setText(QStringLiteral("5"));
    // Both pointers are set before show(), and right after it the wizard already displays the data
    // entry's planned work centre, 300.
    auto assistent = [&] {
        auto* a = mv::vcl::createForm<TFKostZeitDatenAssistZeitTarv>(nullptr);
        a->Erfassung = erf.get();
        a->Daten = &daten;
        a->show();
        return std::unique_ptr<TFKostZeitDatenAssistZeitTarv>(a);
    };

    auto a = assistent();
    EXPECT_EQ(a->className(), QStringLiteral("TFKostZeitDatenAssistZeitTarv"));
    EXPECT_EQ(a->edSollKst->text(), QStringLiteral("300"));
    // Five work centres exist: 300, 90, 301, 302 and 20. Three entries fit the rule, 300 and 301
    // from group 1 plus rework 20.
    EXPECT_EQ(a->lpKostenSt->count(), 3);
    struct Fall {
        const char* name;
        const char* ruestzeit;
        const char* ist;
        const char* meldung;  // empty: taken
    };
    // Each case has one fault and is otherwise valid, for instance "zehn" together with the
    // permitted 301, so the message can be traced to that input.
    const Fall faelle[] = {
        {"a time that is no number", "zehn", "301", "falsche Zeitangabe"},
        {"no actual work centre", "10", "", "Bitte gültige Ist-Kostenstelle eingeben!"},
        {"another group", "10", "302",
         "Die ausgewählte Kostenstelle gehört nicht zu der Kostenstellengruppe\r\nder Sollkostenstelle!"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The boxes add up over the cases, so each case compares with the count before it and must
        // add exactly one.
        const int boxen = int(m_boxen->texts().size());
        a->edRuestzeit->setText(QLatin1String(f.ruestzeit));
        a->lpKostenSt->setEditText(QLatin1String(f.ist));
        a->btnWeiterClick();
        ASSERT_EQ(m_boxen->texts().size(), boxen + 1);
        EXPECT_EQ(m_boxen->last().text, QString::fromUtf8(f.meldung));
        // A refusal changes nothing: the wizard stays open for correction, and the data entry is
        // neither marked as finished nor written to.
        EXPECT_TRUE(a->isVisible());
        EXPECT_FALSE(erf->Zeiten_Fertig);
        EXPECT_EQ(erf->edFertigZeit->text(), QStringLiteral("5"));
    }
    // cancelled: the data entry keeps its fields
    a->edFertigZeit->setText(QStringLiteral("80"));
    // 80 stood in the wizard's field at this moment, so the 5 below shows that cancelling drops
    // the input.
    a->btnAbbrechen->click();
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(erf->edFertigZeit->text(), QStringLiteral("5"));
    EXPECT_FALSE(erf->Zeiten_Fertig);

    // rework 20 is taken whatever the group, the fields copied
    a = assistent();
    a->edRuestzeit->setText(QStringLiteral("15"));
    a->edFertigZeit->setText(QStringLiteral("75"));
    // Group 3 against group 1 of the planned 300: the same difference that had 302 refused above.
    a->lpKostenSt->setEditText(QStringLiteral("20"));
    a->edBemerkung->setText(QStringLiteral("Grat entfernt"));
    a->btnWeiterClick();
    EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(erf->Zeiten_Fertig);
    // Joined in one string so that a field that was not copied, or landed in the wrong place,
    // shows up at once.
    EXPECT_EQ(erf->edRuestzeit->text() + QLatin1Char('/') + erf->edFertigZeit->text() + QLatin1Char('/')
                  + erf->lpKostenSt->currentText() + QLatin1Char('/') + erf->edBemerkung->text(),
              QStringLiteral("15/75/20/Grat entfernt"));
}

// The parts wizard over the data entry's part rows: moving between parts,
// the actual quantity (taken over or typed, no number refused), the
// location scanned as "211." and its number or typed by name, then the
// question for further parts and for the times; cancelling is noted.
TEST_F(TarvFenster, ThePartsWizardAsksPartByPart)
{
    exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT) values (5, 'Halle 5')"));
    T_dataZeitTarv daten;
    // As in the time wizard's test, the form stays hidden and only holds the rows that the wizard
    // reads.
    std::unique_ptr<TFKostZeitDatenErfTarv> erf(mv::vcl::createForm<TFKostZeitDatenErfTarv>(nullptr));
    erf->gridTeile->setRowCount(2);
    // nesting job 88, its positions 1 and 2 of order 900
    const QStringList zeilen[] = {{"88", "1", "900", "1", "WINKEL", "Winkel", "12"},
                                  {"88", "2", "900", "2", "LASCHE", "Lasche", "4"}};
    for (int z = 0; z < 2; ++z)
        for (int s = 0; s < zeilen[z].size(); ++s)
            erf->gridTeile->setItem(z, s, new QTableWidgetItem(zeilen[z].at(s)));
    auto* a = mv::vcl::createForm<TFKostZeitDatenAssistTeileTarv>(nullptr);
    // Owns the wizard, while a is just the shorter name for it. Declared after erf and daten, it
    // is destroyed before the two objects it points to.
    std::unique_ptr<TFKostZeitDatenAssistTeileTarv> halter(a);
    a->Erfassung = erf.get();
    a->Daten = &daten;
    a->show();
    EXPECT_EQ(a->className(), QStringLiteral("TFKostZeitDatenAssistTeileTarv"));
    EXPECT_EQ(a->lTeil->text(), QStringLiteral("88/1 WINKEL Winkel"));
    // At the first of two parts there is no way back, and after one step forward none further on:
    // the buttons stop at both ends.
    EXPECT_FALSE(a->btnVor->isEnabled());
    EXPECT_TRUE(a->btnWeiterPos->isEnabled());
    a->btnWeiterPos->click();
    EXPECT_EQ(a->lTeil->text(), QStringLiteral("88/2 LASCHE Lasche"));
    EXPECT_TRUE(a->btnVor->isEnabled());
    EXPECT_FALSE(a->btnWeiterPos->isEnabled());

    // Starts the capture for the part now shown, LASCHE, so the planned quantity is 4 and not the
    // 12 of the first row.
    a->btnJa->click();
    EXPECT_EQ(a->aktuelleSeite(), TFKostZeitDatenAssistTeileTarv::Verbrauch);
    EXPECT_EQ(a->edSollMenge->text(), QStringLiteral("4"));
    EXPECT_FALSE(a->btnVerbrauchWeiter->isEnabled());
    // Any text unlocks the button; whether it is a number is checked on the click, which then
    // gives the box and stays on the page.
    a->edIstMenge->setText(QStringLiteral("vier"));
    a->btnVerbrauchWeiter->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("ungültige Mengenangabe!"));
    EXPECT_EQ(a->aktuelleSeite(), TFKostZeitDatenAssistTeileTarv::Verbrauch);
    // Replaces the refused text with the planned quantity, 4.
    a->btnUebernehmen->click();
    EXPECT_DOUBLE_EQ(a->IstMenge, 4);
    a->btnVerbrauchWeiter->click();
    EXPECT_EQ(a->aktuelleSeite(), TFKostZeitDatenAssistTeileTarv::Lagerdaten);

    struct Fall {
        const char* text;
        const char* lagerText;
        bool weiter;
    };
    // An unknown name keeps its text and stays locked. A scanned number is turned into the name,
    // and a typed name is found whatever its case and shown as stored.
    const Fall faelle[] = {{"Keller", "Keller", false}, {"211.5", "Halle 5", true}, {"halle 5", "Halle 5", true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        a->edLagerort->setText(QLatin1String(f.text));
        a->_Lagerort_Pruefen();
        EXPECT_EQ(a->LagerText, QLatin1String(f.lagerText));
        EXPECT_EQ(a->btnLagerWeiter->isEnabled(), f.weiter);
    }
    // A scanned number that does not exist gives exactly one box and locks the button again,
    // although the case before it had unlocked it.
    const int boxen = int(m_boxen->texts().size());
    a->edLagerort->setText(QStringLiteral("211.99"));
    EXPECT_FALSE(a->_Lagerort_Pruefen());
    ASSERT_EQ(m_boxen->texts().size(), boxen + 1);
    EXPECT_FALSE(a->btnLagerWeiter->isEnabled());
    // The failed scan locked the way on, so a valid location is needed before the info text can be
    // taken along by the click.
    a->edLagerort->setText(QStringLiteral("211.5"));
    ASSERT_TRUE(a->_Lagerort_Pruefen());
    a->edInfo->setText(QStringLiteral("oben"));
    a->btnLagerWeiter->click();
    EXPECT_EQ(a->aktuelleSeite(), TFKostZeitDatenAssistTeileTarv::OK);
    EXPECT_EQ(a->LagerInfo, QStringLiteral("oben"));
    EXPECT_FALSE(a->Abgebrochen);

    // no further part, then the times
    a->PageTeile->currentWidget()->findChild<QPushButton*>(QStringLiteral("btnNein"))->click();
    EXPECT_EQ(a->aktuelleSeite(), TFKostZeitDatenAssistTeileTarv::Zeit);
    EXPECT_FALSE(a->WeiteresTeil);
    a->PageTeile->currentWidget()->findChild<QPushButton*>(QStringLiteral("btnJa"))->click();
    // The wizard does not open the next one itself: it leaves the name here and closes, and its
    // caller goes on from there.
    EXPECT_EQ(a->NaechsterAssistent, QStringLiteral("Zeiten"));
    EXPECT_FALSE(a->isVisible());

    // cancelled on the first page, another part wanted
    auto* b = mv::vcl::createForm<TFKostZeitDatenAssistTeileTarv>(nullptr);
    std::unique_ptr<TFKostZeitDatenAssistTeileTarv> halter2(b);
    // A fresh wizard over the same rows, so none of the first one's results can pass for this
    // one's.
    b->Erfassung = erf.get();
    b->Daten = &daten;
    b->show();
    b->PageTeile->currentWidget()->findChild<QPushButton*>(QStringLiteral("btnAbbrechen"))->click();
    EXPECT_EQ(b->aktuelleSeite(), TFKostZeitDatenAssistTeileTarv::Abbruch);
    EXPECT_TRUE(b->Abgebrochen);
    b->PageTeile->currentWidget()->findChild<QPushButton*>(QStringLiteral("btnJa"))->click();
    // Yes after a cancelled part asks for another one. The wizard closes with this wish noted,
    // while Abgebrochen still marks the part just left.
    EXPECT_TRUE(b->WeiteresTeil);
    EXPECT_FALSE(b->isVisible());
}

} // namespace

#include "tarvfenster_test.moc"
