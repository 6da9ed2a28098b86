// The location tree, its types and categories: name rules, refusals of
// save and delete, the short code of a category, moving locations, and the
// upgrade of a database whose locations the core declared.
#include <gtest/gtest.h>

#include "core/data/testing/werterledigt.h"
#include "schema/testing/testdatabase.h"
#include "schema/tool/schemabuilder.h"
#include "schema/tool/upgrade.h"
#include "stock/daten/tests/lagertest.h"

using mv::testing::wertErledigt;

namespace {

// Runs the stock module's calls for locations, types and categories on a test database and
// compares codes, refusal texts and stored rows. The fixture writes one category, one type and
// four locations with fixed numbers, and the expected counts and numbers of its tests build on
// them. A name check answers with a code, a refused save or delete throws TLagerortAbweisung,
// whose text abweisung() hands back, and a refused move returns an error result. Plain SQL then
// shows what really reached the tables. The upgrade test has to drop the module and close the
// database first; the demo test uses a fixture without these rows.
class Lagerorte : public mv::testing::LagerTest {
protected:
    void SetUp() override
    {
        LagerTest::SetUp();
        // The type below names this category twice, by the code KON and by the number 1. The tests
        // for renaming a code and for deleting a category rely on that link.
        exec(QStringLiteral("insert into LAGER_KATEGORIEN (NUMMER, BEZEICHNUNG, KURZ) values (1, 'Normal', 'KON')"));
        exec(QStringLiteral("insert into LAGERTYPEN (NUMMER, BEZEICHNUNG, LAGER_KATEGORIE, LAGER_KATEGORIE_NUMMER) "
                            "values (1, 'Regal', 'KON', 1)"));
        // Cleared first so that the numbers 1 to 4 are free and every count of locations starts
        // from exactly four.
        exec(QStringLiteral("delete from LAGERORT"));
        // Halle (1) with Regal A (2) and Regal B (3); Halle 2 (4) top level
        for (const char* z : {"1, 'Halle', 0", "2, 'Regal A', 1", "3, 'Regal B', 1", "4, 'Halle 2', 0"})
            exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER, LAGERTYP) values (%1, 1)")
                     .arg(QLatin1String(z)));
        // Firebird shows uncommitted rows only to the transaction that wrote them, and the stock
        // module works with transactions of its own, so the rows must be committed before a test
        // calls it.
        if (m_tr->active())
            m_tr->commit();
    }
    // The parent number of a location, read with the helper for counts because it is a single
    // integer too; 0 means top level.
    int ober(int nr) { return anzahl(QStringLiteral("select OBERNUMMER from LAGERORT where NUMMER = %1").arg(nr)); }
    // the text of the refusal, empty when the step passed
    template <typename F>
    static QString abweisung(F f)
    {
        // Only the refusal type is caught. Any other exception leaves the helper and fails the
        // test, so a database error cannot pass for a refusal.
        try {
            f();
        } catch (const TLagerortAbweisung& e) {
            return e.text();
        }
        // Comparing with QString() therefore means "not refused": Qt treats a null and an empty
        // string as equal.
        return QString();
    }
};

// The codes are 0 for a usable name, -1 for an empty, blank or default one and -2 for one already
// taken. The first argument is the row's own number, 0 for a row not stored yet.
TEST_F(Lagerorte, NameChecksCompareExactlyAndRefuseTheDefaultText)
{
    // The parent limits the search for duplicates: "Regal A" is taken below 1 but free below 4,
    // and parent 0 compares the top level, where "Halle" stands. With a LIKE comparison both
    // "Regal%" and "Regal _" would hit "Regal A" and give -2 instead of 0.
    struct Fall {
        int nummer, ober;
        const char* name;
        int erwartet;
    } faelle[] = {
        {0, 1, "Regal A", -2},           // a sibling has it
        {0, 4, "Regal A", 0},            // another parent may
        {2, 1, "regal a", 0},            // own row excluded: a change of case is fine
        {0, 1, "Regal%", 0},             // no wildcards
        {0, 1, "Regal _", 0},
        {0, 1, "NEUER LAGERORT", -1},
        {0, 1, "", -1},
        {0, 1, "  ", -1},
        {0, 0, "Halle", -2},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(m_lager->_Lagerort_Bezeichnung_Pruefen(f.nummer, f.ober, QString::fromUtf8(f.name)), f.erwartet)
            << f.name << " unter " << f.ober;
    // a duplicate default text reports the duplicate first
    exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER, LAGERTYP) values (9, 'Neuer Lagerort', 4, 1)"));
    // Both reasons apply here, default text and duplicate below 4, so the result shows which check
    // wins.
    EXPECT_EQ(m_lager->_Lagerort_Bezeichnung_Pruefen(0, 4, QStringLiteral("Neuer Lagerort")), -2);

    // Types and categories have no parent, so their names are compared over the whole table.
    // Number 1 is the fixture's own row and may keep its name.
    EXPECT_EQ(m_lager->_Lagertyp_Bezeichnung_Pruefen(0, QStringLiteral("Regal")), -2);
    EXPECT_EQ(m_lager->_Lagertyp_Bezeichnung_Pruefen(1, QStringLiteral("Regal")), 0);
    // The default text is recognised whatever its case, as with "NEUER LAGERORT" above.
    EXPECT_EQ(m_lager->_Lagertyp_Bezeichnung_Pruefen(0, QStringLiteral("neuer lagertyp")), -1);
    EXPECT_EQ(m_lager->_Lagertyp_Bezeichnung_Pruefen(0, QStringLiteral("Reg%")), 0);
    EXPECT_EQ(m_lager->_Lagerkategorie_Bezeichnung_Pruefen(0, QStringLiteral("Normal")), -2);
    EXPECT_EQ(m_lager->_Lagerkategorie_Bezeichnung_Pruefen(0, QStringLiteral("Norm%")), 0);
    EXPECT_EQ(m_lager->_Lagerkategorie_Bezeichnung_Pruefen(0, QStringLiteral("Neue Lagerkategorie")), -1);
    EXPECT_EQ(m_lager->_Lagerkategorie_Kurz_Pruefen(0, QStringLiteral("KON")), -2);
    EXPECT_EQ(m_lager->_Lagerkategorie_Kurz_Pruefen(1, QStringLiteral("KON")), 0);
    EXPECT_EQ(m_lager->_Lagerkategorie_Kurz_Pruefen(0, QStringLiteral("K%")), 0);
    // A null code counts as missing, not as a free one.
    EXPECT_EQ(m_lager->_Lagerkategorie_Kurz_Pruefen(0, QString()), -1);
}

// The refusals are provoked one after the other on the same record, each step mending the previous
// reason, so the order of the assignments matters.
TEST_F(Lagerorte, SavingALocationNeedsATypeAndAFreeNameAndDrawsAFreeNumber)
{
    TLagerortSatz s;
    s.OBERNUMMER = 1;
    s.LAGERORT = QStringLiteral("Regal C");
    // The name is already valid here, so the missing type is the only reason left to refuse.
    EXPECT_EQ(abweisung([&] { m_lager->_Lagerort_Speichern(s); }),
              QStringLiteral("Fehlender oder ungültiger Bezeichner für \"Lagertyp\""));
    s.LAGERTYP = 1;
    s.LAGERORT = QStringLiteral("Regal A");
    EXPECT_EQ(abweisung([&] { m_lager->_Lagerort_Speichern(s); }),
              QStringLiteral("Ein Lagerort mit der Bezeichnung \"Regal A\" Ist in dieser Ebene bereits vorhanden"));
    s.LAGERORT = QStringLiteral("neuer lagerort");
    EXPECT_EQ(abweisung([&] { m_lager->_Lagerort_Speichern(s); }),
              QStringLiteral("Fehlende oder ungültige Bezeichnung für \"Lagerort\""));
    // None of the three refused saves left a row behind.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERORT")), 4);

    // the generator stands at 0, rows 1 to 4 were written by hand
    s.LAGERORT = QStringLiteral("Regal C");
    // A number taken straight from the generator would be 1 and collide with Halle, so saving has
    // to go on until it finds one that is free. It writes that number back into s.
    EXPECT_EQ(abweisung([&] { m_lager->_Lagerort_Speichern(s); }), QString());
    EXPECT_GT(s.NUMMER, 4);
    // Saving also fills in the name of the type, which the caller never set.
    EXPECT_EQ(s.LCK_LAGERTYP_BEZEICHNUNG, QStringLiteral("Regal"));
    TLagerortSatz gelesen;
    ASSERT_TRUE(m_lager->_Lagerort_Lesen(s.NUMMER, gelesen));
    EXPECT_EQ(gelesen.LAGERORT, QStringLiteral("Regal C"));
    EXPECT_EQ(gelesen.OBERNUMMER, 1);
    // Availability was not set either; a new location is stored as available.
    EXPECT_EQ(gelesen.VERFUEGBAR, QStringLiteral("J"));

    // the children in name order, the first level knows who has children
    const QList<TLagerortSatz> oben = m_lager->_Lagerorte_Lesen(0);
    ASSERT_EQ(oben.size(), 2);
    EXPECT_EQ(oben[0].LAGERORT, QStringLiteral("Halle"));
    // Halle has Regal A, Regal B and the new Regal C below it, Halle 2 has nothing.
    EXPECT_TRUE(oben[0].CALC_UNTERLAGERORTVORHANDEN);
    EXPECT_FALSE(oben[1].CALC_UNTERLAGERORTVORHANDEN);
    EXPECT_EQ(m_lager->_Lagerorte_Lesen(1).size(), 3);

    // an edit keeps the number
    gelesen.LAGERORT = QStringLiteral("Regal c");
    // Only the case of the name changes. The row's own number is excluded from the duplicate
    // check, so the save goes through.
    gelesen.VERFUEGBAR = QStringLiteral("N");
    m_lager->_Lagerort_Speichern(gelesen);
    EXPECT_EQ(gelesen.NUMMER, s.NUMMER);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERORT where LAGERORT = 'Regal c' and VERFUEGBAR = 'N'")), 1);
}

// Starts with a location that has only sub-locations, then adds movements, so that each message
// can be tied to its cause and the order of the checks becomes visible.
TEST_F(Lagerorte, DeletingIsRefusedWhileMovementsOrSubLocationsOrUsersRemain)
{
    // Halle has sub-locations; with a movement the movement message comes first
    EXPECT_EQ(abweisung([&] { m_lager->_Lagerort_Loeschen(1); }),
              QStringLiteral("Löschen nicht Möglich, da Untergeordnete Lagerorte vorhanden sind!"));
    ASSERT_GT(buchen(bewegung(5, 1)), 0);
    EXPECT_EQ(abweisung([&] { m_lager->_Lagerort_Loeschen(1); }),
              QStringLiteral("Löschen nicht möglich, da Lagerbewegungen für diesen Lagerort vorhanden sind!"));
    // Regal A has no sub-locations, so here the movement alone blocks the delete.
    ASSERT_GT(buchen(bewegung(5, 2)), 0);
    EXPECT_EQ(abweisung([&] { m_lager->_Lagerort_Loeschen(2); }),
              QStringLiteral("Löschen nicht möglich, da Lagerbewegungen für diesen Lagerort vorhanden sind!"));
    // Regal B has neither movements nor children and is the one that may go, which leaves three of
    // the four rows.
    EXPECT_EQ(abweisung([&] { m_lager->_Lagerort_Loeschen(3); }), QString());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERORT")), 3);

    // a type used by a single, unavailable location
    exec(QStringLiteral("update LAGERORT set VERFUEGBAR = 'N', LAGERTYP = 1 where NUMMER = 4"));
    // No row for type 2 exists in this test. The number only takes the other locations off type 1,
    // so that location 4 remains its single user.
    exec(QStringLiteral("update LAGERORT set LAGERTYP = 2 where NUMMER <> 4"));
    // Being unavailable does not release the type: location 4 has VERFUEGBAR = 'N' and still
    // counts as a user.
    EXPECT_EQ(abweisung([&] { m_lager->_Lagertyp_Loeschen(1); }),
              QStringLiteral("Löschen nicht möglich, da Lagerorte für diesen Lagertyp vorhanden sind!"));
    EXPECT_EQ(abweisung([&] { m_lager->_Lagerkategorie_Loeschen(1); }),
              QStringLiteral("Löschen nicht möglich, da Lagertypen für diese Lagerkategorie vorhanden sind!"));
    // With no location left on type 1 the deletes pass, but only in this order, since the category
    // stays blocked as long as the type refers to it.
    exec(QStringLiteral("update LAGERORT set LAGERTYP = 2"));
    EXPECT_EQ(abweisung([&] { m_lager->_Lagertyp_Loeschen(1); }), QString());
    EXPECT_EQ(abweisung([&] { m_lager->_Lagerkategorie_Loeschen(1); }), QString());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERTYPEN")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGER_KATEGORIEN")), 0);
}

TEST_F(Lagerorte, ANewShortCodeTakesTheTypesAlongAndIsStoredInUpperCase)
{
    exec(QStringLiteral("insert into LAGER_KATEGORIEN (NUMMER, BEZEICHNUNG, KURZ) values (2, 'Andere', 'AND')"));
    // Written without LAGER_KATEGORIE_NUMMER, so this type is tied to the category by its code
    // alone.
    exec(QStringLiteral("insert into LAGERTYPEN (NUMMER, BEZEICHNUNG, LAGER_KATEGORIE) values (2, 'Fach', 'KON')"));
    exec(QStringLiteral("insert into LAGERTYPEN (NUMMER, BEZEICHNUNG, LAGER_KATEGORIE) values (3, 'Box', 'AND')"));
    TLagerkategorieSatz k;
    ASSERT_TRUE(m_lager->_Lagerkategorie_Lesen(1, k));
    k.KURZ = QStringLiteral("kons");
    // The duplicate check must ignore the category's own row, and the types have to follow, or
    // they would keep a code that no category has any more.
    EXPECT_EQ(abweisung([&] { m_lager->_Lagerkategorie_Speichern(k); }), QString());
    EXPECT_EQ(k.KURZ, QStringLiteral("KONS"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGER_KATEGORIEN where NUMMER = 1 and KURZ = 'KONS'")), 1);
    // The fixture's type 1 and type 2 from above. The type with the code AND must stay as it is.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERTYPEN where LAGER_KATEGORIE = 'KONS'")), 2);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERTYPEN where LAGER_KATEGORIE = 'AND'")), 1);

    // Only a to z are raised; the umlaut, the digit and the hyphen stay as they are.
    EXPECT_EQ(T_dataLager::Kurz_Grossschreiben(QStringLiteral("ab-ä1z")), QStringLiteral("AB-ä1Z"));

    // a new category: its own number, refused code and description
    TLagerkategorieSatz n = m_lager->_Lagerkategorie_Neu();
    EXPECT_GT(n.NUMMER, 2);
    EXPECT_EQ(n.BEZEICHNUNG, QStringLiteral("Neue Lagerkategorie"));
    // The record from _Lagerkategorie_Neu cannot be saved as it comes: its default description is
    // refused, and that is reported before the code, which is missing as well.
    EXPECT_EQ(abweisung([&] { m_lager->_Lagerkategorie_Speichern(n); }),
              QStringLiteral("Fehlender oder ungültiger Wert für \"Bezeichnung\""));
    n.BEZEICHNUNG = QStringLiteral("Sperre");
    EXPECT_EQ(abweisung([&] { m_lager->_Lagerkategorie_Speichern(n); }),
              QStringLiteral("Fehlender oder ungültiger Wert für \"Kürzel\""));
    // Raised to upper case before the comparison, so "and" meets the stored AND and the message
    // quotes the raised form.
    n.KURZ = QStringLiteral("and");
    EXPECT_EQ(abweisung([&] { m_lager->_Lagerkategorie_Speichern(n); }),
              QStringLiteral("Eine Kategorie mit dem Kürzel \"AND\" ist bereits vorhanden"));
    n.KURZ = QStringLiteral("sp");
    EXPECT_EQ(abweisung([&] { m_lager->_Lagerkategorie_Speichern(n); }), QString());
    // Categories 1 and 2 and the new one; the refused attempts stored nothing.
    EXPECT_EQ(m_lager->_Lagerkategorien_Lesen().size(), 3);
}

TEST_F(Lagerorte, TypesKeepTheirDefaultsAndNeedACategory)
{
    TLagertypSatz t = m_lager->_Lagertyp_Neu();
    EXPECT_GT(t.NUMMER, 1);
    EXPECT_EQ(t.HINTERGRUNDFARBE, 16777215);
    t.BEZEICHNUNG = QStringLiteral("Palette");
    // The description is valid by now, so the refusal comes from the missing category.
    EXPECT_EQ(abweisung([&] { m_lager->_Lagertyp_Speichern(t); }),
              QStringLiteral("Bitte geben sie einen gültigen Wert ein!"));
    // Lower case on purpose: the record read back below must hold KON.
    t.LAGER_KATEGORIE = QStringLiteral("kon");
    t.LAGER_KATEGORIE_NUMMER = 1;
    t.STAMMLAGER = 2;
    EXPECT_EQ(abweisung([&] { m_lager->_Lagertyp_Speichern(t); }), QString());
    // t is already stored as Palette, so this is a refused rename. The read that follows must
    // still find Palette.
    t.BEZEICHNUNG = QStringLiteral("Regal");
    EXPECT_EQ(abweisung([&] { m_lager->_Lagertyp_Speichern(t); }),
              QStringLiteral("Eine Lagertyp mit der Bezeichnung \"Regal\" ist bereits vorhanden"));
    TLagertypSatz gelesen;
    ASSERT_TRUE(m_lager->_Lagertyp_Lesen(t.NUMMER, gelesen));
    EXPECT_EQ(gelesen.BEZEICHNUNG, QStringLiteral("Palette"));
    EXPECT_EQ(gelesen.LAGER_KATEGORIE, QStringLiteral("KON"));
    // This name and the next are looked up through the numbers: category 1 is Normal, and home
    // location 2 is Regal A.
    EXPECT_EQ(gelesen.LCK_KATEGORIEBEZEICHNUNG, QStringLiteral("Normal"));
    EXPECT_EQ(gelesen.LCK_STAMMLAGERORT, QStringLiteral("Regal A"));
    EXPECT_EQ(gelesen.SPERRLAGER, QStringLiteral("N"));
    const QList<TLagertypSatz> alle = m_lager->_Lagertypen_Lesen();
    ASSERT_EQ(alle.size(), 2);
    // Ordered by name: Palette comes before Regal although its number is higher.
    EXPECT_EQ(alle[0].BEZEICHNUNG, QStringLiteral("Palette"));
}

// The moves that pass come first because a later case needs their result, location 3 below
// location 4.
TEST_F(Lagerorte, MovingLocationsNeverHangsThemBelowThemselves)
{
    // The list is text with numbers and commas; blanks around the numbers do no harm.
    EXPECT_TRUE(m_lager->_Lagerorte_Verschieben(QStringLiteral(" 2, 3"), 4));
    EXPECT_EQ(ober(2), 4);
    EXPECT_EQ(ober(3), 4);
    // Target 0 has no row of its own but is valid, as it stands for the top level.
    EXPECT_TRUE(m_lager->_Lagerorte_Verschieben(QStringLiteral("2"), 0));
    EXPECT_EQ(ober(2), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();

    // into itself, below itself, to a parent that does not exist, a list
    // that is not numbers: each refused with its reason for the problem
    // report, nothing moved, nothing shown by the service
    const QString selbst =
        QStringLiteral("Ein Lagerort kann nicht in sich selbst oder einen seiner Unterlagerorte verschoben werden.");
    // Moving 4 below 3 would close a circle, since 3 hangs below 4 by now, and neither would be
    // reachable from the top level. For the malformed list the message holds only the prefix, and
    // the reason stands in the detail.
    struct Fall {
        const char* liste;
        int ziel;
        QString meldung, detail;
    } faelle[] = {
        {"4", 4, QStringLiteral("ExecuteCommand: ") + selbst, selbst},
        {"4", 3, QStringLiteral("ExecuteCommand: ") + selbst, selbst},
        {"1, 3", 99, QStringLiteral("ExecuteCommand: Der Lagerort 99 existiert nicht."),
         QStringLiteral("Der Lagerort 99 existiert nicht.")},
        {"1) or (1=1", 0, QStringLiteral("ExecuteCommand: "),
         QStringLiteral("Ungültige Liste von Lagerorten: '1) or (1=1'")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.liste);
        const TErgebnis<> r = m_lager->_Lagerorte_Verschieben(QString::fromUtf8(f.liste), f.ziel);
        ASSERT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), f.meldung);
        EXPECT_EQ(r.Detail(), f.detail);
    }
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    // Locations 1 and 3 were named together with the missing target 99. Neither has moved, so a
    // list is refused as a whole.
    EXPECT_EQ(ober(1), 0);
    EXPECT_EQ(ober(3), 4);
    EXPECT_EQ(ober(4), 0);
}

TEST_F(Lagerorte, UpgradeKeepsTheLocationsTheCoreDeclared)
{
    // a database of the time when the core declared the location tables
    // without generators
    exec(QStringLiteral("drop generator G_AUTO_INC_LAGERORT"));
    exec(QStringLiteral("drop generator GEN_LAGERTYPEN_ID"));
    if (m_tr->active())
        m_tr->commit();
    // The module works on the open connection, so it has to go before the database is closed, and
    // a new one is made after the upgrade.
    m_lager.reset();
    m_db->close();
    const mv::schema::UpgradeResult r =
        mv::schema::upgradeDatabase(m_path, QStringLiteral(MV_SCHEMA_QUELLE), {}, mv::testing::templateDatabase());
    m_db->open();
    EXPECT_TRUE(r.changes.join('\n').contains(QStringLiteral("G_AUTO_INC_LAGERORT"))) << r.changes.join('\n').toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERORT")), 4);
    m_lager = std::make_unique<T_dataLager>();
    TLagerortSatz s;
    s.LAGERORT = QStringLiteral("Halle 3");
    s.LAGERTYP = 1;
    m_lager->_Lagerort_Speichern(s);
    // The generator is new after the upgrade, yet the number drawn must not meet the kept rows 1
    // to 4.
    EXPECT_GT(s.NUMMER, 4);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERORT")), 5);
}

} // namespace

namespace {

class LagerortDemo : public mv::testing::LagerTest {};

TEST_F(LagerortDemo, TheDemoFirmHasHallsShelvesTypesAndBatchStock)
{
    if (m_tr->active())
        m_tr->commit();
    exec(QStringLiteral("delete from ARTIKEL where ARTIKELNR = 'A-1'"));
    ASSERT_TRUE(mv::schema::addDemoData(m_path, QStringLiteral(MV_SCHEMA_QUELLE)));
    const QList<TLagerortSatz> oben = m_lager->_Lagerorte_Lesen(0);
    ASSERT_EQ(oben.size(), 2);
    // Name order again, so Halle 2 is the first entry here if the other top-level name sorts after
    // it.
    EXPECT_EQ(oben[0].LAGERORT, QStringLiteral("Halle 2"));
    EXPECT_EQ(oben[1].LCK_LAGERTYP_BEZEICHNUNG, QStringLiteral("Halle"));
    EXPECT_EQ(m_lager->_Lagerorte_Lesen(1).size(), 3);
    EXPECT_EQ(m_lager->_Lagertypen_Lesen().size(), 4);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERORT where LAGERTYP is null or LAGERTYP < 0")), 0);
    // per batch the latest row holds the batch's stock (the article area books 12 without batch)
    EXPECT_DOUBLE_EQ(wertErledigt(m_lager->_Lagerbestand_Ort_Datum(QStringLiteral("M"), QStringLiteral("1"), 2, 10001,
                                                                   QDateTime::currentDateTime())),
                     28);
    // The arguments after the part are location and batch: 4 pieces of batch 10003 at location 6.
    EXPECT_DOUBLE_EQ(wertErledigt(m_lager->_Lagerbestand_Ort_Datum(QStringLiteral("M"), QStringLiteral("2"), 6, 10003,
                                                                   QDateTime::currentDateTime())),
                     4);
    // with the goods receipt of 1500 the purchasing demo books at location 3,
    // less the 20 the demo order 26003 took out
    EXPECT_DOUBLE_EQ(wertErledigt(m_lager->_Lagerbestand_Gesamt(QStringLiteral("1"), QStringLiteral("M"))),
                     12 + 53 + 1500 - 20);
    // new rows get numbers beside the demo's
    TLagerortSatz s;
    s.LAGERORT = QStringLiteral("Regal D");
    s.OBERNUMMER = 5;
    s.LAGERTYP = 2;
    m_lager->_Lagerort_Speichern(s);
    // The demo's own locations reach up to number 8, so a smaller number would point to a clash
    // with them.
    EXPECT_GT(s.NUMMER, 8);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from REPORTOBJEKTE where REPORTDATEI = 'Lagerorte.rav'")), 3);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace
