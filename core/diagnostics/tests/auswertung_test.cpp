// Helpers of the evaluation forms: inspector items, periods, checks.
#include <gtest/gtest.h>

#include <QDateTimeEdit>
#include <QLineEdit>

#include "core/diagnostics/auswertung.h"
#include "core/globals.h"
#include "platform/vcl/scriptedmessages.h"
#include "platform/win/inifile.h"

// Its body stands in fenster_test.cpp, so the two test files have to be linked together; gtest
// uses it to print a QString when a comparison fails.
std::ostream& operator<<(std::ostream& os, const QString& s);

namespace {

// One row of the period table: code and anzahl go into the call, von and bis are the texts
// expected back, already in the format the test passes.
struct Zeitraum {
    int code;
    int anzahl;
    QString von, bis;
};

class InspektorTest : public ::testing::Test {
protected:
    // Builds the tree the tests rely on: KUNDE holds KUNDENNR and ORT, ORT holds PLZ, and ABC
    // stands beside KUNDE. The heights matter too: ABC has 30 of its own, the others take the
    // default of 20, and the height test adds these up.
    void SetUp() override
    {
        insp = std::make_unique<TwwDataInspector>();
        auto* kunde = insp->AddItem(QStringLiteral("KUNDE"), QStringLiteral("Kunde"));
        insp->AddItem(QStringLiteral("KUNDENNR"), QStringLiteral("Nummer"), kunde);
        auto* ort = insp->AddItem(QStringLiteral("ORT"), QStringLiteral("Ort"), kunde);
        ort->Add(QStringLiteral("PLZ"), QStringLiteral("PLZ"));
        insp->AddItem(QStringLiteral("ABC"), QStringLiteral("ABC-Klasse"))->CellHeight = 30;
        insp->DefaultRowHeight = 20;
    }
    std::unique_ptr<TwwDataInspector> insp;
    // Must live as long as the test, since the checks read the number and the text of the messages
    // from it.
    mv::vcl::ScriptedMessages boxen;
};

} // namespace

TEST(Auswertung, ABCLettersBecomeAnInList)
{
    struct Fall {
        QString ein, aus;
        bool ok;
    };
    // Comma, semicolon, plus, dot and blanks all part the letters, and lower case is raised. Two
    // letters without a separator are refused and the text comes back empty; an empty input passes
    // and also stays empty.
    const Fall faelle[] = {{QStringLiteral("a, b;c"), QStringLiteral("'A','B','C'"), true},
                           {QStringLiteral(" c + d.e "), QStringLiteral("'C','D','E'"), true},
                           {QStringLiteral("AB"), QString(), false},
                           {QString(), QString(), true}};
    mv::vcl::ScriptedMessages boxen;
    for (const Fall& f : faelle) {
        // The function rewrites its argument in place, so each case works on a copy.
        QString t = f.ein;
        EXPECT_EQ(_ABC_Werte_Pruefen(t, true, QStringLiteral("ABC")), f.ok) << f.ein;
        EXPECT_EQ(t, f.aus);
    }
    // Of the four cases only "AB" may raise a message; the empty input has to pass silently.
    ASSERT_EQ(boxen.count(), 1);
    EXPECT_EQ(boxen.last().text, QStringLiteral("Die Eingabe der ABC-Werte im Feld \"ABC\" ist nicht korrekt."));
}

TEST(Auswertung, NumberSequences)
{
    QString t;
    // With true and 1 the list begins with a "-" line and counts down from 3 to 1; the next call,
    // with false and 0, counts up without that line.
    _Zahlenfolge_Liste(true, 1, 3, 1, t);
    EXPECT_EQ(t, QStringLiteral("-\r\n3\r\n2\r\n1"));
    _Zahlenfolge_Liste(false, 5, 7, 0, t);
    EXPECT_EQ(t, QStringLiteral("5\r\n6\r\n7"));
    // A start behind the end (5 to 4) gives no list, not even the "-" line. Since t still held 5
    // to 7, this also shows that the old text is dropped.
    _Zahlenfolge_Liste(true, 5, 4, 0, t);
    EXPECT_TRUE(t.isEmpty());
    // The range 1 to 3 is valid here, so it is the last argument, 2, that leaves the text empty.
    _Zahlenfolge_Liste(false, 1, 3, 2, t);
    EXPECT_TRUE(t.isEmpty());
}

TEST(Auswertung, EvaluationPeriods)
{
    // a Friday in a leap year
    const QDateTime jetzt(QDate(2024, 3, 15), QTime(10, 30));
    // In this format mm is the month and nn the minute, unlike in Qt's own format strings, where
    // the minute is mm.
    const QString f = QStringLiteral("dd.mm.yyyy hh:nn:ss");
    // The rows are reckoned from Friday 15.03.2024. Code 12 with 1 is the month before, which ends
    // on the 29th in a leap year; with -3 it spans the three full months before March, from
    // 01.12.2023. Code 11 with 2 starts with the current month and runs to the end of April. Weeks
    // run from Monday to Sunday.
    const Zeitraum faelle[] = {
        {1, 0, QStringLiteral("15.03.2024 00:00:00"), QStringLiteral("15.03.2024 23:59:59")},
        {2, 1, QStringLiteral("14.03.2024 00:00:00"), QStringLiteral("14.03.2024 23:59:59")},
        {5, 1, QStringLiteral("17.03.2024 00:00:00"), QStringLiteral("17.03.2024 23:59:59")},
        {6, 1, QStringLiteral("11.03.2024 00:00:00"), QStringLiteral("17.03.2024 23:59:59")},
        {7, 1, QStringLiteral("04.03.2024 00:00:00"), QStringLiteral("10.03.2024 23:59:59")},
        {12, 1, QStringLiteral("01.02.2024 00:00:00"), QStringLiteral("29.02.2024 23:59:59")},
        {12, -3, QStringLiteral("01.12.2023 00:00:00"), QStringLiteral("29.02.2024 23:59:59")},
        {11, 2, QStringLiteral("01.03.2024 00:00:00"), QStringLiteral("30.04.2024 23:59:59")},
        {17, 1, QStringLiteral("01.04.2024 00:00:00"), QStringLiteral("30.06.2024 23:59:59")},
        {21, 1, QStringLiteral("01.07.2024 00:00:00"), QStringLiteral("31.12.2024 23:59:59")},
        {23, 1, QStringLiteral("01.01.2023 00:00:00"), QStringLiteral("31.12.2023 23:59:59")},
    };
    for (const Zeitraum& z : faelle) {
        QString von, bis;
        // The reference time is handed in, so the expected dates do not depend on the day the test
        // runs.
        EXPECT_TRUE(_Auswertungszeitraum(z.code, z.anzahl, von, f, bis, jetzt)) << z.code;
        EXPECT_EQ(von, z.von) << z.code << " " << z.anzahl;
        EXPECT_EQ(bis, z.bis) << z.code << " " << z.anzahl;
    }
    // Both texts are filled beforehand to show that an unknown code not only returns false but
    // also empties them.
    QString von = QStringLiteral("x"), bis = QStringLiteral("y");
    EXPECT_FALSE(_Auswertungszeitraum(99, 1, von, f, bis, jetzt));
    EXPECT_TRUE(von.isEmpty() && bis.isEmpty());

    // Blanks around the name and its case do not matter: "  azr_q_2 " gives 17, the code that
    // stands for the second quarter in the table above. An unknown name gives 0.
    EXPECT_EQ(_Auswertungszeitraum_Code(QStringLiteral("  azr_q_2 ")), 17);
    EXPECT_EQ(_Auswertungszeitraum_Code(QStringLiteral("AZR_J_-1")), 23);
    EXPECT_EQ(_Auswertungszeitraum_Code(QStringLiteral("AZR_X")), 0);
    EXPECT_EQ(_Monat_Aus_Code(QStringLiteral("MON_MRZ")), 3);
    // The lower-case month yields 0, whereas the lower-case period name above is found.
    EXPECT_EQ(_Monat_Aus_Code(QStringLiteral("mon_jan")), 0);

    QDateTime mo, so;
    // 17.03.2024 is a Sunday and must close the week begun on Monday the 11th; weeks starting on
    // Sunday would give the 17th as the first day.
    _Woche_Grenzen(mo, so, QDateTime(QDate(2024, 3, 17), QTime(8, 0)));
    EXPECT_EQ(mo.date(), QDate(2024, 3, 11));
    EXPECT_EQ(so.date(), QDate(2024, 3, 17));
    QString text;
    _Datum_Text_Formatieren(QStringLiteral("yyyy-mm-dd"), QStringLiteral("05.04.2024"), text);
    EXPECT_EQ(text, QStringLiteral("2024-04-05"));
    // The text still holds 2024-04-05 from the call before, so an empty result proves that an
    // unreadable date clears it.
    _Datum_Text_Formatieren(QStringLiteral("yyyy-mm-dd"), QStringLiteral("kein Datum"), text);
    EXPECT_TRUE(text.isEmpty());
}

TEST(Auswertung, ChoiceChecks)
{
    mv::vcl::ScriptedMessages boxen;
    // "-" counts as no choice in the text check but passes the number check, which refuses -1
    // instead, even with blanks around it.
    EXPECT_FALSE(_Auswahl_Pruefen(QStringLiteral("-"), QStringLiteral("Lager"), false));
    EXPECT_TRUE(_Auswahl_Pruefen_Nummer(QStringLiteral("-"), QStringLiteral("Lager"), false));
    EXPECT_FALSE(_Auswahl_Pruefen_Nummer(QStringLiteral(" -1 "), QStringLiteral("Lager"), false));
    EXPECT_TRUE(_Auswahl_Pruefen(QStringLiteral("12"), QStringLiteral("Lager"), true));
    // The refusals above passed false as the last argument and stay silent; "12" is accepted and
    // has nothing to report.
    EXPECT_EQ(boxen.count(), 0);
    EXPECT_FALSE(_Auswahl_Pruefen(QStringLiteral(""), QStringLiteral("Lager"), true));
    EXPECT_EQ(boxen.last().text,
              QStringLiteral("Geben Sie einen Wert für  \"Lager\"  an oder wählen Sie einen Wert aus der Liste aus."));

    // A program-wide value: with the field empty the login name takes its place and the flag is
    // set.
    Anmeldename = QStringLiteral("MEIER");
    QLineEdit feld;
    QString text;
    bool anwender = false;
    _Feld_Oder_Anwender(&feld, text, anwender);
    EXPECT_EQ(text, QStringLiteral("MEIER"));
    EXPECT_TRUE(anwender);
    feld.setText(QStringLiteral("SCHULZ"));
    // Put back to false, so that the check below shows that a filled field does not set the flag.
    anwender = false;
    _Feld_Oder_Anwender(&feld, text, anwender);
    EXPECT_EQ(text, QStringLiteral("SCHULZ"));
    EXPECT_FALSE(anwender);
    // Cleared again, because later tests in the same process would otherwise see this user.
    Anmeldename.clear();
}

TEST_F(InspektorTest, ItemsByNameValuesAndIniFiles)
{
    // The item is called KUNDENNR; the lower-case name has to find it as well.
    _Inspector_Set_Wert(insp.get(), QStringLiteral("kundennr"), QStringLiteral("4711"), true);
    QString t;
    _Inspector_Get_Wert(insp.get(), QStringLiteral("KUNDENNR"), QStringLiteral("x"), t);
    EXPECT_EQ(t, QStringLiteral("4711"));
    // An item that does not exist and a null inspector both lead to the default text instead of an
    // error.
    _Inspector_Get_EditText(insp.get(), QStringLiteral("GIBTSNICHT"), QStringLiteral("vorgabe"), t);
    EXPECT_EQ(t, QStringLiteral("vorgabe"));
    _Inspector_Get_EditText(nullptr, QStringLiteral("KUNDENNR"), QStringLiteral("ohne"), t);
    EXPECT_EQ(t, QStringLiteral("ohne"));

    mv::win::MemIniFile ini;
    _Inspector_Wert_In_Ini(insp.get(), ini, QStringLiteral("FILTER"), QStringLiteral("KUNDENNR"), QString());
    // FEHLT is no item of the inspector, so its default "d" is what gets written.
    _Inspector_EditText_In_Ini(insp.get(), ini, QStringLiteral("FILTER"), QStringLiteral("FEHLT"), QStringLiteral("d"));
    EXPECT_EQ(ini.readString(QStringLiteral("FILTER"), QStringLiteral("KUNDENNR"), QString()), QStringLiteral("4711"));
    EXPECT_EQ(ini.readString(QStringLiteral("FILTER"), QStringLiteral("FEHLT"), QString()), QStringLiteral("d"));
    ini.writeString(QStringLiteral("FILTER"), QStringLiteral("PLZ"), QStringLiteral("12345"));
    // PLZ lies two levels down, below KUNDE and ORT, and is still reached by its name alone.
    _Inspector_Wert_Aus_Ini(insp.get(), false, ini, QStringLiteral("FILTER"), QStringLiteral("PLZ"), QString());
    _Inspector_Get_EditText(insp.get(), QStringLiteral("PLZ"), QString(), t);
    EXPECT_EQ(t, QStringLiteral("12345"));

    // levels and the expanded state
    _Inspector_Ebenen_Aufklappen(insp->Items(), 0);
    // Level 0 opens only the top items: KUNDE is open, ORT one level below stays closed.
    EXPECT_TRUE(insp->GetItemByName(QStringLiteral("KUNDE"))->Expanded);
    EXPECT_FALSE(insp->GetItemByName(QStringLiteral("ORT"))->Expanded);
    _Inspector_Aufklappstatus_In_Ini(insp->Items(), ini);
    // Each default is the opposite of the expected answer, so the checks pass only if the key was
    // really stored. ABC has no child items and gets no key.
    EXPECT_TRUE(ini.readBool(QStringLiteral("EXPAND_STATUS"), QStringLiteral("KUNDE"), false));
    EXPECT_FALSE(ini.readBool(QStringLiteral("EXPAND_STATUS"), QStringLiteral("ORT"), true));
    EXPECT_FALSE(ini.valueExists(QStringLiteral("EXPAND_STATUS"), QStringLiteral("ABC")));

    // rows shown: KUNDE, KUNDENNR, ORT (20 each), ABC (30); margins
    EXPECT_EQ(_Inspector_Hoehe(insp.get(), 1, 2, 3), 20 * 3 + 30 + 6);
    // Hiding ABC takes away its 30; without margins the three rows of 20 remain, which makes 60.
    _Inspector_Sichtbar(insp.get(), QStringLiteral("ABC"), false);
    EXPECT_EQ(_Inspector_Hoehe(insp.get(), 0, 0, 0), 60);
    // Without an inspector the answer is -1, which cannot be mistaken for a height.
    EXPECT_EQ(_Inspector_Hoehe(nullptr, 0, 0, 0), -1);
}

TEST_F(InspektorTest, PickListsDatesAndInvalidValues)
{
    // Each line holds the text shown, a tab and the mapped value.
    const QStringList zeilen = {QStringLiteral("Heute\tAZR_T_-0"), QStringLiteral("Gestern\tAZR_T_-1")};
    // The "1" is taken as an index counted from 0 and selects the second line, so the item shows
    // "Gestern". The later call passes "Köln", which is not in the list, and it becomes the value
    // as it stands.
    _Inspector_PickList_Setzen(insp.get(), QStringLiteral("ORT"), zeilen, QStringLiteral("1"), true, true, true);
    TwwInspectorItem* ort = insp->GetItemByName(QStringLiteral("ORT"));
    EXPECT_EQ(ort->PickList, zeilen);
    EXPECT_TRUE(ort->PickListMapped);
    EXPECT_EQ(ort->EditText, QStringLiteral("Gestern"));
    _Inspector_PickList_Setzen(insp.get(), QStringLiteral("ORT"), zeilen, QStringLiteral("Köln"), true, false, false);
    EXPECT_EQ(ort->Value, QStringLiteral("Köln"));

    QDateTimeEdit datum;
    _Inspector_Set_Wert(insp.get(), QStringLiteral("PLZ"), QStringLiteral("24.12.2023"), false);
    _Inspector_Datum_Uebernehmen(&datum, insp.get(), QStringLiteral("PLZ"), QString());
    EXPECT_EQ(datum.date(), QDate(2023, 12, 24));
    // An unreadable date must leave the date field alone; it keeps 24.12.2023 from the step
    // before.
    _Inspector_Set_Wert(insp.get(), QStringLiteral("PLZ"), QStringLiteral("unsinn"), false);
    _Inspector_Datum_Uebernehmen(&datum, insp.get(), QStringLiteral("PLZ"), QString());
    EXPECT_EQ(datum.date(), QDate(2023, 12, 24));

    // A text of blanks only counts as no entry and raises no message, whereas "Xyz" is reported
    // and the item emptied.
    _Inspector_Wert_Ungueltig(insp.get(), nullptr, QStringLiteral("ORT"), QStringLiteral("  "), true);
    EXPECT_EQ(boxen.count(), 0);
    _Inspector_Wert_Ungueltig(insp.get(), nullptr, QStringLiteral("ORT"), QStringLiteral("Xyz"), true);
    EXPECT_TRUE(ort->EditText.isEmpty());
    EXPECT_EQ(boxen.last().text, QStringLiteral("Der von Ihnen eingegebene Wert \"Xyz\" ist nicht gültig. Es ist eine "
                                                "nicht korrekte Datenmenge zu erwarten. Bitte ändern Sie den "
                                                "eingegebenen Wert."));
}

TEST_F(InspektorTest, ABCConditions)
{
    QString b;
    // Without a value there is nothing to filter, so no condition is built.
    _Inspector_ABC_Bedingung(insp.get(), QStringLiteral("ABC"), QStringLiteral("A.ABC"), b);
    EXPECT_TRUE(b.isEmpty());
    // The words for "no classification" are recognised in lower case and with a blank at the end,
    // and turn into a test for NULL.
    _Inspector_Set_Wert(insp.get(), QStringLiteral("ABC"), QStringLiteral("keine einstufung "), false);
    _Inspector_ABC_Bedingung(insp.get(), QStringLiteral("ABC"), QStringLiteral("A.ABC"), b);
    EXPECT_EQ(b, QStringLiteral("and A.ABC is NULL"));
    _Inspector_Set_Wert(insp.get(), QStringLiteral("ABC"), QStringLiteral("a,c"), false);
    _Inspector_ABC_Bedingung(insp.get(), QStringLiteral("ABC"), QStringLiteral("A.ABC"), b);
    EXPECT_EQ(b, QStringLiteral("and A.ABC in ('A','C')"));
    // An invalid entry must also drop the condition left in b by the call before, or the old
    // filter would be applied again. The message names the item by its name and its caption.
    _Inspector_Set_Wert(insp.get(), QStringLiteral("ABC"), QStringLiteral("AB"), false);
    _Inspector_ABC_Bedingung(insp.get(), QStringLiteral("ABC"), QStringLiteral("A.ABC"), b);
    EXPECT_TRUE(b.isEmpty());
    EXPECT_EQ(boxen.last().text,
              QStringLiteral("Die Eingabe der ABC-Werte im Feld \"ABC -> ABC-Klasse\" ist nicht korrekt."));
}
