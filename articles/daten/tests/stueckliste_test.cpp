/*
 * Checks the bill of materials services on a small assembly: exploding it into a tree or a grid,
 * refusing parts that would close a cycle, and storing, changing, copying and numbering positions.
 * The fixture writes articles and positions by plain SQL, past the services, so a test can also
 * build a structure that they would refuse. Failures are provoked in the database, by a trigger, a
 * replaced procedure or a value it does not accept. The services hand such a failure back as a
 * result with a message and the database's text, and leave the telling to their caller.
 */
#include <gtest/gtest.h>

#include <QTreeWidget>

#include "articles/daten/dataartikel.h"
#include "articles/daten/datahaupt.h"
#include "components/grid/dbgrid.h"
#include "core/data/testing/stammdatentest.h"

namespace {

// Assembly BG1 made of 3 assemblies BG2, each of 4 single parts E1 cut from
// material 100 (9 parts per format); the bought part K1 hangs below BG1 too.
class Stueckliste : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_art = std::make_unique<T_dataArtikel>();
        m_haupt = std::make_unique<T_dataHaupt>();
        // The line break in this name is there on purpose: the tree has to show the name on one
        // line.
        artikel(QStringLiteral("BG1"), QStringLiteral("B"), QStringLiteral("Gestell\r\nverschweißt"));
        artikel(QStringLiteral("BG2"), QStringLiteral("B"), QStringLiteral("Rahmen"));
        artikel(QStringLiteral("E1"), QStringLiteral("E"), QStringLiteral("Blech"));
        artikel(QStringLiteral("K1"), QStringLiteral("K"), QStringLiteral("Schraube"));
        // The tree adds a material node below E1 from these two values; the quantity of that node
        // is the number of parts divided by the 9 parts per format.
        exec(QStringLiteral("update ARTIKEL set MATERIALNR = 100, TEILEPROFORMAT = 9 where ARTIKELNR = 'E1'"));
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, MATWERKST, MSTFORMAT) values (100, 'Blech 2 mm', "
                            "'S235', '3000x1500')"));
        // These three rows are the whole of STUECK_A at the start, which the counts of 3 further
        // down rely on. The highest position of BG1 is 20, and K1 and E1 have none.
        position(QStringLiteral("BG1"), 10, QStringLiteral("BG2"), 3);
        position(QStringLiteral("BG1"), 20, QStringLiteral("K1"), 2);
        position(QStringLiteral("BG2"), 10, QStringLiteral("E1"), 4);
    }
    void TearDown() override
    {
        m_haupt.reset();
        m_art.reset();
        StammdatenTest::TearDown();
    }
    // The values are put between quotes as they are, so a name containing an apostrophe would
    // break the statement.
    void artikel(const QString& nr, const QString& typ, const QString& bez)
    {
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, ARTIKELBEZ) values ('%1', gen_id(GEN_ARTIKEL, "
                            "1), '%2', '%3')")
                 .arg(nr, typ, bez));
    }
    // Writes straight into STUECK_A without the cycle check. The row number comes from the table's
    // generator, so it does not collide with numbers drawn later from the same generator.
    void position(const QString& ober, int pos, const QString& teil, double menge)
    {
        exec(QStringLiteral("insert into STUECK_A (NUMMER, ARTIKELNR, POS, UTEILNR, UTEILMENGE, VORLAUF) values "
                            "(gen_id(G_AUTO_INC_STUECK_A, 1), '%1', %2, '%3', %4, 0)")
                 .arg(ober)
                 .arg(pos)
                 .arg(teil)
                 .arg(menge));
    }
    // the captions of the tree, one line per node, indented by level
    static void zeilen(QTreeWidgetItem* k, int ebene, QStringList& aus)
    {
        // The type stored in the node is added in brackets, so one comparison of texts covers
        // order, depth, caption and type.
        aus << QString(ebene * 2, QLatin1Char(' ')) + k->text(0) + QStringLiteral(" [")
                   + k->data(0, T_dataHaupt::RolleTyp).toString() + QLatin1Char(']');
        for (int i = 0; i < k->childCount(); ++i)
            zeilen(k->child(i), ebene + 1, aus);
    }
    std::unique_ptr<T_dataArtikel> m_art;
    std::unique_ptr<T_dataHaupt> m_haupt;
};

TEST_F(Stueckliste, ExplodedTreeMultipliesTheQuantitiesDown)
{
    QTreeWidget baum;
    // Starting with 2 pieces, each level multiplies by the quantity of its position: BG2 2 x 3 =
    // 6, E1 6 x 4 = 24, K1 2 x 2 = 4. The material is 24 / 9 = 2,67 formats.
    EXPECT_EQ(m_haupt->_Stueckliste_Baum_Aufbauen(QStringLiteral("BG1"), &baum, 2), 0);
    ASSERT_EQ(baum.topLevelItemCount(), 1);
    QStringList aus;
    zeilen(baum.topLevelItem(0), 0, aus);
    EXPECT_EQ(aus, (QStringList{QStringLiteral("2,00  BG1  Gestell  verschweißt [B]"),
                                QStringLiteral("  6,00  BG2  Rahmen [B]"),
                                QStringLiteral("    24,00  E1  Blech [E]"),
                                QStringLiteral("      2,67  100 Blech 2 mm S235 3000x1500 [M]"),
                                QStringLiteral("  4,00  K1  Schraube [K]")}));
    QTreeWidgetItem* e1 = baum.topLevelItem(0)->child(0)->child(0);
    EXPECT_EQ(e1->data(0, T_dataHaupt::RolleSchluessel).toString(), QStringLiteral("E1"));
    // The role holds the plain number, where the caption has the formatted 24,00.
    EXPECT_EQ(e1->data(0, T_dataHaupt::RolleMenge).toString(), QStringLiteral("24"));
    EXPECT_EQ(e1->data(0, T_dataHaupt::RolleBild).toInt(), 2);
}

TEST_F(Stueckliste, ExplodedTreeEndsWhereTheStructureContainsItself)
{
    // a position written around the checks: E1 contains BG1 again
    position(QStringLiteral("E1"), 10, QStringLiteral("BG1"), 1);
    QTreeWidget baum;
    // Without a stop at the repeated article this call would descend for ever through BG1, BG2, E1
    // and BG1 again. The six lines are BG1, BG2, E1, its material, the second BG1 and K1.
    m_haupt->_Stueckliste_Baum_Aufbauen(QStringLiteral("BG1"), &baum, 1);
    QStringList aus;
    zeilen(baum.topLevelItem(0), 0, aus);
    // BG1 is shown below E1 once, and not opened again
    EXPECT_EQ(aus.size(), 6);
    // The repeated node still gets its quantity, 1 x 3 x 4 x 1 = 12, and stands at level 3, hence
    // six blanks.
    EXPECT_TRUE(aus.contains(QStringLiteral("      12,00  BG1  Gestell  verschweißt [B]"))) << aus.join(QLatin1Char('\n')).toStdString();
}

TEST_F(Stueckliste, PartCheckRefusesTheArticleItselfAndCycles)
{
    struct Fall {
        const char* artikel;
        const char* teil;
        bool abgelehnt;
        const char* text;
    };
    // The first name is the article being edited, the second the part to add. Case is ignored when
    // the two are compared, and an indirect containment counts: BG1 holds E1 only through BG2. The
    // other direction is allowed, so E1 may be added to BG1 although it already occurs deeper
    // down.
    const Fall faelle[] = {
        {"BG1", "bg1", true,
         "Achtung: Artikel 'BG1' darf sich\r\nnicht selbst als Stücklistenteil enthalten.\r\nDer Vorgang wird "
         "abgebrochen."},
        {"E1", "BG1", true,
         "Das hinzuzufügende Stücklistenteil 'BG1' enthält den\r\naktuellen Artikel 'E1' bereits als Unterteil.\r\nDer "
         "Vorgang wird abgebrochen."},
        {"BG1", "E1", false, ""},
        {"K1", "BG2", false, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.teil);
        const TErgebnis<> r = m_art->_Stueckliste_Teil_Pruefen(QString::fromUtf8(f.artikel), QString::fromUtf8(f.teil));
        EXPECT_EQ(r.art() == TErgebnisBasis::Abgelehnt, f.abgelehnt);
        // An accepted part must come back with an empty message.
        EXPECT_EQ(r.Meldung(), QString::fromUtf8(f.text));
    }
    // the service answers; it shows nothing itself
    EXPECT_EQ(m_boxen->count(), 0);
    // an error of the check: nothing may be added, the failure is answered
    exec(QStringLiteral("create exception E_TEST 'gestört'"));
    // Replaces the procedure behind the check by one that raises. The names and types of its
    // parameters are kept, so that callers still fit it.
    exec(QStringLiteral("create or alter procedure ART_ARTIKEL_IN_ARTIKEL (SUBARTIKELNR varchar(40), MAINARTIKELNR "
                        "varchar(40)) returns (WERT char(1)) as begin exception E_TEST; end"));
    // The same pair was accepted in the table above, so the new answer can come only from the
    // failing procedure. It has to be Fehler and not Abgelehnt, because nothing was found out
    // about the part.
    const TErgebnis<> r = m_art->_Stueckliste_Teil_Pruefen(QStringLiteral("K1"), QStringLiteral("BG2"));
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Prüfen der Stücklistenzusammsetzung."));
    EXPECT_TRUE(r.Detail().contains(QStringLiteral("gestört"))) << r.Detail().toStdString();
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(Stueckliste, Positions)
{
    // an empty parent or part writes nothing and tells nothing
    EXPECT_EQ(m_art->_Artikel_Stueckliste_Position_Einfuegen(QString(), QStringLiteral("E1"), 10, 1, 0).art(),
              TErgebnisBasis::Abgebrochen);
    // A part number made of blanks counts as empty.
    EXPECT_EQ(m_art->_Artikel_Stueckliste_Position_Einfuegen(QStringLiteral("K1"), QStringLiteral(" "), 10, 1, 0).art(),
              TErgebnisBasis::Abgebrochen);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECK_A")), 3);
    // row numbers of the procedure and of the insert come from one source
    const int nr = m_art->_StueckA_Get_NextNummer();
    EXPECT_TRUE(m_art->_Artikel_Stueckliste_Position_Einfuegen(QStringLiteral("K1"), QStringLiteral("E1"), 10, 2.5, 3).ok());
    EXPECT_EQ(scalar(QStringLiteral("select NUMMER from STUECK_A where ARTIKELNR = 'K1'")).toInt(), nr + 1);
    EXPECT_TRUE(m_art->_Artikel_Stueckliste_Position_Aendern(nr + 1, QStringLiteral("E1"), 30, 5, 1).ok());
    // The highest position is 30 because the change above moved the row from 10 to 30.
    EXPECT_EQ(m_art->_Artikel_Stueckliste_Get_MaxPos(QStringLiteral("K1")).wertOder(-1), 30);
    EXPECT_EQ(m_art->_Artikel_Stueckliste_Get_MaxPos(QString()).wertOder(-1), 0);
    // Row number 0 is answered with ok by the change and by the deletion below, not with a
    // failure.
    EXPECT_TRUE(m_art->_Artikel_Stueckliste_Position_Aendern(0, QStringLiteral("X"), 1, 1, 1).ok());
    EXPECT_TRUE(m_art->_Artikel_Stueckliste_Position_Loeschen(nr + 1).ok());
    EXPECT_TRUE(m_art->_Artikel_Stueckliste_Position_Loeschen(0).ok());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECK_A where ARTIKELNR = 'K1'")), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();

    // a refused write is answered with its message, no box
    exec(QStringLiteral("create exception E_STUECK 'Stückliste gesperrt'"));
    // Set up only now, since it blocks every write to the table, including those of position().
    exec(QStringLiteral("create trigger STUECK_A_TEST for STUECK_A before insert or update or delete as begin "
                        "exception E_STUECK; end"));
    // The trigger fires per row, so the update and the deletion need a row that exists; with a
    // number matching nothing they would succeed.
    const int vorhanden = scalar(QStringLiteral("select min(NUMMER) from STUECK_A")).toInt();
    // The three calls run while this table is being filled, in the order written, and the loop
    // afterwards only looks at the stored answers.
    const struct {
        const char* was;
        TErgebnis<> antwort;
        const char* meldung;
    } faelle[] = {
        {"insert", m_art->_Artikel_Stueckliste_Position_Einfuegen(QStringLiteral("K1"), QStringLiteral("E1"), 10, 1, 0),
         "Problem beim Einfügen der Stücklistenposition."},
        {"update", m_art->_Artikel_Stueckliste_Position_Aendern(vorhanden, QStringLiteral("E1"), 30, 5, 1),
         "Problem beim Ändern der Stücklistenposition."},
        {"delete", m_art->_Artikel_Stueckliste_Position_Loeschen(vorhanden), "Problem beim Löschen der Stücklistenposition."},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(f.antwort.art(), TErgebnisBasis::Fehler) << f.was;
        EXPECT_EQ(f.antwort.Meldung(), QString::fromUtf8(f.meldung)) << f.was;
        EXPECT_TRUE(f.antwort.Detail().contains(QStringLiteral("Stückliste gesperrt"))) << f.was;
    }
    // The three rows of the fixture are all still there, so the refused deletion removed nothing.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECK_A")), 3);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// A position of a bill of materials: empty (the part typed in later) or with
// its part, quantity and lead days; an article number longer than the column
// comes back as the failure with the database's text and writes nothing.
TEST_F(Stueckliste, APositionIsStoredOrTheFailureAnswered)
{
    struct Fall {
        const char* name;
        QString teil;
        double menge;
        int vorlauf;
        QString gelesen;
    };
    // The last text is position, part, quantity in tenths and lead days, with '-' for null. A
    // quantity of 2.5 reads as 25, and the empty position has null lead days although 0 is passed.
    // Both cases use position 30 of BG1, so a position number may occur twice in one list.
    const Fall faelle[] = {
        {"empty", QString(), 1, 0, QStringLiteral("30|-|10|-")},
        {"with its part", QStringLiteral("K1"), 2.5, 3, QStringLiteral("30|K1|25|3")},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const TErgebnis<int> r =
            m_art->_Stueckliste_Position_Anlegen(QStringLiteral("BG1"), 30, fall.teil, fall.menge, fall.vorlauf);
        // The result holds the number of the new row, which the query below needs, so the case
        // ends here if there is none.
        ASSERT_TRUE(r.ok());
        // the quantity in tenths
        EXPECT_EQ(scalar(QStringLiteral("select POS || '|' || coalesce(UTEILNR, '-') || '|' || cast(UTEILMENGE * 10 as "
                                        "integer) || '|' || coalesce(VORLAUF, '-') from STUECK_A where NUMMER = %1 and "
                                        "ARTIKELNR = 'BG1'")
                             .arg(*r))
                      .toString(),
                  fall.gelesen);
    }
    const int zeilen = anzahl(QStringLiteral("select count(*) from STUECK_A"));
    // Here the parent's number is the one that is too long, with 41 characters; part, quantity and
    // lead days are left to their defaults.
    const TErgebnis<int> f = m_art->_Stueckliste_Position_Anlegen(QString(41, QLatin1Char('X')), 10);
    EXPECT_EQ(f.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(f.Meldung(), QStringLiteral("Problem beim Einfügen der Stücklistenposition."));
    EXPECT_FALSE(f.Detail().isEmpty());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECK_A")), zeilen);
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// A part's material value goes into its article row, which a part without
// one gets first; no other column is written.
TEST_F(Stueckliste, MaterialOfAPartGoesIntoItsArticleRow)
{
    struct Fall {
        const char* name;
        QString teil;
        QString feld;
        QVariant wert;
        bool ok;
        QString gelesen;
    };
    // TEILEMASS1 may be null, and without the coalesce the whole text would then be null. The
    // other two columns are expected to be filled in each case.
    const QString lesen = QStringLiteral(
        "select MATERIALNR || '|' || cast(TEILEPROFORMAT as integer) || '|' || cast(coalesce(TEILEMASS1, 0) as integer) "
        "from ARTIKEL where ARTIKELNR = '%1'");
    // The cases build on each other: the last one expects the 250 written by the first, which
    // shows that the refused call left E1 alone. The row created for NEU-1 starts with 1 part per
    // format, although only its material number was passed.
    const Fall faelle[] = {
        {"part with a row", QStringLiteral("E1"), QStringLiteral("TEILEMASS1"), 250.0, true, QStringLiteral("100|9|250")},
        {"part without a row", QStringLiteral("NEU-1"), QStringLiteral("MATERIALNR"), 100, true, QStringLiteral("100|1|0")},
        {"another column", QStringLiteral("E1"), QStringLiteral("ARTIKELBEZ"), QStringLiteral("x"), false,
         QStringLiteral("100|9|250")},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const TErgebnis<> r = m_art->_Stuecklistenteil_Material_Speichern(fall.teil, fall.feld, fall.wert);
        EXPECT_EQ(r.ok(), fall.ok);
        if (!fall.ok)
            EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Speichern der Materialdaten zum Stücklistenteil."));
        EXPECT_EQ(scalar(lesen.arg(fall.teil)).toString(), fall.gelesen);
    }
    // This column is not part of the text read above, so it is compared separately.
    EXPECT_EQ(scalar(QStringLiteral("select ARTIKELBEZ from ARTIKEL where ARTIKELNR = 'E1'")).toString(),
              QStringLiteral("Blech"));
    EXPECT_EQ(m_boxen->count(), 0);
}

// The article of a new part: stored with its values; a number already taken
// comes back as the failure with the database's text, no box and no report.
TEST_F(Stueckliste, TheArticleOfANewPartIsStoredOrTheFailureAnswered)
{
    struct Fall {
        const char* name;
        QString nummer;
        bool ok;
    };
    // E1 is already taken by the fixture, while NEU-1 is free.
    const Fall faelle[] = {{"new", QStringLiteral("NEU-1"), true}, {"taken", QStringLiteral("E1"), false}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Counted anew for each case, because the first one adds a row.
        const int vorher = anzahl(QStringLiteral("select count(*) from ARTIKEL"));
        const TErgebnis<> r = m_art->_StueckA_Artikel_Erzeugen(fall.nummer, QStringLiteral("Winkel"), QStringLiteral("B"),
                                                                QStringLiteral("J"), QStringLiteral("E"),
                                                                QStringLiteral("aus Stückliste von 'BG1'"), 1, 1, 1,
                                                                QStringLiteral("J"), QStringLiteral("N"),
                                                                QStringLiteral("N"), 1);
        EXPECT_EQ(r.ok(), fall.ok);
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARTIKEL")), vorher + (fall.ok ? 1 : 0));
        if (!fall.ok) {
            EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
            EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim ANlegen des Artikels für die Stückliste."));
            EXPECT_FALSE(r.Detail().isEmpty());
        }
    }
    // Ties three of the many arguments to their columns: 'Winkel' to the name, 'B' to the change
    // index and 'E' to the type. The last two differ, so swapping them would be noticed.
    EXPECT_EQ(scalar(QStringLiteral("select ARTIKELBEZ || '|' || AENDINDEX || '|' || TYP from ARTIKEL where ARTIKELNR = "
                                    "'NEU-1'"))
                  .toString(),
              QStringLiteral("Winkel|B|E"));
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Stueckliste, NextPositionNumberByTheStepOfTheSettings)
{
    struct Fall {
        int schritt;
        const char* artikel;
        int erwartet;
    };
    // The results fit the highest position plus the step, where a step below 1 counts as 1: BG1
    // gives 20 + 10 = 30, or 21 with steps 0 and -5. K1 has no positions and starts from 0, which
    // gives 10 or 1.
    const Fall faelle[] = {{10, "BG1", 30}, {0, "BG1", 21}, {-5, "BG1", 21}, {10, "K1", 10}, {0, "K1", 1}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.schritt);
        exec(QStringLiteral("update SYSTEM set STUECKLISTENPOS_SCHRITT = %1").arg(f.schritt));
        EXPECT_EQ(m_art->_ART_STUECKLI_NEXTPOSNR(QString::fromUtf8(f.artikel)).wertOder(-1), f.erwartet);
    }
}

TEST_F(Stueckliste, CopyRefusesACycle)
{
    // BG2's list copied into E1 would put E1 below itself: the failure with
    // the database's text comes back, no box and no report opens
    m_boxen->clear();
    // BG2's only position is E1, so the copy would consist of E1 as a part of E1.
    const TErgebnis<> r = m_art->_StuecklisteKopieren(QStringLiteral("BG2"), QStringLiteral("E1"));
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Kopieren der Stückliste von Artikel \"BG2\" nach Artikel \"E1\"."));
    EXPECT_FALSE(r.Detail().isEmpty());
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    // The refused copy must not leave some of its positions behind.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECK_A where ARTIKELNR = 'E1'")), 0);
    // The same list is accepted for K1, which occurs nowhere below BG2.
    EXPECT_TRUE(m_art->_StuecklisteKopieren(QStringLiteral("BG2"), QStringLiteral("K1")));
    // the window tells that it was copied, not the service
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECK_A where ARTIKELNR = 'K1' and UTEILNR = 'E1'")), 1);
}

TEST_F(Stueckliste, StructureGridWithTreeKeys)
{
    mv::comp::TwowDBGrid grid;
    // The columns are bound by field name before the grid is filled; the service gets this grid
    // and puts its rows into it.
    for (const char* n : {"NUMMER", "TEILENR", "TEILEBEZ", "AENDERUNGSINDEX", "IMAGEINDEX", "MENGE", "POS", "VORLAUFTAGE",
                          "OBERTEILENR", "MATERIALKOSTEN", "FERTIGUNGSKOSTEN", "HERSTELLKOSTEN", "ID", "PREVID"})
        grid.Columns().Add()->SetFieldName(QString::fromLatin1(n));
    ASSERT_TRUE(m_art->_Artikel_StuecklisteStruktur_Ermitteln(QStringLiteral("BG1"), &grid).ok());
    // A reference into the grid, taken once; it shows the new rows after each further call.
    mv::comp::TwowDBGridDataLink& link = grid.DataLink();
    ASSERT_EQ(link.RecordCount(), 4);
    QStringList zeilen;
    for (int i = 0; i < link.RecordCount(); ++i)
        zeilen << QStringList{link.GetAsStringByRecNo(i, QStringLiteral("TEILENR")),
                              link.GetAsStringByRecNo(i, QStringLiteral("IMAGEINDEX")),
                              link.GetAsStringByRecNo(i, QStringLiteral("MENGE")),
                              link.GetAsStringByRecNo(i, QStringLiteral("ID")),
                              link.GetAsStringByRecNo(i, QStringLiteral("PREVID"))}
                      .join(QLatin1Char('|'));
    // the top article with quantity 1, then depth first; quantities per parent
    EXPECT_EQ(zeilen, (QStringList{QStringLiteral("BG1|B|1|0|"), QStringLiteral("BG2|B|3|1|0"),
                                   QStringLiteral("E1|E|4|2|1"), QStringLiteral("K1|K|2|3|0")}));
    // an article without positions: the article itself
    ASSERT_TRUE(m_art->_Artikel_StuecklisteStruktur_Ermitteln(QStringLiteral("K1"), &grid).ok());
    // The four rows of BG1 are replaced, not added to.
    EXPECT_EQ(link.RecordCount(), 1);
    // Without a grid to fill, the call is broken off and not reported as a failure.
    EXPECT_EQ(m_art->_Artikel_StuecklisteStruktur_Ermitteln(QStringLiteral("K1"), nullptr).art(),
              TErgebnisBasis::Abgebrochen);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();

    // the walk fails: answered, the grid left empty, no box
    exec(QStringLiteral("create exception E_STRUKTUR 'Struktur gestört'"));
    exec(QStringLiteral("create or alter procedure ART_STUECKLI_KOSTEN (ARTIKELNR varchar(40)) returns (O_INUMMER "
                        "integer, O_CTEILENR varchar(40), O_CTYP varchar(3), O_CTEILEBEZ varchar(150), O_COBERTEILENR "
                        "varchar(40), O_DMENGE double precision, O_IVORLAUFTAGE integer, O_IPOS integer, "
                        "O_CAENDERUNGSINDEX varchar(5), O_DMATERIAL double precision, O_DFERTIGUNG double precision) "
                        "as begin exception E_STRUKTUR; suspend; end"));
    const TErgebnis<> r = m_art->_Artikel_StuecklisteStruktur_Ermitteln(QStringLiteral("BG1"), &grid);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Ermitteln der Stücklistenstruktur."));
    EXPECT_TRUE(r.Detail().contains(QStringLiteral("Struktur gestört"))) << r.Detail().toStdString();
    // The grid still held the row of K1 before this call, so 0 shows that a failed walk also
    // clears the old content.
    EXPECT_EQ(link.RecordCount(), 0);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST(TextHelfer, CharactersAndLineBreaks)
{
    // These helpers are static and need neither a database nor the fixture.
    EXPECT_EQ(T_dataHaupt::_Zeichen_Ersetzen(QStringLiteral("a;b;c"), QLatin1Char(';'), QStringLiteral(", ")),
              QStringLiteral("a, b, c"));
    // An empty replacement removes the character.
    EXPECT_EQ(T_dataHaupt::_Zeichen_Ersetzen(QStringLiteral("a;b"), QLatin1Char(';'), QString()), QStringLiteral("ab"));
    // Each character of a line break becomes a blank of its own: \r\n gives two blanks and a lone
    // \n gives one. That is why the captions in the tree test have two blanks between 'Gestell'
    // and 'verschweißt'.
    EXPECT_EQ(T_dataHaupt::_CRLF_Durch_Leerzeichen(QStringLiteral("a\r\nb\nc")), QStringLiteral("a  b c"));
}

} // namespace
