// Creating, numbering, copying, deleting VK articles and filling them from
// the article master, against the real database.
#include <gtest/gtest.h>

#include <functional>

#include "quotations/vorkalk/tests/fehlerfaelle.h"
#include "quotations/vorkalk/tests/vorkalktest.h"

namespace {

using mv::testing::VorkalkTest;

// The parts are joined with nothing between them, and the settings are read on each call, so a
// changed suffix takes effect on the same service object.
TEST_F(VorkalkTest, NumberJoinsPrefixNextIdAndSuffix)
{
    // A Firebird generator holds the last value handed out, so 1233 makes the first call yield
    // 1234. The second call draws again and gets 1235: asking for a number uses it up, even if no
    // article follows.
    exec(QStringLiteral("set generator G_VKARTIKELNR to 1233"));
    m_dg->ARTIKELNR_PRAEFIX = QStringLiteral("V");
    m_dg->ARTIKELNR_SUFFIX.clear();
    EXPECT_EQ(m_vk->_Gen_VkArtikelNr().wertOder(QString()), QStringLiteral("V1234"));
    m_dg->ARTIKELNR_SUFFIX = QStringLiteral("-K");
    EXPECT_EQ(m_vk->_Gen_VkArtikelNr().wertOder(QString()), QStringLiteral("V1235-K"));
}

// Creation turns the templates marked ERFORDERLICH 'J' into VKARTIKELKOSTEN rows of the new
// article. Two further outcomes follow: an article that stands while its cost lines fail, and a
// number that is already taken.
TEST_F(VorkalkTest, NewArticleGetsRequiredCostTemplatesOnly)
{
    exec(QStringLiteral("insert into KALKULATIONSWERTE (NUMMER, KOSTENBEZEICHNUNG, KOSTENART, ERFORDERLICH, WERT, "
                        "EINHEIT, BEZUG, PLUSMINUS, STANDARDKOSTEN, ZUSATZARTIKELNR) values "
                        "(1, 'Material', 'MK', 'J', 0, 1, 0, 1, 'J', null)"));
    // The one template with ERFORDERLICH 'N', so three templates must give two cost lines.
    exec(QStringLiteral("insert into KALKULATIONSWERTE (NUMMER, KOSTENBEZEICHNUNG, KOSTENART, ERFORDERLICH, WERT, "
                        "EINHEIT, BEZUG, PLUSMINUS) values (2, 'Skonto', 'Z', 'N', 3, 2, 3, 2)"));
    exec(QStringLiteral("insert into KALKULATIONSWERTE (NUMMER, KOSTENBEZEICHNUNG, KOSTENART, ERFORDERLICH, WERT, "
                        "EINHEIT, BEZUG, PLUSMINUS, ZUSATZARTIKELNR) values (3, 'Gewinn', 'Z', 'J', 10, 2, 4, 1, 'ZA')"));
    // Set before the creation, because the new row takes its ARTKUNDE from here.
    m_vk->Vk_KundenNr = QStringLiteral("10001");
    const TErgebnis<TVkArtikelErzeugt> neu =
        m_vk->_VkArtikel_Erzeugen(QStringLiteral("V-NEU"), QStringLiteral("Neues Teil"), 1, QStringLiteral("E"), -1);
    ASSERT_TRUE(neu.ok() && neu->Erzeugt);
    EXPECT_TRUE(neu->Kostenfehler.isEmpty());
    EXPECT_EQ(m_vk->Vk_Erzeugt, 1);
    EXPECT_EQ(zeilen(QStringLiteral("VKARTIKELKOSTEN"), QStringLiteral("ARTIKELNR = 'V-NEU'")), 2);
    // list() has no order of its own, hence the sorted inner select. Material's template has a
    // null ZUSATZARTIKELNR, yet its entry is expected to end in nothing and not in '-': the new
    // row holds an empty string, not null.
    EXPECT_EQ(scalar(QStringLiteral("select list(KOSTENBEZEICHNUNG || '/' || BEZUG || '/' || coalesce(ZUSATZARTIKELNR, "
                                    "'-'), ',') from (select * from VKARTIKELKOSTEN where ARTIKELNR = 'V-NEU' "
                                    "order by NUMMER)"))
                  .toString(),
              QStringLiteral("Material/0/,Gewinn/4/ZA"));
    // Reads as ARTKUNDE 10001, KALKULATOR TESTER, KALKULATIONFERTIG N, RABATTFAEHIG J and -9 for a
    // null ARTIKELGRUPPENR. In Firebird one null makes the whole concatenation null, so the group
    // goes through coalesce.
    EXPECT_EQ(scalar(QStringLiteral("select ARTKUNDE || KALKULATOR || KALKULATIONFERTIG || RABATTFAEHIG || "
                                    "coalesce(ARTIKELGRUPPENR, -9) from VKARTIKEL where ARTIKELNR = 'V-NEU'"))
                  .toString(),
              QStringLiteral("10001TESTERNJ-9"));
    // a default cost line that fails comes back with the answer; the article
    // stands and no box opens
    exec(QStringLiteral("create exception TEST_KOSTEN 'Kostenzeile abgelehnt'"));
    // The condition confines the failure to V-ZWEI; inserts for other articles still work.
    exec(QStringLiteral("create trigger TEST_KOSTEN_FEHLER for VKARTIKELKOSTEN before insert as "
                        "begin if (new.ARTIKELNR = 'V-ZWEI') then exception TEST_KOSTEN; end"));
    const TErgebnis<TVkArtikelErzeugt> zwei =
        m_vk->_VkArtikel_Erzeugen(QStringLiteral("V-ZWEI"), QString(), 1, QStringLiteral("E"), -1);
    ASSERT_TRUE(zwei.ok());
    EXPECT_TRUE(zwei->Erzeugt);
    const QList<TErgebnis<>>& gesagt = zwei->Kostenfehler;
    // One entry for each required template, Material and Gewinn: the first failure must not keep
    // the second line from being tried.
    ASSERT_EQ(gesagt.size(), 2);
    for (const TErgebnis<>& f : gesagt) {
        EXPECT_EQ(f.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(f.Meldung(), QStringLiteral("Fehler beim Erzeugen von Artikelkosten"));
    }
    EXPECT_EQ(zeilen(QStringLiteral("VKARTIKEL"), QStringLiteral("ARTIKELNR = 'V-ZWEI'")), 1);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    // a second creation under the same number is refused without a row
    const TErgebnis<TVkArtikelErzeugt> doppelt =
        m_vk->_VkArtikel_Erzeugen(QStringLiteral("V-NEU"), QString(), 1, QStringLiteral("E"), -1);
    // A taken number still answers ok, so a caller has to look at Erzeugt to learn whether a row
    // was made.
    ASSERT_TRUE(doppelt.ok());
    EXPECT_FALSE(doppelt->Erzeugt);
    EXPECT_EQ(zeilen(QStringLiteral("VKARTIKEL"), QStringLiteral("ARTIKELNR = 'V-NEU'")), 1);
}

// A failing database is answered with the text the pre-calculation window
// shows; the service itself shows nothing.
TEST_F(VorkalkTest, ADatabaseErrorIsAnsweredWithItsText)
{
    // Views, triggers and procedures that use these tables are dropped with them, so calls that go
    // through a stored procedure fail as well as those with direct SQL.
    for (const char* t : {"VKSTUECK", "ANGEBOTPOS", "VKARTIKEL"})
        dropTableWithDependents(QLatin1String(t));
    const QString nr = QStringLiteral("VK-X");
    // Each entry holds a label, the call and the message expected from it. Wrapping in TErgebnis<>
    // drops the value, so calls with different result types fit one list; those without a value go
    // in as they are. The lambdas capture by reference, so nr has to live as long as they are
    // called.
    mv::testing::fehlerfaelleErwarten({
        {"stueckliste", [&] { return TErgebnis<>(m_vk->_Artikel_In_Stueckliste_Enthalten(nr)); },
         QStringLiteral("Problem beim Prüfen des Enthaltenseins in Stücklisten von VK-Artikel 'VK-X'.")},
        {"angebote", [&] { return TErgebnis<>(m_vk->_Artikel_In_Angeboten_Enthalten(nr)); },
         QStringLiteral("Problem beim Prüfen des Enthaltenseins in Angeboten von VK-Artikel 'VK-X'.")},
        {"einmalkosten", [&] { return TErgebnis<>(m_vk->_VkArtikel_Get_Einmalkosten(nr)); },
         QStringLiteral("Problem beim Ermitteln der einmaligen Kosten von VK-Artikel 'VK-X'.")},
        {"rohgewicht", [&] { return TErgebnis<>(m_vk->_Rohgewicht_Rechnen(nr)); },
         QStringLiteral("Fehler beim Ermitteln des Rohgewichtes für Artikel 'VK-X'")},
        {"erzeugen",
         [&] { return TErgebnis<>(m_vk->_VkArtikel_Erzeugen(nr, QString(), 1, QStringLiteral("E"), -1)); },
         QStringLiteral("Problem beim Erzeugen des Vorkalkulationsartikels.")},
        {"loeschen", [&] { return m_vk->_VK_Artikel_Loeschen(nr); },
         QStringLiteral("Fehler beim Löschen des Vorkalkulationsartikels.")},
        {"teil", [&] { return m_vk->_VKArtikel_StueckliTeil_Loeschen(1); },
         QStringLiteral("Problem beim Löschen eines Stücklistenteils.")},
        {"kalkulation", [&] { return TErgebnis<>(m_vk->_Kalkulation_Rechnen(nr)); },
         QStringLiteral("Problem beim Rechnen der Kalkulation.")},
        {"summen", [&] { return TErgebnis<>(m_vk->_Kosten_Summieren(nr)); },
         QStringLiteral("Problem beim Summieren der Artikelkosten.")},
        {"material", [&] { return TErgebnis<>(m_vk->_Materialbedarf_Rechnen(nr)); },
         QStringLiteral("Problem beim Rechnen der Teile pro Format und der Materialkosten.")},
        {"stamm",
         [&] {
             // The call needs a place for its status, but this case compares the answer alone.
             int status = 0;
             return m_vk->_VK_Artikel_In_Stamm(nr, QStringLiteral("E"), QStringLiteral("J"), 0, status);
         },
         QStringLiteral("Stammartikel erzeugen: Problem beim Übernehmen der Artikeldaten.")},
    });
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(VorkalkTest, ExistenceChecksAndLookups)
{
    kopf(QStringLiteral("VK-ABC"));
    // The one-off costs are the sum of the first two columns: 20 + 5 = 25, checked below.
    exec(QStringLiteral("update VKARTIKEL set PROGRAMMKOSTEN = 20, WERKZEUGKOSTEN = 5, ARTIKELGRUPPENR = 7 "
                        "where ARTIKELNR = 'VK-ABC'"));
    // _VkArtikel_Existiert finds the article in spite of the lower case, _VkArtikelNr_Vorhanden
    // compares exactly. Swapping one for the other changes which numbers count as taken.
    EXPECT_TRUE(m_vk->_VkArtikel_Existiert(QStringLiteral("vk-abc")));
    EXPECT_FALSE(m_vk->_VkArtikelNr_Vorhanden(QStringLiteral("vk-abc")));
    EXPECT_TRUE(m_vk->_VkArtikelNr_Vorhanden(QStringLiteral("VK-ABC")));
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_FALSE(m_vk->_VkArtikel_Existiert(QStringLiteral("FEHLT")));
    // The static method just builds the text. The failed lookup above stays silent and leaves it
    // to the caller to show this.
    EXPECT_EQ(T_dataVorkalk::_Meldung_VkArtikel_Fehlt(QStringLiteral("FEHLT")),
              QStringLiteral("Der Vorkalkulationsartikel mit der Artikelnummer FEHLT konnte nicht ermittelt werden."));
    EXPECT_EQ(m_boxen->count(), 0);
    // A sum of 20 and 5 cannot be -1, so a failed call is not mistaken for a value.
    EXPECT_DOUBLE_EQ(m_vk->_VkArtikel_Get_Einmalkosten(QStringLiteral("VK-ABC")).wertOder(-1), 25);
    EXPECT_EQ(m_vk->_VkArtikel_Get_Warengruppe(QStringLiteral("VK-ABC")), 7);
    EXPECT_EQ(m_vk->_VkArtikel_Get_Bezeichnung(QStringLiteral("VK-ABC")), QStringLiteral("Teil VK-ABC"));
    // A missing article gives 0 here, with no other sign that it is missing.
    EXPECT_EQ(m_vk->_VkArtikel_Get_MehNr(QStringLiteral("FEHLT")), 0);
    // The fallback is the opposite of the expected answer, here and in the check after the insert,
    // so a database error fails the test instead of passing as a match.
    EXPECT_FALSE(m_vk->_Artikel_In_Stueckliste_Enthalten(QStringLiteral("VK-ABC")).wertOder(true));
    // The parts list row is what counts: the test writes no head row for VK-OBEN, and VK-ABC is
    // still found as its part.
    teil(QStringLiteral("VK-OBEN"), 10, QStringLiteral("A"), QStringLiteral("VK-ABC"), 1);
    EXPECT_TRUE(m_vk->_Artikel_In_Stueckliste_Enthalten(QStringLiteral("VK-ABC")).wertOder(false));
}

// Starts each test with VK-ALT, an article with a known number of rows in the tables checked
// below: two operations, one part, four cost lines, one picture and one row in each of three price
// tables.
class VorkalkKopie : public VorkalkTest {
protected:
    void SetUp() override
    {
        // Has to come first, because the inserts below need the open database.
        VorkalkTest::SetUp();
        kopf(QStringLiteral("VK-ALT"));
        // These values tell copying from resetting: group 4 is expected again in the copy, while
        // the J must turn into N.
        exec(QStringLiteral("update VKARTIKEL set ARTIKELGRUPPENR = 4, KALKPREIS = 12.5, KALKULATIONFERTIG = 'J' "
                            "where ARTIKELNR = 'VK-ALT'"));
        // The stored work values fit times in minutes: 2 minutes at 60 an hour give 2, and the
        // next operation's 3 minutes give 3.
        arbeitsgang(QStringLiteral("VK-ALT"), 10, 2, 60, 1, 2, 0, QStringLiteral("Prog-7"));
        arbeitsgang(QStringLiteral("VK-ALT"), 20, 3, 60, 1, 3, 0, QStringLiteral("Wz-1"));
        teil(QStringLiteral("VK-ALT"), 10, QStringLiteral("S"), QStringLiteral("SCHRAUBE"), 4, 0.1, 0.2, 0);
        kosten(QStringLiteral("VK-ALT"), QStringLiteral("MK"), 5);
        kosten(QStringLiteral("VK-ALT"), QStringLiteral("Z"), 10, 2, 3);
        kosten(QStringLiteral("VK-ALT"), QStringLiteral("RK"), 30);
        kosten(QStringLiteral("VK-ALT"), QStringLiteral("WK"), 100);
        // Pictures hang on SATZID, not on ARTIKELNR, so copying and deleting have to treat this
        // table separately.
        exec(QStringLiteral("insert into DOKUMENTE (NUMMER, SATZID, DOKUID, DATEINAME) values "
                            "(gen_id(GEN_DOKUMENTE, 1), 'VK-ALT', 'Artikel', 'bild.png')"));
        // A copy must leave the price rows behind, and a deletion must clear them.
        exec(QStringLiteral("insert into VKARTIKELPREISE (NUMMER, ARTIKELNR, MENGE, PREIS) values (1, 'VK-ALT', 10, 9)"));
        exec(QStringLiteral("insert into PREISE (NUMMER, ARTIKELNR, WERT) values (1, 'VK-ALT', 9)"));
        exec(QStringLiteral("insert into PREISE_EK (NUMMER, ARTIKELNR, TYP) values (1, 'VK-ALT', 'P')"));
    }
};

TEST_F(VorkalkKopie, CopiesRowsButNoPrices)
{
    struct Fall {
        const char* wahl;     // VkArtikel_ProgWerkzeug_Kopieren
        const char* neu;
        const char* programm; // PROGWERKZEUG of the copy's operations
    };
    // An empty setting has to act like N: the operations are copied, but without their
    // PROGWERKZEUG.
    const Fall faelle[] = {{"J", "VK-J", "Prog-7,Wz-1"}, {"N", "VK-N", ""}, {"", "VK-LEER", ""}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.neu);
        m_dg->VkArtikel_ProgWerkzeug_Kopieren = QLatin1String(f.wahl);
        const QString neu = QLatin1String(f.neu);
        ASSERT_TRUE(m_vk->_VkArtikel_Kopieren(QStringLiteral("VK-ALT"), neu, 1));
        const QString w = QStringLiteral("ARTIKELNR = '%1'").arg(neu);
        // The same two operations in each case, since the setting decides on one column and not on
        // the rows.
        EXPECT_EQ(zeilen(QStringLiteral("VKARBEIT"), w), 2);
        EXPECT_EQ(zeilen(QStringLiteral("VKSTUECK"), w + QStringLiteral(" and UTEILNR = 'SCHRAUBE' and UTEILMENGE = 4")),
                  1);
        EXPECT_EQ(zeilen(QStringLiteral("VKARTIKELKOSTEN"), w), 4);
        EXPECT_EQ(zeilen(QStringLiteral("DOKUMENTE"), QStringLiteral("SATZID = '%1' and DATEINAME = 'bild.png'").arg(neu)),
                  1);
        EXPECT_EQ(zeilen(QStringLiteral("VKARTIKELPREISE"), w), 0);
        EXPECT_EQ(zeilen(QStringLiteral("PREISE"), w), 0);
        EXPECT_EQ(zeilen(QStringLiteral("PREISE_EK"), w), 0);
        // The filter > '' drops null and empty alike, so it does not matter which of them the copy
        // stores. With no row left list() gives null, which coalesce turns into the empty text
        // expected for N.
        EXPECT_EQ(scalar(QStringLiteral("select coalesce(list(PROGWERKZEUG, ','), '') from (select PROGWERKZEUG from "
                                        "VKARBEIT where %1 and PROGWERKZEUG > '' order by AGPOS)")
                             .arg(w))
                      .toString(),
                  QLatin1String(f.programm));
        // VK-ALT, TESTER, 4 and N run together: the copy names its original and the current login,
        // keeps the group and starts unfinished although the original is finished.
        EXPECT_EQ(scalar(QStringLiteral("select KOPIE_VON_VKARTIKELNR || KALKULATOR || ARTIKELGRUPPENR || "
                                        "KALKULATIONFERTIG from VKARTIKEL where %1")
                             .arg(w))
                      .toString(),
                  QStringLiteral("VK-ALTTESTER4N"));
    }
    // After three copies the original must still have its own two operations; moved or doubled
    // rows would show here.
    EXPECT_EQ(zeilen(QStringLiteral("VKARBEIT"), QStringLiteral("ARTIKELNR = 'VK-ALT'")), 2);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(VorkalkKopie, FailingStepLeavesNoHalfCopy)
{
    // the pictures' insert fails for this copy
    exec(QStringLiteral("create trigger TEST_DOKU_FEHLER for DOKUMENTE before insert as "
                        "begin if (new.SATZID = 'VK-KAPUTT') then new.NUMMER = 1 / 0; end"));
    // the failing step's text is the answer; the service shows nothing
    const TErgebnis<> r = m_vk->_VkArtikel_Kopieren(QStringLiteral("VK-ALT"), QStringLiteral("VK-KAPUTT"), 1);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Kopieren der Grafiken des kalkulierten Artikels."));
    // Rows written before the failing step have to be undone with it, so the copy must stand or
    // fall as a whole. DOKUMENTE is not in the list because its insert is the one that failed.
    for (const char* t : {"VKARTIKEL", "VKARBEIT", "VKSTUECK", "VKARTIKELKOSTEN"})
        EXPECT_EQ(zeilen(QLatin1String(t), QStringLiteral("ARTIKELNR = 'VK-KAPUTT'")), 0) << t;
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(VorkalkKopie, CopyOfMissingOrTakenNumberIsRefused)
{
    // the missing original is answered, no box without a window
    const TErgebnis<> r = m_vk->_VkArtikel_Kopieren(QStringLiteral("FEHLT"), QStringLiteral("VK-X"), 1);
    // Abgelehnt and not Fehler: the database worked, but the request cannot be carried out.
    // Callers tell the two apart by art().
    EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(r.Meldung(),
              QStringLiteral("Der Vorkalkulationsartikel mit der Artikelnummer FEHLT konnte nicht ermittelt werden."));
    EXPECT_EQ(m_boxen->count(), 0);
    // This number gets a head row and no operations, so an operation found under it afterwards
    // would come from the refused copy.
    kopf(QStringLiteral("VK-BELEGT"));
    EXPECT_FALSE(m_vk->_VkArtikel_Kopieren(QStringLiteral("VK-ALT"), QStringLiteral("VK-BELEGT"), 1));
    EXPECT_EQ(zeilen(QStringLiteral("VKARBEIT"), QStringLiteral("ARTIKELNR = 'VK-BELEGT'")), 0);
}

TEST_F(VorkalkKopie, DeleteRemovesRowsAndPricesUnlessMasterArticle)
{
    ASSERT_TRUE(m_vk->_VK_Artikel_Loeschen(QStringLiteral("VK-ALT")));
    // PREISE is in this list because VK-ALT has no row in ARTIKEL; with such a row its prices
    // stay, as the second half shows.
    for (const char* t : {"VKARTIKEL", "VKARBEIT", "VKSTUECK", "VKARTIKELKOSTEN", "VKARTIKELPREISE", "PREISE",
                          "PREISE_EK"})
        EXPECT_EQ(zeilen(QLatin1String(t), QStringLiteral("ARTIKELNR = 'VK-ALT'")), 0) << t;
    EXPECT_EQ(zeilen(QStringLiteral("DOKUMENTE"), QStringLiteral("SATZID = 'VK-ALT'")), 0);

    // the same number in the article master keeps its prices
    kopf(QStringLiteral("STAMM-1"));
    // This row makes STAMM-1 a master article as well, and that is what protects its PREISE row
    // from the deletion.
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER) values ('STAMM-1', 1)"));
    exec(QStringLiteral("insert into PREISE (NUMMER, ARTIKELNR, WERT) values (2, 'STAMM-1', 9)"));
    exec(QStringLiteral("insert into VKARTIKELPREISE (NUMMER, ARTIKELNR, MENGE, PREIS) values (2, 'STAMM-1', 1, 9)"));
    ASSERT_TRUE(m_vk->_VK_Artikel_Loeschen(QStringLiteral("STAMM-1")));
    EXPECT_EQ(zeilen(QStringLiteral("PREISE"), QStringLiteral("ARTIKELNR = 'STAMM-1'")), 1);
    // VKARTIKELPREISE belongs to the VK article alone and goes even when the master article
    // exists.
    EXPECT_EQ(zeilen(QStringLiteral("VKARTIKELPREISE"), QStringLiteral("ARTIKELNR = 'STAMM-1'")), 0);
}

TEST_F(VorkalkTest, FillFromMasterTakesHeadAndRatedWorkPlan)
{
    // KGEMKOST is a percentage of KSTDSATZ for both rates, so 50 % of 60 = 30 is added to the
    // set-up rate too. Half of the set-up rate 40 would be 20 and give 60 instead of the expected
    // 70.
    exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KSTDSATZ, KGEMKOST, RUESTKOSTEN_VORGABE) "
                        "values (100, 60, 50, 40)"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, ARTIKELBEZ, TYP, MEHNR, GRUPPENNR, TEILEMASS1) "
                        "values ('M-1', 1, 'Stammteil', 'E', 2, 5, 120)"));
    exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, ANZAHL, KOSTST, EZEIT, RZEIT) values "
                        "(1, 'M-1', 10, 2, 100, 2, 30)"));
    // an operation of an unknown cost centre is not taken over
    exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, ANZAHL, KOSTST, EZEIT, RZEIT) values "
                        "(2, 'M-1', 20, 1, 999, 5, 0)"));
    struct Fall {
        const char* einheit;
        double ezeit;
    };
    for (const Fall& f : {Fall{"Minuten", 2}, Fall{"Sekunden", 120}}) {
        SCOPED_TRACE(f.einheit);
        // Emptied for each unit, because most queries below have no where clause and count on a
        // single row.
        exec(QStringLiteral("delete from VKARBEIT"));
        exec(QStringLiteral("delete from VKARTIKEL"));
        m_dg->VORKALK_FZEIT_EINHEIT = QLatin1String(f.einheit);
        // The bare head is named 'Teil M-1', so reading Stammteil below proves that the call
        // overwrote it.
        kopf(QStringLiteral("M-1"));
        ASSERT_TRUE(m_vk->_VkArtikel_Aus_Stamm(QStringLiteral("M-1")).wertOder(false));
        EXPECT_EQ(scalar(QStringLiteral("select ARTIKELBEZ || MEHNR || ARTIKELGRUPPENR from VKARTIKEL")).toString(),
                  QStringLiteral("Stammteil25"));
        EXPECT_EQ(zeilen(QStringLiteral("VKARBEIT"), QStringLiteral("ARTIKELNR = 'M-1'")), 1);
        // rates: 60 + 50 % = 90 production, 40 + 30 = 70 set-up
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select STDSATZ_EK from VKARBEIT")).toDouble(), 90);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select STDSATZ_RK from VKARBEIT")).toDouble(), 70);
        // The master's 2 minutes are stored in the unit of the setting: 2, or 2 * 60 = 120
        // seconds.
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select EZEIT from VKARBEIT")).toDouble(), f.ezeit);
        // One piece's work: 2 minutes at 90 an hour are 2 * 90 / 60 = 3. The 120 seconds must give
        // the same, so the unit is converted, and ANZAHL is not yet counted in.
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select ARBWERT from VKARBEIT")).toDouble(), 3);
        // 30 minutes of set-up at 70 an hour: 30 * 70 / 60 = 35.
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select RUESTWERT from VKARBEIT")).toDouble(), 35);
        // the row formula of the costing agrees (it counts ANZAHL 2)
        const int nr = scalar(QStringLiteral("select NUMMER from VKARBEIT")).toInt();
        ASSERT_TRUE(m_vk->_Arbeitsgang_Werte_Rechnen(nr));
        // Recalculating overwrites the stored value with 3 * 2 = 6, so the same row holds 3 or 6
        // depending on whether the costing has run since the transfer.
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select ARBWERT from VKARBEIT")).toDouble(), 6);
    }
    kopf(QStringLiteral("OHNE-STAMM"));
    // With true as the fallback, a false proves that a missing master article is a regular answer
    // and not an error.
    EXPECT_FALSE(m_vk->_VkArtikel_Aus_Stamm(QStringLiteral("OHNE-STAMM")).wertOder(true));
}

} // namespace

namespace {

using mv::testing::VorkalkTest;

// The head has to go over first. The returned result tells of database trouble and the status of
// what was done, so a caller needs both.
TEST_F(VorkalkTest, IntoMasterHeadWorkPlanAndPartsList)
{
    kopf(QStringLiteral("VK-BG"), QStringLiteral("B"));
    exec(QStringLiteral("update VKARTIKEL set ARTKUNDE = '10001', GEWICHT = 1.5, KALKEKPREIS = 7 "
                        "where ARTIKELNR = 'VK-BG'"));
    kopf(QStringLiteral("VK-T"));
    teil(QStringLiteral("VK-BG"), 10, QStringLiteral("A"), QStringLiteral("VK-T"), 2);
    teil(QStringLiteral("VK-BG"), 20, QStringLiteral("S"), QStringLiteral("SCHRAUBE"), 4);
    arbeitsgang(QStringLiteral("VK-BG"), 10, 120, 60, 1, 0, 0, QStringLiteral("P1"));
    arbeitsgang(QStringLiteral("VK-BG"), 20, 60, 60, 1);
    m_dg->VORKALK_FZEIT_EINHEIT = QStringLiteral("Sekunden");
    // The unit is held in the loaded module and in the SYSTEM table; both are set so that code
    // reading either one works in seconds.
    exec(QStringLiteral("update SYSTEM set VORKALK_FZEIT_EINHEIT = 'Sekunden'"));

    int status = 0;
    // work plan and parts list need the master article
    ASSERT_TRUE(m_vk->_VK_Arbeitsplan_In_Stamm(QStringLiteral("VK-BG"), 0, status));
    EXPECT_EQ(status, -1);
    ASSERT_TRUE(m_vk->_VK_Artikel_In_Stamm(QStringLiteral("VK-BG"), QStringLiteral("B"), QStringLiteral("N"), 0, status));
    // A newly made head answers 1; the repeat further down answers 2.
    EXPECT_EQ(status, 1);
    EXPECT_EQ(scalar(QStringLiteral("select ARTIKELBEZ || TYP || KUNDENNR || LAGERTEIL from ARTIKEL "
                                    "where ARTIKELNR = 'VK-BG'"))
                  .toString(),
              QStringLiteral("Teil VK-BGB10001N"));
    ASSERT_TRUE(m_vk->_VK_Arbeitsplan_In_Stamm(QStringLiteral("VK-BG"), 0, status));
    // Here 2 comes on the first transfer already, so this status cannot be read like the head's.
    EXPECT_EQ(status, 2);
    // seconds of the pre-calculation become minutes in the master
    EXPECT_EQ(scalar(QStringLiteral("select list(cast(EZEIT as integer), ',') from (select EZEIT from ARBEIT_A "
                                    "where ARTIKELNR = 'VK-BG' order by AGPOS)"))
                  .toString(),
              QStringLiteral("2,1"));
    ASSERT_TRUE(m_vk->_VK_Stueckliste_In_Stamm(QStringLiteral("VK-BG"), 0, status));
    EXPECT_EQ(status, 2);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECK_A where ARTIKELNR = 'VK-BG'")), 2);
    // a second run updates and replaces, nothing doubles
    exec(QStringLiteral("update VKARTIKEL set ARTIKELBEZ = 'Neu' where ARTIKELNR = 'VK-BG'"));
    // The call passes J this time, yet LAGERTEIL is expected to stay N: an update takes over the
    // new name but not this flag.
    ASSERT_TRUE(m_vk->_VK_Artikel_In_Stamm(QStringLiteral("VK-BG"), QStringLiteral("B"), QStringLiteral("J"), 1, status));
    EXPECT_EQ(status, 2);
    ASSERT_TRUE(m_vk->_VK_Stueckliste_In_Stamm(QStringLiteral("VK-BG"), 0, status));
    // Appending the parts instead of replacing them would give four rows.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECK_A where ARTIKELNR = 'VK-BG'")), 2);
    EXPECT_EQ(scalar(QStringLiteral("select ARTIKELBEZ || LAGERTEIL from ARTIKEL where ARTIKELNR = 'VK-BG'")).toString(),
              QStringLiteral("NeuN"));
    // the resolved parts list names each part with its kind
    EXPECT_EQ(scalar(QStringLiteral("select list(TEILEART || ':' || TEILENR || ':' || coalesce(CTYP, '-'), ',') from "
                                    "VORKALK_STUECKLI_AUFL('VK-BG', 1)"))
                  .toString(),
              QStringLiteral("A:VK-T:E,S:SCHRAUBE:-"));
    ASSERT_TRUE(m_vk->_VK_Artikel_In_Stamm(QStringLiteral("FEHLT"), QString(), QStringLiteral("J"), 0, status));
    // An unknown VK article also answers ok, and the status alone tells that nothing was
    // transferred.
    EXPECT_EQ(status, -1);
}

} // namespace

// A cost line that cannot be written is answered with the message and the
// database's text, not shown; the default lines of a new article go on and
// report it.
TEST_F(VorkalkTest, AFailedCostLineIsAnsweredNotShown)
{
    kopf(QStringLiteral("VK-K"));
    exec(QStringLiteral("create exception E_TEST_KOSTEN 'keine Kosten'"));
    // No condition on the article here, so an insert of any cost line fails.
    exec(QStringLiteral("create trigger T_TEST_KOSTEN for VKARTIKELKOSTEN before insert as begin "
                        "exception E_TEST_KOSTEN; end"));
    const TErgebnis<> r = m_vk->_Artikelkosten_Anlegen(QStringLiteral("VK-K"), QStringLiteral("Fracht"),
                                                       QStringLiteral("MK"), 5, QStringLiteral("N"), 1, 1, 1,
                                                       QStringLiteral("J"), QStringLiteral("N"), QStringLiteral("N"),
                                                       QString());
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Fehler beim Erzeugen von Artikelkosten"));
    // The message was just compared with the short text, so the database's own words have to
    // arrive through Detail.
    EXPECT_TRUE((r.Meldung() + r.Detail()).contains(QStringLiteral("keine Kosten"))) << r.Detail().toStdString();
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(zeilen(QStringLiteral("VKARTIKELKOSTEN"), QStringLiteral("ARTIKELNR = 'VK-K'")), 0);
}
