// The calendar windows driven as a user would, offscreen, against a real
// database; message boxes are answered by the script.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QTreeWidget>

#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "components/griddialogs/inlineedit.h"
#include "components/timegrid/framecustomgrid.h"
#include "core/data/aenderungsdienst.h"
#include "core/data/testing/stammdatentest.h"
#include "core/launcher/formularregister.h"
#include "partners/kalender/dataleitstand.h"
#include "partners/kalender/fbetriebkalender.h"
#include "partners/kalender/ffeiertage.h"
#include "partners/kalender/fkostkalender.h"
#include "partners/kalender/fkostkalender1.h"
#include "partners/kalender/fnichtarbeitstage.h"
#include "partners/kalender/fzeitmodelle.h"
#include "platform/db/field.h"
#include "platform/db/memorydataset.h"
#include "platform/db/query.h"
#include "platform/vcl/modaltreiber.h"
#include "core/data/transaktionswaechter.h"

namespace {

// Seeds a small planning database and then drives the calendar forms through their public widgets,
// datasets and methods, checking what the form shows as well as what SQL finds in the tables. Each
// test gets its own set of cost centres, one cost-centre work time model and one firm model, so
// the expected counts below can be worked out from SetUp. Forms are opened through oeffnen, which
// lists them for TearDown; the data module is created before them and released after them. Answers
// to message boxes are queued in m_boxen before the call that asks, and modal dialogs are served
// by a driver installed beforehand.
class KalenderFenster : public mv::testing::StammdatenTest {
protected:
    // The base class goes first, then the data module, then the rows. A form opened in a test
    // therefore finds both the module and the data in place.
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_leitstand = std::make_unique<T_dataLeitstand>();
        // Centre 10 has a factor of its own (1.5), centre 11 has none, and centre 12 is not
        // relevant for planning. Lists and grids that filter on FERTPLANRELEVANT must therefore
        // show exactly two centres, which several tests count on.
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KAPAFAKTOR, FERTPLANRELEVANT) values (10, "
                            "'Laser', 1.5, 'J')"));
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, FERTPLANRELEVANT) values (11, 'Kanten', 'J')"));
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, FERTPLANRELEVANT) values (12, 'Montage', 'N')"));
        // FARBE is a Windows colour value with red in the lowest byte: 255 is pure red, and the
        // 65280 (0x00FF00) of the firm model below is pure green. The colour checks on the grid
        // blocks rest on these two values.
        exec(QStringLiteral("insert into KOSTZEITMODELLE (NUMMER, BEZ, KZ, FARBE) values (1, 'Mo-Fr', 'MF', 255)"));
        // The counter runs on through both loops, so the cost-centre periods get the numbers 1 to
        // 5 and the firm periods 6 to 10.
        int nr = 0;
        for (const char* tag : {"1MO", "2DI", "3MI", "4DO", "5FR"})
            exec(QStringLiteral("insert into KOSTZEITMODELLTAGE (NUMMER, ZEITMODELLNR, WOCHTAG, ARBZEITVON, "
                                "ARBZEITBIS) values (%1, 1, '%2', '07:00', '15:30')")
                     .arg(++nr)
                     .arg(QLatin1String(tag)));
        exec(QStringLiteral("insert into BETRIEBZEITMODELLE (NUMMER, BEZ, KZ, FARBE) values (1, 'Normal', 'N', 65280)"));
        for (const char* tag : {"1MO", "2DI", "3MI", "4DO", "5FR"})
            exec(QStringLiteral("insert into BETRIEBZEITMODELLTAGE (NUMMER, ZEITMODELLNR, WOCHTAG, ARBZEITVON, "
                                "ARBZEITBIS, ARBSTD) values (%1, 1, '%2', '06:00', '14:00', 8)")
                     .arg(++nr)
                     .arg(QLatin1String(tag)));
        // numbers handed out by the forms follow the rows above
        for (const char* g : {"GEN_KOSTZEITMODELLE", "GEN_KOSTZEITMODELLTAGE", "GEN_BETRIEBZEITMODELLE",
                              "GEN_BETRZEITMODELLTAGE"})
            exec(QStringLiteral("set generator %1 to 100").arg(QLatin1String(g)));
    }
    // Frees the forms that are still listed, then the data module, then whatever the base class
    // set up. A test that closes a form itself must also take it out of m_formulare, as the tests
    // here do directly after close(), so that this loop does not touch it again.
    void TearDown() override
    {
        for (mv::vcl::Form* f : m_formulare)
            f->free();
        m_leitstand.reset();
        StammdatenTest::TearDown();
    }
    // Creates a form of type F with the given constructor arguments and puts it on the list
    // TearDown frees. The caller gets a plain pointer and does not own the form.
    template <class F, class... A>
    F* oeffnen(A&&... a)
    {
        F* f = mv::vcl::createForm<F>(std::forward<A>(a)...);
        m_formulare.append(f);
        return f;
    }
    // The text is placed directly behind "from", so the caller can pass a bare table name or a
    // table with its where clause.
    int zeilen(const QString& wo) { return anzahl(QStringLiteral("select count(*) from ") + wo); }
    // The windows open on the current year, so dates that must be visible in them are built from
    // it instead of being fixed.
    static int jahr() { return QDate::currentDate().year(); }

    std::unique_ptr<T_dataLeitstand> m_leitstand;
    QList<mv::vcl::Form*> m_formulare;
};

// Follows one window through new periods, a new model and a refused deletion, then opens a second
// window for the confirmed deletion. The table counts in the second half depend on the rows left
// by the first.
TEST_F(KalenderFenster, WorkTimeModelPeriodsGetTheirHours)
{
    auto* f = oeffnen<TFZeitmodelle>(nullptr);
    EXPECT_EQ(f->Seite(), int(TFZeitmodelle::Kostenstellen));
    TFZeitmodellSeite* kost = f->Kostmodelle;
    TFZeitmodellSeite* betrieb = f->Betriebsmodelle;
    EXPECT_EQ(kost->lbl_Definition->text(), QStringLiteral("Zeitmodell-Definition: Mo-Fr"));
    // listed Monday first, then by start time
    kost->mem_Details->first();
    EXPECT_EQ(kost->mem_Details->fieldByName(QStringLiteral("WOCHTAG")).asString(), QStringLiteral("1MO"));

    // a new cost-centre period starts at 0 hours, a firm one at 8
    kost->btn_DetailNeu->click();
    EXPECT_DOUBLE_EQ(kost->mem_Details->fieldByName(QStringLiteral("ARBSTD")).asDouble(), 0.0);
    // The hours are the plain span from start to end: 07:00 to 15:30 gives 8.5 although a break of
    // 30 minutes is entered. 22:00 to 06:00 runs over midnight and gives 8, and 06:10 to 14:30 is
    // 8 hours 20 minutes, rounded to 8.33.
    const struct {
        QTime von, bis;
        double stunden;
    } faelle[] = {{{7, 0}, {15, 30}, 8.5}, {{22, 0}, {6, 0}, 8.0}, {{6, 10}, {14, 30}, 8.33}};
    for (const auto& c : faelle) {
        kost->mem_Details->fieldByName(QStringLiteral("WOCHTAG")).setAsString(QStringLiteral("6SA"));
        kost->mem_Details->fieldByName(QStringLiteral("PAUSEMIN")).setAsInteger(30);
        kost->mem_Details->fieldByName(QStringLiteral("ARBZEITVON")).setAsTime(c.von);
        kost->mem_Details->fieldByName(QStringLiteral("ARBZEITBIS")).setAsTime(c.bis);
        kost->mem_Details->post();
        EXPECT_DOUBLE_EQ(kost->mem_Details->fieldByName(QStringLiteral("ARBSTD")).asDouble(), c.stunden)
            << c.von.toString().toStdString();
        // Reopens the posted row, so the three cases overwrite each other and a single Saturday
        // period remains, holding the 8.33 of the last case.
        kost->mem_Details->edit();
    }
    // The last pass has left the row in edit state with nothing changed. Cancelling ends that
    // state and keeps the posted values.
    kost->mem_Details->cancel();
    kost->Tag_Aktualisieren();

    betrieb->btn_Neu->click();
    betrieb->qry_Liste->fieldByName(QStringLiteral("BEZ")).setAsString(QStringLiteral("Spät"));
    // A period belongs to a model through ZEITMODELLNR, so none can be added while the model
    // itself is still an unsaved row. Posting the model enables the button.
    EXPECT_FALSE(betrieb->btn_DetailNeu->isEnabled());
    betrieb->qry_Liste->post();
    EXPECT_TRUE(betrieb->btn_DetailNeu->isEnabled());
    betrieb->btn_DetailNeu->click();
    EXPECT_DOUBLE_EQ(betrieb->mem_Details->fieldByName(QStringLiteral("ARBSTD")).asDouble(), 8.0);
    betrieb->mem_Details->fieldByName(QStringLiteral("WOCHTAG")).setAsString(QStringLiteral("1MO"));
    betrieb->mem_Details->post();

    // deleting asks; No keeps the model
    m_boxen->answer(mv::vcl::mrNo);
    kost->btn_Loeschen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie dieses Zeitmodell wirklich löschen?"));
    f->close();
    m_formulare.removeAll(f);
    EXPECT_EQ(zeilen(QStringLiteral("KOSTZEITMODELLE")), 1);
    // ARBSTD is a floating-point value, so 8.33 is looked for in a narrow range and not by
    // equality.
    EXPECT_EQ(zeilen(QStringLiteral("KOSTZEITMODELLTAGE where ZEITMODELLNR = 1 and WOCHTAG = '6SA' and ARBSTD between 8.329 and 8.331")),
              1);
    // Finds the firm period through the name of its model, which shows that the period was stored
    // under the number the new model received.
    EXPECT_EQ(scalar(QStringLiteral("select WOCHTAG from BETRIEBZEITMODELLTAGE t join BETRIEBZEITMODELLE m on "
                                    "m.NUMMER = t.ZEITMODELLNR where m.BEZ = 'Spät'"))
                  .toString(),
              QStringLiteral("1MO"));

    // Yes deletes the model with its periods; the other kind stays
    auto* g = oeffnen<TFZeitmodelle>(nullptr);
    m_boxen->answer(mv::vcl::mrYes);
    // Calls the method directly where the first half used the button. The window has one
    // cost-centre model, so both grids must be empty afterwards.
    g->Kostmodelle->Loeschen();
    EXPECT_EQ(g->Kostmodelle->grd_Liste->Count(), 0);
    EXPECT_EQ(g->Kostmodelle->grd_Details->Count(), 0);
    g->close();
    m_formulare.removeAll(g);
    EXPECT_EQ(zeilen(QStringLiteral("KOSTZEITMODELLE")), 0);
    EXPECT_EQ(zeilen(QStringLiteral("KOSTZEITMODELLTAGE")), 0);
    // Five seeded firm periods plus the Monday period added to "Spät" make 6. Had the deletion
    // also gone by number into the firm tables, model 1 would have lost its five.
    EXPECT_EQ(zeilen(QStringLiteral("BETRIEBZEITMODELLTAGE")), 6);
}

// Window a writes and window b is only read, with no refresh called on it. What b shows must
// therefore have reached it through the saving in a.
TEST_F(KalenderFenster, WorkTimeModelsSavedInOneWindowShowInAnother)
{
    auto* a = oeffnen<TFZeitmodelle>(nullptr);
    auto* b = oeffnen<TFZeitmodelle>(nullptr);
    TFZeitmodellSeite* ka = a->Kostmodelle;
    TFZeitmodellSeite* kb = b->Kostmodelle;
    // a model, written when its row is left
    ka->btn_Neu->click();
    ka->qry_Liste->fieldByName(QStringLiteral("BEZ")).setAsString(QStringLiteral("Nacht"));
    ka->qry_Liste->fieldByName(QStringLiteral("KZ")).setAsString(QStringLiteral("N"));
    ka->qry_Liste->post();
    EXPECT_EQ(zeilen(QStringLiteral("KOSTZEITMODELLE where BEZ = 'Nacht' and NUMMER > 100")), 1);
    // Moves window b to the new model. The remaining checks read the row b stands on, so the test
    // stops here if the model has not arrived.
    ASSERT_TRUE(kb->grd_Liste->Locate(QStringLiteral("BEZ"), QStringLiteral("Nacht")));
    EXPECT_EQ(kb->lbl_Definition->text(), QStringLiteral("Zeitmodell-Definition: Nacht"));
    EXPECT_EQ(kb->grd_Details->Count(), 0);

    // a period of it, written when its row is left
    ka->btn_DetailNeu->click();
    ka->mem_Details->fieldByName(QStringLiteral("WOCHTAG")).setAsString(QStringLiteral("1MO"));
    ka->mem_Details->fieldByName(QStringLiteral("ARBZEITVON")).setAsTime(QTime(22, 0));
    ka->mem_Details->fieldByName(QStringLiteral("ARBZEITBIS")).setAsTime(QTime(6, 0));
    ka->mem_Details->post();
    // Window b still stands on "Nacht", so the new period must turn up in its detail grid without
    // the row being selected again.
    ASSERT_EQ(kb->grd_Details->Count(), 1);
    EXPECT_EQ(kb->mem_Details->fieldByName(QStringLiteral("ARBZEITVON")).asTime(), QTime(22, 0));
    EXPECT_DOUBLE_EQ(kb->mem_Details->fieldByName(QStringLiteral("ARBSTD")).asDouble(), 8.0);
    EXPECT_EQ(kb->Details_Master(), ka->Details_Master());
    // the firm's page of the other window read nothing of it
    EXPECT_EQ(b->Betriebsmodelle->grd_Liste->Count(), 1);
    EXPECT_TRUE(m_boxen->texts().isEmpty()) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
}

// The calendars are opened before the model window, so their lists start with the one seeded model
// of their kind and have to follow each later change.
TEST_F(KalenderFenster, TheCalendarsModelListsFollowTheModelsSaved)
{
    auto* betriebKalender = oeffnen<TFBetriebKalender>(nullptr);
    auto* kostKalender = oeffnen<TFKostKalender>(nullptr);
    auto* f = oeffnen<TFZeitmodelle>(nullptr);
    const struct {
        TFZeitmodellSeite* seite;
        QListWidget* liste;
    } faelle[] = {{f->Betriebsmodelle, betriebKalender->lst_Zeitmodelle}, {f->Kostmodelle, kostKalender->lst_Zeitmodelle}};
    for (const auto& fall : faelle) {
        // Both cases run through the same checks, so a failure message carries the page's Betrieb
        // value to tell them apart.
        SCOPED_TRACE(fall.seite->Betrieb);
        ASSERT_EQ(fall.liste->count(), 1);
        fall.seite->btn_Neu->click();
        fall.seite->qry_Liste->fieldByName(QStringLiteral("BEZ")).setAsString(QStringLiteral("Nacht"));
        fall.seite->qry_Liste->post();
        ASSERT_EQ(fall.liste->count(), 2);
        // The new model comes second in both lists, also after "Normal" in the firm's list. The
        // order is thus not by name.
        EXPECT_EQ(fall.liste->item(1)->text(), QStringLiteral("Nacht"));
        // Each pass needs its own Yes, since each deletion asks once.
        m_boxen->answer(mv::vcl::mrYes);
        fall.seite->Loeschen();
        EXPECT_EQ(fall.liste->count(), 1);
    }
    // The deleted firm model "Nacht" had no periods, so the five of the seeded model must all
    // still be there.
    EXPECT_EQ(zeilen(QStringLiteral("BETRIEBZEITMODELLTAGE")), 5);
}

// Both pages are of the same class, yet their components must be found on the window under
// separate names, one set with "Betrieb" and one with "Kost".
TEST_F(KalenderFenster, WorkTimeModelComponentsKeepTheirNamesOnTheWindow)
{
    auto* f = oeffnen<TFZeitmodelle>(nullptr);
    EXPECT_EQ(f->objectName(), QStringLiteral("FZeitmodelle"));
    EXPECT_EQ(f->className(), QStringLiteral("TFZeitmodelle"));
    EXPECT_EQ(f->caption(), QStringLiteral("Zeitmodelle"));
    EXPECT_EQ(f->pc_Zeitmodelle->tabText(TFZeitmodelle::Betrieb), QStringLiteral("Zeitmodelle für Betrieb"));
    EXPECT_EQ(f->pc_Zeitmodelle->tabText(TFZeitmodelle::Kostenstellen), QStringLiteral("Zeitmodelle für Kostenstellen"));
    QStringList namen;
    for (const mv::vcl::ComponentInfo& c : mv::vcl::componentsOf(f))
        namen << c.name;
    for (const char* p : {"Betrieb", "Kost"}) {
        for (const char* name :
             {"grd_%1Zeitmodelle", "grd_%1ZeitmodellTage", "btn_%1ModellNeu", "btn_%1ModellLoeschen",
              "btn_%1ModellAktualisieren", "btn_%1TagNeu", "btn_%1TagLoeschen", "btn_%1TagAktualisieren",
              "lbl_%1Definition", "qry%1Zeitmodelle", "qry%1ZeitmodellTage"}) {
            // The placeholder is filled with the page's part of the name: "grd_%1Zeitmodelle"
            // becomes "grd_BetriebZeitmodelle" and "grd_KostZeitmodelle". A count of exactly 1
            // catches a missing name as well as a doubled one.
            const QString n = QString::fromLatin1(name).arg(QLatin1String(p));
            EXPECT_EQ(namen.count(n), 1) << n.toStdString();
        }
    }
    for (const char* name : {"pc_Zeitmodelle", "ts_Betrieb", "ts_Kostenstellen", "btn_Schliessen"})
        EXPECT_EQ(namen.count(QLatin1String(name)), 1) << name;
    // The lookup by name must lead to the very button the page holds as its member, and not just
    // to some component of that name.
    EXPECT_EQ(mv::vcl::findComponentIn(f, QStringLiteral("btn_KostModellNeu")), f->Kostmodelle->btn_Neu);
    // the models above their periods, the split movable
    auto* teiler = qobject_cast<QSplitter*>(mv::vcl::findComponentIn(f, QStringLiteral("spl_KostZeitmodelle")));
    ASSERT_NE(teiler, nullptr);
    EXPECT_TRUE(teiler->isAncestorOf(f->Kostmodelle->grd_Liste));
    EXPECT_TRUE(teiler->isAncestorOf(f->Kostmodelle->grd_Details));
    EXPECT_EQ(mv::vcl::componentClassName(f->Betriebsmodelle), QStringLiteral("TFZeitmodelle"));
    // the calendars open it on their page
    EXPECT_TRUE(f->setProperty("Seite", int(TFZeitmodelle::Betrieb)));
    EXPECT_EQ(f->Seite(), int(TFZeitmodelle::Betrieb));
}

// The first part picks from the generated list of 2024, where fixed numbers can be expected. The
// second part takes holidays over into the current year and copies them into the next.
TEST_F(KalenderFenster, HolidayGeneratorAndCopy)
{
    auto* liste = oeffnen<TFFeiertage_Liste>(2024, nullptr);
    EXPECT_EQ(liste->lst_Feiertage->count(), 27);
    EXPECT_EQ(liste->lst_Feiertage->item(2)->text(), QStringLiteral("12.02.2024  -  Rosenmontag (kein Feiertag)"));
    // The list opens with 13 of its 27 entries chosen, the same number that marking the nationwide
    // ones gives further down.
    EXPECT_EQ(liste->Gewaehlte().size(), 13);
    liste->Alle_Auswaehlen();
    EXPECT_EQ(liste->Gewaehlte().size(), 27);
    liste->Auswahl_Aufheben();
    EXPECT_TRUE(liste->Gewaehlte().isEmpty());
    liste->Nur_Bundesweite_Markieren();
    const QList<TFeiertagEintrag> bundesweit = liste->Gewaehlte();
    ASSERT_EQ(bundesweit.size(), 13);

    auto* f = oeffnen<TFFeiertage>(nullptr);
    EXPECT_EQ(f->Jahr(), jahr());
    // The year has no holidays yet, so there is nothing to copy. The button becomes available once
    // the rows are taken over.
    EXPECT_FALSE(f->btn_Kopieren->isEnabled());
    // the generated holidays go into the year shown
    QList<TFeiertagEintrag> gewaehlt;
    // Takes the 13 nationwide holidays and one regional day, "Buß- und Bettag", which makes the 14
    // rows expected below. The regional day is there to be followed through the copy.
    for (const TFeiertagEintrag& e : _Feiertage_Erzeugen(jahr()))
        if (e.Bundesweit || e.Name == QStringLiteral("Buß- und Bettag"))
            gewaehlt.append(e);
    EXPECT_EQ(f->Uebernehmen(gewaehlt), 14);
    EXPECT_EQ(f->qryFeiertage->recordCount(), 14);
    EXPECT_TRUE(f->btn_Kopieren->isEnabled());

    // copying: a wrong text, a year the box does not offer, then next year
    EXPECT_FALSE(f->Kopieren_Nach(QStringLiteral("zwei")));
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Das von Ihnen eingegebene Jahr ist ungültig."));
    EXPECT_FALSE(f->Kopieren_Nach(QString::number(jahr() + 9)));
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Für das Jahr %1 können die Feiertage nicht kopiert werden.")
                                        .arg(jahr() + 9));
    EXPECT_TRUE(f->Kopieren_Nach(QString::number(jahr() + 1)));
    EXPECT_EQ(f->Jahr(), jahr() + 1);
    EXPECT_EQ(f->qryFeiertage->recordCount(), 14);
    f->close();
    m_formulare.removeAll(f);
    for (const TFeiertagEintrag& e : _Feiertage_Erzeugen(jahr() + 1)) {
        // Keeps the three days whose date changes from year to year. Copying day and month alone
        // would put them wrong: Easter Sunday was on 31 March in 2024 and on 20 April in 2025. The
        // copied row must have the date generated for the new year.
        if (e.Name != QStringLiteral("Ostersonntag") && e.Name != QStringLiteral("Buß- und Bettag")
            && e.Name != QStringLiteral("Pfingstmontag"))
            continue;
        EXPECT_EQ(zeilen(QStringLiteral("FEIERTAGE where DATUM = '%1' and FEIERTAGBEZ = '%2'")
                                 .arg(e.Datum.toString(QStringLiteral("dd.MM.yyyy")), e.Name)),
                      1)
            << e.Name.toStdString();
    }
}

TEST_F(KalenderFenster, AHolidayRowIsCheckedBeforeItIsSaved)
{
    auto* f = oeffnen<TFFeiertage>(nullptr);
    // The second case needs the New Year row that is saved just before the loop. Its date is also
    // the one a new row starts with, so accepting the preset is enough to cause the clash.
    const struct {
        const char* fall;
        QDate datum;
        const char* fehler;
    } faelle[] = {
        {"a date of another year", QDate(jahr() + 1, 5, 1),
         "Das eingegebene Datum gehört nicht zum ausgewählten Jahr!"},
        {"a date already there", QDate(jahr(), 1, 1), "Das von Ihnen eingegebene Datum existiert bereits!"},
    };
    // A new row is preset with 1 January of the year shown, so a name is all this first row needs
    // before it can be posted.
    f->Hinzufuegen();
    f->qryFeiertage->fieldByName(QStringLiteral("FEIERTAGBEZ")).setAsString(QStringLiteral("Neujahr"));
    f->qryFeiertage->post();
    for (const auto& c : faelle) {
        f->Hinzufuegen();
        EXPECT_EQ(f->qryFeiertage->fieldByName(QStringLiteral("DATUM")).asDate(), QDate(jahr(), 1, 1));
        f->qryFeiertage->fieldByName(QStringLiteral("DATUM")).setAsDate(c.datum);
        // A refused row must make post() throw, show the reason and stay in edit state, so that
        // the user can correct the date instead of typing everything again.
        EXPECT_ANY_THROW(f->qryFeiertage->post()) << c.fall;
        EXPECT_EQ(m_boxen->last().text, QString::fromUtf8(c.fehler)) << c.fall;
        EXPECT_TRUE(f->qryFeiertage->isEditing()) << c.fall;
        // Drops the refused row, since the next pass starts a new one.
        f->qryFeiertage->cancel();
    }
    m_boxen->answer(mv::vcl::mrNo);
    f->Loeschen();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Feiertag wirklich löschen?"));
    f->close();
    m_formulare.removeAll(f);
    // One row is left: New Year. Neither refused row was written, and the No to the deletion kept
    // this one.
    EXPECT_EQ(zeilen(QStringLiteral("FEIERTAGE")), 1);
}

TEST_F(KalenderFenster, NonWorkingDays)
{
    auto* f = oeffnen<TFNichtArbeitstage>(nullptr);
    EXPECT_FALSE(f->btn_Bearbeiten->isEnabled());
    // The remark is entered with blanks on both sides and looked up below without them.
    EXPECT_TRUE(f->Eintrag_Hinzufuegen(QDate(2024, 12, 27), QStringLiteral("  Betriebsruhe  ")));
    EXPECT_TRUE(f->Eintrag_Hinzufuegen(QDate(2024, 12, 23), QStringLiteral("Inventur")));
    // the same date may be entered twice
    EXPECT_TRUE(f->Eintrag_Hinzufuegen(QDate(2024, 12, 23), QString()));
    EXPECT_EQ(f->qryNichtArbeitstage->recordCount(), 3);
    // Eintrag_Aendern and Loeschen work on the current row, so the dataset has to stand on the
    // right one first. The date checks after the change and in the question confirm that it does.
    f->qryNichtArbeitstage->locate(QStringLiteral("BEMERKUNG"), QStringLiteral("Betriebsruhe"));
    EXPECT_TRUE(f->Eintrag_Aendern(QDate(2024, 12, 30), QStringLiteral("Betriebsruhe")));
    EXPECT_EQ(f->qryNichtArbeitstage->fieldByName(QStringLiteral("DATUM")).asDate(), QDate(2024, 12, 30));
    m_boxen->answer(mv::vcl::mrYes);
    f->Loeschen();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie den aktuellen Eintrag (30.12.2024) wirklich löschen?"));
    EXPECT_EQ(zeilen(QStringLiteral("NICHTARBEITSTAGE")), 2);
    // Both entries of 23 December must survive, the one with a remark and the one without, as the
    // deletion was for the row moved to 30 December.
    EXPECT_EQ(zeilen(QStringLiteral("NICHTARBEITSTAGE where DATUM = '23.12.2024'")), 2);

    // "Hinzufügen" asks in the date dialog and writes the row at once
    QStringList gemeldet;
    QObject empfaenger;
    TAenderungsdienst::Instanz().Abonnieren(&empfaenger, QStringLiteral("NICHTARBEITSTAGE"),
                                            [&](const TAenderung& a) { gemeldet << a.Schluessel; });
    // The driver must exist before the click, because the dialog runs inside click() and would
    // otherwise wait for a user. The cast to a reference throws if some other form opens.
    mv::vcl::ModalTreiber t([](mv::vcl::Form& d) {
        auto& a = dynamic_cast<TFNichtArbeitstage_Auswahl&>(d);
        a.cal_Datum->setSelectedDate(QDate(2024, 12, 31));
        a.edt_Bemerkung->setText(QStringLiteral("Silvester"));
        a.btn_Uebernehmen->click();
    });
    f->btn_Hinzufuegen->click();
    EXPECT_EQ(zeilen(QStringLiteral("NICHTARBEITSTAGE where DATUM = '31.12.2024' and BEMERKUNG = 'Silvester'")), 1);
    EXPECT_EQ(f->qryNichtArbeitstage->recordCount(), 3);
    // One new row must be announced once. A second message would make other listeners read the
    // table again for nothing.
    EXPECT_EQ(gemeldet.size(), 1);
    EXPECT_TRUE(f->btn_Bearbeiten->isEnabled());
}

TEST_F(KalenderFenster, CalendarOfManyCostCentresPeriods)
{
    auto* f = oeffnen<TFKostkalender1>(nullptr);
    EXPECT_EQ(f->lst_Kostenstellen->topLevelItemCount(), 2) << "only planning-relevant centres, never 0";
    // Wednesday 10 July 2024
    const QDateTime jetzt(QDate(2024, 7, 10), QTime(10, 0));
    // Seen from that Wednesday, code 6 is its own week from Monday to Sunday, 7 the week before
    // and 10 the week two further on. Code 11 is the whole month, 13 the month two back and 15 the
    // month two ahead, each up to its real last day, 30 or 31.
    const struct {
        int code;
        const char* von;
        const char* bis;
    } faelle[] = {{1, "10.07.24", "10.07.24"},  {2, "09.07.24", "09.07.24"},  {5, "12.07.24", "12.07.24"},
                  {6, "08.07.24", "14.07.24"},  {7, "01.07.24", "07.07.24"},  {10, "22.07.24", "28.07.24"},
                  {11, "01.07.24", "31.07.24"}, {13, "01.05.24", "31.05.24"}, {15, "01.09.24", "30.09.24"}};
    for (const auto& c : faelle) {
        f->Zeitraum_Waehlen(c.code, jetzt);
        EXPECT_EQ(f->edt_DatumVon->text(), QLatin1String(c.von)) << c.code;
        EXPECT_EQ(f->edt_DatumBis->text(), QLatin1String(c.bis)) << c.code;
    }
    QDate von, bis;
    // An empty field gets its own message. A text that is no date and a range that ends before it
    // begins share the other one.
    const struct {
        const char* von;
        const char* bis;
        const char* fehler;
    } falsch[] = {{"", "01.07.24", "Bitte geben Sie einen Datumsbereich an."},
                  {"xx", "01.07.24", "Der Datumsbereich ist fehlerhaft angegeben."},
                  {"05.07.24", "01.07.24", "Der Datumsbereich ist fehlerhaft angegeben."}};
    for (const auto& c : falsch) {
        f->edt_DatumVon->setText(QLatin1String(c.von));
        f->edt_DatumBis->setText(QLatin1String(c.bis));
        EXPECT_FALSE(f->Zeitraum_Pruefen(von, bis));
        EXPECT_EQ(m_boxen->last().text, QLatin1String(c.fehler));
    }
    f->Modus_Setzen(TFKostkalender1::Zuweisen);
    // The window is not shown in this test, so isVisible() would be false for every child.
    // isHidden() tells whether the widget itself was hidden, which is what the mode decides.
    EXPECT_FALSE(f->pnl_Zeitmodell->isHidden());
    EXPECT_EQ(f->btn_Aktion->text(), QStringLiteral("Zuweisen"));
    EXPECT_EQ(f->lbl_MenueTitel->text(), QStringLiteral("Menü-Option: Zuweisen"));
    f->Modus_Setzen(TFKostkalender1::Ansicht);
    EXPECT_TRUE(f->pnl_Zeitmodell->isHidden());
    EXPECT_TRUE(f->btn_Aktion->isHidden());
}

TEST_F(KalenderFenster, CalendarOfManyCostCentresAssignsAndRemoves)
{
    // Gives the firm calendar its July times from model 1. Without them the Monday checked below
    // would have no firm block next to the centre's own.
    exec(QStringLiteral("execute procedure BETRIEB_KALENDER_SETZEN('01.07.2024', '31.07.2024', 1, 'A', 0, null, null)"));
    auto* f = oeffnen<TFKostkalender1>(nullptr);
    // The calendar is photographed and measured further down, which needs a shown window of a
    // known size.
    f->resize(1400, 700);
    f->show();
    f->edt_DatumVon->setText(QStringLiteral("01.07.24"));
    f->edt_DatumBis->setText(QStringLiteral("14.07.24"));

    // nothing picked: "Entfernen" is refused
    f->Modus_Setzen(TFKostkalender1::Entfernen);
    f->Aktion_Ausfuehren();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Bitte wählen Sie die gewünschten Kostenstellen!"));

    f->Modus_Setzen(TFKostkalender1::Zuweisen);
    f->Kostenstellen_Waehlen({10});
    f->Zeitmodell_Waehlen(1);
    // No to the second question writes nothing
    m_boxen->answer(mv::vcl::mrYes);
    m_boxen->answer(mv::vcl::mrNo);
    f->Aktion_Ausfuehren();
    EXPECT_EQ(zeilen(QStringLiteral("KOSTKALENDER")), 0);
    // Forgets the refusal and the questions of the first attempt, so that texts().first() below is
    // the first question of the second one.
    m_boxen->clear();
    m_boxen->answer(mv::vcl::mrYes);
    m_boxen->answer(mv::vcl::mrYes);
    f->Aktion_Ausfuehren();
    EXPECT_EQ(m_boxen->texts().first(),
              QStringLiteral("Möchten Sie gemäß dem gewählten Zeitmodell \"Mo-Fr (1)\" für die ausgewählten "
                             "Kostenstellen Zeiten erzeugen?"));
    // 1 to 14 July 2024 holds ten weekdays, and the model has one period for each of Monday to
    // Friday. The two weekends get no row.
    EXPECT_EQ(zeilen(QStringLiteral("KOSTKALENDER where KOSTENSTNR = 10")), 10);
    EXPECT_EQ(f->qryKalenderdaten->recordCount(), 10);

    // the grid: one row per picked centre, firm and own blocks on a Monday
    TDispTimeGrid* grid = f->frm_Kalender->TimeGrid;
    ASSERT_EQ(grid->Rows().Count(), 1);
    EXPECT_EQ(grid->Rows().GetRow(0)->Caption(), QStringLiteral("10/Laser"));
    TsTimeGridTimes* montag = grid->Rows().GetRow(0)->GetItem(0)->FindTimes(QDate(2024, 7, 1));
    ASSERT_NE(montag, nullptr);
    ASSERT_EQ(montag->Count(), 2);
    EXPECT_EQ(f->Bloecke.Hinweis(montag->GetTime(0)), QStringLiteral("Betriebs-Kapazität: \r\n06:00 - 14:00 = Std.: 8,00"));
    // The hours shown are the span times the factor: 07:00 to 15:30 is 8.5 hours, and 8.5 times
    // 1.5 is 12.75. The firm block above has no factor and shows its 8 hours.
    EXPECT_EQ(f->Bloecke.Hinweis(montag->GetTime(1)),
              QStringLiteral("Kst: Laser\r\nKapa.-Faktor: 1,50\r\nZeitmodell: Mo-Fr\r\n07:00 - 15:30 = Std.: 12,75"));
    EXPECT_EQ(montag->GetTime(1)->Color(), QColor(255, 0, 0));
    EXPECT_EQ(grid->Rows().GetRow(0)->Color(), QColor(236, 241, 244));

    // the picture of the calendar with both blocks
    QApplication::processEvents();
    const QImage bild = f->frm_Kalender->grab().toImage();
    // The folder for the picture can be set by the environment; without it the system's temporary
    // folder is used.
    QString ordner = qEnvironmentVariable("MV_TEST_WORKDIR");
    if (ordner.isEmpty())
        ordner = QDir::tempPath();
    QDir().mkpath(ordner);
    EXPECT_TRUE(bild.save(ordner + QStringLiteral("/kostenstellenkalender.png")));
    // Brings the block areas up to date before one is read. Area() counts from the grid's contents
    // rectangle, so its corner is added, and mapTo then converts the middle of the block to the
    // frame the picture was taken of.
    grid->UpdateLayout();
    const TimeGridRect eigen = montag->GetTime(1)->Area();
    const QPoint punkt = grid->contentsRect().topLeft() + QPoint((eigen.left + eigen.right) / 2, (eigen.top + eigen.bottom) / 2);
    EXPECT_EQ(bild.pixelColor(grid->mapTo(f->frm_Kalender, punkt)), QColor(255, 0, 0));

    // without a pick every listed centre is shown, the pick stays empty
    f->Kostenstellen_Waehlen({});
    f->Aktualisieren();
    EXPECT_EQ(grid->Rows().Count(), 2);
    EXPECT_TRUE(f->Gewaehlte_Kostenstellen().isEmpty());

    // removing the picked centre's rows of the second week only
    f->edt_DatumVon->setText(QStringLiteral("08.07.24"));
    f->Kostenstellen_Waehlen({10});
    f->Modus_Setzen(TFKostkalender1::Entfernen);
    m_boxen->answer(mv::vcl::mrYes);
    f->Aktion_Ausfuehren();
    EXPECT_EQ(zeilen(QStringLiteral("KOSTKALENDER where KOSTENSTNR = 10")), 5);
}

// Makes the rows of a year, enters the same three days twice by hand and one day by model, and
// then checks the blocks and the table. The entries build on each other, so the counts at the end
// cover all of them.
TEST_F(KalenderFenster, FirmCalendarDirectEntryInWholeHours)
{
    auto* f = oeffnen<TFBetriebKalender>(nullptr);
    EXPECT_EQ(f->Jahr(), jahr());
    EXPECT_EQ(f->lst_Zeitmodelle->count(), 1);
    // "Neu" makes the rows of the year
    m_boxen->answer(mv::vcl::mrYes);
    f->Neu();
    EXPECT_EQ(m_boxen->last().text,
              QStringLiteral("Wollen Sie einen neuen Betriebskalender das Jahr %1 anlegen?").arg(jahr()));
    // One row for each day, so 366 in a leap year.
    EXPECT_EQ(f->qryKalender->recordCount(), QDate(jahr(), 1, 1).daysInYear());
    EXPECT_EQ(f->lbl_Datensaetze->text(), QStringLiteral("Datensätze: %1").arg(QDate(jahr(), 1, 1).daysInYear()));

    // the context menu without a marked period
    QDate von, bis;
    EXPECT_FALSE(f->Zeitraum(von, bis));
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Bitte zuerst Zeitraum markieren!"));

    // a working Monday to Wednesday of the year, entered directly
    QDate montag(jahr(), 6, 1);
    while (montag.dayOfWeek() != 1)
        montag = montag.addDays(1);
    // The firm's dialog rounds to whole hours: 07:00 to 15:45 is 8.75 and becomes 9, 07:00 to
    // 15:15 is 8.25 and becomes 8. The rounded value is also what gets stored.
    const struct {
        const char* bis;
        const char* gezeigt;
        double gespeichert;
    } faelle[] = {{"15:45", "9", 9}, {"15:15", "8", 8}};
    for (const auto& c : faelle) {
        auto* d = oeffnen<TFBetriebZeitenSetzen>(f->IBTransaction, montag, montag.addDays(2), 0, nullptr);
        EXPECT_EQ(d->edt_Std->text(), QStringLiteral("8"));
        d->rb_Direkt->setChecked(true);
        d->edt_Von->setText(QStringLiteral("07:00"));
        d->edt_Bis->setText(QLatin1String(c.bis));
        d->Stunden_Berechnen();
        EXPECT_EQ(d->edt_Std->text(), QLatin1String(c.gezeigt));
        EXPECT_TRUE(d->Uebernehmen());
        // Reloads the calendar after the dialog has written, then goes back to the day, whose
        // hours are read from the current row.
        f->Kalender_Einstellen();
        f->qryKalender->locate(QStringLiteral("DATUM"), montag);
        EXPECT_DOUBLE_EQ(f->qryKalender->fieldByName(QStringLiteral("STUNDEN")).asDouble(), c.gespeichert);
    }
    // "über Zeitmodell" without a model writes nothing
    auto* d = oeffnen<TFBetriebZeitenSetzen>(f->IBTransaction, montag.addDays(7), montag.addDays(7), 0, nullptr);
    EXPECT_EQ(d->cb_Zeitmodell->currentIndex(), -1);
    EXPECT_FALSE(d->Uebernehmen());
    // with the model preselected
    auto* m = oeffnen<TFBetriebZeitenSetzen>(f->IBTransaction, montag.addDays(7), montag.addDays(7), 1, nullptr);
    EXPECT_EQ(m->cb_Zeitmodell->currentText(), QStringLiteral("Normal"));
    EXPECT_TRUE(m->Uebernehmen());
    f->Kalender_Einstellen();
    // Three days entered directly and one by model make 4 blocks. The second direct entry has
    // replaced the first, or there would be 7.
    EXPECT_EQ(f->Bloecke.size(), 4);
    ASSERT_EQ(f->frm_Kalender->TimeGrid->Rows().Count(), 1);
    EXPECT_EQ(f->frm_Kalender->TimeGrid->Rows().GetRow(0)->ItemCount(), 1);
    TsTimeGridTimes* tage = f->frm_Kalender->TimeGrid->Rows().GetRow(0)->GetItem(0)->FindTimes(montag);
    ASSERT_NE(tage, nullptr);
    // Times entered directly have no model to take a colour from and are drawn black. The day
    // entered by model has the green of the seeded 65280.
    EXPECT_EQ(tage->GetTime(0)->Color(), QColor(Qt::black));
    // The hint gives the stored whole hours, 8,00, although the times beside it are 8.25 hours
    // apart. The model's name stays empty for a direct entry.
    EXPECT_EQ(f->Hinweis(tage->GetTime(0)), QStringLiteral("Zeitmodell: \r\n07:00 - 15:15 = Std.: 8,00\r\n-----------------"));
    TsTimeGridTimes* modell = f->frm_Kalender->TimeGrid->Rows().GetRow(0)->GetItem(0)->FindTimes(montag.addDays(7));
    ASSERT_NE(modell, nullptr);
    EXPECT_EQ(modell->GetTime(0)->Color(), QColor(0, 255, 0));
    f->close();
    m_formulare.removeAll(f);
    EXPECT_EQ(zeilen(QStringLiteral("BETRIEBKALENDER where KZ = 'A'")), 4);
}

TEST_F(KalenderFenster, CostCentreCalendarOfAYear)
{
    auto* f = oeffnen<TFKostKalender>(nullptr);
    // without a cost centre every planning-relevant one is a row
    EXPECT_EQ(f->frm_Kalender->TimeGrid->Rows().Count(), 2);
    f->Kostenstelle_Waehlen(10);
    ASSERT_EQ(f->frm_Kalender->TimeGrid->Rows().Count(), 1);
    QDate montag(jahr(), 6, 1);
    while (montag.dayOfWeek() != 1)
        montag = montag.addDays(1);

    // The dialog writes in the transaction it is handed and leaves the commit to its caller, so
    // the test commits before it counts rows.
    auto* d = oeffnen<TFKostKalenderSetzen>(f->ta_Schreiben, montag, montag.addDays(1), QList<int>{10}, 0, nullptr);
    EXPECT_EQ(d->Gewaehlte(), QList<int>{10});
    d->rb_Direkt->setChecked(true);
    d->edt_Von->setText(QStringLiteral("06:00"));
    d->edt_Bis->setText(QStringLiteral("14:30"));
    d->Stunden_Berechnen();
    // Unlike the firm's dialog, this one keeps fractions: 06:00 to 14:30 stays 8,50.
    EXPECT_EQ(d->edt_Std->text(), QStringLiteral("8,50"));
    // The factor field counts only with the default switched off. A text that is no number is
    // refused, while "1,5" with a decimal comma is accepted and stored as 1.5.
    d->chk_VorgabeFaktor->setChecked(false);
    d->edt_Faktor->setText(QStringLiteral("x"));
    EXPECT_FALSE(d->Eintragen());
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Ungültige Eingabe für \"Kapazitätsfaktor\" !"));
    d->edt_Faktor->setText(QStringLiteral("1,5"));
    d->Kostenstelle_Waehlen(11, true);
    EXPECT_EQ(d->Gewaehlte(), (QList<int>{10, 11}));
    EXPECT_TRUE(d->Eintragen());
    transaktionFestschreiben(f->ta_Schreiben);
    // Two days for two cost centres make 4 rows.
    EXPECT_EQ(zeilen(QStringLiteral("KOSTKALENDER where KZ = 'A' and KAPAFAKTOR = 1.5 and STUNDEN = 8.5")), 4);

    // the default factor of each cost centre
    auto* v = oeffnen<TFKostKalenderSetzen>(f->ta_Schreiben, montag.addDays(7), montag.addDays(7), QList<int>{10, 11},
                                            1, nullptr);
    EXPECT_TRUE(v->Eintragen());
    transaktionFestschreiben(f->ta_Schreiben);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select KAPAFAKTOR from KOSTKALENDER where KOSTENSTNR = 10 and DATUM = '%1'")
                                .arg(montag.addDays(7).toString(QStringLiteral("dd.MM.yyyy"))))
                         .toDouble(),
                     1.5);
    f->Laden();
    // The window shows centre 10 alone: two days entered directly and one by model. The rows of
    // centre 11 are not counted here.
    EXPECT_EQ(f->lbl_Datensaetze->text(), QStringLiteral("Datensätze: 3"));
    TsTimeGridTimes* tag = f->frm_Kalender->TimeGrid->Rows().GetRow(0)->GetItem(0)->FindTimes(montag);
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->GetTime(0)->Color(), QColor(255, 0, 255)) << "directly entered: magenta";

    // the firm calendar from the grid's menu, on the day shown here
    Formularregister().registrieren<TFBetriebKalender>(QStringLiteral("TFBetriebKalender"));
    // The register outlives the test. The guard frees the opened windows and removes the entry
    // even when an ASSERT leaves the test early.
    const auto ohneFirmenkalender = qScopeGuard([] {
        for (mv::vcl::Form* w : Formularregister().instanzen(QStringLiteral("TFBetriebKalender")))
            w->free();
        Formularregister().entfernen(QStringLiteral("TFBetriebKalender"));
    });
    // Puts the grid on the Wednesday, a day the firm calendar would not open on by itself, so the
    // date check below shows that it was passed on.
    f->frm_Kalender->TimeGrid->SetDate(montag.addDays(2));
    QAction* firmenkalender = nullptr;
    for (QAction* a : f->findChildren<QAction*>())
        if (a->text() == QStringLiteral("Betriebs-Kalender anzeigen"))
            firmenkalender = a;
    ASSERT_NE(firmenkalender, nullptr);
    firmenkalender->trigger();
    auto* firma = qobject_cast<TFBetriebKalender*>(Formularregister().letzteInstanz(QStringLiteral("TFBetriebKalender")));
    ASSERT_NE(firma, nullptr);
    EXPECT_TRUE(firma->isVisible());
    EXPECT_EQ(firma->frm_Kalender->TimeGrid->Date(), montag.addDays(2));

    // the whole year back to the firm calendar
    m_boxen->answer(mv::vcl::mrYes);
    f->Jahr_Zuruecksetzen();
    // The reset concerns the chosen centre only: 10 loses its entries, while 11 keeps two direct
    // days and one by model. Rows whose KZ is empty are not counted, as they hold no times of the
    // centre's own.
    EXPECT_EQ(zeilen(QStringLiteral("KOSTKALENDER where KOSTENSTNR = 10 and KZ <> ''")), 0);
    EXPECT_EQ(zeilen(QStringLiteral("KOSTKALENDER where KOSTENSTNR = 11 and KZ <> ''")), 3);
}

// A default factor that cannot be read is the error: the dialog writes no
// times with 0 in its place, and the window shows the error once.
TEST_F(KalenderFenster, ADefaultFactorThatCannotBeReadWritesNoTimes)
{
    // Replaces the stored procedure with one that divides by zero, so each request for a default
    // factor ends in a database error.
    exec(QStringLiteral("create or alter procedure PLAN_GET_KST_KAPAFAKTOR (KST integer) returns (KAPAFAKTOR double "
                        "precision) as begin KAPAFAKTOR = 1 / 0; suspend; end"));
    const TErgebnis<double> faktor = m_leitstand->_Plan_Get_Kst_KapaFaktor(10);
    ASSERT_EQ(faktor.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(faktor.Meldung(), QStringLiteral("Fehler beim Ermitteln des Kapazitätsfaktors."));
    // The data module hands the error back as a result and reports nothing itself. Otherwise the
    // window would report the same error a second time.
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();

    auto* f = oeffnen<TFKostKalender>(nullptr);
    QDate montag(jahr(), 6, 1);
    while (montag.dayOfWeek() != 1)
        montag = montag.addDays(1);
    auto* v = oeffnen<TFKostKalenderSetzen>(f->ta_Schreiben, montag, montag, QList<int>{10, 11}, 1, nullptr);
    // The procedure is asked for only when the default is on, so the rest of the test would prove
    // nothing without this.
    ASSERT_TRUE(v->chk_VorgabeFaktor->isChecked());
    EXPECT_FALSE(v->Eintragen());
    // Commits although the dialog refused, so that any row it had written before failing would
    // show up in the count.
    transaktionFestschreiben(f->ta_Schreiben);
    EXPECT_EQ(zeilen(QStringLiteral("KOSTKALENDER where DATUM = '%1' and KAPAFAKTOR = 0")
                         .arg(montag.toString(QStringLiteral("dd.MM.yyyy")))),
              0);
    // Two centres are chosen, but the first failure must end the entry, so a single report is
    // expected.
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte()[0].routine, QStringLiteral("_Plan_Get_Kst_KapaFaktor"));
    EXPECT_TRUE(berichte()[0].fehler.startsWith(QStringLiteral("Fehler beim Ermitteln des Kapazitätsfaktors.")));
}

TEST_F(KalenderFenster, TheModelGridsShowDayNamesAndColoursAndWriteKeys)
{
    auto* f = oeffnen<TFZeitmodelle>(nullptr);
    TFZeitmodellSeite& kost = *f->Kostmodelle;
    mv::comp::TwowDBGridColumn* tag = kost.grd_Details->Columns().ColumnByName(QStringLiteral("WOCHTAG"));
    ASSERT_NE(tag, nullptr);
    ASSERT_TRUE(tag->OnGetValue);
    const struct {
        const char* gespeichert;
        const char* gezeigt;
    } namen[] = {{"1MO", "Montag"}, {"3MI", "Mittwoch"}, {"7SO", "Sonntag"}, {"XX", "XX"}};
    // OnGetValue replaces the text in place: the stored "1MO" is shown as "Montag". A key it does
    // not know, such as "XX", passes through unchanged.
    for (const auto& n : namen) {
        QString wert = QLatin1String(n.gespeichert);
        tag->OnGetValue(*tag, tag->Name(), wert);
        EXPECT_EQ(wert, QString::fromUtf8(n.gezeigt));
    }

    // the in-place editor offers the names and writes the key of the one picked
    kost.grd_Details->SetIndex(0);
    ASSERT_TRUE(mv::comp::StartInlineEdit(*kost.grd_Details, *tag));
    auto* tage = qobject_cast<QComboBox*>(mv::comp::InlineEditor(*kost.grd_Details));
    ASSERT_NE(tage, nullptr);
    EXPECT_EQ(tage->currentText(), QStringLiteral("Montag"));
    tage->setCurrentIndex(tage->findText(QStringLiteral("Samstag")));
    // The second argument accepts the edit; what is written is the key "6SA" belonging to the name
    // picked.
    mv::comp::EndInlineEdit(*kost.grd_Details, true);
    // the model's colour from the colour box, as a Windows value
    mv::comp::TwowDBGridColumn* farbe = kost.grd_Liste->Columns().ColumnByName(QStringLiteral("FARBE"));
    ASSERT_NE(farbe, nullptr);
    kost.grd_Liste->SetIndex(0);
    ASSERT_TRUE(mv::comp::StartInlineEdit(*kost.grd_Liste, *farbe));
    auto* farben = qobject_cast<QComboBox*>(mv::comp::InlineEditor(*kost.grd_Liste));
    ASSERT_NE(farben, nullptr);
    EXPECT_EQ(farben->currentText(), QStringLiteral("Rot"));  // 255 as stored
    farben->setCurrentIndex(farben->findText(QStringLiteral("Blau")));
    mv::comp::EndInlineEdit(*kost.grd_Liste, true);
    f->close();
    m_formulare.removeAll(f);
    // The Monday period has become the Saturday one: the row was changed, not added, so no "1MO"
    // is left.
    EXPECT_EQ(zeilen(QStringLiteral("KOSTZEITMODELLTAGE where ZEITMODELLNR = 1 and WOCHTAG = '6SA'")), 1);
    EXPECT_EQ(zeilen(QStringLiteral("KOSTZEITMODELLTAGE where ZEITMODELLNR = 1 and WOCHTAG = '1MO'")), 0);
    // Blue sits in the highest of the three bytes of a Windows colour, so "Blau" is stored as
    // 0xFF0000, the value that would mean red in the usual RGB order.
    EXPECT_EQ(anzahl(QStringLiteral("select FARBE from KOSTZEITMODELLE where NUMMER = 1")), 0xFF0000);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(KalenderFenster, AModelDroppedOnAFirmBlockIsEnteredForThatDay)
{
    QDate montag(jahr(), 6, 1);
    while (montag.dayOfWeek() != 1)
        montag = montag.addDays(1);
    const QString tag = montag.toString(QStringLiteral("dd.MM.yyyy"));
    // Gives the Monday firm times, while both cost centres get a row with an empty KZ below. They
    // have no times of their own, so the grid shows the firm block for them.
    exec(QStringLiteral("insert into BETRIEBKALENDER (NUMMER, DATUM, KZ, ZEITMODELLNR, ZEITVON, ZEITBIS, STUNDEN) values "
                        "(1, '%1', 'A', 1, '06:00', '14:00', 8)")
             .arg(tag));
    exec(QStringLiteral("insert into KOSTKALENDER (NUMMER, KOSTENSTNR, DATUM, KZ) values (901, 10, '%1', '')").arg(tag));
    exec(QStringLiteral("insert into KOSTKALENDER (NUMMER, KOSTENSTNR, DATUM, KZ) values (902, 11, '%1', '')").arg(tag));
    auto* f = oeffnen<TFKostKalender>(nullptr);
    TDispTimeGrid* grid = f->frm_Kalender->TimeGrid;
    ASSERT_EQ(grid->Rows().Count(), 2);
    // the firm block of cost centre 11 (the second row)
    TsTimeGridTimes* zeiten = grid->Rows().GetRow(1)->GetItem(0)->FindTimes(montag);
    ASSERT_NE(zeiten, nullptr);
    ASSERT_EQ(zeiten->Count(), 1);
    TSTimeGridTime* block = zeiten->GetTime(0);
    EXPECT_TRUE(f->Ablegen_Erlaubt(f->lst_Zeitmodelle, block));
    EXPECT_FALSE(f->Ablegen_Erlaubt(f->cb_Jahr, block)) << "only models of the list";

    // dropped: that day of that cost centre, the model preselected in the dialog
    grid->Selection().Add(grid->Rows().GetRow(0), grid->Rows().GetRow(0)->GetItem(0), montag.addDays(1));
    // The value -1 remains if the dialog does not open, so the check after the drop would then
    // fail.
    int modell = -1;
    QList<int> kostenstellen;
    // The driver reads what the dialog was opened with, enters it and closes it. Any other dialog
    // is cancelled, so an unexpected one cannot hold up the test.
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
        if (auto* setzen = qobject_cast<TFKostKalenderSetzen*>(&d)) {
            modell = setzen->cb_Zeitmodell->currentData().toInt();
            kostenstellen = setzen->Gewaehlte();
            EXPECT_EQ(setzen->de_Von->date(), montag);
            EXPECT_EQ(setzen->de_Bis->date(), montag);
            EXPECT_TRUE(setzen->Eintragen());
            d.setModalResult(mv::vcl::mrOk);
            return;
        }
        d.setModalResult(mv::vcl::mrCancel);
    });
    f->Modell_Ablegen(block, 1);
    // The driver refers to local variables of this test and must be removed before they go out of
    // scope.
    mv::vcl::Form::setModalDriver(nullptr);
    EXPECT_EQ(modell, 1);
    EXPECT_EQ(kostenstellen, QList<int>{11});
    EXPECT_EQ(zeilen(QStringLiteral("KOSTKALENDER where KOSTENSTNR = 11 and KZ = 'A' and DATUM = '%1'").arg(tag)), 1);
    // Centre 10 was the one selected and must have stayed without an entry of its own.
    EXPECT_EQ(zeilen(QStringLiteral("KOSTKALENDER where KOSTENSTNR = 10 and KZ = 'A'")), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace
