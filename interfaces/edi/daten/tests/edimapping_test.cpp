// The verify rules and field mappings of a partner's type against a real
// database: the administrator mode before every write, rules added and
// removed, the target columns of the incoming orders for the orders type
// only, mappings saved row by row up to the first failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/data/testing/stammdatentest.h"
#include "core/diagnostics/testedb.h"
#include "interfaces/edi/daten/edimapping.h"

namespace mv::testing {

// Runs the mapping service against the test database and checks both its answers and the rows it
// leaves behind. The fixture answers the service's administrator question from m_admin, so a test
// grants or withdraws the right between two calls by setting that member. The rule test and the
// save test first prove that a refused write leaves the table empty, then repeat it with the right
// granted. The save test carries one list through load, edit, save and reload, because saving
// updates the flags and numbers of the rows in place.
class EdiMapping : public StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        // The lambda reads m_admin when it is called, not when it is installed, so a changed value
        // counts from the next service call on.
        Administratormodus_Abfrage() = [this] { return m_admin; };
        m_dienst = std::make_unique<TEDI_Mapping_Dienst>();
    }
    void TearDown() override
    {
        m_dienst.reset();
        // The hook outlives the fixture and its lambda holds this; left installed, it would point
        // to a destroyed object after the test.
        Administratormodus_Abfrage() = nullptr;
        StammdatenTest::TearDown();
    }
    static TEDI_Mapping_Zeile& zeile(QList<TEDI_Mapping_Zeile>& l, const char* feld)
    {
        const auto i = std::find_if(l.begin(), l.end(), [&](const TEDI_Mapping_Zeile& z) { return z.Feld == QLatin1String(feld); });
        EXPECT_NE(i, l.end()) << feld;
        return *i;
    }
    bool m_admin = true;
    std::unique_ptr<TEDI_Mapping_Dienst> m_dienst;
};

TEST_F(EdiMapping, VerifyRulesAreAddedAndRemovedByTheAdministrator)
{
    m_admin = false;
    const TErgebnis<int> verweigert = m_dienst->_Verify_Daten_Add(5, QStringLiteral("/UNB/S003"), QStringLiteral("XYZ"));
    EXPECT_FALSE(verweigert);
    EXPECT_TRUE(verweigert.Meldung().startsWith(QStringLiteral("Diese Funktion kann nur durch den Administrator")));
    // The empty table shows that the refusal comes before the insert, not after it.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EDI_VERIFY_DATEN")), 0);

    m_admin = true;
    const TErgebnis<int> a = m_dienst->_Verify_Daten_Add(5, QStringLiteral("/UNB/S003"), QStringLiteral("XYZ"));
    ASSERT_TRUE(a);
    ASSERT_TRUE(m_dienst->_Verify_Daten_Add(5, QStringLiteral("/UNH/0062"), QString()));
    // A rule of another assignment: three rules are added in all, but the list for 5 must hold
    // two.
    ASSERT_TRUE(m_dienst->_Verify_Daten_Add(6, QStringLiteral("/andere"), QStringLiteral("1")));
    TErgebnis<QList<TEDI_Verify_Regel>> regeln = m_dienst->_Verify_Daten(5);
    ASSERT_TRUE(regeln);
    ASSERT_EQ(regeln->size(), 2);
    // The answer to adding a rule is its number, and the list starts with the rule added first.
    EXPECT_EQ(regeln->at(0).Nummer, *a);
    EXPECT_EQ(regeln->at(0).JsonPfad, QStringLiteral("/UNB/S003"));
    EXPECT_EQ(regeln->at(0).Wert, QStringLiteral("XYZ"));

    m_admin = false;
    EXPECT_FALSE(m_dienst->_Verify_Daten_Delete(regeln->at(0)));
    m_admin = true;
    // The same rule can still be deleted here, so the refused attempt before left it in place.
    ASSERT_TRUE(m_dienst->_Verify_Daten_Delete(regeln->at(0)));
    regeln = m_dienst->_Verify_Daten(5);
    ASSERT_EQ(regeln->size(), 1);
    EXPECT_EQ(regeln->at(0).JsonPfad, QStringLiteral("/UNH/0062"));
    // Deleting only marks the row with 'J'. It stays in the table, while _Verify_Daten leaves it
    // out.
    EXPECT_EQ(scalar(QStringLiteral("select SY_GELOESCHT from EDI_VERIFY_DATEN where NUMMER = %1").arg(*a)).toString(),
              QStringLiteral("J"));
}

TEST_F(EdiMapping, OnlyTheOrdersTypeListsTheTargetColumns)
{
    const TErgebnis<QList<TEDI_Mapping_Zeile>> andere = m_dienst->_Lade_Mapping_Tbl(1100, 5);
    ASSERT_TRUE(andere);
    // Another type is no failure: the answer is done and its list is empty.
    EXPECT_TRUE(andere->isEmpty());
    TErgebnis<QList<TEDI_Mapping_Zeile>> felder = m_dienst->_Lade_Mapping_Tbl(TEDI_Mapping_Dienst::kTypBestellung, 5);
    ASSERT_TRUE(felder);
    ASSERT_FALSE(felder->isEmpty());
    QStringList namen;
    for (const TEDI_Mapping_Zeile& z : *felder) {
        EXPECT_TRUE(z.Feld.startsWith(QLatin1String("EDI_"))) << z.Feld.toStdString();
        // -1 stands for a column without a stored mapping; once saved, the row carries a number
        // above 0.
        EXPECT_EQ(z.Nummer, -1);
        EXPECT_FALSE(z.Geaendert);
        namen << z.Feld;
    }
    QStringList sortiert = namen;
    sortiert.sort();
    // The order by name is fixed, so after a reload the first and last rows are the same columns
    // again. The save test relies on that.
    EXPECT_EQ(namen, sortiert);
    EXPECT_TRUE(namen.contains(QStringLiteral("EDI_KND_NAME")));
}

TEST_F(EdiMapping, ChangedMappingsAreSavedInOrderUpToTheFirstFailure)
{
    TErgebnis<QList<TEDI_Mapping_Zeile>> r = m_dienst->_Lade_Mapping_Tbl(TEDI_Mapping_Dienst::kTypBestellung, 5);
    ASSERT_TRUE(r);
    QList<TEDI_Mapping_Zeile> felder = *r;
    // Rows 0, 1 and the last are edited and row 2 stays unmapped until the removal, so these must
    // be four different rows.
    ASSERT_GE(felder.size(), 4);
    // the first, a wrong type in the middle, the last
    const auto aendern = [](TEDI_Mapping_Zeile& z, const char* typ, const char* mapping) {
        // Only rows with this flag are written; the many untouched columns never reach the table.
        z.Geaendert = true;
        z.NummerVerify = 5;
        z.MappingTyp = QLatin1String(typ);
        z.Mapping = QLatin1String(mapping);
        z.Musterdaten = QStringLiteral("XYZ GmbH");
    };
    aendern(felder.first(), "JSON", "/NAD/3036");
    // PERL is not an accepted mapping type, while JSON, CONST and later SQL are.
    aendern(felder[1], "PERL", "x");
    aendern(felder.last(), "CONST", "ABC");

    m_admin = false;
    EXPECT_FALSE(m_dienst->_Mapping_Speichern(felder));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EDI_MAPPING_DATEN")), 0);
    m_admin = true;
    const TErgebnis<> gespeichert = m_dienst->_Mapping_Speichern(felder);
    EXPECT_FALSE(gespeichert);
    EXPECT_TRUE(gespeichert.Meldung().startsWith(QStringLiteral("Problem beim Speichern des Mapping:")));
    // There is no rollback: the row before the failure stays stored, loses its flag and gets its
    // number. The failed row and the valid last one, which was not reached, keep their flags, so a
    // second call can carry on from there.
    EXPECT_FALSE(felder.first().Geaendert);
    EXPECT_GT(felder.first().Nummer, 0);
    EXPECT_TRUE(felder[1].Geaendert);
    EXPECT_TRUE(felder.last().Geaendert);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EDI_MAPPING_DATEN")), 1);

    // mended, the rest goes in; reloaded, the mappings stand at their columns
    felder[1].MappingTyp = QStringLiteral("SQL");
    ASSERT_TRUE(m_dienst->_Mapping_Speichern(felder));
    // One row from the first call plus two now makes 3; a first row written twice would give 4.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EDI_MAPPING_DATEN")), 3);
    r = m_dienst->_Lade_Mapping_Tbl(TEDI_Mapping_Dienst::kTypBestellung, 5);
    ASSERT_TRUE(r);
    felder = *r;
    EXPECT_EQ(felder.first().MappingTyp, QStringLiteral("JSON"));
    EXPECT_EQ(felder.first().Mapping, QStringLiteral("/NAD/3036"));
    EXPECT_EQ(felder.first().Musterdaten, QStringLiteral("XYZ GmbH"));
    EXPECT_EQ(felder.last().Mapping, QStringLiteral("ABC"));
    // another assignment sees none of them
    r = m_dienst->_Lade_Mapping_Tbl(TEDI_Mapping_Dienst::kTypBestellung, 6);
    EXPECT_EQ(std::count_if(r->begin(), r->end(), [](const TEDI_Mapping_Zeile& z) { return z.Nummer > 0; }), 0);

    // removed: marked, shown without its mapping; a column never mapped
    // writes nothing
    felder.first().Geaendert = felder.first().Geloescht = true;
    // Row 2 has no stored mapping, so there is nothing to mark: one row carries 'J' and the total
    // stays at 3.
    felder[2].Geaendert = felder[2].Geloescht = true;
    ASSERT_TRUE(m_dienst->_Mapping_Speichern(felder));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EDI_MAPPING_DATEN where SY_GELOESCHT = 'J'")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EDI_MAPPING_DATEN")), 3);
    r = m_dienst->_Lade_Mapping_Tbl(TEDI_Mapping_Dienst::kTypBestellung, 5);
    // The column itself is still listed after the removal and keeps the number of its marked row.
    EXPECT_TRUE(r->first().Geloescht);
    EXPECT_TRUE(r->first().Mapping.isEmpty());
    EXPECT_GT(r->first().Nummer, 0);
}

} // namespace mv::testing
