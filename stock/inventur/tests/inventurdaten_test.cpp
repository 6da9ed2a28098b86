// The data of an open count list: counts as the form saves them, resets,
// zeroing, deleting a list whole and adding a part by hand.
#include <gtest/gtest.h>

#include "stock/inventur/inventurdaten.h"
#include "stock/inventur/tests/inventurtest.h"

namespace {

// Runs TInventurDaten against a real database and checks both its answers and the rows it leaves
// behind. Each test starts from list 1 with three lines: 16 is a location header without a part,
// 17 a part not yet counted, 18 a part counted and already booked. The tests call one operation,
// then read the rows back as one joined text, so a single comparison covers several columns. Later
// steps within a test build on the state left by earlier ones, so their order matters.
class Inventurdaten : public mv::testing::InventurTest {
protected:
    void SetUp() override
    {
        // The override replaces the base method, so the base set-up has to be called by hand, and
        // before the first insert that relies on it.
        InventurTest::SetUp();
        kopf();
        exec(QStringLiteral("insert into INVENTUR_LISTE (NUMMER, NUMMER_INVENTUR_KOPF, LAGERORT_NR, LAGERORT, "
                            "LAGERORT_BAUM_INDEX, SORTIERUNG) values (16, 1, 1, 'Halle 1', 4, 50)"));
        zeile(17, 1, QStringLiteral("A-1"), 1, QVariant(), QDateTime());
        exec(QStringLiteral("update INVENTUR_LISTE set LAGERORT_BAUM_INDEX = 4, FORMATPREIS = 2 where NUMMER = 17"));
        zeile(18, 1, QStringLiteral("A-1"), 1, 5, m_tag);
        exec(QStringLiteral("update INVENTUR_LISTE set INV_GEBUCHT_ERLEDIGT = 'J', LAGERBEW_NUMMER = 99, "
                            "INV_GEBUCHT_PERSNR = 9, INV_GEBUCHT_DATUM = current_timestamp where NUMMER = 18"));
        fest();
    }
    QString zeile17()
    {
        fest();
        return spalte(QStringLiteral("select coalesce(INV_ERFASST_MENGE, -1) || '|' || coalesce(INV_ERFASST_PERSNR, -1) || '|' "
                                     "|| cast(BEWERTUNG_GRAD as integer) || '|' || coalesce(FORMATPREIS_GESAMT, -1) from "
                                     "INVENTUR_LISTE where NUMMER = 17"));
    }
};

TEST_F(Inventurdaten, CountsAreSavedAtOnceNegativeAsZeroAndAnEmptyDegreeAsOneHundred)
{
    TInventurDaten d(m_t);
    QString meldung;
    struct Fall {
        QVariant menge;
        QVariant grad;
        const char* gespeichert;
    };
    // With the format price 2: -3 is stored as 0 and totals 0; an empty count stays null (read as
    // -1) yet totals 0; 2.5 totals 5, so the degree of 50 does not reduce the total.
    for (const Fall& f : {Fall{-3.0, QVariant(), "0.000000000000000|7|100|0.000000000000000"},
                          Fall{QVariant(), 80.0, "-1.000000000000000|7|80|0.000000000000000"},
                          Fall{2.5, 50.0, "2.500000000000000|7|50|5.000000000000000"}}) {
        EXPECT_TRUE(d._Zaehlung_Speichern(17, f.menge, m_tag, 7, f.grad, meldung));
        EXPECT_EQ(zeile17(), QLatin1String(f.gespeichert));
    }
    // header lines, booked lines and lists that are done take no count
    EXPECT_FALSE(d._Zaehlung_Speichern(16, 1.0, m_tag, 7, QVariant(), meldung));
    EXPECT_FALSE(d._Zaehlung_Speichern(18, 1.0, m_tag, 7, QVariant(), meldung));
    EXPECT_TRUE(d._Erledigt_Setzen(1, true));
    EXPECT_FALSE(d._Zaehlung_Speichern(17, 1.0, m_tag, 7, QVariant(), meldung));
    EXPECT_EQ(meldung, QStringLiteral("Status: Erledigt / Geschlossen"));
    // The refused call left the row exactly as the third case saved it.
    EXPECT_EQ(zeile17(), QStringLiteral("2.500000000000000|7|50|5.000000000000000"));
}

TEST_F(Inventurdaten, FormatValuesOfMaterialLinesAndTheirTotals)
{
    // two material lines: sheet 5 counted 4 times, sheet 6 not counted
    zeile(19, 1, QStringLiteral("5"), 1, 4, m_tag, 7, 0, 100, QStringLiteral("M"));
    // The null count shows that a price on an uncounted line gives a total of 0, not null.
    zeile(20, 1, QStringLiteral("6"), 1, QVariant(), QDateTime(), 7, 0, 100, QStringLiteral("M"));
    fest();
    auto werte = [&](int nummer) {
        fest();
        return spalte(QStringLiteral("select coalesce(FORMATPREIS, -1) || '|' || coalesce(FORMATPREIS_GESAMT, -1) from "
                                     "INVENTUR_LISTE where NUMMER = %1")
                          .arg(nummer));
    };
    TInventurDaten d(m_t);
    // typed in: material lines only
    EXPECT_TRUE(d._Formatwert_Setzen(19, 3.5));
    // 3.5 times the count of 4 is 14: setting the price also recalculates the total in the same
    // call.
    EXPECT_EQ(werte(19), QStringLiteral("3.500000000000000|14.00000000000000"));
    EXPECT_TRUE(d._Formatwert_Setzen(20, 1.25));
    EXPECT_EQ(werte(20), QStringLiteral("1.250000000000000|0.000000000000000"));
    EXPECT_FALSE(d._Formatwert_Setzen(17, 9));
    EXPECT_FALSE(d._Formatwert_Setzen(16, 9));
    EXPECT_EQ(werte(17), QStringLiteral("2.000000000000000|-1.000000000000000"));

    // from the master data, asked for the material lines only
    QStringList gefragt;
    // The callback stands in for the master data: it gets the material number and returns the
    // price. The answer 2 is the number of lines priced, and these prices replace the ones typed
    // in before.
    EXPECT_EQ(d._Formatwerte_Ermitteln(1, [&](const QString& material) {
        gefragt << material;
        return material == QLatin1String("5") ? 2.0 : 7.0;
    }),
              2);
    EXPECT_EQ(gefragt, (QStringList{QStringLiteral("5"), QStringLiteral("6")}));
    EXPECT_EQ(werte(19), QStringLiteral("2.000000000000000|8.000000000000000"));
    EXPECT_EQ(werte(20), QStringLiteral("7.000000000000000|0.000000000000000"));

    // the totals follow a count changed behind the form's back; article lines keep theirs
    exec(QStringLiteral("update INVENTUR_LISTE set INV_ERFASST_MENGE = 10 where NUMMER = 19"));
    // 99 is a value no calculation here would produce, so finding it again proves the article line
    // was not recalculated. It also shows up in a wrong sum: the material lines give 2 * 10 + 7 *
    // 0 = 20, with the article it would be 119.
    exec(QStringLiteral("update INVENTUR_LISTE set FORMATPREIS_GESAMT = 99 where NUMMER = 17"));
    fest();
    // Only a lower bound is checked for the number of lines; the values read back below decide
    // whether the right ones changed.
    EXPECT_GE(d._Formatwerte_Gesamt_Setzen(1), 2);
    EXPECT_EQ(werte(19), QStringLiteral("2.000000000000000|20.00000000000000"));
    EXPECT_EQ(werte(17), QStringLiteral("2.000000000000000|99.00000000000000"));
    // the sum leaves the article line out
    EXPECT_DOUBLE_EQ(d._Material_Summe_Formatwert_Gesamt(1), 20.0);
}

TEST_F(Inventurdaten, TheBarcodeNamesTheLineFromItsSixthCharacter)
{
    // The first five characters are skipped whatever they are, and the rest is read as a decimal
    // number: "ABCDE17" leaves "17", "00000000017" leaves "000017", both 17.
    EXPECT_EQ(TInventurDaten::Barcode_Zeilennummer(QStringLiteral("ABCDE17")), 17);
    EXPECT_EQ(TInventurDaten::Barcode_Zeilennummer(QStringLiteral("00000000017")), 17);
    // Nothing remains after the prefix, so the answer is -1. The bare "17" is also too short and
    // is not taken as a line number itself.
    EXPECT_EQ(TInventurDaten::Barcode_Zeilennummer(QStringLiteral("ABCDE")), -1);
    EXPECT_EQ(TInventurDaten::Barcode_Zeilennummer(QStringLiteral("17")), -1);
}

TEST_F(Inventurdaten, ResetsLeaveTheMovementNumberZeroAndSkipHeaderLines)
{
    TInventurDaten d(m_t);
    EXPECT_EQ(d._Buchungsdaten_Zuruecksetzen({16, 18}), 1);
    fest();
    EXPECT_EQ(spalte(QStringLiteral("select INV_GEBUCHT_ERLEDIGT || '|' || LAGERBEW_NUMMER || '|' || INV_GEBUCHT_PERSNR || "
                                    "'|' || coalesce(INV_GEBUCHT_DATUM, 'leer') || '|' || INV_ERFASST_MENGE from "
                                    "INVENTUR_LISTE where NUMMER = 18")),
              QStringLiteral("N|0|0|leer|5.000000000000000"));
    // The second reset clears the count itself. Quantity and date become null while the employee
    // becomes 0, so the line looks uncounted to the zeroing that follows.
    EXPECT_EQ(d._Inventurdaten_Zuruecksetzen({18}), 1);
    fest();
    EXPECT_EQ(spalte(QStringLiteral("select coalesce(INV_ERFASST_MENGE, -1) || '|' || coalesce(INV_ERFASST_DATUM, 'leer') "
                                    "|| '|' || INV_ERFASST_PERSNR from INVENTUR_LISTE where NUMMER = 18")),
              QStringLiteral("-1.000000000000000|leer|0"));
    // zeroing counts every part line not counted above 0
    EXPECT_EQ(d._Zaehlmengen_Null_Setzen(1, m_tag, 3), 2);
    fest();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from INVENTUR_LISTE where INV_ERFASST_MENGE = 0 and "
                                    "INV_ERFASST_PERSNR = 3")),
              2);
}

TEST_F(Inventurdaten, AListIsDeletedWholeWithItsStaffAndLines)
{
    exec(QStringLiteral("insert into INVENTUR_PERSONAL (NUMMER, NUMMER_INVENTUR_KOPF, PERSNR) values (1, 1, 7)"));
    // A second list with one line of its own shows that the delete is limited to the list asked
    // for.
    kopf(2);
    zeile(30, 2, QStringLiteral("A-1"), 1, 1, m_tag);
    fest();
    TInventurDaten d(m_t);
    EXPECT_TRUE(d._Liste_Loeschen(1).ok());
    fest();
    // RDB$DATABASE holds exactly one row, so the three counts come back as one text: "110" is one
    // head and one line, both of list 2, and no staff.
    EXPECT_EQ(spalte(QStringLiteral("select (select count(*) from INVENTUR_KOPF) || (select count(*) from INVENTUR_LISTE) || "
                                    "(select count(*) from INVENTUR_PERSONAL) from RDB$DATABASE")),
              QStringLiteral("110"));
}

// A refused delete answers Fehler with the list's number; the list stays
// whole and no problem window opens (the window shows the answer).
TEST_F(Inventurdaten, ARefusedDeleteAnswersTheErrorAndKeepsTheListWhole)
{
    exec(QStringLiteral("insert into INVENTUR_PERSONAL (NUMMER, NUMMER_INVENTUR_KOPF, PERSNR) values (1, 1, 7)"));
    exec(QStringLiteral("create exception E_INVENTUR_TEST 'gesperrt'"));
    // The trigger refuses only the delete of the head. Staff or lines removed before that point
    // must come back, which the final "131" proves: one head, three lines, one employee.
    exec(QStringLiteral("create trigger INVENTUR_KOPF_TEST for INVENTUR_KOPF before delete as begin exception "
                        "E_INVENTUR_TEST; end"));
    fest();
    const TErgebnis<> r = TInventurDaten(m_t)._Liste_Loeschen(1);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Beim Löschen der Inventurliste 1 ist ein Fehler aufgetreten."));
    // The database's own text belongs in the detail, while the message stays a sentence for the
    // user.
    EXPECT_TRUE(r.Detail().contains(QStringLiteral("gesperrt"))) << r.Detail().toStdString();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    fest();
    EXPECT_EQ(spalte(QStringLiteral("select (select count(*) from INVENTUR_KOPF) || (select count(*) from INVENTUR_LISTE) || "
                                    "(select count(*) from INVENTUR_PERSONAL) from RDB$DATABASE")),
              QStringLiteral("131"));
}

TEST_F(Inventurdaten, APartIsAddedAsTheMasterDataHoldItOrRefused)
{
    exec(QStringLiteral("update ARTIKEL set LAGERORTNR = 1 where ARTIKELNR = 'A-1'"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, LAGERTEIL, LAGERORTNR) values ('A-9', 'Mutter', 'J', 2)"));
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH) values (5, 'Blech')"));
    bestand(3, m_tag, 1, QStringLiteral("A-1"), QStringLiteral("A"), 44);
    fest();
    TInventurDaten d(m_t);
    QString meldung;
    const int neu = d._Teil_Hinzufuegen(1, QStringLiteral("A"), QStringLiteral(" A-1 "), 1, meldung);
    ASSERT_GT(neu, 0);
    EXPECT_EQ(meldung, QStringLiteral("Das gewählte Teil wurde in die Inventurzählliste aufgenommen.\r\nLagerortzuordnung: "
                                      "'Halle 1'"));
    fest();
    EXPECT_EQ(spalte(QStringLiteral("select LAGERORT_NR || LAGERORT_BAUM_INDEX || LAGERORT_SELEKTIERT || TEILE_BEZEICHNUNG "
                                    "|| CHARGENNUMMER || coalesce(INV_GEBUCHT_ERLEDIGT, '-') from INVENTUR_LISTE where "
                                    "NUMMER = %1")
                         .arg(neu)),
              QStringLiteral("14JWelle44N"));
    // a master location outside the list: "Sonstiger Lagerort", sorted first
    const int sonst = d._Teil_Hinzufuegen(1, QStringLiteral("A"), QStringLiteral("A-9"), 1, meldung);
    fest();
    EXPECT_EQ(spalte(QStringLiteral("select LAGERORT_NR || ':' || LAGERORT || ':' || LAGERORT_BAUM_INDEX from INVENTUR_LISTE "
                                    "where NUMMER = %1")
                         .arg(sonst)),
              QStringLiteral("0:Sonstiger Lagerort:-1"));
    // the typed number is read again: an unknown part is refused
    EXPECT_EQ(d._Teil_Hinzufuegen(1, QStringLiteral("A"), QStringLiteral("GIBTESNICHT"), 1, meldung), 0);
    EXPECT_EQ(meldung, QStringLiteral("Der Artikel GIBTESNICHT ist nicht vorhanden."));
    // Material 5 exists, yet "5x" is refused: the number must be valid as a whole and is not cut
    // down to its leading digits.
    EXPECT_EQ(d._Teil_Hinzufuegen(1, QStringLiteral("M"), QStringLiteral("5x"), 1, meldung), 0);
    // a material on an article list
    exec(QStringLiteral("update INVENTUR_KOPF set LISTE_FUER_TEILEART = 'A'"));
    fest();
    // The same material 5 now fails because of the list's kind alone, and the message names both
    // kinds.
    EXPECT_EQ(d._Teil_Hinzufuegen(1, QStringLiteral("M"), QStringLiteral("5"), 1, meldung), 0);
    EXPECT_EQ(meldung, QStringLiteral("Das einzufügende Teil kann nicht erfasst werden,\r\nda die gewählte Teileart "
                                      "(Material) in der aktuellen\r\nInventurzählliste (Artikel) nicht zugelassen ist."
                                      "\r\n\r\nDer Vorgang wird abgebrochen."));
}

} // namespace
