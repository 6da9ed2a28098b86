// The batch data module: the lookups other areas call, batch numbers and
// the batch record.
#include <gtest/gtest.h>

#include "core/data/testing/stammdatentest.h"
#include "stock/daten/datachargen.h"

namespace {

// Checks the batch data module against a test database. Each test inserts its rows by plain SQL
// through charge() or exec(), commits them with festschreiben() and then calls T_dataChargen,
// comparing what it returns or leaves in CHARGEN with those known rows. The module lives from
// SetUp to TearDown inside the lifetime of the base fixture, which supplies the transaction m_tr
// and the helpers exec() and anzahl().
class Chargen : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_chargen = std::make_unique<T_dataChargen>();
    }
    void TearDown() override
    {
        m_chargen.reset();
        StammdatenTest::TearDown();
    }
    // NUMMER comes from the generator, while nr becomes the CHARGENNUMMER the lookups work with.
    // Without a supplier number the column gets an empty string, not null.
    void charge(int nr, const QString& teil, const QString& geloescht = QStringLiteral("N"),
                const QString& lieferant = QString())
    {
        exec(QStringLiteral("insert into CHARGEN (NUMMER, CHARGENNUMMER, TEILENUMMER, TEILEART, GELOESCHT, "
                            "CHARGENNUMMER_LIEFERANT) values (gen_id(GEN_CHARGEN_ID, 1), %1, '%2', 'A', '%3', '%4')")
                 .arg(nr)
                 .arg(teil, geloescht, lieferant));
    }
    void festschreiben()
    {
        if (m_tr->active())
            m_tr->commit();
    }
    std::unique_ptr<T_dataChargen> m_chargen;
};

TEST_F(Chargen, LookupsGiveTheTenHighestBatchesOfAPartAndTheSuppliersNumber)
{
    // Twelve batches against a limit of ten: 10012 down to 10003 are expected, and 10001 and 10002
    // fall off the end.
    for (int i = 1; i <= 12; ++i)
        charge(10000 + i, QStringLiteral("WELLE-1"), i == 12 ? QStringLiteral("J") : QStringLiteral("N"));
    // WELLE-10 starts with WELLE-1, so its higher number 20001 would head the first list if the
    // exact lookup matched by prefix.
    charge(20001, QStringLiteral("WELLE-10"), QStringLiteral("N"), QStringLiteral("L-77"));
    charge(20002, QStringLiteral("WELLE_2"));
    festschreiben();

    const QStringList zehn = m_chargen->_Get_Chargen_TeileNr(QStringLiteral("WELLE-1"));
    ASSERT_EQ(zehn.size(), 10);
    EXPECT_EQ(zehn.first(), QStringLiteral("10012"));  // deleted, still listed
    EXPECT_EQ(zehn.last(), QStringLiteral("10003"));
    // With true the text is a pattern: it matches the twelve WELLE-1 batches and 20001, again cut
    // to ten. Without it the percent sign is an ordinary character and no part has that number.
    const QStringList aehnlich = m_chargen->_Get_Chargen_TeileNr(QStringLiteral("WELLE-1%"), true);
    ASSERT_EQ(aehnlich.size(), 10);
    EXPECT_EQ(aehnlich.first(), QStringLiteral("20001"));
    EXPECT_TRUE(m_chargen->_Get_Chargen_TeileNr(QStringLiteral("WELLE-1%")).isEmpty());

    // The full list has no limit of ten and runs upwards: 12 + 2 = 14 numbers.
    const QStringList alle = m_chargen->_Get_Chargen();
    ASSERT_EQ(alle.size(), 14);
    EXPECT_EQ(alle.first(), QStringLiteral("10001"));
    EXPECT_EQ(alle.last(), QStringLiteral("20002"));

    EXPECT_EQ(m_chargen->_Get_ChargenNr_Lieferant(20001), QStringLiteral("L-77"));
    QString text = QStringLiteral("vorher");
    // For an unknown batch the overload with an output text returns false and leaves the text as
    // it was; the other one returns an empty string.
    EXPECT_FALSE(m_chargen->_Get_ChargenNr_Lieferant(99999, text));
    EXPECT_EQ(text, QStringLiteral("vorher"));
    EXPECT_EQ(m_chargen->_Get_ChargenNr_Lieferant(99999), QString());
}

TEST_F(Chargen, NewBatchNumbersSkipNumbersInUseAndTheRecordRoundTrips)
{
    exec(QStringLiteral("alter sequence GEN_ALLGEMEIN_CHARGENNUMMER restart with 10000"));
    festschreiben();
    charge(10000, QStringLiteral("X"));
    charge(10001, QStringLiteral("X"));
    festschreiben();
    // 10000 and 10001 are taken, so the first call has to go on to 10002. The second gives 10003
    // although 10002 has not been saved yet: drawing a number already uses it up.
    const int a = m_chargen->_Chargennummer_NextNummer();
    const int b = m_chargen->_Chargennummer_NextNummer();
    EXPECT_EQ(a, 10002);
    EXPECT_EQ(b, 10003);

    TChargeSatz s;
    s.CHARGENNUMMER = a;
    s.TEILEART = QStringLiteral("A");
    s.TEILENUMMER = QStringLiteral("WELLE-1");
    s.CHARGENNUMMER_LIEFERANT = QStringLiteral("L-1");
    s.BEMERKUNG = QStringLiteral("geprüft");
    // true inserts, false updates. The order and supplier numbers are not set here and come back
    // as -1, the value for none.
    m_chargen->_Daten_Speichern(s, true);
    TChargeSatz g;
    ASSERT_TRUE(m_chargen->_Daten_Ermitteln(a, g));
    EXPECT_EQ(g.TEILENUMMER, QStringLiteral("WELLE-1"));
    EXPECT_EQ(g.BESTELLNR, -1);
    EXPECT_EQ(g.LIEFERANTNR, -1);
    EXPECT_EQ(g.BEMERKUNG, QStringLiteral("geprüft"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from CHARGEN where CHARGENNUMMER = %1 and ERFASSUNG_DATUM is not "
                                    "null and NUMMER > 0")
                         .arg(a)),
              1);
    g.GELOESCHT = QStringLiteral("J");
    m_chargen->_Daten_Speichern(g, false);
    ASSERT_TRUE(m_chargen->_Daten_Ermitteln(a, g));
    EXPECT_EQ(g.GELOESCHT, QStringLiteral("J"));
    // b was drawn but no record was saved under it, so there is nothing to find.
    EXPECT_FALSE(m_chargen->_Daten_Ermitteln(b, g));
    // a second insert of the same number is refused by the database
    EXPECT_THROW(m_chargen->_Daten_Speichern(s, true), std::exception);
    // An update that meets no row throws instead of passing silently.
    g.CHARGENNUMMER = b;
    EXPECT_THROW(m_chargen->_Daten_Speichern(g, false), std::exception);
}

TEST_F(Chargen, ReferenceChecksFindOnlyExistingRows)
{
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ) values ('WELLE-1', 'Welle')"));
    festschreiben();
    EXPECT_TRUE(m_chargen->_Teil_Existiert(QStringLiteral("A"), QStringLiteral("WELLE-1")));
    EXPECT_FALSE(m_chargen->_Teil_Existiert(QStringLiteral("A"), QStringLiteral("WELLE-2")));
    // Material numbers are numeric; a text that is no number counts as not found and raises no
    // error. An empty number passes, as does the blank order number below, so optional fields can
    // stay empty.
    EXPECT_FALSE(m_chargen->_Teil_Existiert(QStringLiteral("M"), QStringLiteral("keine Zahl")));
    EXPECT_TRUE(m_chargen->_Teil_Existiert(QStringLiteral("M"), QString()));
    EXPECT_FALSE(m_chargen->_Lieferant_Existiert(QStringLiteral("4711")));
    EXPECT_FALSE(m_chargen->_Bestellung_Existiert(QStringLiteral("12")));
    EXPECT_TRUE(m_chargen->_Bestellung_Existiert(QStringLiteral(" ")));
}

} // namespace
