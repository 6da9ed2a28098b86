// The reservation list: opening by name with its hand-over, the question
// before an unfiltered load, the filters as bound values, the allotment and
// its colours, editing one reservation, deleting marked ones and the report.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "components/grid/dbgrid.h"
#include "core/data/aenderungsdienst.h"
#include "core/forms/fensterbau.h"
#include "core/forms/listendienste.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "output/fensterdienste/listendienste_output.h"
#include "output/print/datareport.h"
#include "output/print/ravesettingform.h"
#include "output/print/tests/pdfinhalt.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/query.h"
#include "platform/report/project.h"
#include "platform/report/reportsystem.h"
#include "schema/testing/testdatabase.h"
#include "stock/reservierungen/freservierungen.h"
#include "stock/reservierungen/reservierungsdaten.h"

namespace {

using reservierungen::Zuteilung;

// Each pair runs through Zuteilung_Bewerten, which rounds before it compares: 5.004 and 4.996 both
// become 5.00 and count as Voll, while 5.01 against 5 stays a cent apart and is Teilweise.
TEST(Reservierungsregeln, TheAllotmentColourComparesBothQuantitiesRoundedToCents)
{
    struct Fall {
        double reserviert;
        double zugeteilt;
        Zuteilung erwartet;
    };
    // Rounding also decides the zero cases: 5 against 0.004 is Nichts because 0.004 becomes 0, and
    // 0.005 against 0.01 is Voll because 0.005 becomes 0.01. More allotted than reserved, 3
    // against 5, falls under Sonst.
    const Fall faelle[] = {
        {0, 0, Zuteilung::Keine},         {0.004, 0, Zuteilung::Keine},   // below a cent counts as 0
        {5, 5, Zuteilung::Voll},          {5.004, 4.996, Zuteilung::Voll},  // equal once rounded
        {5, 0, Zuteilung::Nichts},        {5, 0.004, Zuteilung::Nichts},
        {5, 3, Zuteilung::Teilweise},     {5.01, 5, Zuteilung::Teilweise},
        {3, 5, Zuteilung::Sonst},         {0.005, 0.01, Zuteilung::Voll},  // halves away from zero
    };
    // The pair is added to the message, since the loop's line number alone would not tell which
    // row failed.
    for (const Fall& f : faelle)
        EXPECT_EQ(reservierungen::Zuteilung_Bewerten(f.reserviert, f.zugeteilt), f.erwartet)
            << f.reserviert << " / " << f.zugeteilt;
}

TEST(Reservierungsregeln, OnlyADateAnOrderAPartOrTheOpenStatusNarrowTheList)
{
    TReservierungsFilter f;
    EXPECT_FALSE(reservierungen::Eingegrenzt(f));
    // Part kind, order position, the status "done" and the due date are set together here, and
    // Eingegrenzt still answers false.
    f.TeileArt = QStringLiteral("A");
    f.AufPos = 2;
    f.Status = 2;
    f.BisTermin = QDate(2026, 12, 1);
    EXPECT_FALSE(reservierungen::Eingegrenzt(f));  // these alone still ask
    for (int i = 0; i < 5; ++i) {
        // A fresh filter in each pass keeps exactly one field set; with a shared one, the date of
        // case 0 would make all later cases pass.
        TReservierungsFilter g;
        switch (i) {
        case 0: g.VonDatum = QDate(2026, 1, 1); break;
        case 1: g.BisDatum = QDate(2026, 1, 1); break;
        case 2: g.AuftragNr = 4711; break;
        case 3: g.TeileNr = QStringLiteral("WELLE"); break;
        // Status 1 narrows the list by itself, whereas status 2 above did not.
        case 4: g.Status = 1; break;
        }
        EXPECT_TRUE(reservierungen::Eingegrenzt(g)) << i;
    }
}

// Gives each test the same four reservations and helpers that read the window's query. Number, due
// date and order type differ between the rows, so a wrong sort, join or filter changes the
// expected lists.
class Reservierungsliste : public mv::testing::StammdatenTest {
protected:
    // The base class comes first, because exec and m_tr, used below, are inherited from it.
    void SetUp() override
    {
        StammdatenTest::SetUp();
        // The tests look the opened window up under this name through letzteInstanz; TearDown
        // takes the entry out again.
        Formularregister().registrieren<TFReservierungen>(QStringLiteral("TFReservierungen"));
        // Reservation 1 hangs on node 11 of the ordinary order 500, 2 on the delivery-schedule
        // order 600, and 3 is a finished one for material 77 on order 900, for which no AUFSTAMM
        // row is inserted. Position 1 of order 500 carries an allotment of 99 and node 11 one of
        // 6, so a quantity taken from the wrong table shows at once.
        for (const char* s : {
                 "insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ) values ('WELLE-1', 'Welle lang')",
                 "insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ) values ('WELLE-10', 'Welle kurz')",
                 "insert into MATSTAMM (MATERIALNR, MATBEZEICH) values (77, 'Blech 2 mm')",
                 "insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10001', 'MUSTERMANN')",
                 "insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, AUFTRAGTYP) values (500, '10001', 'Standardauftrag')",
                 "insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, AUFTRAGTYP) values (600, '10001', 'Lieferplanauftrag')",
                 "insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, ARTIKELNR, PREISART, ZUTEILUNGSMENGE) values (1, 500, "
                 "1, 'MASCHINE', 'A', 99)",
                 "insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, ARTIKELNR, PREISART, ZUTEILUNGSMENGE) values (2, 600, "
                 "1, 'ANLAGE', 'A', 4)",
                 "insert into STUECKFERT (NUMMER, AUFTRAGNR, AUFPOS, TEILENR, TEILEART) values (11, 500, 1, 'WELLE-1', "
                 "'A')",
                 "insert into LAGERRES (NUMMER, TEILEART, TEILENR, OBERAUFNR, OBERAUFPOS, OBERAUFART, TEILEID, "
                 "RESERVIERUNGSMENGE, ERLEDIGT, DATUM, TERMIN, BENUTZER) values (1, 'A', 'WELLE-1', 500, 1, 'K', 11, "
                 "10, 'N', '2026-11-02 10:00', '2026-12-20', 'ANNA')",
                 "insert into LAGERRES (NUMMER, TEILEART, TEILENR, OBERAUFNR, OBERAUFPOS, OBERAUFART, TEILEID, "
                 "RESERVIERUNGSMENGE, ERLEDIGT, DATUM, TERMIN, BENUTZER) values (2, 'A', 'WELLE-10', 600, 1, 'K', 0, "
                 "4, 'N', '2026-11-05 10:00', '2026-12-10', 'ANNA')",
                 "insert into LAGERRES (NUMMER, TEILEART, TEILENR, OBERAUFNR, OBERAUFPOS, OBERAUFART, TEILEID, "
                 "RESERVIERUNGSMENGE, ERLEDIGT, DATUM, TERMIN, BENUTZER) values (3, 'M', '77', 900, 2, 'F', 0, 2.5, "
                 "'J', '2026-11-07 10:00', '2026-12-01', 'BERND')",
                 // quantity 0: never listed
                 "insert into LAGERRES (NUMMER, TEILEART, TEILENR, OBERAUFNR, OBERAUFPOS, OBERAUFART, TEILEID, "
                 "RESERVIERUNGSMENGE, ERLEDIGT, DATUM, TERMIN, BENUTZER) values (4, 'A', 'WELLE-1', 500, 1, 'K', 0, 0, "
                 "'N', '2026-11-08 10:00', '2026-12-01', 'ANNA')",
                 "update STUECKFERT set ZUTEILUNGSMENGE = 6 where NUMMER = 11",
             })
            exec(QString::fromLatin1(s));
        // Committed so that the rows can be seen from other transactions than m_tr too.
        if (m_tr->active())
            m_tr->commit();
    }
    // Takes down in the reverse direction: the window goes before its register entry, and the base
    // class comes last, once pending deletions have run.
    void TearDown() override
    {
        // A driver may hold references to locals of the test body, which no longer exist at this
        // point, so it must go before anything else can open a form.
        mv::vcl::Form::setModalDriver(nullptr);
        // Null when the test never opened a window or has already freed it itself.
        if (m_fenster)
            m_fenster->free();
        Formularregister().entfernen(QStringLiteral("TFReservierungen"));
        Formular_Schluessel.clear();
        // No event loop runs here, so objects marked with deleteLater are destroyed only by
        // sending their DeferredDelete events explicitly. Several rounds are made because handling
        // one event can post further ones.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        StammdatenTest::TearDown();
    }
    // Opens the window directly, without the hand-over of _Reservierungen_Oeffnen, and keeps it in
    // m_fenster for the helpers and for TearDown.
    TFReservierungen* oeffnen()
    {
        m_fenster = mv::vcl::createForm<TFReservierungen>(nullptr);
        m_fenster->show();
        return m_fenster;
    }
    // the listed reservation numbers in list order
    QList<int> nummern() const
    {
        QList<int> l;
        // An inactive query yields an empty list, which the tests read as "not loaded"; a loaded
        // list without hits looks the same.
        mv::db::Query* q = m_fenster->qry_Liste;
        if (!q->active())
            return l;
        // Walks the query itself, so its cursor stands at the end afterwards and not on the row it
        // was on before.
        for (q->first(); !q->eof(); q->next())
            l << q->fieldByName(QStringLiteral("NUMMER")).asInteger();
        return l;
    }
    // Leaves the cursor on the row found. Unlike nummern it does not check whether the query is
    // active, so call it after a load. The text "<fehlt>" separates a missing row from an empty
    // column.
    QString feld(int nr, const char* name) const
    {
        mv::db::Query* q = m_fenster->qry_Liste;
        for (q->first(); !q->eof(); q->next())
            if (q->fieldByName(QStringLiteral("NUMMER")).asInteger() == nr)
                return q->fieldByName(QLatin1String(name)).asString();
        return QStringLiteral("<fehlt>");
    }
    // Set by oeffnen or by the test from the register. TearDown frees it, so a test that frees the
    // window itself has to set this to null.
    TFReservierungen* m_fenster = nullptr;
};

TEST_F(Reservierungsliste, OpenedWithoutHandOverItFiltersByTodayAndLoadsOnlyWhenAsked)
{
    _Reservierungen_Oeffnen(QStringLiteral("Termin"), 0, 0, QString(), 0, 0);
    // The opening function's result is not used; the window is fetched from the register, and
    // m_fenster must be set before nummern can be called.
    m_fenster = qobject_cast<TFReservierungen*>(Formularregister().letzteInstanz(QStringLiteral("TFReservierungen")));
    ASSERT_NE(m_fenster, nullptr);
    EXPECT_EQ(fensterbau::datum(m_fenster->edBisDatum), QDate::currentDate());
    EXPECT_TRUE(nummern().isEmpty());  // not loaded yet
    EXPECT_TRUE(m_boxen->texts().isEmpty());
    // "Aktualisieren" with that date: no question, every reservation up to
    // today with a quantity, in due-date order as handed over
    m_fenster->Action_Aktualisieren->trigger();
    EXPECT_TRUE(m_boxen->texts().isEmpty()) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    // By due date the rows run 1, 10 and 20 December, which is the reverse of their numbers, so a
    // sort by number or order would give another list.
    EXPECT_EQ(nummern(), (QList<int>{3, 2, 1}));
    EXPECT_EQ(m_fenster->caption(), QStringLiteral("Reservierungen"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Reservierungsliste, HandedOverFiltersLoadAtOnce)
{
    // Part kind, status, part number and order go in as arguments and must come out in the
    // matching controls below.
    _Reservierungen_Oeffnen(QStringLiteral("Reservierungsnummer"), 1, 1, QStringLiteral("WELLE-1"), 500, 1);
    m_fenster = qobject_cast<TFReservierungen*>(Formularregister().letzteInstanz(QStringLiteral("TFReservierungen")));
    ASSERT_NE(m_fenster, nullptr);
    EXPECT_EQ(m_fenster->cbTeileArt->currentIndex(), 1);
    EXPECT_EQ(m_fenster->cbStatus->currentIndex(), 1);
    EXPECT_EQ(m_fenster->edAuftragNr->text(), QStringLiteral("500"));
    // With filters handed over, the upper date stays empty instead of being set to today.
    EXPECT_FALSE(fensterbau::datum(m_fenster->edBisDatum).isValid());
    // The part number has no "%", so WELLE-10 does not match. Reservation 4 has the same part and
    // order, but its quantity of 0 keeps it out.
    EXPECT_EQ(nummern(), (QList<int>{1}));
    // the row's joined columns
    EXPECT_EQ(feld(1, "OS_BEZEICHNUNG"), QStringLiteral("Welle lang"));
    EXPECT_EQ(feld(1, "AUFTRAGTYP"), QStringLiteral("Standardauftrag"));
    // This is the article of position 1 in order 500, not the reserved part, which is WELLE-1.
    EXPECT_EQ(feld(1, "ARTIKELNR"), QStringLiteral("MASCHINE"));
    EXPECT_EQ(feld(1, "SUCHNAME"), QStringLiteral("MUSTERMANN"));
    // an ordinary order allots per parts-tree node
    EXPECT_EQ(feld(1, "ZUTEILUNGSMENGE").toDouble(), 6.0);
    // the branch captions follow the row
    emit m_fenster->pm_Reservierungen->aboutToShow();
    // The captions are set when the menu is about to show, so the signal is emitted by hand and no
    // menu has to open. They follow TEILEART 'A' and OBERAUFART 'K' of the row.
    EXPECT_EQ(m_fenster->mi_ZumTeil->text(), QStringLiteral("zum Artikel"));
    EXPECT_EQ(m_fenster->mi_ZumAuftrag->text(), QStringLiteral("zum Kundenauftrag"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Reservierungsliste, FiltersAreBoundValuesAndAnUnfilteredLoadAsksFirst)
{
    oeffnen();
    // nothing set: asked, "Nein" leaves the list as it was
    m_boxen->answer(mv::vcl::mrNo);
    // After "Nein" the load returns false and the query stays unopened.
    EXPECT_FALSE(m_fenster->_ReservierungLaden());
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Es wurden keine Filtereinstellungen gesetzt.")));
    EXPECT_TRUE(nummern().isEmpty());
    m_boxen->answer(mv::vcl::mrYes);
    ASSERT_TRUE(m_fenster->_ReservierungLaden());
    EXPECT_EQ(nummern(), (QList<int>{1, 2, 3}));  // order number first without a hand-over; never quantity 0
    // the delivery-schedule order allots per order position
    EXPECT_EQ(feld(2, "ZUTEILUNGSMENGE").toDouble(), 4.0);
    // Order 900 got no AUFSTAMM row and reservation 3 has OBERAUFART 'F', so the type has to be
    // filled in without a customer order.
    EXPECT_EQ(feld(3, "AUFTRAGTYP"), QStringLiteral("Fertigungsauftrag"));
    // For part kind 'M' the name comes from MATSTAMM, where 77 is the material number.
    EXPECT_EQ(feld(3, "OS_BEZEICHNUNG"), QStringLiteral("Blech 2 mm"));

    // One filter case: setzen fills the controls as a user would, and erwartet holds the numbers
    // in list order.
    struct Fall {
        const char* name;
        std::function<void(TFReservierungen*)> setzen;
        QList<int> erwartet;
    };
    // Each case sets at least one field that narrows the list, because the loop expects no
    // question; "erledigt" therefore adds order 900. The part number containing quotes is compared
    // as plain text and matches no part, so its list is empty.
    const QList<Fall> faelle{
        {"offen allein fragt nicht", [](TFReservierungen* f) { f->cbStatus->setCurrentIndex(1); }, {1, 2}},
        {"erledigt", [](TFReservierungen* f) { f->cbStatus->setCurrentIndex(2); f->edAuftragNr->setText("900"); }, {3}},
        {"Teilenummer gleich", [](TFReservierungen* f) { f->edTeileNr->setText("WELLE-1"); }, {1}},
        {"Teilenummer aehnlich", [](TFReservierungen* f) { f->edTeileNr->setText("WELLE-1%"); }, {1, 2}},
        {"kein Einschleusen", [](TFReservierungen* f) { f->edTeileNr->setText("x' or '1'='1"); }, {}},
        {"Material", [](TFReservierungen* f) { f->cbTeileArt->setCurrentIndex(2); f->edTeileNr->setText("%"); }, {3}},
        {"Auftrag und Position",
         [](TFReservierungen* f) { f->edAuftragNr->setText("600"); f->edAuftragPos->setText("1"); }, {2}},
        {"Datum von bis",
         [](TFReservierungen* f) {
             // Reservation 3 dates from 7 November at 10:00, so it is found only if the upper
             // bound covers that day to its end and not just midnight. Reservation 1 of 2 November
             // falls out.
             f->VonDatum->setDate(QDate(2026, 11, 5));
             f->edBisDatum->setDate(QDate(2026, 11, 7));  // the whole last day
         },
         {2, 3}},
        {"Termin bis",
         [](TFReservierungen* f) {
             // A due date alone would bring up the question, hence the order number as well.
             // Reservation 2 is due on exactly 10 December, so the bound is inclusive.
             f->BisTermin->setDate(QDate(2026, 12, 10));
             f->edAuftragNr->setText("600");
         },
         {2}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Status and due date are reset separately after Filter_Loeschen, so that no case inherits
        // a value from the one before.
        m_fenster->Filter_Loeschen();
        m_fenster->cbStatus->setCurrentIndex(0);
        fensterbau::datumLeeren(m_fenster->BisTermin);
        f.setzen(m_fenster);
        // Cleared right before the load, so that the check below sees only messages from this
        // case.
        m_boxen->clear();
        ASSERT_TRUE(m_fenster->_ReservierungLaden());
        EXPECT_TRUE(m_boxen->texts().isEmpty()) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(nummern(), f.erwartet);
    }
    // "Filter löschen" empties dates, kind, part, order and position
    m_fenster->Filter_Loeschen();
    EXPECT_FALSE(fensterbau::datum(m_fenster->VonDatum).isValid());
    EXPECT_EQ(m_fenster->cbTeileArt->currentIndex(), 0);
    EXPECT_TRUE(m_fenster->edTeileNr->text().isEmpty());
    EXPECT_TRUE(m_fenster->edAuftragNr->text().isEmpty());
    EXPECT_TRUE(m_fenster->edAuftragPos->text().isEmpty());
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Reservierungsliste, TheDialogChangesQuantityAndDueDateOnly)
{
    oeffnen();
    // The status "open" narrows the list, so this load asks nothing.
    m_fenster->cbStatus->setCurrentIndex(1);
    ASSERT_TRUE(m_fenster->_ReservierungLaden());
    // Makes reservation 2 the current row, the one the action opens for editing.
    ASSERT_TRUE(m_fenster->grd_Liste->Locate(QStringLiteral("NUMMER"), 2));
    QString titel;
    // The driver plays the user while the dialog is modal, so it has to be in place before the
    // action is triggered.
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
        auto* b = qobject_cast<TFReservierungBearbeiten*>(&d);
        // A failing ASSERT leaves only this lambda, not the test; titel then stays empty and the
        // caption check further down fails too.
        ASSERT_NE(b, nullptr) << d.className().toStdString();
        titel = b->caption();
        EXPECT_EQ(b->cbTeileArt->currentText(), QStringLiteral("Fertigungsteil"));
        EXPECT_EQ(b->cbAuftragArt->currentText(), QStringLiteral("Kundenauftrag"));
        EXPECT_EQ(b->edKunde->text(), QStringLiteral("MUSTERMANN"));
        EXPECT_EQ(b->edMenge->value(), 4.0);
        EXPECT_TRUE(b->edTeileNr->isReadOnly());
        b->edMenge->setValue(3.5);
        b->edTermin->setDate(QDate(2027, 1, 15));
        EXPECT_TRUE(b->_Reservierung_Speichern());
    });
    m_fenster->Action_Aendern->trigger();
    EXPECT_EQ(titel, QStringLiteral("Reservierung 2"));
    // One count covers both sides: it is 1 only if quantity and due date have changed while part,
    // order, user and creation time are still those of the fixture.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERRES where NUMMER = 2 and RESERVIERUNGSMENGE = 3.5 and "
                                    "TERMIN = '2027-01-15' and TEILENR = 'WELLE-10' and OBERAUFNR = 600 and OBERAUFART "
                                    "= 'K' and BENUTZER = 'ANNA' and DATUM = '2026-11-05 10:00'")),
              1);
    // reloaded, on the same row
    EXPECT_EQ(m_fenster->grd_Liste->GetAsString(QStringLiteral("NUMMER")), QStringLiteral("2"));
    EXPECT_EQ(m_fenster->qry_Liste->fieldByName(QStringLiteral("RESERVIERUNGSMENGE")).asFloat(), 3.5);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Reservierungsliste, DeletingMarkedRowsAsksOnceAndRemovesThemAll)
{
    oeffnen();
    m_boxen->answer(mv::vcl::mrYes);
    ASSERT_TRUE(m_fenster->_ReservierungLaden());
    ASSERT_EQ(m_fenster->grd_Liste->Count(), 3);
    m_fenster->grd_Liste->SelectAll();
    m_boxen->clear();
    m_boxen->answer(mv::vcl::mrNo);
    m_fenster->Action_Loeschen->trigger();
    // Comparing the whole list of messages also proves that three marked rows lead to one
    // question, not three.
    EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral("Möchten Sie die ausgewählten Sätze löschen?")});
    // Four and not three, as the unlisted reservation with quantity 0 is counted here too.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERRES")), 4);

    // the list was reloaded after "Nein" with the same filters
    ASSERT_EQ(m_fenster->grd_Liste->Count(), 3);
    m_fenster->grd_Liste->SelectAll();
    m_boxen->clear();
    m_boxen->answer(mv::vcl::mrYes);
    QObject empfaenger;
    QStringList gemeldet;
    // Subscribed after the refused attempt, so only the second one can report anything. Changes of
    // another kind are ignored.
    TAenderungsdienst::Instanz().Abonnieren(&empfaenger, QStringLiteral("LAGERRES"), [&](const TAenderung& a) {
        if (a.Aenderungsart == TAenderung::Geloescht)
            gemeldet << a.Schluessel;
    });
    m_fenster->Action_Loeschen->trigger();
    EXPECT_EQ(m_boxen->count(), 1);
    // Sorted because the order in which the deletions are reported is not part of what is checked.
    gemeldet.sort();
    EXPECT_EQ(gemeldet, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // the three listed are gone, the one with quantity 0 stays
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERRES")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERRES where NUMMER = 4")), 1);
    // the node of the deleted reservation holds no allotment any more
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECKFERT where NUMMER = 11 and ZUTEILUNGSMENGE = 0")), 1);

    // nothing listed: nothing to delete
    m_boxen->clear();
    // The deletion above emptied the list, so a message takes the place of the question.
    m_fenster->Loeschen_Markierte();
    EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral("Es wurde kein Satz ausgewählt.")});
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Reservierungsliste, DeletingStopsAtAFailureAndKeepsWhatWasDeletedBefore)
{
    // Committed on its own before the trigger is created, since the trigger's body refers to this
    // exception.
    exec(QStringLiteral("create exception E_RES_GESPERRT 'gesperrt'"));
    if (m_tr->active())
        m_tr->commit();
    // Refuses only number 2, the middle one of the three deleted below, so there is one row before
    // the failure and one after it.
    exec(QStringLiteral("create trigger LAGERRES_TEST_BD for LAGERRES before delete as begin if (OLD.NUMMER = 2) then "
                        "exception E_RES_GESPERRT; end"));
    if (m_tr->active())
        m_tr->commit();
    // A transaction of its own, because Loeschen commits the one it is given whatever happens.
    mv::db::Transaction t;
    t.setDefaultDatabase(m_db.get());
    QString fehler;
    // Number 1 is deleted, 2 raises the exception and 3 is no longer tried: the result is 1 and
    // two rows remain.
    EXPECT_EQ(reservierungen::Loeschen(&t, {1, 2, 3}, fehler), 1);
    EXPECT_TRUE(fehler.contains(QStringLiteral("gesperrt"))) << fehler.toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERRES where NUMMER in (1, 2, 3)")), 2);
    // The closing commit also runs after the error, so no transaction is left open.
    EXPECT_FALSE(t.active());
}

TEST_F(Reservierungsliste, TheReportListsTheHandedOverReservations)
{
    // The report finds its rows through TEMP_DRUCK: DRUCKID ties one print job together and
    // DATENSATZNR is the reservation number. The 77 here is a job number and has nothing to do
    // with material 77.
    exec(QStringLiteral("insert into TEMP_DRUCK (DRUCKID, DATENSATZNR) values (77, 1)"));
    exec(QStringLiteral("insert into TEMP_DRUCK (DRUCKID, DATENSATZNR) values (77, 3)"));
    if (m_tr->active())
        m_tr->commit();
    mv::report::Project projekt(QStringLiteral(MV_RESERVIERUNGEN_PROJECTS) + QStringLiteral("/Reservierungen.rav"));
    projekt.open();
    projekt.setDatabase(m_db.get());
    ASSERT_TRUE(projekt.selectReport(QStringLiteral("Reservierungen")));
    // Has to match the DRUCKID inserted above, otherwise the report would find none of these rows.
    projekt.setParameter(QStringLiteral("iDRUCKID"), 77);
    const QString pdf = mv::testing::ownTestDir() + QStringLiteral("/Reservierungen.pdf");
    mv::report::ReportSystem system;
    system.setDestination(mv::report::ReportSystem::Destination::File);
    system.setFileFormat(mv::report::ReportSystem::FileFormat::Pdf);
    system.setOutputFile(pdf);
    system.execute(projekt);
    ASSERT_TRUE(QFileInfo::exists(pdf));
    const QString text = pdfText(pdf);
    // The total is 10 + 2.5 = 12,50 with a decimal comma, and 6,00 is the allotment of node 11.
    for (const char* teil : {"Reservierungen", "WELLE-1", "Welle lang", "MUSTERMANN", "Blech 2 mm", "10,00", "2,50",
                             "6,00", "Anzahl Reservierungen: 2", "Summe reserviert: 12,50"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(teil))) << teil << "\n" << text.toStdString();
    // Reservation 2 was not handed over. This also backs the search for "WELLE-1" above, which
    // "WELLE-10" would satisfy as well.
    EXPECT_FALSE(text.contains(QStringLiteral("WELLE-10"))) << text.toStdString();
}

TEST_F(Reservierungsliste, PrintingTakesEveryListedRowOrOnlyTheMarkedOnes)
{
    auto report = std::make_unique<T_dataReport>();
    _Listendienste_Registrieren();
    // Both directories need the closing slash, because file names are appended to them directly,
    // as for pdf below.
    Aktuelles_Benutzerverzeichnis = QDir(mv::testing::ownTestDir()).absolutePath() + QLatin1Char('/');
    Report_Verzeichnis = QDir(QStringLiteral(MV_RESERVIERUNGEN_PROJECTS)).absolutePath() + QLatin1Char('/');
    // The two rows belong together through the number 5: REPORTOBJEKTE names the report and its
    // file, REPORTLISTE offers it to '<ALLE>'.
    exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME, REPORTGRUPPE) values (5, "
                        "'Reservierungen', 'Reservierungen.rav', 'Reservierungen', 'RGReservierung')"));
    exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, ANZEIGEART, AUTOAUSWAHL) values (5, "
                        "'<ALLE>', 'Drucker', 'J')"));
    if (m_tr->active())
        m_tr->commit();
    oeffnen();
    // Chooses the document page and starts the output. Any other dialog is cancelled, so that an
    // unexpected one cannot keep the test waiting.
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        auto* dialog = qobject_cast<TFrmRaveSettingForm*>(&d);
        if (!dialog) {
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        dialog->pc_Ausgabe->setCurrentIndex(TFrmRaveSettingForm::SeiteDokument);
        dialog->btn_Start->click();
    });
    const QString pdf = Aktuelles_Benutzerverzeichnis + QStringLiteral("Reservierungen.pdf");
    // Deletes the earlier PDF first, so that the text returned is from this run. It uses EXPECT
    // because a fatal ASSERT cannot stand in a lambda that returns a value.
    const auto drucken = [&]() -> QString {
        QFile::remove(pdf);
        m_fenster->Action_Drucken->trigger();
        EXPECT_TRUE(QFileInfo::exists(pdf)) << m_boxen->texts().join(QLatin1Char('|')).toStdString()
                                            << berichtTexte().join(QLatin1Char('|')).toStdString();
        return pdfText(pdf);
    };
    // nothing listed: nothing to print
    m_fenster->Action_Drucken->trigger();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Keine Daten zum Drucken vorhanden.")));

    m_fenster->cbStatus->setCurrentIndex(1);
    ASSERT_TRUE(m_fenster->_ReservierungLaden());
    ASSERT_EQ(m_fenster->grd_Liste->Count(), 2);
    // Nothing is marked yet, so both open reservations are printed.
    QString text = drucken();
    EXPECT_TRUE(text.contains(QStringLiteral("Anzahl Reservierungen: 2"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("WELLE-10"))) << text.toStdString();
    // one marked: only that one
    ASSERT_TRUE(m_fenster->grd_Liste->Locate(QStringLiteral("NUMMER"), 2));
    // Marks the current row, which the Locate above has set to reservation 2.
    m_fenster->grd_Liste->SetSelected(true);
    text = drucken();
    EXPECT_TRUE(text.contains(QStringLiteral("Anzahl Reservierungen: 1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("WELLE-10"))) << text.toStdString();
    // Looks for the part's name, since "WELLE-1" would also be found inside "WELLE-10".
    EXPECT_FALSE(text.contains(QStringLiteral("Welle lang"))) << text.toStdString();
    // The rows handed over for the two print runs have been removed again.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from TEMP_DRUCK")), 0);
    // The window is freed before the services and the report object it prints through; the null
    // pointer keeps TearDown from freeing it a second time.
    m_fenster->free();
    m_fenster = nullptr;
    // Services and directories are global, so they are put back to empty for the tests that
    // follow.
    Listendienste() = TListendienste();
    report.reset();
    Report_Verzeichnis.clear();
    Aktuelles_Benutzerverzeichnis.clear();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Asks for the demo data in the constructor, which GoogleTest runs before SetUp.
class ReservierungsDemo : public mv::testing::StammdatenTest {
protected:
    ReservierungsDemo() { withDemoData(); }
};

TEST_F(ReservierungsDemo, TheDemoFirmListsItsReservationsAndOffersTheReport)
{
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from REPORTOBJEKTE where REPORTGRUPPE = 'RGReservierung' and "
                                    "REPORT = 'Reservierungen' and REPORTDATEI = 'Reservierungen.rav'")),
              1);
    // Uses the condition every load keeps, a quantity above 0, so this count must equal the rows
    // in the unfiltered grid.
    const int demo = anzahl(QStringLiteral("select count(*) from LAGERRES where RESERVIERUNGSMENGE > 0"));
    // Without this check, an empty table would let the comparison below pass as 0 against 0.
    ASSERT_GT(demo, 0);
    auto* f = mv::vcl::createForm<TFReservierungen>(nullptr);
    f->show();
    // The load has no filter and therefore asks first; the answer must be ready before the call.
    m_boxen->answer(mv::vcl::mrYes);
    ASSERT_TRUE(f->_ReservierungLaden());
    EXPECT_EQ(f->grd_Liste->Count(), demo);
    f->free();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace
