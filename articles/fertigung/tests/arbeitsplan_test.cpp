/*
 * Checks the rules for the operations of an article's work plan in T_dataArbeitsplan. The first
 * group calls static functions with tables of inputs and expected results and needs no database.
 * The second group runs on a fixture that inserts cost centres and two articles; each test adds
 * the operations it needs, calls the service and reads the table ARBEIT_A back. Failures are
 * expected as an answer with a message and the database's detail text, so several tests also
 * require that no box was opened and no report written.
 */
#include <gtest/gtest.h>

#include "articles/daten/dataarbeitsplan.h"
#include "core/data/aenderungen.h"
#include "core/data/testing/stammdatentest.h"

namespace {

using Masse = T_dataArbeitsplan::TFormatMasse;

TEST(ArbeitsplanRegeln, ProductionCostOfAnOperation)
{
    // ezeit is the minutes for one piece, anzahl the pieces, satz the rate per hour, gemein the
    // overhead in percent and kosten the expected amount.
    struct Fall {
        double ezeit;
        int anzahl;
        double satz, gemein, kosten;
    };
    // The cost is minutes / 60 x rate x (1 + overhead / 100), rounded to two places. In the first
    // case 6 x 2 = 12 minutes at 60 x 1.5 = 90 give 12 / 60 x 90 = 18. The last two cases pin the
    // rounding down and up.
    const Fall faelle[] = {
        {6, 2, 60, 50, 18.00},    // 12 min at 90 per hour
        {6, 1, 60, 0, 6.00},
        {0, 3, 60, 50, 0},
        {1, 1, 1.25, 0, 0.02},    // 0.0208 rounded
        {0.5, 1, 0.75, 0, 0.01},  // 0.00625 -> 0.01
    };
    // This comparison allows a few units in the last place, so an unrounded 0.0208 would fail
    // against 0.02.
    for (const Fall& f : faelle)
        EXPECT_DOUBLE_EQ(T_dataArbeitsplan::_Fertigungskosten(f.ezeit, f.anzahl, f.satz, f.gemein), f.kosten)
            << f.ezeit << " x " << f.anzahl;
}

TEST(ArbeitsplanRegeln, PartsPerFormat)
{
    struct Fall {
        const char* name;
        Masse m;
        double teile;
    };
    // The values follow the member order of TFormatMasse: part length and width, web, format
    // length and width, calculation length and width, and the flag for unrounded results. The web
    // is added to both part dimensions, and the better of the two orientations counts. A
    // calculation width of 0 leaves the format width in use. Unrounded, 3.333 x 6.25 gives about
    // 20.83 in either orientation.
    const Fall faelle[] = {
        // along 1000/250 x 500/100 = 4 x 5; turned 1000/100 x 500/250 = 10 x 2
        {"format with web", {240, 90, 10, 1000, 500, 0, 0, false}, 20},
        // along 3.33 x 6.25 -> 3 x 6 = 18; turned 1000/80 x 500/300 -> 12 x 1 = 12
        {"whole parts only", {300, 80, 0, 1000, 500, 0, 0, false}, 18},
        {"unrounded", {300, 80, 0, 1000, 500, 0, 0, true}, 1000.0 / 300 * 500 / 80},
        // calculation dimensions: 800/250 = 3 x 5 = 15 (turned 8 x 2 = 16),
        // then scaled to the format: 1000 x 16 / 800
        {"calculation dimensions", {240, 90, 10, 1000, 500, 800, 0, false}, 20},
        {"no dimensions", {0, 0, 0, 1000, 500, 0, 0, false}, 1},
    };
    // A tolerance is needed because the unrounded case is a fraction and the order of the
    // divisions may change its last digits.
    for (const Fall& f : faelle)
        EXPECT_NEAR(T_dataArbeitsplan::_Teile_Pro_Format(f.m), f.teile, 1e-9) << f.name;
}

TEST(ArbeitsplanRegeln, GeometryFilesNameTheProgramme)
{
    struct Fall {
        const char* datei;
        const char* programm;
    };
    // The search for ".geo" ignores case and accepts text after it, but it looks at the file name
    // alone: a folder called "daten.geo" yields no programme. Both slash and backslash separate
    // folders.
    const Fall faelle[] = {
        {"/daten/geo/x.GEO", "x"},
        {"C:\\Geo\\Halter-12.geo", "Halter-12"},
        {"teil.geo.bak", "teil"},
        {"/daten/geo/zeichnung.dxf", ""},
        {"/daten.geo/zeichnung.dxf", ""},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(T_dataArbeitsplan::_ProgWerkzeug_Aus_GeoDatei(QString::fromUtf8(f.datei)), QString::fromUtf8(f.programm))
            << f.datei;

    // The first dropped file decides. A geometry file in second place does not make up for a
    // drawing in front of it, and the path keeps its upper and lower case.
    EXPECT_EQ(T_dataArbeitsplan::_GeoDatei_Aus_Drop({QStringLiteral("/a/x.GEO"), QStringLiteral("/a/y.geo")}),
              QStringLiteral("/a/x.GEO"));
    EXPECT_EQ(T_dataArbeitsplan::_GeoDatei_Aus_Drop({QStringLiteral("/a/x.dxf"), QStringLiteral("/a/y.geo")}), QString());
    EXPECT_EQ(T_dataArbeitsplan::_GeoDatei_Aus_Drop({}), QString());
}

// Cost centre 100 (60 per hour, 50 % overhead, set-up default 12 min, an
// operation text) and 200 (books material); article AB-1 with material 7.
class Arbeitsplan : public mv::testing::StammdatenTest {
protected:
    // No operations are inserted here, so each test starts with an empty plan. Only cost centre
    // 100 has a set-up default, and only 200 has the material booking flag.
    void SetUp() override
    {
        StammdatenTest::SetUp();
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KSTDSATZ, KGEMKOST, RUESTZEIT_VORGABE, ARBGANGTEXT) "
                            "values (100, 'Laser', 60, 50, 12, 'Lasern')"));
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KSTDSATZ, KGEMKOST, MATERIALBUCHUNG_ZWINGEND, "
                            "ARBGANGTEXT) values (200, 'Kanten', 80, 0, 'J', 'Kanten')"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP) values ('AB-1', 1, 'E')"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP) values ('VORLAGE', 2, 'E')"));
    }
    // Quantity 2, set-up time 5, programme and geometry file are the same for each row. The last
    // two are filled so that a copy which carries them over can be recognised. ezeit differs
    // between calls and serves to tell rows apart.
    void arbeitsgang(const char* artikel, int agpos, int kostst, double ezeit)
    {
        exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, ANZAHL, KOSTST, EZEIT, RZEIT, PROGWERKZEUG, "
                            "GEOFILE) values (gen_id(GEN_ARBEIT_A, 1), '%1', %2, 2, %3, %4, 5, 'P', '/g/p.geo')")
                 .arg(QLatin1String(artikel))
                 .arg(agpos)
                 .arg(kostst)
                 .arg(ezeit));
    }
    T_dataArbeitsplan m_ap;
};

// The next position is the highest one plus ten: 10 for an empty plan, and 45 after 35, with no
// rounding to a full ten and no filling of gaps.
TEST_F(Arbeitsplan, NewOperationsAreNumberedInStepsOfTen)
{
    EXPECT_EQ(m_ap._Naechste_AgPos(QStringLiteral("AB-1")).wertOder(-1), 10);
    arbeitsgang("AB-1", 10, 100, 1);
    arbeitsgang("AB-1", 35, 100, 1);
    EXPECT_EQ(m_ap._Naechste_AgPos(QStringLiteral("AB-1")).wertOder(-1), 45);

    // Appending uses the same position rule and takes set-up time 12 and the text from cost centre
    // 100. The query needs a valid number, hence the ASSERT.
    const int nr = m_ap._Arbeitsgang_Anhaengen(QStringLiteral("AB-1"), 100).wertOder(-1);
    ASSERT_GT(nr, 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARBEIT_A where NUMMER = %1 and AGPOS = 45 and ANZAHL = 1 "
                                    "and RZEIT = 12 and KOSTST = 100 and ARBGANG = 'Lasern'")
                         .arg(nr)),
              1);
    EXPECT_TRUE(berichte().isEmpty());
}

// Each step of a new operation answers its failure with its text instead of
// a box; what the database lacks is taken away step by step.
TEST_F(Arbeitsplan, FailingStepsOfANewOperationAnswerTheirMessage)
{
    arbeitsgang("AB-1", 10, 100, 1);
    const QString nummer = QStringLiteral("Problem beim Ermitteln der nächsten Arbeitsgangnummer.");
    const QString anlegen = QStringLiteral("Problem beim Anlegen des Arbeitsgangs.");
    const QString text = QStringLiteral("Problem beim Ermitteln des Arbeitsgangtextes.");
    const QString agpos = QStringLiteral("Problem beim Ermitteln der nächsten Arbeitsgangposition.");
    // Taking the base class lets one check serve results of different value types. It wants the
    // exact message and some database text in the detail.
    const auto fehler = [](const TErgebnisBasis& r, const QString& meldung) {
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), meldung);
        EXPECT_FALSE(r.Detail().isEmpty());
    };
    struct Fall {
        const char* was;
        QString weg;  // the object taken away
        bool tabelle;
        // An empty text or agpos means that this step must still succeed. The number step and the
        // whole append fail in each case and have no such branch.
        QString nummer, text, agpos, anhaengen;  // the expected message, empty: done
    };
    // The order matters, because what one case drops stays away for the next. The last column
    // shows that the append stops at its first failing step: the position is determined first,
    // then the cost centre is needed, then the number. So without KOSTENST the answer is already
    // "anlegen", although the number procedure is missing too.
    const Fall faelle[] = {
        {"no number procedure", QStringLiteral("ARBEIT_A_NEXTNUMMER"), false, nummer, QString(), QString(), nummer},
        {"no cost centres", QStringLiteral("KOSTENST"), true, nummer, text, QString(), anlegen},
        {"no operations", QStringLiteral("ARBEIT_A"), true, nummer, text, agpos, agpos},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // Firebird refuses to drop an object that others depend on, so the dependents go first.
        dropDependents(f.weg);
        exec((f.tabelle ? QStringLiteral("drop table ") : QStringLiteral("drop procedure ")) + f.weg);
        fehler(m_ap._ArbeitA_NextNummer(), f.nummer);
        const TErgebnis<QString> t = m_ap._Arbeitsgang_Text(100, T_dataArbeitsplan::TMaterialAngaben());
        if (f.text.isEmpty())
            EXPECT_EQ(t.wertOder(QStringLiteral("?")), QStringLiteral("Lasern"));
        else
            fehler(t, f.text);
        const TErgebnis<int> p = m_ap._Naechste_AgPos(QStringLiteral("AB-1"));
        if (f.agpos.isEmpty())
            EXPECT_EQ(p.wertOder(-1), 20);
        else
            fehler(p, f.agpos);
        fehler(m_ap._Arbeitsgang_Anhaengen(QStringLiteral("AB-1"), 100), f.anhaengen);
    }
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Arbeitsplan, CostOfAnOperationComesFromItsCostCentre)
{
    EXPECT_DOUBLE_EQ(m_ap._Arbeitsgang_Kosten(6, 2, 100).wertOder(-1), 18.00);
    // An unknown cost centre is no failure: the expected 0 is a real result, as a failed call
    // would give the fallback -1.
    EXPECT_DOUBLE_EQ(m_ap._Arbeitsgang_Kosten(6, 2, 999).wertOder(-1), 0);
}

TEST_F(Arbeitsplan, OperationTextOfACostCentreBookingMaterial)
{
    // Vorhanden is still false in a default object, so even the cost centre that books material
    // adds no lines.
    T_dataArbeitsplan::TMaterialAngaben m;
    // without material the text stays as the cost centre has it
    EXPECT_EQ(m_ap._Arbeitsgang_Text(200, m).wertOder(QStringLiteral("?")), QStringLiteral("Kanten"));
    m.Vorhanden = true;
    m.MatBezeich = QStringLiteral("Blech 2 mm");
    m.MatWerkst = QStringLiteral("S235");
    EXPECT_EQ(m_ap._Arbeitsgang_Text(200, m).wertOder(QStringLiteral("?")), QStringLiteral("Kanten\r\nMaterial: Blech 2 mm\r\nWerkstoff: S235"));
    // The exact dimensions add a line between the cost centre's text and the material, formatted
    // with a thousands point and two decimals.
    m.Exaktmasse = true;
    m.TeileMass1 = 1200;
    m.TeileMass2 = 90.5;
    m.FormatZ = 2;
    EXPECT_EQ(m_ap._Arbeitsgang_Text(200, m).wertOder(QStringLiteral("?")),
              QStringLiteral("Kanten\r\nTeilemaße: 1.200,00 x 90,50 x 2,00\r\nMaterial: Blech 2 mm\r\nWerkstoff: S235"));
    // a cost centre that does not book material adds nothing
    EXPECT_EQ(m_ap._Arbeitsgang_Text(100, m).wertOder(QStringLiteral("?")), QStringLiteral("Lasern"));
    // An unknown cost centre gives an empty text as a success; a failure would show the fallback
    // "?".
    EXPECT_EQ(m_ap._Arbeitsgang_Text(999, m).wertOder(QStringLiteral("?")), QString());
}

TEST_F(Arbeitsplan, DroppedGeometryFileSetsTheProgramme)
{
    arbeitsgang("AB-1", 10, 100, 1);
    // The row just inserted is the only operation, so the highest NUMMER is its own.
    const int nr = scalar(QStringLiteral("select max(NUMMER) from ARBEIT_A")).toInt();
    ASSERT_TRUE(m_ap._GeoDatei_Zuweisen(nr, QStringLiteral("/cam/x.GEO")).ok());
    // The path is stored as dropped, and the helper's programme "P" is replaced by the bare file
    // name.
    EXPECT_EQ(scalar(QStringLiteral("select GEOFILE || '|' || PROGWERKZEUG from ARBEIT_A where NUMMER = %1").arg(nr))
                  .toString(),
              QStringLiteral("/cam/x.GEO|x"));
}

TEST_F(Arbeitsplan, OperationsOfAnotherArticleAreAppended)
{
    arbeitsgang("AB-1", 10, 100, 1);
    arbeitsgang("VORLAGE", 10, 200, 3);
    arbeitsgang("VORLAGE", 20, 100, 4);
    // The result is the number of appended rows: two from the template, which with the existing
    // one make three.
    EXPECT_EQ(m_ap._Arbeitsplan_Aus_Artikel_Anhaengen(QStringLiteral("AB-1"), QStringLiteral("VORLAGE")).wertOder(-1), 2);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARBEIT_A where ARTIKELNR = 'AB-1'")), 3);
    // programme and geometry file stay with the template
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARBEIT_A where ARTIKELNR = 'AB-1' and GEOFILE is null and "
                                    "PROGWERKZEUG is null and EZEIT in (3, 4)")),
              2);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARBEIT_A where ARTIKELNR = 'VORLAGE'")), 2);

    // a refused copy is answered, and nothing of it stays
    exec(QStringLiteral("create exception E_ARBEIT 'Arbeitsplan gesperrt'"));
    // The trigger fires on insert and update, so it blocks the append as well as the geometry file
    // assignment below.
    exec(QStringLiteral("create trigger ARBEIT_A_TEST for ARBEIT_A before insert or update as begin exception E_ARBEIT; end"));
    const TErgebnis<int> r = m_ap._Arbeitsplan_Aus_Artikel_Anhaengen(QStringLiteral("AB-1"), QStringLiteral("VORLAGE"));
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Übernehmen des Arbeitsplans."));
    EXPECT_TRUE(r.Detail().contains(QStringLiteral("Arbeitsplan gesperrt"))) << r.Detail().toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARBEIT_A where ARTIKELNR = 'AB-1'")), 3);
    // The operation exists, so the failure comes from the trigger and not from an unknown number.
    const TErgebnis<> geo = m_ap._GeoDatei_Zuweisen(
        scalar(QStringLiteral("select max(NUMMER) from ARBEIT_A")).toInt(), QStringLiteral("/cam/y.GEO"));
    EXPECT_EQ(geo.Meldung(), QStringLiteral("Problem beim Zuweisen der Geo-Datei an den Arbeitsgang."));
    EXPECT_TRUE(berichte().isEmpty()) << "answered, not shown";
}

// "Neuer Arbeitsgang": an empty operation under the number and position,
// told as a change of the article; a number already taken comes back as the
// failure with the database's text, writes nothing and opens no box.
TEST_F(Arbeitsplan, ANewOperationIsStoredAndToldOrRefusedWithoutABox)
{
    QObject hoerer;
    QStringList gehoert;
    // The listener collects the article number of each change told, so the loop can compare what a
    // single call announced.
    aenderung::abonnieren<aenderung::Artikel>(&hoerer, [&gehoert](const aenderung::Artikel& a, const TAenderung&) {
        gehoert << a.ArtikelNr;
    });
    struct Fall {
        const char* name;
        int nummer;
        int agpos;
        bool ok;
        int zeilen;
    };
    // zeilen counts the rows after the case and so builds on the cases before. The second case
    // takes a new position with the old number, which leaves the number as the cause of the
    // refusal; position 20 is still free for the third.
    const Fall faelle[] = {
        {"new", 501, 10, true, 1},
        {"number taken", 501, 20, false, 1},
        {"next", 502, 20, true, 2},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Without clearing, the announcement of the first case would still be there when the
        // refused one expects none.
        gehoert.clear();
        m_boxen->clear();
        const TErgebnis<> r = m_ap._Arbeitsgang_Neu(QStringLiteral("AB-1"), fall.nummer, fall.agpos);
        EXPECT_EQ(r.ok(), fall.ok);
        if (!fall.ok) {
            EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
            EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Anlegen des Arbeitsgangs."));
            EXPECT_FALSE(r.Detail().isEmpty());
        }
        EXPECT_EQ(gehoert, fall.ok ? QStringList{QStringLiteral("AB-1")} : QStringList());
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARBEIT_A where ARTIKELNR = 'AB-1' and ANZAHL = 1")),
                  fall.zeilen);
        EXPECT_EQ(m_boxen->count(), 0);
    }
    // Operation 501 keeps position 10, so the refused call did not overwrite it with 20.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARBEIT_A where NUMMER = 501 and AGPOS = 10")), 1);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Copying a whole plan: done without a word; a failure comes back with its
// message and the database's text, and no box opens.
TEST_F(Arbeitsplan, CopyingAPlanAnswersWithoutABox)
{
    arbeitsgang("VORLAGE", 10, 200, 3);
    m_boxen->clear();
    EXPECT_TRUE(m_ap._ArbeitsplanKopieren(QStringLiteral("VORLAGE"), QStringLiteral("AB-1")).ok());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARBEIT_A where ARTIKELNR = 'AB-1' and KOSTST = 200")), 1);
    // a number longer than the column takes
    const QString zuLang(41, QLatin1Char('X'));
    const TErgebnis<> r = m_ap._ArbeitsplanKopieren(QStringLiteral("VORLAGE"), zuLang);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    // Only the start is compared; the 41-character number follows in the message.
    EXPECT_TRUE(r.Meldung().startsWith(QStringLiteral("Fehler beim Kopieren des Arbeitsplan von Artikel \"VORLAGE\" "
                                                      "nach Artikel \"")))
        << r.Meldung().toStdString();
    EXPECT_FALSE(r.Detail().isEmpty());
    // The template's row and the one good copy are all there is; the failed copy left nothing
    // behind.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARBEIT_A")), 2);
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace
