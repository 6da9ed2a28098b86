// What the material-group editor does with materials: duplicates, moves to
// a group, the bulk copy of one value and the checks before the ProFirst
// transfer.
#include <gtest/gtest.h>

#include "admin/basisdaten/materialpflege.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "schema/testing/testdatabase.h"

namespace {

// Runs the material editor's rules against a test database in which groups 1 and 2 exist. A test
// adds its materials with material(), calls the editor's methods through pflege() and checks the
// returned result and then the rows of MATSTAMM. What pflege() writes stays in m_tr until the test
// commits it, so the tests commit before they count the rows they expect to have changed. The
// rules without database access are static methods and are tested below with plain TEST.
class Materialpflege : public mv::testing::DatabaseTest {
protected:
    void SetUp() override
    {
        // The base class has to set up the database first, because exec already writes to it in
        // the next line.
        DatabaseTest::SetUp();
        exec(QStringLiteral("insert into MATGRUPP (NUMMER, BEZEICHNUNG, OBERNUMMER) values (1, 'Stahl', 0)"));
        exec(QStringLiteral("insert into MATGRUPP (NUMMER, BEZEICHNUNG, OBERNUMMER) values (2, 'Alu', 0)"));
    }
    // a material with data in every column a duplicate copies or leaves out
    void material(int nr, int gruppe)
    {
        // The material number also goes into the texts and into FORMATZ, so a copy shows which
        // material it came from: material 5 has 'Bestelltext 5' and FORMATZ 5. The first arg
        // replaces every %1 and the second one %2, so the order of the two calls matters. GEWICHT
        // is not in the list; a test that needs a certain value sets it itself.
        exec(QStringLiteral(
                 "insert into MATSTAMM (MATERIALNR, GRUPPE, MATBEZEICH, MATWERKST, MSTFORMAT, BESCHREIBUNG, FORMATX, "
                 "FORMATY, FORMATZ, PREIS, KALKEKPREIS, MEHNR, LIEFERANT, MINBESTAND_UNTERSCHREITUNG, "
                 "TRUMPF_MATERIALIDENTNR, PROFIRSTIDMATERIAL, LEGIERUNGSZUSCHLAG, SCHROTTZUSCHLAG, PREISDATUM) "
                 "values (%1, %2, 'Blech %1', 'S235JR', '3000x1500', 'Bestelltext %1', 3000, 1500, %1, 12.5, 11.25, "
                 "2, 70001, 'J', 'T-%1', 17, 1.5, 0.75, '2024-03-01')")
                 .arg(nr)
                 .arg(gruppe));
    }
    // Each call gives a new object over the same connection and transaction. It gets plain
    // pointers, which the fixture goes on owning.
    TMaterialpflege pflege() { return TMaterialpflege(m_db.get(), m_tr.get()); }
    int anzahl(const QString& bedingung)
    {
        // The condition is appended to the statement as it stands, so it has to be complete SQL;
        // "1 = 1" counts the whole table.
        return scalar(QStringLiteral("select count(*) from MATSTAMM where ") + bedingung).toInt();
    }
};

} // namespace

TEST_F(Materialpflege, DuplicatesGetNewNumbersAndLeaveOutCamDataAndSurcharges)
{
    // The numbers 1, 2 and 5 leave a gap at 3 and 4. The three copies must fill it and then jump
    // over 5, which gives 3, 4 and 6 in the order of the originals.
    material(1, 1);
    material(2, 1);
    material(5, 1);
    exec(QStringLiteral("update MATSTAMM set GEWICHT = null where MATERIALNR = 2"));
    auto p = pflege();
    const TDuplizierergebnis e = p.duplizieren({1, 2, 5}, 2);
    // The checks further down read the copies by the numbers 4 and 6, so the test stops here if
    // nothing was duplicated.
    ASSERT_EQ(e.Ergebnis, TDuplizieren::Erledigt);
    // MATSTAMM_NEXTMATERIALNR passes over the numbers in use
    EXPECT_EQ(e.NeueNummern, (QList<int>{3, 4, 6}));
    m_tr->commit();

    EXPECT_EQ(anzahl(QStringLiteral("GRUPPE = 2")), 3);
    // The four conditions are joined with or, so a copy with even one of these columns filled
    // would be counted. Zero means that all four are null in all three copies.
    EXPECT_EQ(anzahl(QStringLiteral("GRUPPE = 2 and (TRUMPF_MATERIALIDENTNR is not null or PROFIRSTIDMATERIAL is "
                                    "not null or LEGIERUNGSZUSCHLAG is not null or SCHROTTZUSCHLAG is not null)")),
              0);
    // the rest comes along; a null number becomes 0
    const auto wert = [this](const char* spalte) {
        // Number 4 is the copy of material 2, the one whose weight was set to null above.
        return scalar(QStringLiteral("select %1 from MATSTAMM where MATERIALNR = 4").arg(QLatin1String(spalte)));
    };
    EXPECT_EQ(wert("MATBEZEICH").toString(), QStringLiteral("Blech 2"));
    EXPECT_EQ(wert("MATWERKST").toString(), QStringLiteral("S235JR"));
    EXPECT_EQ(wert("MSTFORMAT").toString(), QStringLiteral("3000x1500"));
    EXPECT_EQ(wert("MINBESTAND_UNTERSCHREITUNG").toString(), QStringLiteral("J"));
    EXPECT_DOUBLE_EQ(wert("FORMATZ").toDouble(), 2);
    EXPECT_DOUBLE_EQ(wert("KALKEKPREIS").toDouble(), 11.25);
    EXPECT_EQ(wert("MEHNR").toInt(), 2);
    EXPECT_EQ(wert("LIEFERANT").toInt(), 70001);
    ASSERT_TRUE(wert("GEWICHT").isValid());
    EXPECT_DOUBLE_EQ(wert("GEWICHT").toDouble(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select BESCHREIBUNG from MATSTAMM where MATERIALNR = 6")).toString(),
              QStringLiteral("Bestelltext 5"));
    // the originals stay as they were
    EXPECT_EQ(anzahl(QStringLiteral("GRUPPE = 1 and TRUMPF_MATERIALIDENTNR is not null")), 3);
}

TEST_F(Materialpflege, OnlyTheFirstMaterialDecidesWhetherTheGroupIsTheSame)
{
    // Material 2 is the only one that is in the target group from the start. Both calls below get
    // the same three materials, and only their order differs.
    material(1, 1);
    material(2, 2);
    material(3, 1);
    auto p = pflege();
    // the first one belongs to group 2: nothing is duplicated
    EXPECT_EQ(p.duplizieren({2, 1, 3}, 2).Ergebnis, TDuplizieren::GleicheGruppe);
    EXPECT_EQ(anzahl(QStringLiteral("1 = 1")), 3);
    // only the second one does: all three are
    const TDuplizierergebnis e = p.duplizieren({1, 2, 3}, 2);
    EXPECT_EQ(e.Ergebnis, TDuplizieren::Erledigt);
    EXPECT_EQ(e.NeueNummern.size(), 3);
    // An empty list has a result of its own and adds no row, as the count below shows.
    EXPECT_EQ(p.duplizieren({}, 2).Ergebnis, TDuplizieren::KeineMaterialien);
    m_tr->commit();
    // Material 2 itself and the three copies make four. One of the copies comes from material 2,
    // so a material that is not the first in the list is duplicated even within its own group.
    EXPECT_EQ(anzahl(QStringLiteral("GRUPPE = 2")), 4);
}

TEST_F(Materialpflege, AssigningMovesExactlyTheGivenMaterials)
{
    material(1, 1);
    material(2, 1);
    material(3, 1);
    // The result is the number of materials moved. Material 2 lies between the two given numbers,
    // so treating them as a range would move it too.
    EXPECT_EQ(pflege().zuweisen({1, 3}, 2), 2);
    m_tr->commit();
    EXPECT_EQ(anzahl(QStringLiteral("GRUPPE = 2")), 2);
    EXPECT_EQ(scalar(QStringLiteral("select GRUPPE from MATSTAMM where MATERIALNR = 2")).toInt(), 1);
}

TEST_F(Materialpflege, BulkCopyChangesTheSelectedRowsOrAllWithoutSelection)
{
    // Rows count from 0. In the last case index 5 lies outside the rows 0 and 1 and is dropped;
    // the result stays empty and does not turn into "every row", which applies only when the
    // selection itself is empty.
    const struct {
        int zeilen;
        QList<int> selektiert;
        QList<int> geaendert;
    } faelle[] = {
        {6, {1, 4}, {1, 4}},              // rows 2 and 5 of six (the current row does not count)
        {3, {}, {0, 1, 2}},               // no selection: every row
        {3, {2, 0, 2}, {0, 2}},           // in list order, once each
        {2, {5}, {}},                     // a row that is not there
    };
    for (const auto& f : faelle)
        EXPECT_EQ(TMaterialpflege::massenkopieZeilen(f.zeilen, f.selektiert), f.geaendert);

    for (int i = 1; i <= 6; ++i)
        material(i, 1);
    // the list shows the materials 1..6; rows 2 and 5 selected
    QList<int> materialien;
    // The method returns row indexes, while wertSetzen expects material numbers. Row 0 shows
    // material 1, so the rows 1 and 4 become the materials 2 and 5.
    for (int zeile : TMaterialpflege::massenkopieZeilen(6, {1, 4}))
        materialien << zeile + 1;
    EXPECT_EQ(pflege().wertSetzen(QStringLiteral("LEGIERUNGSZUSCHLAG"), 9.5, materialien), 2);
    m_tr->commit();
    EXPECT_EQ(anzahl(QStringLiteral("LEGIERUNGSZUSCHLAG = 9.5")), 2);
    EXPECT_EQ(anzahl(QStringLiteral("LEGIERUNGSZUSCHLAG = 9.5 and MATERIALNR in (2, 5)")), 2);
}

TEST_F(Materialpflege, OnlyTheListsEditableColumnsAreWritten)
{
    material(1, 1);
    auto p = pflege();
    // The column name is accepted in lower case too. The return value counts the rows written.
    EXPECT_EQ(p.wertSetzen(QStringLiteral("trumpf_materialidentnr"), QStringLiteral("X9"), {1}), 1);
    EXPECT_EQ(p.wertSetzen(QStringLiteral("PROFIRSTIDMATERIAL"), 0, {1}), 1);
    // GRUPPE is a real column of the table but none of the list's editable ones, so it is refused
    // with an exception; groups are changed through zuweisen.
    EXPECT_THROW(p.wertSetzen(QStringLiteral("GRUPPE"), 2, {1}), mv::db::Error);
    // A column name cannot be bound as a parameter. The text therefore has to be an allowed name
    // as a whole, and one that carries more SQL is refused before it changes a row.
    EXPECT_THROW(p.wertSetzen(QStringLiteral("MATBEZEICH = 'x', GRUPPE"), 2, {1}), mv::db::Error);
    // The two exceptions leave the transaction usable: the values written before them are still
    // committed.
    m_tr->commit();
    EXPECT_EQ(scalar(QStringLiteral("select TRUMPF_MATERIALIDENTNR from MATSTAMM")).toString(), QStringLiteral("X9"));
    EXPECT_EQ(scalar(QStringLiteral("select GRUPPE from MATSTAMM")).toInt(), 1);
}

TEST(MaterialpflegeRegeln, ProFirstCheckCountsMissingTypesAndOtherPriceUnits)
{
    // The unit is compared without regard to case, so "kg", "KG" and "Kg" all pass and only
    // "Stück" is counted. All the type numbers are above 0, so none counts as missing.
    const QList<TProFirstZeile> fuenf = {{7, QStringLiteral("kg")}, {7, QStringLiteral("KG")},
                                         {8, QStringLiteral("Stück")}, {9, QStringLiteral("Kg")},
                                         {9, QStringLiteral("kg")}};
    const TProFirstPruefung p = TMaterialpflege::proFirstPruefen(fuenf);
    EXPECT_FALSE(p.inOrdnung());
    // A count of zero gets no line in the message: no type is missing here, so the line about the
    // types is left out.
    EXPECT_EQ(p.meldung(), QStringLiteral("Bei einigen Materialien fehlen Angaben bzw. sind Angaben nicht korrekt!\r\n"
                                          "1 Materialien -> Preis-ME nicht Kg\r\n\r\n"
                                          "Die Materialien können daher nicht nach ProFirst übernommen werden."));

    // Both 0 and -1 count as a missing type. The second row has no unit either and adds to both
    // counters, which gives 2 and 1.
    const TProFirstPruefung q = TMaterialpflege::proFirstPruefen({{0, QStringLiteral("kg")}, {-1, QString()}});
    EXPECT_EQ(q.OhneMaterialtyp, 2);
    EXPECT_EQ(q.PreiseinheitNichtKg, 1);
    EXPECT_TRUE(q.meldung().contains(QStringLiteral("2 Materialien -> fehlender Mat.-Typ\r\n1 Materialien")));
    EXPECT_TRUE(TMaterialpflege::proFirstPruefen(fuenf.mid(0, 2)).inOrdnung());
}

TEST(MaterialpflegeRegeln, MaterialTypeInput)
{
    const struct {
        const char* eingabe;
        bool ok;
        int nummer;
    } faelle[] = {{"", true, 0}, {"  ", true, 0}, {"12", true, 12}, {" 7 ", true, 7}, {"abc", false, -5},
                  {"1.5", false, -5}};
    for (const auto& f : faelle) {
        // The start value -5 shows whether the number was touched. Blank input is valid and sets
        // 0, whereas refused input such as "1.5" must leave the caller's number as it was.
        int n = -5;
        EXPECT_EQ(TMaterialpflege::materialtypLesen(QString::fromLatin1(f.eingabe), n), f.ok) << f.eingabe;
        EXPECT_EQ(n, f.nummer) << f.eingabe;
    }
}

// The editor's list writes its four columns through the data module: the row
// in edit is committed (another transaction reads it); a refused row answers
// the editor's message, is rolled back and stays in edit.
TEST_F(Materialpflege, ListValuesAreCommittedOrTheRefusalIsAnswered)
{
    material(1, 1);
    material(2, 1);
    exec(QStringLiteral("create exception E_MATSTAMM_TEST 'Material gesperrt'"));
    // The trigger refuses updates of material 2 only, so the same edit succeeds on the first row
    // and fails on the second.
    exec(QStringLiteral("create trigger MATSTAMM_TEST for MATSTAMM before update as begin "
                        "if (old.MATERIALNR = 2) then exception E_MATSTAMM_TEST; end"));
    // The list works in a transaction of its own. It is declared before the query, so it is
    // destroyed after the query that points to it.
    mv::db::Transaction t;
    t.setDefaultDatabase(m_db.get());
    mv::db::Query liste;
    liste.setDatabase(m_db.get());
    liste.setTransaction(&t);
    liste.setSql(QStringLiteral("select MATERIALNR, SCHROTTZUSCHLAG, TRUMPF_MATERIALIDENTNR, PROFIRSTIDMATERIAL, "
                                "LEGIERUNGSZUSCHLAG from MATSTAMM order by MATERIALNR"));
    TMaterialpflege::listenwerteEinrichten(&liste);
    t.start();
    liste.open();
    const struct {
        int material;
        bool gespeichert;
    } faelle[] = {{1, true}, {2, false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.material);
        // The second case uses the same open list again, so saving material 1 must leave it open
        // and able to find another row.
        ASSERT_TRUE(liste.locate(QStringLiteral("MATERIALNR"), f.material));
        liste.edit();
        liste.fieldByName(QStringLiteral("SCHROTTZUSCHLAG")).setAsDouble(2.5);
        const TErgebnis<> r = TMaterialpflege::listenwerteSpeichern(&liste);
        EXPECT_EQ(r.ok(), f.gespeichert);
        EXPECT_EQ(liste.isEditing(), !f.gespeichert);
        // material() stores a surcharge of 0.75, so 2.5 can only come from this edit: one row
        // after the successful save, none after the refused one.
        EXPECT_EQ(anzahl(QStringLiteral("MATERIALNR = %1 and SCHROTTZUSCHLAG = 2.5").arg(f.material)),
                  f.gespeichert ? 1 : 0);
        if (!f.gespeichert) {
            EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
            EXPECT_EQ(r.Meldung(), QStringLiteral("Beim Speichern ist ein Fehler aufgetreten! \r\nBitte Daten nach "
                                                  "dem Verlassen überprüfen!"));
            // The refused row is still in edit. Its change is given up here before the list is
            // closed.
            liste.cancel();
        }
    }
    liste.close();
    transaktionFestschreiben(&t);
}
