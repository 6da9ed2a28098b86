// The rules behind the pre-calculation window against the real database:
// the rates an operation takes from its cost centre, positions of new
// parts and the sub-part proposal, calculated purchase prices, the work
// plan from the calculation workbook and the transfer into the master.
#include <gtest/gtest.h>

#include "core/data/dataglobal.h"
#include "output/office/dataoleoffice.h"
#include "quotations/vkartikel/vkregeln.h"
#include "quotations/vorkalk/tests/vorkalktest.h"

namespace {

using mv::testing::VorkalkTest;

// Fixes the two settings the expected results depend on: parts list positions advance by 10, and
// times count as minutes, so that 2 at an hourly rate of 60 is worth 2. A test that changes the
// step does so on the settings object of its own run.
class VkRegeln : public VorkalkTest {
protected:
    void SetUp() override
    {
        VorkalkTest::SetUp();
        m_dg->STUECKLISTENPOS_SCHRITT = 10;
        m_dg->VORKALK_FZEIT_EINHEIT = QStringLiteral("Minuten");
    }
    // Inserts a cost centre whose name and operation text are derived from its number, because
    // arg() replaces each occurrence of %1. An empty artikel is written as null, not as an empty
    // text.
    void kostenstelle(int nr, double kstdsatz, double ruestkosten, double ruestzeit, const QString& artikel = QString())
    {
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KSTDSATZ, RUESTKOSTEN_VORGABE, "
                            "RUESTZEIT_VORGABE, ARBGANGTEXT, ARTIKELNR) values (%1, 'KS %1', %2, %3, %4, 'Text %1', %5)")
                 .arg(nr)
                 .arg(kstdsatz)
                 .arg(ruestkosten)
                 .arg(ruestzeit)
                 .arg(artikel.isEmpty() ? QStringLiteral("null") : QLatin1Char('\'') + artikel + QLatin1Char('\'')));
    }
    // AGPOS KOSTST RZEIT EZEIT STDSATZ_RK STDSATZ_EK of the plan, in AGPOS order
    QString plan(const QString& nr)
    {
        // In SQL a null in a concatenation makes the whole line null, and list() leaves such a
        // line out; the coalesce keeps operations without cost centre or piece time in the result,
        // shown as 0. The casts give two fixed decimals, so the plan can be compared as one
        // string.
        return scalar(QStringLiteral("select list(z, ' | ') from (select AGPOS || ' ' || coalesce(KOSTST, 0) || ' ' || "
                                     "cast(RZEIT as numeric(9,2)) || ' ' || cast(coalesce(EZEIT, 0) as numeric(9,2)) "
                                     "|| ' ' || cast(STDSATZ_RK as numeric(9,2)) || ' ' || cast(STDSATZ_EK as "
                                     "numeric(9,2)) as z from VKARBEIT where ARTIKELNR = '%1' order by AGPOS)")
                          .arg(nr))
            .toString();
    }
};

// The set-up rate falls back to the hourly rate only when the cost centre has neither a set-up
// rate nor a set-up time. As soon as a time is given, the rate is taken as it stands, even if it
// is 0. rzeitSetzen tells the caller whether to write the time at all, so that a missing default
// is not mistaken for a time of 0.
TEST(VkRegelnOhneDb, RatesFromTheCostCentre)
{
    struct Fall {
        double ruestkosten, kstdsatz, ruestzeit;
        double rk, ek;
        bool rzeitGesetzt;
        double rzeit;
    };
    const Fall faelle[] = {
        {0, 60, 0, 60, 60, false, 0},   // no set-up defaults: both rates the hourly rate
        {0, 60, 15, 0, 60, true, 15},   // a set-up time default: its rate (0) goes with it
        {45, 60, 0, 45, 60, false, 0},  // a set-up rate default without time
        {45, 60, 20, 45, 60, true, 20},
    };
    for (const Fall& f : faelle) {
        const auto s = vkartikel::saetze(QStringLiteral("Lasern"), f.ruestkosten, f.kstdsatz, f.ruestzeit);
        EXPECT_DOUBLE_EQ(s.stdsatzRk, f.rk) << f.ruestkosten << "/" << f.ruestzeit;
        EXPECT_DOUBLE_EQ(s.stdsatzEk, f.ek);
        EXPECT_EQ(s.rzeitSetzen, f.rzeitGesetzt);
        EXPECT_DOUBLE_EQ(s.rzeit, f.rzeit);
        EXPECT_EQ(s.arbgang, QStringLiteral("Lasern"));
    }
    // Blanks around the number are ignored, but the rest has to be a number as a whole: "12a"
    // gives 0 and not 12. The import further down relies on this to recognise a cell that is no
    // cost centre.
    EXPECT_EQ(vkartikel::kostenstelleAusText(QStringLiteral(" 120 ")), 120);
    EXPECT_EQ(vkartikel::kostenstelleAusText(QStringLiteral("12a")), 0);
}

TEST(VkRegelnOhneDb, SubPartProposalAndPurchasePrices)
{
    // The proposal is the trimmed article number with the last position plus the step, so 30 + 10
    // gives the ending 40. An empty parts list has the last position 0 and therefore starts with
    // the step itself.
    EXPECT_EQ(vkartikel::unterteilVorschlag(QStringLiteral(" 4711 "), 30, 10), QStringLiteral("4711-40"));
    EXPECT_EQ(vkartikel::unterteilVorschlag(QStringLiteral("4711"), 0, 10), QStringLiteral("4711-10"));
    EXPECT_DOUBLE_EQ(vkartikel::kalkEkPreis(100, 10, 5), 95);
    // The result is compared with a small tolerance because 96.60 has no exact binary form.
    EXPECT_NEAR(vkartikel::kalkEkPreisMaterial(100, 10, 2, 5), 96.60, 1e-9);
    EXPECT_DOUBLE_EQ(vkartikel::kalkEkPreisMaterial(100, 0, 0, 0), 100);
    // The decision goes by the file ending, regardless of upper or lower case. A name without an
    // ending, or an empty one, is refused rather than let through.
    EXPECT_TRUE(vkartikel::dokumentErlaubt(QStringLiteral("/tmp/zeichnung.DXF")));
    EXPECT_TRUE(vkartikel::dokumentErlaubt(QStringLiteral("kalkulation.xlsx")));
    for (const char* nein : {"start.sh", "prog.exe", "x.desktop", "ohne_endung", ""})
        EXPECT_FALSE(vkartikel::dokumentErlaubt(QLatin1String(nein))) << nein;
}

TEST_F(VkRegeln, OperationsTakeTheRatesOfTheirCostCentre)
{
    kopf(QStringLiteral("VK-1"));
    kostenstelle(100, 60, 0, 0);
    kostenstelle(200, 60, 0, 15);
    // An operation at position 4 is there first, so the result shows how numbering goes on: new
    // operations take the last position plus 1, giving 5 and 6, and not the step of 10 used for
    // parts lists.
    arbeitsgang(QStringLiteral("VK-1"), 4, 0, 0, 1);
    ASSERT_GT(vkartikel::arbeitsgangAnhaengen(*m_vk, QStringLiteral("VK-1"), 100).wertOder(-1), 0);
    ASSERT_GT(vkartikel::arbeitsgangAnhaengen(*m_vk, QStringLiteral("VK-1"), 200).wertOder(-1), 0);
    // Cost centre 100 has no set-up defaults, so both rates are 60. Cost centre 200 brings 15
    // minutes but no set-up rate, so its set-up rate stays 0 beside an hourly rate of 60.
    EXPECT_EQ(plan(QStringLiteral("VK-1")), QStringLiteral("4 0 0.00 0.00 0.00 0.00 | 5 100 0.00 0.00 60.00 60.00 | "
                                                           "6 200 15.00 0.00 0.00 60.00"));
    EXPECT_EQ(scalar(QStringLiteral("select ARBGANG from VKARBEIT where KOSTST = 200")).toString(),
              QStringLiteral("Text 200"));
    // a set-up of 15 minutes at rate 0 costs nothing; the values are computed
    exec(QStringLiteral("update VKARBEIT set EZEIT = 2 where KOSTST = 100"));
    const int n = vkartikel::arbeitsgangAnhaengen(*m_vk, QStringLiteral("VK-1"), 100).wertOder(-1);
    ASSERT_GT(n, 0);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select RUESTWERT from VKARBEIT where NUMMER = %1").arg(n)).toDouble(), 0);

    // a cost centre that does not exist: the refusal for the window, no row
    const int vorher = zeilen(QStringLiteral("VKARBEIT"), QStringLiteral("ARTIKELNR = 'VK-1'"));
    m_boxen->clear();
    // An unknown cost centre is answered as Abgelehnt, which a caller can tell from a database
    // error, reported as Fehler in the next test. The row count taken before proves that the
    // refusal comes without a half-written operation.
    const TErgebnis<int> fehlt = vkartikel::arbeitsgangAnhaengen(*m_vk, QStringLiteral("VK-1"), 999);
    EXPECT_EQ(fehlt.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(fehlt.Meldung(), QStringLiteral("Die angegebene Kostenstelle ist nicht vorhanden."));
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_EQ(zeilen(QStringLiteral("VKARBEIT"), QStringLiteral("ARTIKELNR = 'VK-1'")), vorher);
}

// A failing database is answered for the pre-calculation window to show;
// the rules show nothing themselves.
TEST_F(VkRegeln, ADatabaseErrorIsAnsweredForTheWindow)
{
    kopf(QStringLiteral("VK-1"));
    kostenstelle(100, 60, 0, 0);
    // Dropping the table makes the statements of the rule itself fail, while the article and the
    // cost centre it looks up still exist.
    dropTableWithDependents(QStringLiteral("VKARBEIT"));
    const TErgebnis<int> arbeitsgang = vkartikel::arbeitsgangAnhaengen(*m_vk, QStringLiteral("VK-1"), 100);
    EXPECT_EQ(arbeitsgang.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(arbeitsgang.Meldung(), QStringLiteral("Fehler beim Berechnen der Arbeitsplandaten."));
    // the parts list that cannot be resolved: the information with the error's text
    dropTableWithDependents(QStringLiteral("VKSTUECK"));
    QStringList fehler;
    // The three flags are head data, parts list and work plan, in this order; only the parts list
    // is asked for. The missing VKSTUECK is answered here as Abgelehnt with one entry in fehler,
    // whereas teilAnhaengen below answers the same missing table as Fehler. Callers have to expect
    // both kinds.
    const TErgebnis<> stamm =
        vkartikel::inStammUebernehmen(*m_vk, QStringLiteral("VK-1"), QStringLiteral("E"), {false, true, false}, fehler);
    EXPECT_EQ(stamm.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_TRUE(stamm.Meldung().startsWith(QStringLiteral("Beim Übertragen der Stückliste bzw. Anlegen der "
                                                         "Stücklistenteile ist ein Problem aufgetreten.\r\n")))
        << stamm.Meldung().toStdString();
    EXPECT_EQ(fehler.size(), 1);
    const TErgebnis<int> teil =
        vkartikel::teilAnhaengen(*m_vk, QStringLiteral("VK-1"), QStringLiteral("A"), QStringLiteral("VK-2"));
    EXPECT_EQ(teil.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(teil.Meldung(), QStringLiteral("Fehler beim Anhängen des Stücklistenteils."));
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(VkRegeln, PartsFollowTheLastPositionByTheStep)
{
    kopf(QStringLiteral("4711"), QStringLiteral("B"));
    // An article without parts has the last position 0, not an error, so that the first part can
    // be placed by adding the step.
    EXPECT_EQ(vkartikel::letztePos(*m_vk, QStringLiteral("4711")), 0);
    teil(QStringLiteral("4711"), 10, QStringLiteral("S"), QStringLiteral("SCHRAUBE"), 2);
    teil(QStringLiteral("4711"), 20, QStringLiteral("S"), QStringLiteral("MUTTER"), 2);
    const int n =
        vkartikel::teilAnhaengen(*m_vk, QStringLiteral("4711"), QStringLiteral("A"), QStringLiteral("vk-2")).wertOder(-1);
    ASSERT_GT(n, 0);
    // The string joins position, kind, part number and quantity: 20 + 10 = 30, then A, VK-2 and 1.
    // It also shows that the number given as "vk-2" is stored in capitals and that the quantity
    // starts at 1.
    EXPECT_EQ(scalar(QStringLiteral("select POS || UTEILKZ || UTEILNR || cast(UTEILMENGE as integer) from VKSTUECK "
                                    "where NUMMER = %1")
                         .arg(n))
                  .toString(),
              QStringLiteral("30AVK-21"));
    // The part just appended counts already, so the last position is 30 and the proposal ends in
    // 40.
    EXPECT_EQ(vkartikel::unterteilVorschlag(QStringLiteral("4711"), vkartikel::letztePos(*m_vk, QStringLiteral("4711")),
                                            vkartikel::stuecklistenSchritt()),
              QStringLiteral("4711-40"));
    // a step not set counts as 10
    m_dg->STUECKLISTENPOS_SCHRITT = 0;
    // Without this fallback a step of 0 would place every new part on the position of the last
    // one.
    EXPECT_EQ(vkartikel::stuecklistenSchritt(), 10);
}

TEST_F(VkRegeln, IntoTheMasterWithModesPerArticleAndPartsOfTheMasterSkipped)
{
    kopf(QStringLiteral("VK-BG"), QStringLiteral("B"));
    kopf(QStringLiteral("VK-T1"));
    kopf(QStringLiteral("VK-T2"));
    // Parts of kind A are VK articles with data of their own to transfer; the line of kind S names
    // an article that is already in the master. The quantities differ from line to line but have
    // no influence on the calls expected below.
    teil(QStringLiteral("VK-BG"), 10, QStringLiteral("A"), QStringLiteral("VK-T1"), 2);
    teil(QStringLiteral("VK-BG"), 20, QStringLiteral("S"), QStringLiteral("SCHRAUBE"), 4);
    teil(QStringLiteral("VK-BG"), 30, QStringLiteral("A"), QStringLiteral("VK-T2"), 1);
    arbeitsgang(QStringLiteral("VK-BG"), 10, 2, 60, 1);
    arbeitsgang(QStringLiteral("VK-T1"), 10, 1, 60, 1);
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP) values ('SCHRAUBE', 1, 'K')"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP) values ('VK-T1', 2, 'E')"));

    // fehler collects parts that could not be transferred, aufrufe records the steps taken in
    // their order. The assembly comes first and then each part in the order of its position,
    // always with article, work plan and parts list, even for a part such as VK-T2 that has
    // neither operations nor parts.
    QStringList fehler, aufrufe;
    ASSERT_TRUE(vkartikel::inStammUebernehmen(*m_vk, QStringLiteral("VK-BG"), QStringLiteral("B"), {true, true, true},
                                              fehler, &aufrufe));
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(QLatin1Char('|')).toStdString();
    // the assembly is new (0), VK-T1 exists in the master (1), VK-T2 not (0); SCHRAUBE is skipped
    EXPECT_EQ(aufrufe, (QStringList{QStringLiteral("Artikel VK-BG 0"), QStringLiteral("Arbeitsplan VK-BG"),
                                    QStringLiteral("Stückliste VK-BG"), QStringLiteral("Artikel VK-T1 1"),
                                    QStringLiteral("Arbeitsplan VK-T1"), QStringLiteral("Stückliste VK-T1"),
                                    QStringLiteral("Artikel VK-T2 0"), QStringLiteral("Arbeitsplan VK-T2"),
                                    QStringLiteral("Stückliste VK-T2")}));
    // All three lines arrive, including the one for SCHRAUBE: what is skipped is the transfer of
    // that article, not its line in the assembly's parts list.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECK_A where ARTIKELNR = 'VK-BG'")), 3);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARBEIT_A where ARTIKELNR = 'VK-BG'")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARTIKEL where ARTIKELNR in ('VK-BG', 'VK-T2')")), 2);

    // a second run finds the assembly in the master: mode 1
    aufrufe.clear();
    // With only the head data chosen, the parts are not visited at all, so the record holds a
    // single entry.
    ASSERT_TRUE(vkartikel::inStammUebernehmen(*m_vk, QStringLiteral("VK-BG"), QStringLiteral("B"), {true, false, false},
                                              fehler, &aufrufe));
    EXPECT_EQ(aufrufe, QStringList{QStringLiteral("Artikel VK-BG 1")});

    // only the parts list: the parts' own lists, not the assembly's
    aufrufe.clear();
    // Here the main article itself gets no call. The parts list flag alone makes the run go
    // through the parts, and VK-T1 is handled although it is already in the master.
    ASSERT_TRUE(vkartikel::inStammUebernehmen(*m_vk, QStringLiteral("VK-BG"), QStringLiteral("B"), {false, true, false},
                                              fehler, &aufrufe));
    EXPECT_EQ(aufrufe, (QStringList{QStringLiteral("Stückliste VK-T1"), QStringLiteral("Stückliste VK-T2")}));
}

TEST_F(VkRegeln, APartThatFailsIsListedAndTheOthersGoOn)
{
    // VK-FEHLT gets a line in the parts list but no kopf(), so its transfer has nothing to read.
    // It stands before VK-T2 on purpose, as only then does the test show that the run goes on
    // after a failure.
    kopf(QStringLiteral("VK-BG"), QStringLiteral("B"));
    kopf(QStringLiteral("VK-T2"));
    // VK-FEHLT is named in the parts list but is no VK article any more
    teil(QStringLiteral("VK-BG"), 10, QStringLiteral("A"), QStringLiteral("VK-FEHLT"), 1);
    teil(QStringLiteral("VK-BG"), 20, QStringLiteral("A"), QStringLiteral("VK-T2"), 1);
    QStringList fehler;
    ASSERT_TRUE(vkartikel::inStammUebernehmen(*m_vk, QStringLiteral("VK-BG"), QStringLiteral("B"), {true, true, false},
                                              fehler));
    // There is one entry although two steps were chosen: once the head data of a part fail, its
    // parts list is not tried any more. The overall answer is still a success, so a caller has to
    // look at fehler to learn of it.
    EXPECT_EQ(fehler, QStringList{QStringLiteral("Teil VK-FEHLT: Kopfdaten nicht übernommen")});
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARTIKEL where ARTIKELNR in ('VK-BG', 'VK-T2')")), 2);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARTIKEL where ARTIKELNR = 'VK-FEHLT'")), 0);

    // the main article missing stops everything
    fehler.clear();
    // Unlike a missing part, a missing main article turns the answer itself negative, even with
    // all three steps chosen.
    EXPECT_FALSE(vkartikel::inStammUebernehmen(*m_vk, QStringLiteral("NICHT-DA"), QStringLiteral("E"), {true, true, true},
                                               fehler));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARTIKEL where ARTIKELNR = 'NICHT-DA'")), 0);

    // a part's step that fails on the database goes on with the next part;
    // the error is kept for the window, not told by the service
    exec(QStringLiteral("drop procedure VORKALK_STUECKLI_IN_STAMM"));
    fehler.clear();
    // Holds the error behind each entry of fehler, so that the window can show the cause as well.
    // It is the last parameter, hence the nullptr for the record of the calls, which is not needed
    // here.
    QList<TErgebnis<>> probleme;
    const TErgebnis<> r = vkartikel::inStammUebernehmen(*m_vk, QStringLiteral("VK-BG"), QStringLiteral("B"),
                                                        {false, true, false}, fehler, nullptr, &probleme);
    EXPECT_TRUE(r.ok()) << r.Meldung().toStdString();
    // Now that only the parts list is chosen, VK-FEHLT fails at that step instead of the head
    // data. Both parts are listed, since the dropped procedure affects each of them, and the
    // answer still counts as ok.
    EXPECT_EQ(fehler, (QStringList{QStringLiteral("Teil VK-FEHLT: Stückliste nicht übernommen"),
                                   QStringLiteral("Teil VK-T2: Stückliste nicht übernommen")}));
    ASSERT_EQ(probleme.size(), 2);
    for (const TErgebnis<>& p : probleme) {
        EXPECT_EQ(p.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(p.Meldung(), QStringLiteral("Stammartikel erzeugen: Problem beim Übernehmen der Stückliste."));
    }
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(berichte().isEmpty());
}

// Adds the office object through which the import functions read a workbook. As a plain member it
// is built together with the fixture, before SetUp runs.
class VkExcel : public VkRegeln {
protected:
    T_dataOleOffice m_ole;
};

// both workbook formats give one operation per row with a non-empty first
// cell; "AB" is no cost centre and reported; 300 is not in the table and
// kept without rates
TEST_F(VkExcel, WorkPlanFromBothWorkbookFormats)
{
    for (const char* datei : {"kalkulation.xls", "kalkulation.xlsx"}) {
        SCOPED_TRACE(datei);
        // Both passes insert the same article and cost centres, so the rows of the first format
        // have to be gone before the second is read. This also keeps the second pass from
        // succeeding on leftovers of the first.
        exec(QStringLiteral("delete from VKARBEIT"));
        exec(QStringLiteral("delete from VKARTIKEL"));
        exec(QStringLiteral("delete from KOSTENST"));
        kopf(QStringLiteral("VK-X"));
        kostenstelle(100, 60, 0, 0);
        kostenstelle(200, 30, 0, 10);
        // This earlier operation does not appear in the expected plan: the import replaces the
        // work plan and does not append to it.
        arbeitsgang(QStringLiteral("VK-X"), 1, 99, 1, 1);
        QStringList fehler;
        const int n = vkartikel::arbeitsplanAusExcel(*m_vk, QStringLiteral("VK-X"),
                                                     QStringLiteral(MV_VKARTIKEL_DATEN "/") + QLatin1String(datei), m_ole,
                                                     &fehler)
                          .wertOder(-1);
        // Only operations that were written are counted; the row with AB is reported in fehler and
        // does not raise the number, nor does it stop the rows after it.
        ASSERT_EQ(n, 5) << fehler.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(fehler, QStringList{QStringLiteral("Fehler bei der Übernahme der Arbeitsplankostenstelle: AB")});
        // Both operations of cost centre 200 show where the set-up time comes from: the first has
        // none in the workbook and takes the default of 10, the later one keeps its own 12. The
        // set-up rate is 0 in both, as a default time without a set-up rate brings the rate 0.
        // Positions are numbered from 1 without a gap for the rejected row.
        EXPECT_EQ(plan(QStringLiteral("VK-X")),
                  QStringLiteral("1 100 15.00 2.00 60.00 60.00 | 2 200 10.00 3.00 0.00 30.00 | "
                                 "3 100 10.00 1.50 60.00 60.00 | 4 300 0.00 4.00 0.00 0.00 | "
                                 "5 200 12.00 0.50 0.00 30.00"));
        // the values follow the times: 2 minutes at 60 an hour
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select ARBWERT from VKARBEIT where AGPOS = 1")).toDouble(), 2);
    }
}

// Since the import replaces the plan, the old operations may only go once the workbook could be
// read. A file that is not there and an empty file name both have to fail before that point.
TEST_F(VkExcel, AFailingImportKeepsTheOldPlan)
{
    kopf(QStringLiteral("VK-X"));
    arbeitsgang(QStringLiteral("VK-X"), 1, 99, 1, 1);
    // Kept as text, so that the comparison covers times and rates too and not just the number of
    // operations.
    const QString vorher = plan(QStringLiteral("VK-X"));
    EXPECT_FALSE(vkartikel::arbeitsplanAusExcel(*m_vk, QStringLiteral("VK-X"),
                                                QStringLiteral(MV_VKARTIKEL_DATEN "/fehlt.xlsx"), m_ole));
    EXPECT_FALSE(vkartikel::arbeitsplanAusExcel(*m_vk, QStringLiteral("VK-X"), QString(), m_ole));
    EXPECT_EQ(plan(QStringLiteral("VK-X")), vorher);
}

} // namespace

namespace {

// "nur Zeiten neu holen": operations of a cost centre in column 1 take the
// times of its first row; others stay; values follow
TEST_F(VkExcel, TimesOnlyForTheCostCentresOfTheRange)
{
    // All three operations start with the times 9 and 9, so any other value below must come from
    // the workbook. No cost centres are created: the rates already in the operations are expected
    // to stay, and only the times are fetched.
    kopf(QStringLiteral("VK-X"));
    exec(QStringLiteral("insert into VKARBEIT (NUMMER, ARTIKELNR, AGPOS, ANZAHL, KOSTST, RZEIT, EZEIT, STDSATZ_EK, "
                        "STDSATZ_RK) values (1, 'VK-X', 1, 1, 100, 9, 9, 60, 0)"));
    exec(QStringLiteral("insert into VKARBEIT (NUMMER, ARTIKELNR, AGPOS, ANZAHL, KOSTST, RZEIT, EZEIT, STDSATZ_EK, "
                        "STDSATZ_RK) values (2, 'VK-X', 2, 1, 400, 9, 9, 60, 0)"));
    exec(QStringLiteral("insert into VKARBEIT (NUMMER, ARTIKELNR, AGPOS, ANZAHL, KOSTST, RZEIT, EZEIT, STDSATZ_EK, "
                        "STDSATZ_RK) values (3, 'VK-X', 3, 1, 200, 9, 9, 60, 0)"));
    // The answer is the number of operations changed, here those of the cost centres 100 and 200;
    // 400 does not occur in the workbook.
    EXPECT_EQ(vkartikel::zeitenAusExcel(*m_vk, QStringLiteral("VK-X"),
                                        QStringLiteral(MV_VKARTIKEL_DATEN "/kalkulation.xlsx"), m_ole)
                  .wertOder(-1),
              2);
    // 100 takes its first row (15 / 2), 200 its first (empty set-up time clears it / 3), 400 stays
    EXPECT_EQ(plan(QStringLiteral("VK-X")), QStringLiteral("1 100 15.00 2.00 0.00 60.00 | 2 400 9.00 9.00 0.00 60.00 | "
                                                           "3 200 0.00 3.00 0.00 60.00"));
    // The work value is computed anew with the fetched time: 2 minutes at 60 an hour are worth 2.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select ARBWERT from VKARBEIT where NUMMER = 1")).toDouble(), 2);
    // A second run finds the times already in place and answers 0, so only real changes are
    // counted and an unchanged plan is no failure, which would show as -1.
    EXPECT_EQ(vkartikel::zeitenAusExcel(*m_vk, QStringLiteral("VK-X"),
                                        QStringLiteral(MV_VKARTIKEL_DATEN "/kalkulation.xlsx"), m_ole)
                  .wertOder(-1),
              0);
}

} // namespace
