// The rights text's lines and fields as the import and the launcher read
// them.
#include <gtest/gtest.h>

#include "admin/rights/rechtetext.h"
#include "testhilfe.h"

TEST(RechteText, FieldsOfALine)
{
    // Each separator closes a field, so the one at the end adds no empty field, while two in a row
    // enclose one: behind Anna the fields are an empty one and then 3.
    EXPECT_EQ(_AppGuard_Felder(QStringLiteral("U~1~Anna~~3~1~0~~ANNA~")),
              (QStringList{"U", "1", "Anna", "", "3", "1", "0", "", "ANNA"}));
    EXPECT_EQ(_AppGuard_Felder(QStringLiteral("F~7~~TFAuftrag~")), (QStringList{"F", "7", "", "TFAuftrag"}));
    // A last field without its separator still counts.
    EXPECT_EQ(_AppGuard_Felder(QStringLiteral("G~1~Alle~1")), (QStringList{"G", "1", "Alle", "1"}));
    EXPECT_EQ(_AppGuard_Felder(QStringLiteral("U~")), QStringList{"U"});
    EXPECT_EQ(_AppGuard_Felder(QStringLiteral("U~~")), (QStringList{"U", ""}));
    EXPECT_TRUE(_AppGuard_Felder(QString()).isEmpty());
    // The writer closes the last value too; read back, the line gives the letter and the same five
    // values.
    EXPECT_EQ(_AppGuard_Zeile(QStringLiteral("R"), {"1", "2", "3", "btnLoeschen", "1"}),
              QStringLiteral("R~1~2~3~btnLoeschen~1~"));
}

TEST(RechteText, WritingRefusesTheSeparatorInAValue)
{
    struct Fall {
        const char* art;
        QStringList werte;
        QString meldung;
    };
    // The message takes the field's name from its position in the line and the line's number from
    // the first value. In the last case that number itself holds the separator, so the message
    // leaves it out behind "G-Zeile" and shows it as the refused value.
    const QList<Fall> faelle = {
        {"U", {"3", "Eva", "x", "1", "0", "0", "C:\\PROGRA~1\\Eva", "EVA"},
         QStringLiteral("Die Rechtedaten können nicht geschrieben werden: Das Feld \"Arbeitsverzeichnis\" der U-Zeile 3 "
                        "enthält das Trennzeichen \"~\" (\"C:\\PROGRA~1\\Eva\").")},
        // the password is never shown
        {"U", {"4", "Udo", "ge~heim", "1", "0", "0", "", "UDO"},
         QStringLiteral("Die Rechtedaten können nicht geschrieben werden: Das Feld \"Passwort\" der U-Zeile 4 "
                        "enthält das Trennzeichen \"~\".")},
        {"R", {"8", "1", "2", "btn~Ok", "1"},
         QStringLiteral("Die Rechtedaten können nicht geschrieben werden: Das Feld \"Komponente\" der R-Zeile 8 "
                        "enthält das Trennzeichen \"~\" (\"btn~Ok\").")},
        {"G", {"1~2", "Alle", "1"},
         QStringLiteral("Die Rechtedaten können nicht geschrieben werden: Das Feld \"Nummer\" der G-Zeile "
                        "enthält das Trennzeichen \"~\" (\"1~2\").")},
    };
    for (const Fall& f : faelle) {
        try {
            _AppGuard_Zeile(QString::fromLatin1(f.art), f.werte);
            // Reached only if no exception was thrown; the kind and the values tell which case it
            // was.
            ADD_FAILURE() << f.art << " " << qPrintable(f.werte.join(QLatin1Char('|')));
        } catch (const EAppGuardText& e) {
            EXPECT_EQ(e.message(), f.meldung);
        }
    }
    // The letter is not counted: 8 is the number of values in the U lines above. Blanks and case
    // do not matter, and an unknown letter gives -1.
    EXPECT_EQ(_AppGuard_Feldanzahl(QStringLiteral(" u")), 8);
    EXPECT_EQ(_AppGuard_Feldanzahl(QStringLiteral("C")), 6);
    EXPECT_EQ(_AppGuard_Feldanzahl(QStringLiteral("X")), -1);
}

TEST(RechteText, LinesAndKinds)
{
    // Both kinds of line end are accepted. The end of the last line opens no further line, but an
    // empty line in the middle is kept, so positions stay as in the text.
    EXPECT_EQ(_AppGuard_Zeilen(QStringLiteral("a~\r\nb~\r\n")), (QStringList{"a~", "b~"}));
    EXPECT_EQ(_AppGuard_Zeilen(QStringLiteral("a~\nb~")), (QStringList{"a~", "b~"}));
    EXPECT_EQ(_AppGuard_Zeilen(QStringLiteral("a~\r\n\r\nb~\r\n")), (QStringList{"a~", "", "b~"}));
    EXPECT_TRUE(_AppGuard_Zeilen(QString()).isEmpty());
    EXPECT_EQ(_AppGuard_Text({"a~", "b~"}), QStringLiteral("a~\r\nb~\r\n"));
    EXPECT_EQ(_AppGuard_Text({}), QString());

    // Blanks and case are ignored, then the whole text must be the one letter, so UU gives 0. C
    // gives 0 as well, although its field count is known above.
    EXPECT_EQ(_AppGuard_Satzart(QStringLiteral(" u ")), 1);
    EXPECT_EQ(_AppGuard_Satzart(QStringLiteral("F")), 2);
    EXPECT_EQ(_AppGuard_Satzart(QStringLiteral("g")), 3);
    EXPECT_EQ(_AppGuard_Satzart(QStringLiteral("R")), 4);
    EXPECT_EQ(_AppGuard_Satzart(QStringLiteral("C")), 0);
    EXPECT_EQ(_AppGuard_Satzart(QStringLiteral("UU")), 0);
    EXPECT_EQ(_AppGuard_Satzart(QString()), 0);
}

TEST(RechteText, UsersForTheLauncher)
{
    // The lines of other kinds between the users must be passed over, and the small u must count
    // as a user line.
    const QString text = QStringLiteral("U~1~Anna Alt~") + Hash_Anna + QStringLiteral("~3~1~0~~ANNA~\r\n"
                                                                                      "F~1~~TFAuftrag~\r\n"
                                                                                      "u~x~Kurz~\r\n"
                                                                                      "G~3~Alle~1~\r\n"
                                                                                      "U~2~Bert~geheim~3~0~0~C:\\User\\Bert~bert~\r\n");
    const QList<TAppGuardTextUser> u = _AppGuard_Text_User(text);
    ASSERT_EQ(u.size(), 3);
    EXPECT_EQ(u[0].Nummer, 1);
    EXPECT_EQ(u[0].Name, QStringLiteral("Anna Alt"));
    EXPECT_EQ(u[0].Passwort, Hash_Anna);
    EXPECT_EQ(u[0].Arbeitsverzeichnis, QString());
    EXPECT_EQ(u[0].AnmeldeName, QStringLiteral("ANNA"));
    // a short line: the number is no integer, missing fields are empty
    EXPECT_EQ(u[1].Nummer, 0);
    EXPECT_EQ(u[1].Name, QStringLiteral("Kurz"));
    EXPECT_EQ(u[1].AnmeldeName, QString());
    EXPECT_EQ(u[2].Arbeitsverzeichnis, QStringLiteral("C:\\User\\Bert"));
    EXPECT_EQ(u[2].AnmeldeName, QStringLiteral("bert"));
    EXPECT_TRUE(_AppGuard_Text_User(QString()).isEmpty());
}

// A U line whose value held "~" has its later fields shifted: the folder's
// rest would be read as login name, the login name as nothing. The line is
// left out; the users around it are read as they are.
TEST(RechteText, AUserLineWithShiftedFieldsIsLeftOut)
{
    // Eva's folder is cut into C:\PROGRA and 1\Eva, so her line has ten fields instead of nine,
    // the letter included. It is the surplus field that gives the shift away; the short line in
    // the test before is still read as a user.
    const QList<TAppGuardTextUser> u = _AppGuard_Text_User(
        QStringLiteral("U~1~Anna~x~1~0~0~C:\\User\\Anna~ANNA~\r\n"
                       "U~2~Eva~y~1~0~0~C:\\PROGRA~1\\Eva~EVA~\r\n"
                       "U~3~Bert~z~1~0~0~~BERT~\r\n"));
    ASSERT_EQ(u.size(), 2);
    EXPECT_EQ(u[0].AnmeldeName, QStringLiteral("ANNA"));
    EXPECT_EQ(u[1].Nummer, 3);
    EXPECT_EQ(u[1].AnmeldeName, QStringLiteral("BERT"));
}
