// The customers' discount groups: what is stored is what the documents read,
// the two readings, the notices after the commit, input that is no date or
// number, and that the service never opens a box.
#include <gtest/gtest.h>

#include "articles/daten/kundenrabatte.h"
#include "core/data/aenderungsdienst.h"
#include "core/data/datenzugriff.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"

namespace {

// Two customers, two groups and one stored assignment, number 1, are the starting point. Customer
// 00420 and group 007 have leading zeros that would be lost if a number were treated as an integer
// on the way.
class KundenRabatte : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10001', 'ALPHA')"));
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('00420', 'NULLEN')"));
        exec(QStringLiteral("insert into RABATTGRUPPEN (RABATTGRUPPE, RABATTBEZ) values ('007', 'Stammkunden')"));
        exec(QStringLiteral("insert into RABATTGRUPPEN (RABATTGRUPPE, RABATTBEZ) values ('A', 'Händler')"));
        exec(QStringLiteral("insert into PREISE (NUMMER, TYP, KUNDENNR, RABATTGRUPPENR, WERT, WERTART, GUELTIGVON) values "
                            "(1, 'R', '10001', 'A', 5, 'Prozent', '01.01.2024')"));
        // an article price of the same customer is no assignment
        exec(QStringLiteral("insert into PREISE (NUMMER, TYP, KUNDENNR, ARTIKELNR, WERT) values (2, 'P', '10001', 'W1', 9)"));
        // The next number drawn is 11, clear of the seeded rows 1 and 2. The tests rely on it,
        // both in their queries and in the expected notices.
        exec(QStringLiteral("set generator GEN_PREISE to 10"));
        m_dienst = std::make_unique<TKundenRabatte>();
        TAenderungsdienst::Instanz().Abonnieren(&m_empfaenger, QStringLiteral("PREISE"),
                                               [this](const TAenderung& a) {
                                                   // A notice is kept as key and kind of change, so the
                                                   // list shows which row was told, how and in what
                                                   // order: 11:0 after the insert of row 11, 11:1 after
                                                   // its change.
                                                   m_notizen << a.Schluessel + QLatin1Char(':')
                                                                    + QString::number(a.Aenderungsart);
                                               });
    }
    void TearDown() override
    {
        m_dienst.reset();
        // Standing in the teardown, this check covers the tests of the fixture without their
        // asking for it. It has to come before the base teardown, while m_boxen can still be read.
        EXPECT_TRUE(m_boxen->texts().isEmpty()) << m_boxen->texts().join(QLatin1Char('\n')).toStdString();
        StammdatenTest::TearDown();
    }
    // the percent the documents give the customer's group on a day
    double rabatt(const QString& kunde, const QString& gruppe, const QString& tag)
    {
        // The reading has a transaction of its own, so it sees what the service has committed and
        // not what is still pending.
        mv::db::Transaction t;
        return datenzugriff::festProzedurAusgabe(datenzugriff::gebunden(&t), QStringLiteral("GLOB_GET_KD_RG_RABATT"),
                                                 {{QStringLiteral("KDNR"), kunde},
                                                  {QStringLiteral("RABGRUPPE"), gruppe},
                                                  {QStringLiteral("DATUM"), QDate::fromString(tag, QStringLiteral("dd.MM.yyyy"))}},
                                                 QStringLiteral("RABATT"))
            .toDouble();
    }
    // The values keep the order of the rows, so a comparison also checks the sorting. A row
    // without the field gives an empty text, and the list stays as long as the result.
    static QStringList werte(const QList<QVariantMap>& zeilen, const char* feld)
    {
        QStringList l;
        for (const QVariantMap& z : zeilen)
            l << z.value(QLatin1String(feld)).toString();
        return l;
    }
    std::unique_ptr<TKundenRabatte> m_dienst;
    QObject m_empfaenger;
    QStringList m_notizen;
};

TEST_F(KundenRabatte, AStoredAssignmentIsWhatTheDocumentsRead)
{
    // a new assignment of the customer with leading zeros: number, today,
    // "Prozent"; not stored before it is saved
    const TErgebnis<QVariantMap> neu = m_dienst->_Zuordnung_Vorbelegen(QStringLiteral("00420"), QString());
    ASSERT_TRUE(neu) << neu.Meldung().toStdString();
    EXPECT_EQ(neu->value("NUMMER").toInt(), 11);
    EXPECT_EQ(neu->value("KUNDENNR").toString(), QStringLiteral("00420"));
    EXPECT_EQ(neu->value("GUELTIGVON").toDateTime(), QDate::currentDate().startOfDay());
    EXPECT_EQ(neu->value("WERTART").toString(), QStringLiteral("Prozent"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PREISE where NUMMER = 11")), 0);

    // the group picked and the percent typed as text, as the list has them
    QVariantMap z = *neu;
    z.insert(QStringLiteral("RABATTGRUPPENR"), QStringLiteral("007"));
    // The decimal comma has to be understood on saving: the documents read 7.5 further down.
    z.insert(QStringLiteral("WERT"), QStringLiteral("7,5"));
    z.insert(QStringLiteral("GUELTIGVON"), QStringLiteral("01.02.2025"));
    // An empty text means no end of validity and has to arrive as null, which the query below
    // shows as '-'.
    z.insert(QStringLiteral("GUELTIGBIS"), QStringLiteral(""));
    // The flag chooses between insert (true) and update (false); the number comes from the map in
    // both cases.
    ASSERT_TRUE(m_dienst->_Zuordnung_Speichern(z, true));
    // In SQL one null makes the whole concatenation null, so the comparison also proves that the
    // columns without coalesce are filled.
    EXPECT_EQ(scalar(QStringLiteral("select TYP || '|' || KUNDENNR || '|' || RABATTGRUPPENR || '|' || WERTART || '|' || "
                                    "coalesce(GUELTIGBIS, '-') from PREISE where NUMMER = 11"))
                  .toString(),
              QStringLiteral("R|00420|007|Prozent|-"));
    // The validity begins on 01.02.2025: 01.03. lies inside it, while 31.01. is the last day
    // without the discount.
    EXPECT_DOUBLE_EQ(rabatt(QStringLiteral("00420"), QStringLiteral("007"), QStringLiteral("01.03.2025")), 7.5);
    EXPECT_DOUBLE_EQ(rabatt(QStringLiteral("00420"), QStringLiteral("007"), QStringLiteral("31.01.2025")), 0);
    EXPECT_EQ(m_notizen, QStringList{"11:0"});

    // changed: the end of the validity ends the discount
    z.insert(QStringLiteral("GUELTIGBIS"), QDate(2025, 3, 31).startOfDay());
    ASSERT_TRUE(m_dienst->_Zuordnung_Speichern(z, false));
    // The last valid day is 31.03.2025, so the day after gives 0.
    EXPECT_DOUBLE_EQ(rabatt(QStringLiteral("00420"), QStringLiteral("007"), QStringLiteral("01.04.2025")), 0);
    EXPECT_EQ(m_notizen.last(), QStringLiteral("11:1"));

    // deleted: only the assignment goes
    ASSERT_TRUE(m_dienst->_Zuordnung_Loeschen(1));
    // Number 2 is the article price, not an assignment. The call succeeds all the same but leaves
    // the row alone, so one of the two rows remains in the count below.
    ASSERT_TRUE(m_dienst->_Zuordnung_Loeschen(2));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PREISE where NUMMER in (1, 2)")), 1);
    EXPECT_DOUBLE_EQ(rabatt(QStringLiteral("10001"), QStringLiteral("A"), QStringLiteral("01.03.2025")), 0);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(KundenRabatte, TheAssignmentsOfACustomerAndOfAGroup)
{
    // This time the group is given and the customer left open, the reverse of the first test; the
    // missing half is filled in before saving.
    QVariantMap z = *m_dienst->_Zuordnung_Vorbelegen(QString(), QStringLiteral("A"));
    z.insert(QStringLiteral("KUNDENNR"), QStringLiteral("00420"));
    z.insert(QStringLiteral("WERT"), 3);
    ASSERT_TRUE(m_dienst->_Zuordnung_Speichern(z, true));

    const TErgebnis<QList<QVariantMap>> kunde = m_dienst->_Zuordnungen_Des_Kunden(QStringLiteral("10001"));
    ASSERT_TRUE(kunde);
    EXPECT_EQ(werte(*kunde, "NUMMER"), QStringList{"1"});
    EXPECT_EQ(werte(*kunde, "RABATTBEZ"), QStringList{"Händler"});
    const TErgebnis<QList<QVariantMap>> gruppe = m_dienst->_Zuordnungen_Der_Rabattgruppe(QStringLiteral("A"));
    ASSERT_TRUE(gruppe);
    // Customer 00420 comes first although its assignment has the higher number, 11 against 1, so
    // the list is not in the order of entry. By search name ALPHA would lead.
    EXPECT_EQ(werte(*gruppe, "KUNDENNR"), (QStringList{"00420", "10001"}));
    EXPECT_EQ(werte(*gruppe, "SUCHNAME"), (QStringList{"NULLEN", "ALPHA"}));
    // A group nobody is assigned to gives an empty list and not an error.
    EXPECT_TRUE(m_dienst->_Zuordnungen_Der_Rabattgruppe(QStringLiteral("007"))->isEmpty());
}

TEST_F(KundenRabatte, InputThatIsNoDateOrNumberIsRefusedAndNothingStored)
{
    struct Fall {
        const char* feld;
        const char* wert;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"GUELTIGVON", "32.01.2025", "'32.01.2025' ist kein gültiges Datum."},
        {"GUELTIGBIS", "morgen", "'morgen' ist kein gültiges Datum."},
        {"WERT", "5%", "'5%' ist keine gültige Zahl."},
        {"ABMENGE", "viel", "'viel' ist keine gültige Zahl."},
    };
    // The map is built anew in each round, so a case carries just its own wrong value and the
    // message can be traced to that field.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.feld);
        QVariantMap z = *m_dienst->_Zuordnung_Vorbelegen(QStringLiteral("10001"), QStringLiteral("007"));
        z.insert(QLatin1String(f.feld), QLatin1String(f.wert));
        const TErgebnis<> r = m_dienst->_Zuordnung_Speichern(z, true);
        // Wrong input counts as refused, which callers can tell apart from a failure of the
        // database.
        EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
        EXPECT_EQ(r.Meldung(), QString::fromUtf8(f.meldung));
    }
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PREISE where TYP = 'R'")), 1);
    EXPECT_TRUE(m_notizen.isEmpty());
}

TEST_F(KundenRabatte, AFailedWriteIsRolledBackAndToldNobody)
{
    QVariantMap z = *m_dienst->_Zuordnung_Vorbelegen(QStringLiteral("10001"), QStringLiteral("007"));
    // the number of an existing row: the database refuses the insert
    z.insert(QStringLiteral("NUMMER"), 1);
    // The insert flag matters here: number 1 exists, so an insert collides with it, where an
    // update would have overwritten the row.
    const TErgebnis<> r = m_dienst->_Zuordnung_Speichern(z, true);
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.Meldung().startsWith(QStringLiteral("Fehler beim Anlegen der Rabattzuordnung."))) << r.Meldung().toStdString();
    // The stored row still has group A and not the 007 of the failed attempt.
    EXPECT_EQ(scalar(QStringLiteral("select RABATTGRUPPENR from PREISE where NUMMER = 1")).toString(), QStringLiteral("A"));
    // Notices follow the commit, and there was none.
    EXPECT_TRUE(m_notizen.isEmpty());
    EXPECT_TRUE(berichte().isEmpty());
}

} // namespace
