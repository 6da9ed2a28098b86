// The complaint service: records per complaint order position, copies to
// further positions, the order turnover, and the complaint reasons.
#include <gtest/gtest.h>

#include <QDir>
#include <QScopeGuard>
#include <QFile>
#include <memory>

#include "core/main/hauptwerte.h"
#include "platform/office/textdocuments.h"
#include "schema/testing/testdatabase.h"

#include "core/data/aenderungen.h"
#include "core/data/testing/stammdatentest.h"
#include "quality/daten/datareklamation.h"

namespace {

// Order 800 with its three positions is the ground for most tests here. The service updates the
// flags of these rows but keeps the complaints in their own table.
class ReklamationDienst : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_r = std::make_unique<T_dataReklamation>();
        // The positions are worth 0, so they do not disturb the sums of the turnover test, and
        // their complaint flag starts as null.
        for (int pos = 1; pos <= 3; ++pos)
            position(800, pos, "10001", 0, "2027-01-10");
    }
    void TearDown() override
    {
        // The service goes before the base fixture takes down the database set-up it works on.
        m_r.reset();
        StammdatenTest::TearDown();
    }
    // Writes an order position. NUMMER is built as order times 10 plus position, 800 and 2 giving
    // 8002, so it stays unique only for positions up to 9. Without rekl the flag is SQL null, not
    // an empty text.
    void position(int auftrag, int pos, const char* kunde, double wert, const char* lieferung, const char* rekl = nullptr)
    {
        exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, KUNDENNR, BESTELLWERT, LIEFDATUM, REKLAMATION) "
                            "values (%1, %2, %3, '%4', %5, '%6', %7)")
                 .arg(auftrag * 10 + pos)
                 .arg(auftrag)
                 .arg(pos)
                 .arg(QLatin1String(kunde))
                 .arg(wert)
                 .arg(QLatin1String(lieferung))
                 .arg(rekl ? QStringLiteral("'%1'").arg(QLatin1String(rekl)) : QStringLiteral("null")));
    }
    // A complete complaint of order 800 whose original is position 4 of order 700. User and date
    // are left out, since the service sets them itself.
    TReklamationsdaten daten(int pos = 1)
    {
        TReklamationsdaten d;
        d.AuftragNr = 800;
        d.Pos = pos;
        d.OriginalAuftragNr = 700;
        d.OriginalPos = 4;
        d.Grund = 3;
        d.Problem = QStringLiteral("Grat an der Kante");
        d.Ursache = QStringLiteral("Werkzeug stumpf");
        return d;
    }
    std::unique_ptr<T_dataReklamation> m_r;
};

// The position's complaint flag reaches the order's open windows once it is
// written; a failed write tells nobody.
TEST_F(ReklamationDienst, TheComplaintFlagOfAPositionIsToldToTheOrdersWindows)
{
    // The subscription belongs to this object, which stands in for an open window.
    QObject fenster;
    QList<aenderung::Auftrag> gemeldet;
    aenderung::abonnieren<aenderung::Auftrag>(&fenster, [&](const aenderung::Auftrag& a, const TAenderung&) {
        gemeldet << a;
    });
    ASSERT_TRUE(m_r->_AufPos_Set_Reklamation_Kennzeichen(800, 2, QStringLiteral("J")).ok());
    EXPECT_EQ(scalar(QStringLiteral("select REKLAMATION from AUFPOS where AUFTRAGNR = 800 and AUFPOS = 2")).toString(),
              QStringLiteral("J"));
    // Exactly one message for one write, naming order and position so that a window can tell
    // whether it is concerned.
    ASSERT_EQ(gemeldet.size(), 1);
    EXPECT_EQ(gemeldet[0].AuftragNr, 800);
    EXPECT_EQ(gemeldet[0].AufPos, 2);
    // too long for the column: refused, nothing told
    gemeldet.clear();
    // The value is longer than the column takes, so the update fails. The message may go out only
    // after a successful write, otherwise windows would reload for a change that never happened.
    EXPECT_EQ(m_r->_AufPos_Set_Reklamation_Kennzeichen(800, 2, QStringLiteral("JAJAJAJAJAJA")).art(),
              TErgebnisBasis::Fehler);
    EXPECT_TRUE(gemeldet.isEmpty());
}

TEST_F(ReklamationDienst, SavingTwiceKeepsOneRecordWithItsOrigin)
{
    const TErgebnis<int> erst = m_r->Speichern(daten());
    ASSERT_TRUE(erst.ok());
    // Speichern() answers the number of the record, the same one that the lookup by order and
    // position finds.
    EXPECT_EQ(m_r->_Get_Reklamationsdaten_SatzNr(800, 1).wertOder(-1), *erst);
    // printed, then saved with other texts: the same record
    TReklamationsdaten d = daten();
    d.Problem = QStringLiteral("Grat an zwei Kanten");
    // A different original order that must not be taken over: on a second save the stored origin
    // stands, so 700 is expected below.
    d.OriginalAuftragNr = 1;
    d.Dateiname = QStringLiteral("/srv/rekl/RB_4.doc");
    const TErgebnis<int> zweit = m_r->Speichern(d);
    ASSERT_TRUE(zweit.ok());
    // The record is found by order and position, so the second save updates it and answers the
    // same number. A second insert would also show in the count below.
    EXPECT_EQ(*zweit, *erst);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from REKLAMATION")), 1);
    const TReklamationsdaten r = m_r->_Get_Reklamationsdaten(800, 1).wertOder({});
    EXPECT_EQ(r.Problem, QStringLiteral("Grat an zwei Kanten"));
    EXPECT_EQ(r.OriginalAuftragNr, 700);
    // daten() sets neither user nor date; both come from the service.
    EXPECT_EQ(r.Benutzer, QStringLiteral("TESTER"));
    EXPECT_EQ(r.Datum, QDate::currentDate());
    EXPECT_EQ(r.Dateiname, QStringLiteral("/srv/rekl/RB_4.doc"));
    EXPECT_EQ(r.Grund, 3);
}

// Saving, copying and reading a complaint the database refuses answer the
// failure with its message; nothing is shown.
TEST_F(ReklamationDienst, ChangesAndReadsTheDatabaseRefusesAnswerTheFailure)
{
    // Has to be saved before the trigger exists. Position 1 then has a record and runs into the
    // update, while position 2 has none and runs into the insert.
    ASSERT_TRUE(m_r->Speichern(daten()).ok());
    exec(QStringLiteral("create exception E_REKL_TEST 'Reklamation gesperrt'"));
    // The trigger refuses each insert and update with a known text, which is looked for in the
    // detail below.
    exec(QStringLiteral("create trigger REKLAMATION_TEST for REKLAMATION before insert or update as "
                        "begin exception E_REKL_TEST; end"));
    TReklamationsdaten zwei = daten();
    zwei.Pos = 2;
    struct Fall {
        const char* name;
        std::function<TErgebnis<>()> tun;
        const char* meldung;
    };
    // Changing a record and entering a new one have different messages. The copy goes to position
    // 2, which has no record, and so answers the message of a new one.
    const Fall faelle[] = {
        {"changed", [&] { return TErgebnis<>(m_r->Speichern(daten())); },
         "Problem beim Speichern der Reklamationsdaten zum Auftrag."},
        {"new", [&] { return TErgebnis<>(m_r->Speichern(zwei)); },
         "Problem beim Erfassen der Reklamationsdaten zum Auftrag."},
        {"copied", [&] { return TErgebnis<>(m_r->Uebertragen(daten(), {{800, 2}})); },
         "Problem beim Erfassen der Reklamationsdaten zum Auftrag."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const TErgebnis<> r = f.tun();
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), QString::fromUtf8(f.meldung));
        // The database's own text goes into the detail, apart from the message for the user.
        EXPECT_TRUE(r.Detail().contains(QStringLiteral("Reklamation gesperrt"))) << r.Detail().toStdString();
    }
    // Only the record saved before the trigger is left.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from REKLAMATION")), 1);
    // a position whose copy failed is not marked complained
    EXPECT_NE(scalar(QStringLiteral("select REKLAMATION from AUFPOS where AUFTRAGNR = 800 and AUFPOS = 2")).toString(),
              QStringLiteral("J"));

    // The trigger does not affect reading, so the read needs a fault of its own: a column it
    // selects is gone.
    exec(QStringLiteral("alter table REKLAMATION alter column DATEINAME to DATEINAME_ALT"));
    const TErgebnis<TReklamationsdaten> gelesen = m_r->_Get_Reklamationsdaten(800, 1);
    EXPECT_EQ(gelesen.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(gelesen.Meldung(), QStringLiteral("Problem beim Ermitteln der Reklamationsdaten zum Auftrag."));
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(ReklamationDienst, WithoutAReasonNothingIsWritten)
{
    ASSERT_TRUE(m_r->Speichern(daten()).ok());
    TReklamationsdaten d = daten();
    // -1 stands for no reason chosen.
    d.Grund = -1;
    d.Problem = QStringLiteral("anders");
    const TErgebnis<int> a = m_r->Speichern(d);
    // Refused, not failed: the input is incomplete and the database has no error to report.
    EXPECT_EQ(a.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(a.Meldung(), QStringLiteral("Bitte geben Sie einen Reklamationsgrund an."));
    // The record that was there keeps its old text, so the check comes before any write.
    EXPECT_EQ(m_r->_Get_Reklamationsdaten(800, 1)->Problem, QStringLiteral("Grat an der Kante"));
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(ReklamationDienst, CopiesToFurtherPositionsMarkThemAndKeepExistingRecords)
{
    // position 2 had its own complaint before, by another user on another day
    exec(QStringLiteral("insert into REKLAMATION (AUFTRAGNR, POS, DATUM, ORIGINALAUFTRAGNR, ORIGINALPOS, GRUND, PROBLEM, "
                        "BENUTZER) values (800, 2, '2026-11-02', 650, 9, 1, 'alt', 'ANNA')"));
    ASSERT_TRUE(m_r->Speichern(daten()).ok());
    // Position 2 already has a record and is updated, position 3 has none and gets a new one. With
    // the record of position 1 that makes three.
    ASSERT_TRUE(m_r->Uebertragen(daten(), {{800, 2}, {800, 3}}).ok());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from REKLAMATION")), 3);
    const TReklamationsdaten zwei = m_r->_Get_Reklamationsdaten(800, 2).wertOder({});
    // The problem and the reason are overwritten by the copy, but the date, user and origin of the
    // older record stay.
    EXPECT_EQ(zwei.Problem, QStringLiteral("Grat an der Kante"));
    EXPECT_EQ(zwei.Grund, 3);
    EXPECT_EQ(zwei.Datum, QDate(2026, 11, 2));
    EXPECT_EQ(zwei.Benutzer, QStringLiteral("ANNA"));
    // Order and position in one number: 650 * 100 + 9 = 65009, the origin it had before, not the
    // 70004 of the copied data.
    EXPECT_EQ(zwei.OriginalAuftragNr * 100 + zwei.OriginalPos, 65009);
    const TReklamationsdaten drei = m_r->_Get_Reklamationsdaten(800, 3).wertOder({});
    // The new record takes over the origin of the copied complaint: 700 * 100 + 4 = 70004.
    EXPECT_EQ(drei.OriginalAuftragNr * 100 + drei.OriginalPos, 70004);
    // the positions' flags, also where it was empty
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFPOS where AUFTRAGNR = 800 and AUFPOS in (2, 3) and "
                                    "REKLAMATION = 'J'")),
              2);
}

TEST_F(ReklamationDienst, TheTurnoverOfACustomerInADeliveryRange)
{
    // Together with the fixture's positions, which are worth 0, these three rows give all the sums
    // below.
    position(801, 1, "10001", 100, "2027-01-05");
    position(801, 2, "10001", 40, "2027-02-05");
    position(802, 1, "10002", 7, "2027-01-06");
    struct Fall {
        const char* kunde;
        QDate von, bis;
        double summe;
    };
    // Everything is 100 + 40 + 7 = 147, customer 10001 alone 140 and in January 100. From 6
    // January on the 100 of the fifth falls out, leaving 40 + 7 = 47. An empty customer or an
    // empty date sets no limit.
    const Fall faelle[] = {
        {"", {}, {}, 147},
        {"10001", {}, {}, 140},
        {"10001", QDate(2027, 1, 1), QDate(2027, 1, 31), 100},
        {"", QDate(2027, 1, 6), {}, 47},
        // an end before the start is no end
        {"", QDate(2027, 1, 6), QDate(2027, 1, 1), 47},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.kunde);
        EXPECT_DOUBLE_EQ(m_r->_Get_Auftragsumsatz(QLatin1String(f.kunde), f.von, f.bis), f.summe);
    }
}

TEST_F(ReklamationDienst, AReasonInUseKeepsItsNumberAndStays)
{
    const TErgebnis<int> a = m_r->Grund_Anlegen(QStringLiteral("Maßabweichung"));
    ASSERT_TRUE(a);
    // A reason has two numbers: NUMMER identifies the row and is what Grund_Anlegen() answers,
    // GRUNDNR is the one users see and complaints store. A new reason starts with both equal.
    const int grundNr = scalar(QStringLiteral("select GRUNDNR from REKLAMATIONSGRUND where NUMMER = %1").arg(*a)).toInt();
    EXPECT_EQ(grundNr, *a);
    const TErgebnis<int> b = m_r->Grund_Anlegen(QStringLiteral("Oberfläche"));
    ASSERT_TRUE(b);

    // unused: renumbered freely, but never onto another reason's number
    EXPECT_TRUE(m_r->Grund_Aendern({*a, 40, QStringLiteral("Maßabweichung")}));
    // 40 has just gone to the first reason, so the second may not take it. The refusal leaves the
    // second with its first number, which the check with the quality report relies on.
    const TErgebnis<int> doppelt = m_r->Grund_Aendern({*b, 40, QStringLiteral("Oberfläche")});
    EXPECT_EQ(doppelt.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(doppelt.Meldung(), QStringLiteral("Die Grund-Nr. ist bereits vergeben."));

    TReklamationsdaten d = daten();
    // The complaint stores the GRUNDNR, not NUMMER. From here on reason 40 is in use.
    d.Grund = 40;
    ASSERT_TRUE(m_r->Speichern(d).ok());
    struct Fall {
        const char* name;
        std::function<TErgebnis<int>()> aendern;
    };
    // Both would leave the complaint with a number that leads to no reason, so both are refused.
    const Fall faelle[] = {
        {"renumbered", [&] { return m_r->Grund_Aendern({*a, 41, QStringLiteral("Maß")}); }},
        {"deleted", [&] { return m_r->Grund_Loeschen(*a); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const TErgebnis<int> r = f.aendern();
        EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
        EXPECT_EQ(r.Meldung(), QStringLiteral("Der Reklamationsgrund wird noch verwendet."));
        // Refusing has to leave the row untouched as well, not only answer the message.
        EXPECT_EQ(scalar(QStringLiteral("select GRUNDNR from REKLAMATIONSGRUND where NUMMER = %1").arg(*a)).toInt(), 40);
    }
    // its description may change
    EXPECT_TRUE(m_r->Grund_Aendern({*a, 40, QStringLiteral("Maß")}));
    // The description is found by GRUNDNR, so the complaint shows the new text at once.
    EXPECT_EQ(m_r->Grundbezeichnung(40), QStringLiteral("Maß"));
    // a reason only a quality report names is kept as well
    exec(QStringLiteral("insert into QS_MELDUNG (TYP_HERKUNFT, ERSTELLT_AM, REKLAMATIONSGRUND_NR) values ('K', "
                        "current_timestamp, %1)")
             .arg(*b));
    // No complaint uses this reason; the quality report alone is enough to keep it from being
    // deleted.
    EXPECT_FALSE(m_r->Grund_Loeschen(*b));
    EXPECT_TRUE(berichte().isEmpty());

    QStringList namen;
    const TErgebnis<QList<TReklamationsgrund>> gruende = m_r->_Get_Reklamationsgruende();
    ASSERT_TRUE(gruende.ok());
    for (const TReklamationsgrund& g : *gruende)
        namen << g.Bezeichnung;
    // Both reasons are still there, the first with its new description.
    EXPECT_EQ(namen, (QStringList{"Maß", "Oberfläche"}));
}

// A change the database fails for another reason than its rules: the answer
// is the error with the message and the database's text, and nothing is
// shown by the service; the reason stays as it was.
TEST_F(ReklamationDienst, AFailingChangeOfAReasonIsTheErrorWithTheDatabasesText)
{
    const TErgebnis<int> a = m_r->Grund_Anlegen(QStringLiteral("Maßabweichung"));
    ASSERT_TRUE(a);
    exec(QStringLiteral("create exception E_GRUND_TEST 'Grund gesperrt'"));
    // Covers update and delete, the two operations under test.
    exec(QStringLiteral("create trigger REKLAMATIONSGRUND_TEST for REKLAMATIONSGRUND before update or delete as "
                        "begin exception E_GRUND_TEST; end"));
    struct Fall {
        const char* name;
        std::function<TErgebnis<int>()> aendern;
    };
    // The reason is not in use and 41 is free, so the service's own rules let both through and the
    // trigger is what stops them.
    const Fall faelle[] = {
        {"changed", [&] { return m_r->Grund_Aendern({*a, 41, QStringLiteral("Maß")}); }},
        {"deleted", [&] { return m_r->Grund_Loeschen(*a); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const TErgebnis<int> r = f.aendern();
        // Fehler, where a broken rule would give Abgelehnt. Callers can tell the two apart by this
        // kind.
        ASSERT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Speichern der Reklamationsgründe."));
        EXPECT_TRUE(r.Detail().contains(QStringLiteral("Grund gesperrt"))) << r.Detail().toStdString();
        // Number and description in one text: a reason with number 1 gives "1Maßabweichung". This
        // shows in one check that neither was changed.
        EXPECT_EQ(scalar(QStringLiteral("select GRUNDNR || BEZEICHNUNG from REKLAMATIONSGRUND where NUMMER = %1").arg(*a))
                      .toString(),
                  QString::number(*a) + QStringLiteral("Maßabweichung"));
    }
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
    // Puts the class name and a dot before the name of the routine.
    EXPECT_EQ(T_dataReklamation::Grund_Routine(QStringLiteral("Grund_Loeschen()")),
              QStringLiteral("T_dataReklamation.Grund_Loeschen()"));
}

// A reason written from the list of reasons: a new one takes the typed
// GRUNDNR or its own number, a change is written by its number; the list
// reads them by GRUNDNR. A failing insert and a failing read answer the
// error with the database's text and show nothing.
TEST_F(ReklamationDienst, ReasonsOfTheListAreWrittenAndReadThroughTheService)
{
    // The fields are NUMMER, GRUNDNR and description, and true means a new reason. A GRUNDNR of 0
    // counts as not typed, so the reason takes its own NUMMER.
    const TErgebnis<int> a = m_r->Grund_Speichern({0, 0, QStringLiteral("Rost")}, true);
    ASSERT_TRUE(a) << a.Meldung().toStdString();
    // A typed GRUNDNR is kept: 5 is stored whatever NUMMER the row gets.
    const TErgebnis<int> b = m_r->Grund_Speichern({0, 5, QStringLiteral("Kratzer")}, true);
    ASSERT_TRUE(b) << b.Meldung().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select GRUNDNR from REKLAMATIONSGRUND where NUMMER = %1").arg(*a)).toInt(), *a);
    EXPECT_EQ(scalar(QStringLiteral("select GRUNDNR from REKLAMATIONSGRUND where NUMMER = %1").arg(*b)).toInt(), 5);
    // With false the row is found by NUMMER, so GRUNDNR can change from 5 to 6 along with the
    // text.
    EXPECT_TRUE(m_r->Grund_Speichern({*b, 6, QStringLiteral("Kratzer tief")}, false));
    // 6 was given to the other reason one step earlier; a new reason is refused on a taken number
    // just as a changed one is.
    const TErgebnis<int> doppelt = m_r->Grund_Speichern({0, 6, QStringLiteral("Doppelt")}, true);
    EXPECT_EQ(doppelt.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(doppelt.Meldung(), QStringLiteral("Die Grund-Nr. ist bereits vergeben."));

    const TErgebnis<QList<TReklamationsgrund>> liste = m_r->Gruende_Lesen();
    ASSERT_TRUE(liste);
    QStringList gelesen;
    for (const TReklamationsgrund& g : *liste)
        gelesen << QStringLiteral("%1 %2").arg(g.GrundNr).arg(g.Bezeichnung);
    // The expected order holds only if the number of "Rost" is below 6, since the list is sorted
    // by GRUNDNR. This says so plainly if the numbering should ever change.
    ASSERT_LT(*a, 6);
    EXPECT_EQ(gelesen, (QStringList{QStringLiteral("%1 Rost").arg(*a), QStringLiteral("6 Kratzer tief")}));

    exec(QStringLiteral("create exception E_GRUND_TEST 'Grund gesperrt'"));
    // Refuses only inserts; the two reasons above are already stored.
    exec(QStringLiteral("create trigger REKLAMATIONSGRUND_TEST for REKLAMATIONSGRUND before insert as "
                        "begin exception E_GRUND_TEST; end"));
    const TErgebnis<int> neu = m_r->Grund_Speichern({0, 0, QStringLiteral("Riss")}, true);
    ASSERT_EQ(neu.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(neu.Meldung(), QStringLiteral("Problem beim Speichern der Reklamationsgründe."));
    EXPECT_TRUE(neu.Detail().contains(QStringLiteral("Grund gesperrt"))) << neu.Detail().toStdString();
    // Still the two reasons from before: neither the refused duplicate nor the failed insert left
    // a row.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from REKLAMATIONSGRUND")), 2);

    // Takes away a column that the list reads, so the read fails too.
    exec(QStringLiteral("alter table REKLAMATIONSGRUND alter column BEZEICHNUNG to BEZ_ALT"));
    const TErgebnis<QList<TReklamationsgrund>> fehler = m_r->Gruende_Lesen();
    ASSERT_EQ(fehler.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(fehler.Meldung(), QStringLiteral("Problem beim Ermitteln der Reklamationsgründe."));
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
}

// The complaint report: the template filled with the original order's
// address and position and the user's contact data, stored under the next
// report number in the complaint folder; the template stays as it was.
TEST_F(ReklamationDienst, TheComplaintReportIsWrittenFromTheTemplate)
{
    // A folder of the test's own, so the report and the template copy do not land in a shared
    // place.
    const QString ordner = mv::testing::ownTestDir() + QStringLiteral("/Reklamation/");
    QDir().mkpath(ordner);
    const QString alt = Reklamation_Verzeichnis;
    // The folder setting is global. The guard puts the old value back even if an assertion ends
    // the test early, so later tests do not see this folder.
    const auto zurueck = qScopeGuard([&] { Reklamation_Verzeichnis = alt; });

    // Address and order data belong to order 700, the original named in daten(), not to the
    // complaint order 800.
    exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, NAME, STRASSE, PLZ_ORT, BESTELLNR, BESTDATUM) values "
                        "(700, '10001', 'Alpha Maschinenbau GmbH', 'Am Ring 1', '80331 München', '4711', '2027-01-05')"));
    // The article text contains a line break, which the report has to show as a blank: "Welle
    // gehärtet".
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, ARTIKELNR, ARTIKELBEZ) values (7001, 700, 4, "
                        "'AB-1', 'Welle' || ascii_char(13) || ascii_char(10) || 'gehärtet')"));
    // USERNAME matches the test's user TESTER; through it the report finds the name and the mail
    // address.
    exec(QStringLiteral("insert into USERDATEN (NUMMER, NAME, USERNAME, USERTELEFON, USEREMAIL) values (9, 'Tina Tester', "
                        "'TESTER', '0911 123', 'tina@example.com')"));
    TReklamationsdaten d = daten();
    // A line break here too, expected as a blank in the finished report.
    d.Problem = QStringLiteral("Grat\r\nan der Kante");

    // without the folder or the template nothing is drawn or written
    const QString stand = QStringLiteral("select gen_id(GEN_REKLBERICHT, 0) from rdb$database");
    // gen_id with a step of 0 reads the generator without moving it on, so looking at it uses up
    // no report number.
    const int vorher = scalar(stand).toInt();
    Reklamation_Verzeichnis.clear();
    TErgebnis<QString> b = m_r->Reklamationsbericht_Erstellen(d);
    EXPECT_EQ(b.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_TRUE(b.Meldung().startsWith(QStringLiteral("Das Reklamationsverzeichnis konnte nicht gefunden werden.")));
    // Now the folder is there but the template is not, which is the second refusal.
    Reklamation_Verzeichnis = ordner;
    b = m_r->Reklamationsbericht_Erstellen(d);
    EXPECT_EQ(b.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_TRUE(b.Meldung().contains(QStringLiteral("Vorlage_Reklamation.doc")));
    // Neither refused call has drawn a number. A check made after drawing would leave gaps in the
    // report numbers.
    EXPECT_EQ(scalar(stand).toInt(), vorher);

    // The copy goes to the place where the service looks for its template, so the folder setting
    // has to be in force by now.
    ASSERT_TRUE(QFile::copy(QStringLiteral(MV_QUALITAET_VORLAGEN "/Vorlage_Reklamation.doc"), T_dataReklamation::Vorlage()));
    b = m_r->Reklamationsbericht_Erstellen(d);
    ASSERT_TRUE(b) << b.Meldung().toStdString() << b.Detail().toStdString();
    // The first number after the unchanged generator: if it stood at 0, the file is RB_1.doc.
    EXPECT_EQ(*b, ordner + QStringLiteral("RB_%1.doc").arg(vorher + 1));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    // The finished document is read back as text, so the checks see what was really written to the
    // file.
    const QString text = mv::office::documentText(*b);
    // One text for each source: customer address, order number with its date written as
    // 05.01.2027, article, problem, user data and the report number, which has to match the one in
    // the file name.
    for (const QString& s : {QStringLiteral("Alpha Maschinenbau GmbH"), QStringLiteral("Nr.: 4711  vom 05.01.2027"),
                             QStringLiteral("Welle gehärtet"), QStringLiteral("Grat an der Kante"),
                             QStringLiteral("Tina Tester"), QStringLiteral("tina@example.com"),
                             QStringLiteral("Reklamationsbericht Nr.: %1").arg(vorher + 1)})
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    // The placeholder is still in the template, so the service filled a copy and the next report
    // can start from it again.
    EXPECT_TRUE(mv::office::documentText(T_dataReklamation::Vorlage()).contains(QStringLiteral("[AName]")));
}

} // namespace
