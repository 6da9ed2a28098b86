// The text tables of the rights component: records as texts, auto-increment,
// locate, filter, the command frame, and the rights text loaded into the
// five tables and written back.
#include <gtest/gtest.h>

#include "admin/rights/agdata.h"
#include "admin/rights/appguard.h"
#include "testhilfe.h"

namespace {

class UserTabelle : public ::testing::Test {
protected:
    void SetUp() override
    {
        t.setObjectName(QStringLiteral("TTabUser"));
        t.SetDefFieldNames(QStringLiteral(" Nummer;Name ;Passwort;GruppenNr"));
        t.FieldByName(QStringLiteral("Nummer"))->SetDefaultValue(QStringLiteral("0"));
        t.FieldByName(QStringLiteral("GruppenNr"))->SetDefaultValue(QStringLiteral("0"));
        t.SetAutoIncrementField(QStringLiteral("Nummer"));
        t.Open();
    }
    QString feld(const char* name) { return t.FieldByName(QString::fromLatin1(name))->AsString(); }
    TApplicationGuardTable t;
};

} // namespace

TEST_F(UserTabelle, RecordsAreNormalisedTexts)
{
    EXPECT_EQ(t.DefFieldNames(), QStringLiteral("Nummer;Name;Passwort;GruppenNr;"));
    t.AddRecordText(QStringLiteral("4~Anna"));
    t.AddRecordText(QStringLiteral("2~Bert~~7~surplus~"));
    ASSERT_EQ(t.RecordCount(), 2);
    t.First();
    EXPECT_EQ(t.CurrentRecordText(), QStringLiteral("4~Anna~~~"));
    t.MoveTo(1);
    EXPECT_EQ(t.CurrentRecordText(), QStringLiteral("2~Bert~~7~"));
    EXPECT_EQ(feld("GruppenNr"), QStringLiteral("7"));
    EXPECT_EQ(t.FieldByName(QStringLiteral("name"))->AsString(), QStringLiteral("Bert"));
    EXPECT_EQ(t.HighestAutoIncrement(), 4);
    try {
        t.FieldByName(QStringLiteral("Gibtsnicht"));
        FAIL();
    } catch (const EApplicationGuardTable& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Feld \"Gibtsnicht\" nicht vorhanden!"));
    }
    QStringList liste;
    QList<int> idx;
    t.GetFieldList(QStringLiteral("Name;Nummer"), QStringLiteral("|"), liste, &idx);
    EXPECT_EQ(liste, (QStringList{"Anna|4", "Bert|2"}));
    EXPECT_EQ(idx, (QList<int>{0, 1}));
}

TEST_F(UserTabelle, PostNumbersNewRecords)
{
    t.AddRecordText(QStringLiteral("5~Anna~~1~"));
    t.Append();
    EXPECT_EQ(t.State(), TApplicationGuardTableState::tsInsert);
    EXPECT_EQ(feld("Nummer"), QStringLiteral("0"));
    EXPECT_EQ(feld("GruppenNr"), QStringLiteral("0"));
    t.FieldByName(QStringLiteral("Nummer"))->SetAsInteger(99);  // ignored
    t.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Neu"));
    EXPECT_TRUE(t.FieldByName(QStringLiteral("Name"))->Modified());
    EXPECT_FALSE(t.FieldByName(QStringLiteral("Nummer"))->Modified());
    t.Post();
    EXPECT_EQ(t.CurrentRecordText(), QStringLiteral("6~Neu~~0~"));
    t.Append();
    t.Post();
    EXPECT_EQ(feld("Nummer"), QStringLiteral("7"));
    EXPECT_EQ(t.RecordCount(), 3);

    // edit, cancel, delete
    ASSERT_TRUE(t.Locate(QStringLiteral("Nummer"), false, {6}));
    t.Edit();
    t.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("weg"));
    t.Cancel();
    EXPECT_EQ(feld("Name"), QStringLiteral("Neu"));
    t.Edit();
    t.FieldByName(QStringLiteral("Passwort"))->SetAsString(Hash_Anna);
    t.Post();
    EXPECT_EQ(t.CurrentRecordText(), QStringLiteral("6~Neu~") + Hash_Anna + QStringLiteral("~0~"));
    t.MoveTo(2);
    t.Delete();
    EXPECT_EQ(t.RecordCount(), 2);
    EXPECT_EQ(t.RecNo(), 1);
    EXPECT_EQ(feld("Nummer"), QStringLiteral("6"));
}

TEST_F(UserTabelle, StateErrors)
{
    t.AddRecordText(QStringLiteral("1~Anna~~1~"));
    for (auto schritt : {+[](TApplicationGuardTable& t) { t.Post(); }, +[](TApplicationGuardTable& t) { t.Cancel(); },
                         +[](TApplicationGuardTable& t) { t.FieldByName(QStringLiteral("Name"))->SetAsString("x"); }}) {
        try {
            schritt(t);
            FAIL();
        } catch (const EApplicationGuardTable& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Datenquelle befindet sich nicht im Einfügemodus!"));
        }
    }
    // adding a record text needs browse state
    t.Append();
    t.AddRecordText(QStringLiteral("9~Nein~~~"));
    t.Cancel();
    EXPECT_EQ(t.RecordCount(), 1);
}

TEST_F(UserTabelle, SeparatorInAValueIsRefused)
{
    // a path like C:\PROGRA~1 or a password with "~" would shift every later
    // field of the record
    t.AddRecordText(QStringLiteral("1~Anna~~1~"));
    t.Edit();
    try {
        t.FieldByName(QStringLiteral("Passwort"))->SetAsString(QStringLiteral("ab~cd"));
        FAIL();
    } catch (const EApplicationGuardTable& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Der Wert des Feldes \"Passwort\" darf das Trennzeichen \"~\" nicht enthalten."));
    }
    t.Post();
    EXPECT_EQ(t.CurrentRecordText(), QStringLiteral("1~Anna~~1~"));
}

TEST_F(UserTabelle, LocateAndFilter)
{
    t.AddRecordText(QStringLiteral("1~ANNA~~1~"));
    t.AddRecordText(QStringLiteral("2~Bert~~2~"));
    t.AddRecordText(QStringLiteral("3~Carla~~1~"));
    EXPECT_TRUE(t.Locate(QStringLiteral("Name"), false, {QStringLiteral("anna")}));
    EXPECT_EQ(feld("Nummer"), QStringLiteral("1"));
    t.MoveTo(1);
    EXPECT_FALSE(t.Locate(QStringLiteral("Name"), true, {QStringLiteral("anna")}));
    // a failed search keeps the record and its values
    EXPECT_EQ(t.RecNo(), 1);
    EXPECT_EQ(feld("Name"), QStringLiteral("Bert"));
    EXPECT_TRUE(t.Locate(QStringLiteral("GruppenNr;Name"), false, {1, QStringLiteral("carla")}));

    t.SetFilter(QStringLiteral("GruppenNr"), {1});
    EXPECT_TRUE(t.Filtered());
    EXPECT_EQ(t.RecordCount(), 2);
    EXPECT_EQ(feld("Name"), QStringLiteral("ANNA"));
    // a record edited out of the filter leaves the view
    t.Edit();
    t.FieldByName(QStringLiteral("GruppenNr"))->SetAsInteger(3);
    t.Post();
    EXPECT_EQ(t.RecordCount(), 1);
    EXPECT_EQ(feld("Name"), QStringLiteral("Carla"));
    // a count mismatch raises; the old conditions are gone, the view stays
    try {
        t.SetFilter(QStringLiteral("GruppenNr;Name"), {1});
        FAIL();
    } catch (const EApplicationGuardTable& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Parameteranzahl ist unterschiedlich! (TTabUser.SetFilter"));
    }
    EXPECT_EQ(t.RecordCount(), 1);
    t.SetFiltered(true);  // rebuilt without conditions: all pass
    EXPECT_EQ(t.RecordCount(), 3);
    t.SetFiltered(false);
    EXPECT_EQ(t.RecordCount(), 3);
    t.Close();
    EXPECT_EQ(t.RecordCount(), 0);
    EXPECT_EQ(t.CurrentRecordText(), QString());
}

TEST_F(UserTabelle, CommandEvents)
{
    QList<int> vorher, nachher;
    bool erlauben = true;
    t.OnBeforeCommand = [&](TApplicationGuardTable*, TApplicationGuardTableCommand c, bool& weiter) {
        vorher << int(c);
        weiter = erlauben;
    };
    t.OnAfterCommand = [&](TApplicationGuardTable*, TApplicationGuardTableCommand c) { nachher << int(c); };
    t.Append();
    t.Post();
    t.Edit();
    t.Cancel();
    t.Delete();
    EXPECT_EQ(vorher, (QList<int>{4, 7, 5, 6, 8}));
    EXPECT_EQ(nachher, vorher);
    EXPECT_EQ(t.RecordCount(), 0);
    erlauben = false;
    t.Append();
    EXPECT_EQ(t.State(), TApplicationGuardTableState::tsBrowse);
    EXPECT_EQ(nachher.size(), 5);
}

TEST(AppGuardDaten, TextLoadsIntoTablesAndBack)
{
    TApplicationGuard guard;
    TApplicationGuardCustomData& d = *guard.CustomData();
    EXPECT_TRUE(d.LoadFromText(QString()));
    const QString text = QStringLiteral("U~1~Anna~") + Hash_Anna
                         + QStringLiteral("~3~1~0~~ANNA~\r\n"
                                          "U~2~Bert\r\n"
                                          "F~1~~TFAuftrag~\r\n"
                                          "G~3~Verkauf~1~\r\n"
                                          "C~1~3~1~Kind~2~Eltern~\r\n"
                                          "R~1~3~1~btnLoeschen~1~\r\n");
    ASSERT_TRUE(d.LoadFromText(text));
    EXPECT_FALSE(d.Modified());
    QStringList zeilen;
    d.SaveToList(zeilen);
    // the short user line comes back normalised; kinds in U F G C R order
    EXPECT_EQ(zeilen, (QStringList{QStringLiteral("U~1~Anna~") + Hash_Anna + QStringLiteral("~3~1~0~~ANNA~"),
                                   "U~2~Bert~~~~~~~", "F~1~~TFAuftrag~", "G~3~Verkauf~1~",
                                   "C~1~3~1~Kind~2~Eltern~", "R~1~3~1~btnLoeschen~1~"}));
    // a post marks the text modified
    guard.Data()->TTabGruppen->Append();
    guard.Data()->TTabGruppen->Post();
    EXPECT_TRUE(d.Modified());
    EXPECT_EQ(guard.Data()->TTabGruppen->FieldByName(QStringLiteral("Nummer"))->AsString(), QStringLiteral("4"));
    EXPECT_EQ(guard.Data()->TTabGruppen->FieldByName(QStringLiteral("Default"))->AsString(), QStringLiteral("0"));

    // the lookups
    EXPECT_EQ(guard.Data()->GetFormNumber(QStringLiteral("tfauftrag")), 1);
    EXPECT_EQ(guard.Data()->GetFormNumber(QStringLiteral("TFKunde")), -1);
    EXPECT_EQ(guard.Data()->GetComponentRight(QStringLiteral("TFAuftrag"), 3, QStringLiteral("BTNLOESCHEN")), 1);
    EXPECT_EQ(guard.Data()->GetComponentRight(QStringLiteral("TFAuftrag"), 2, QStringLiteral("btnLoeschen")), -1);
    QList<TAGFormRight> rechte;
    EXPECT_EQ(guard.Data()->GetFormRights(1, 3, rechte), 1);
    EXPECT_EQ(rechte[0].Komponente, QStringLiteral("btnLoeschen"));
}

TEST(AppGuardDaten, UnknownKindStopsLoading)
{
    for (const QString& text : {QStringLiteral("G~1~A~0~\r\nX~1~\r\nG~2~B~0~\r\n"),
                                QStringLiteral("G~1~A~0~\r\n\r\nG~2~B~0~\r\n")}) {
        TApplicationGuard guard;
        EXPECT_FALSE(guard.CustomData()->LoadFromText(text));
        EXPECT_EQ(guard.Data()->TTabGruppen->RecordCount(), 1);
    }
    // the decryption event sees every line first
    TApplicationGuard guard;
    guard.OnDecrypteData = [](QString& z) { z.replace(QStringLiteral("#"), QStringLiteral("~")); };
    guard.OnEncrypteData = [](QString& z) { z.replace(QStringLiteral("~"), QStringLiteral("#")); };
    EXPECT_TRUE(guard.CustomData()->LoadFromText(QStringLiteral("G#1#A#0#")));
    QStringList zeilen;
    guard.CustomData()->SaveToList(zeilen);
    EXPECT_EQ(zeilen, QStringList{"G#1#A#0#"});
}
