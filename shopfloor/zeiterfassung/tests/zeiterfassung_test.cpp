// The time record overview and its editor offscreen: the editor's rules,
// the overview as other windows open it, deleting and printing.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "components/grid/dbgrid.h"
#include "core/data/testing/stammdatentest.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "output/testing/druckumgebung.h"
#include "platform/db/query.h"
#include "platform/vcl/modaltreiber.h"
#include "shopfloor/daten/zeitendienst.h"
#include "shopfloor/zeiterfassung/fzeiterf.h"
#include "shopfloor/zeiterfassung/zeiterfassungbearbeiten.h"

namespace {

// Gives the tests a database with one work centre, one person and three time records, plus an
// environment that catches printed output. Records 1 and 2 belong to order 55/2 with 75 and 45
// minutes, record 3 to order 56/1 with 30. The expected row lists, counts and sums below rest on
// these numbers, so a change here reaches into several tests.
class Zeiterfassung : public mv::testing::StammdatenTest {
protected:
    // The base class comes first, because exec needs its database. Work centre 300, person 7 and
    // kind 1 are inserted before the time records that refer to them.
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_druck = std::make_unique<mv::testing::Druckumgebung>(QStringLiteral(MV_ZEITERFASSUNG_PROJECTS));
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KSTDSATZ, KGEMKOST) values (300, 'Schweißplatz', 60, "
                            "0)"));
        exec(QStringLiteral("insert into PERSONAL (NR, PERSNR, NACHNAME, VORNAME) values (1, 7, 'Maier', 'Thomas')"));
        exec(QStringLiteral("insert into BELEGUNGSART (NUMMER, BEZEICHNUNG, LAUFZEITART) values (1, 'Produktion', "
                            "'Produktion')"));
        // two bookings of production order 55/2, one of another order
        const QString heute = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        // %1 is today's date, so the records fall within the ten days the list shows without a
        // filter, whatever day the tests run. ERFASSART 'B' is what the overview shows as
        // "Barcode".
        exec(QStringLiteral("insert into ZEIT (ZEITNR, PERSNR, AUFTRNR, AUFTRPOS, KOSTENST, ZEITART, ERFASSDAT, FERTIGVON, "
                            "RUESTZEIT, FERTIGZEIT, ERFASSART, AUFTRAG_ART) values (1, 7, '55', 2, '300', 1, '%1 08:00', "
                            "'%1 07:00', 10, 75, 'B', 'F')")
                 .arg(heute));
        exec(QStringLiteral("insert into ZEIT (ZEITNR, PERSNR, AUFTRNR, AUFTRPOS, KOSTENST, ZEITART, ERFASSDAT, FERTIGVON, "
                            "RUESTZEIT, FERTIGZEIT, ERFASSART, AUFTRAG_ART) values (2, 7, '55', 2, '300', 1, '%1 09:00', "
                            "'%1 08:00', 0, 45, 'B', 'F')")
                 .arg(heute));
        // Belongs to another order, so a filter on 55 has something to leave out.
        exec(QStringLiteral("insert into ZEIT (ZEITNR, PERSNR, AUFTRNR, AUFTRPOS, KOSTENST, ZEITART, ERFASSDAT, RUESTZEIT, "
                            "FERTIGZEIT) values (3, 7, '56', 1, '300', 1, '%1 09:00', 0, 30)")
                 .arg(heute));
        // TearDown empties the register, so the editor has to be registered again for each test.
        Formularregister().registrieren<TZeiterfassungBearbeiten>(QStringLiteral("TZeiterfassungBearbeiten"));
    }
    // Takes things down in the reverse order: register and print environment go while the base
    // class's database still stands.
    void TearDown() override
    {
        Formularregister().leeren();
        m_druck.reset();
        StammdatenTest::TearDown();
    }
    // Joins the record numbers in the order shown, such as "3 2 1", so one comparison checks both
    // the rows and their order. An empty list gives an empty text.
    QString zeilen(TFZeitErf* f)
    {
        QStringList l;
        for (int i = 0; i < f->grd_Liste->Count(); ++i)
            l << f->grd_Liste->GetAsStringByIndex(i, QStringLiteral("ZEITNR"));
        return l.join(QLatin1Char(' '));
    }

    // Held by pointer so that SetUp can create it after the base class is ready and TearDown can
    // end it before.
    std::unique_ptr<mv::testing::Druckumgebung> m_druck;
};

// Person "0" keeps "Speichern" off and the label red; 08:00 to 09:30 is 90
// minutes; 45 minutes asks to move the end; work centre 999 names nothing.
TEST_F(Zeiterfassung, TheEditorsRules)
{
    auto* d = mv::vcl::createForm<TZeiterfassungBearbeiten>(nullptr);
    // 0 stands for a new record, which has no person yet.
    d->SetZeitNr(0);
    d->show();
    EXPECT_FALSE(d->btOk->isEnabled());
    EXPECT_TRUE(d->LPersonal->styleSheet().contains(QStringLiteral("red")));
    d->AEdPersonalnummer->setText(QStringLiteral("7"));
    EXPECT_TRUE(d->btOk->isEnabled());
    EXPECT_TRUE(d->LPersonal->styleSheet().contains(QStringLiteral("black")));

    const QDate tag(2027, 3, 10);
    d->DTPFertigungVon->setDateTime(QDateTime(tag, QTime(8, 0)));
    d->DTPFertigungBis->setDateTime(QDateTime(tag, QTime(9, 30)));
    d->Action_FertZeitBerechnenExecute();
    EXPECT_EQ(d->AEdFertigungszeit->text(), QStringLiteral("90"));
    // setText does not leave the field, so the exit handler is called by hand below.
    d->AEdFertigungszeit->setText(QStringLiteral("45"));
    // The answer must be ready before the call, because the question appears inside it. With yes
    // the end becomes 08:00 plus 45 minutes, which is 08:45.
    m_boxen->answer(mv::vcl::mrYes);
    d->AEdFertigungszeitExit();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Soll Fertigung bis errechnet werden?"));
    EXPECT_EQ(d->DTPFertigungBis->dateTime(), QDateTime(tag, QTime(8, 45)));
    // without an end the time cannot be worked out
    d->DTPFertigungBis->setDateTime(d->DTPFertigungBis->minimumDateTime());
    // The smallest date the field can hold counts as no end.
    d->Action_FertZeitBerechnenExecute();
    EXPECT_TRUE(m_boxen->last().text.startsWith(QStringLiteral("Die Angabe 'Fertigung von' und/oder")));

    d->AEdKostenstellennummer->setText(QStringLiteral("999"));
    EXPECT_FALSE(d->Action_OkExecute());
    EXPECT_TRUE(m_boxen->last().text.contains(QStringLiteral("Bitte eine gültige Kostenstellennummer angeben.")));
    // The refused save must not have written anything: the three records of SetUp are still the
    // whole table.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ZEIT")).toInt(), 3);
    d->AEdKostenstellennummer->setText(QStringLiteral("300"));
    d->Vorgaben(55, 2, 0);
    ASSERT_TRUE(d->Action_OkExecute());
    EXPECT_EQ(d->modalResult(), mv::vcl::mrOk);
    // Reads the new record by the number the editor holds after saving: kind of entry M, the 45
    // minutes typed above and time kind 1.
    EXPECT_EQ(scalar(QStringLiteral("select ERFASSART || '/' || cast(FERTIGZEIT as integer) || '/' || ZEITART from ZEIT "
                                    "where ZEITNR = %1")
                         .arg(d->ZeitNr()))
                  .toString(),
              QStringLiteral("M/45/1"));
    delete d;
}

// A time record opened by its number is shown and written back under it,
// whatever key lies ready for other windows when the dialog is made.
TEST_F(Zeiterfassung, TheEditorKeepsTheRecordOfItsNumber)
{
    // The key names another existing record on purpose. If the editor took it up, the save below
    // would change record 1 instead of 2. It is cleared right after creation, so that it does not
    // reach later windows.
    Formular_Schluessel = QStringLiteral("1");
    auto* d = mv::vcl::createForm<TZeiterfassungBearbeiten>(nullptr);
    Formular_Schluessel.clear();
    d->SetZeitNr(2);
    d->show();
    EXPECT_EQ(d->Schluessel(), QStringLiteral("2"));
    EXPECT_EQ(d->AEdAuftragsnummer->text(), QStringLiteral("55"));
    EXPECT_FALSE(d->AEdArtikelnummer->isEnabled());
    d->AEdFertigungszeit->setText(QStringLiteral("33"));
    ASSERT_TRUE(d->Action_OkExecute());
    EXPECT_EQ(d->ZeitNr(), 2);
    EXPECT_EQ(scalar(QStringLiteral("select cast(FERTIGZEIT as integer) from ZEIT where ZEITNR = 2")).toInt(), 33);
    // Still three records: the save changed record 2 and did not add one.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ZEIT")).toInt(), 3);
    delete d;
}

// As the production order's "Zeiterfassung" opens it: order and position
// handed over at creation filter and load the position's rows; without a
// filter the list begins ten days back.
TEST_F(Zeiterfassung, TheOverviewAsOtherWindowsOpenIt)
{
    // SetUp registers the editor but not the overview; the check avoids registering it twice.
    if (!Formularregister().vorhanden(QStringLiteral("TFZeitErf")))
        Formularregister().registrieren<TFZeitErf>(QStringLiteral("TFZeitErf"));
    const TFormularSchluessel position(QStringLiteral("55"), QStringLiteral("2"));
    auto* f = qobject_cast<TFZeitErf*>(Formularregister().erzeugen(QStringLiteral("TFZeitErf"), nullptr, position));
    ASSERT_NE(f, nullptr);
    // The key must not stay in the global variable, or the next window would pick it up; it now
    // belongs to the window, as the next line checks.
    EXPECT_TRUE(Formular_Schluessel.isEmpty());
    EXPECT_EQ(_Formularschluessel(f), position);
    // one opened right after without a key is not filtered by the first one's
    std::unique_ptr<TFZeitErf> ohne(
        qobject_cast<TFZeitErf*>(Formularregister().erzeugen(QStringLiteral("TFZeitErf"), nullptr, TFormularSchluessel())));
    ASSERT_NE(ohne, nullptr);
    EXPECT_TRUE(ohne->tAuftrNr->text().isEmpty());
    EXPECT_TRUE(ohne->tAuftrPos->text().isEmpty());
    EXPECT_EQ(f->className(), QStringLiteral("TFZeitErf"));
    // The rows are there without a call of BtStartClick, since FormCreate ran the first query
    // because of the key. Record 3 is missing, as it belongs to order 56.
    EXPECT_EQ(zeilen(f), QStringLiteral("2 1"));
    EXPECT_EQ(f->grd_Liste->GetAsStringByIndex(0, QStringLiteral("NACHNAME")), QStringLiteral("Maier"));
    EXPECT_EQ(f->grd_Liste->GetAsStringByIndex(0, QStringLiteral("ERFASSART")), QStringLiteral("Barcode"));
    // the contract of the callers: the filter fields by name, the caller's kind, the start by name
    f->setProperty("Aufrufer", QStringLiteral("A"));
    f->findChild<QLineEdit*>(QStringLiteral("tAuftrNr"))->setText(QStringLiteral("56"));
    // Position 2 would still filter, and the record of order 56 has position 1, so the list would
    // stay empty.
    f->findChild<QLineEdit*>(QStringLiteral("tAuftrPos"))->clear();
    ASSERT_TRUE(QMetaObject::invokeMethod(f, "BtAktualisierenClick"));
    EXPECT_EQ(zeilen(f), QStringLiteral("3"));
    // With the position already empty no limiting filter is left, so the next query sets the start
    // date itself.
    f->tAuftrNr->clear();
    f->BtStartClick();
    EXPECT_EQ(f->dVonDatum->date(), QDate::currentDate().addDays(-10));
    EXPECT_EQ(zeilen(f), QStringLiteral("3 2 1"));
    delete f;
}

// Deleting asks and deletes the chosen rows; a new record of a delivery
// note carries the note's number.
TEST_F(Zeiterfassung, DeletingAndANewRecordOfADeliveryNote)
{
    auto* f = mv::vcl::createForm<TFZeitErf>(nullptr);
    f->BtStartClick();
    ASSERT_EQ(zeilen(f), QStringLiteral("3 2 1"));
    // Rows 0 and 2 are the records 3 and 1. Marking two rows that do not touch shows that deletion
    // follows the marks and not a range, and leaves record 2.
    f->grd_Liste->SetSelectedByIndex(0, true);
    f->grd_Liste->SetSelectedByIndex(2, true);
    m_boxen->answer(mv::vcl::mrYes);
    f->Loeschen();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie die gewählten Zeitsätze wirklich löschen?"));
    EXPECT_EQ(zeilen(f), QStringLiteral("2"));

    // Sets the number without loading; the list changes when BtNeuClick refreshes it after saving.
    f->_Lieferschein_Filter(9001);
    {
        // Has to exist before BtNeuClick, which does not return until the modal editor is closed.
        // The driver fills and saves the open editor; the block ends its life before the checks
        // that follow.
        mv::vcl::ModalTreiber t([](mv::vcl::Form& d) {
            auto* e = qobject_cast<TZeiterfassungBearbeiten*>(&d);
            ASSERT_NE(e, nullptr);
            // Without a person the editor would not save.
            e->AEdPersonalnummer->setText(QStringLiteral("7"));
            e->AEdFertigungszeit->setText(QStringLiteral("20"));
            e->Action_OkExecute();
        });
        f->BtNeuClick();
    }
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ZEIT where LIEFERSCHEINNR = 9001 and FERTIGZEIT = 20")).toInt(),
              1);
    // the delivery note's records are what the list shows now
    EXPECT_EQ(f->grd_Liste->Count(), 1);
    delete f;
}

// The reports of all listed rows (none marked): "Zeiterfassung" with person
// and minutes, "ZeiterfassungGruppeKst" with the work centre and its sums.
TEST_F(Zeiterfassung, TheListPrints)
{
    // 120 in the second case is the sum of records 1 and 2, 75 plus 45 minutes, at work centre
    // 300.
    const struct {
        const char* bericht;
        QStringList erwartet;
    } faelle[] = {
        {"Zeiterfassung", {QStringLiteral("Zeiterfassung"), QStringLiteral("7 Maier"), QStringLiteral("75"),
                           QStringLiteral("45")}},
        {"ZeiterfassungGruppeKst",
         {QStringLiteral("Zeiterfassung nach Kostenstellen"), QStringLiteral("Kostenstelle 300 Schweißplatz"),
          QStringLiteral("Maier"), QStringLiteral("120")}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.bericht);
        // Both runs use the report number 901, so the rows of the run before must go first.
        exec(QStringLiteral("delete from REPORTLISTE"));
        exec(QStringLiteral("delete from REPORTOBJEKTE"));
        exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME) values (901, '%1', "
                            "'%1.rav', '%1')")
                 .arg(QLatin1String(fall.bericht)));
        exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, AKTIV, ANZEIGEART, AUTOAUSWAHL, "
                            "EXPORTFORMAT) values (901, '<ALLE>', 'J', 'Datei', 'J', 'Pdf')"));
        auto* f = mv::vcl::createForm<TFZeitErf>(nullptr);
        // Leaves out record 3; with its 30 minutes the sum of the work centre would be 150 instead
        // of 120.
        f->tAuftrNr->setText(QStringLiteral("55"));
        f->BtStartClick();
        // Goes through the real button with no row marked, so this also covers the marking of the
        // whole list in BtDruckenClick.
        const QString text = m_druck->drucken(f->btn_Drucken);
        for (const QString& e : fall.erwartet)
            EXPECT_TRUE(text.contains(e)) << e.toStdString() << " in " << text.toStdString();
        delete f;
    }
}

} // namespace

namespace {

// A record saved by another window's service shows in the open list at once.
TEST_F(Zeiterfassung, TheOpenListShowsARecordSavedElsewhere)
{
    std::unique_ptr<TFZeitErf> f(mv::vcl::createForm<TFZeitErf>(nullptr));
    f->BtStartClick();
    ASSERT_EQ(zeilen(f.get()), QStringLiteral("3 2 1"));
    // A service of its own, apart from the one in the window, stands for another window. The test
    // does not refresh the list itself, so what it sees must come from the save.
    TZeitenDienst anderer;
    TZeitSatzDaten s;
    s.PersNr = QStringLiteral("7");
    s.AuftragsNummer = QStringLiteral("57");
    s.AuftrPos = QStringLiteral("1");
    s.KostenSt = QStringLiteral("300");
    // Today's date keeps the record within the start date that the query without a filter has set.
    s.ErfassDat = QDateTime(QDate::currentDate(), QTime(10, 0));
    s.FertigZeit = 20;
    s.ZeitArt = 1;
    const TErgebnis<int> nr = anderer.Zeitsatz_Speichern(s);
    ASSERT_TRUE(nr.ok()) << nr.Meldung().toStdString();
    // The new number is given out on saving, so the count is compared here and not the list of
    // numbers.
    EXPECT_EQ(zeilen(f.get()).split(QLatin1Char(' ')).size(), 4);
    ASSERT_TRUE(f->grd_Liste->Locate(QStringLiteral("ZEITNR"), QString::number(*nr)));

    // With the number set, the same call changes the record instead of adding another.
    s.ZeitNr = *nr;
    s.FertigZeit = 35;
    ASSERT_TRUE(anderer.Zeitsatz_Speichern(s).ok());
    // Finds the record again after the list has changed, because GetAsString below reads the
    // current row.
    ASSERT_TRUE(f->grd_Liste->Locate(QStringLiteral("ZEITNR"), QString::number(*nr)));
    EXPECT_EQ(f->grd_Liste->GetAsString(QStringLiteral("FERTIGZEIT")).toDouble(), 35);
}

} // namespace
