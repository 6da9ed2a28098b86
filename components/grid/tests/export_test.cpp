/*
 * Exports a small bound grid as CSV and compares the written bytes with a Windows-1252 text, then
 * reads the same rows through ExportText with other settings. A second case exports to a path that
 * cannot be opened and checks the false result and the recorded message.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "gridfixture.h"
#include "platform/text/win1252.h"
#include "platform/vcl/scriptedmessages.h"
#include "schema/testing/testdatabase.h"

using namespace mv::comp;
using gridtest::GridOnData;

TEST(GridExport, CsvIsByteExact)
{
    GridOnData g({{QStringLiteral("Kunde \"Nord\""), QDate(2024, 3, 1), 1234.5, 3, QString()},
                  {QStringLiteral("Müller\r\nGmbH"), QDate(), 0.25, -1, QStringLiteral("A;B")},
                  {QString(), QDate(2024, 12, 24), 10, 0, QString()}});
    g.bind();
    TwowDBGrid& grid = *g.grid;
    g.column("NAME")->SetTitle(QStringLiteral("Kunden~name"));
    g.column("NAME")->SetGroupTitle(QStringLiteral("Kunde"));
    g.column("DATUM")->SetGroupTitle(QStringLiteral("Kunde"));
    g.column("BETRAG")->SetFormatString(QStringLiteral("#,##0.00"));
    g.column("BETRAG")->MenuText = QStringLiteral("Betrag");
    g.column("GRUPPE")->SetVisible(false);
    // MENGE first in the display order
    grid.Columns().DisplayOrder = {3, 0, 1, 2, 4};

    const QString file = mv::testing::testWorkDir() + QStringLiteral("/export.csv");
    ASSERT_TRUE(grid.ExportToCSV(file, u';', true, true, u'"'));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The "~" in a title becomes a blank, DATUM without a title falls back to its field name, and
    // the group title shared by NAME and DATUM is written once, over the first of them. The line
    // break inside the name becomes one blank. A NULL date is an empty field, while an empty text
    // is written as two quotes.
    const QByteArray expected = mv::text::toWin1252(QStringLiteral(
        ";Kunde;;\r\n"
        "MENGE;Kunden name;DATUM;Betrag\r\n"
        "3;\"Kunde \"\"Nord\"\"\";01.03.2024;1.234,50\r\n"
        "-1;\"Müller GmbH\";;0,25\r\n"
        "0;\"\";24.12.2024;10,00\r\n"));
    EXPECT_EQ(f.readAll(), expected);

    // all columns, no header, another separator and quote
    EXPECT_EQ(grid.ExportText(u'\t', u'\'', false, false).split(QStringLiteral("\r\n")).first(),
              QStringLiteral("3\t'Kunde \"Nord\"'\t01.03.2024\t1.234,50\t''"));
}

TEST(GridExport, AFileThatCannotBeWrittenGivesFalseAndTheMessage)
{
    // Has to exist before the export, so that the message raised there is counted here.
    mv::vcl::ScriptedMessages messages;
    GridOnData g({{QStringLiteral("a"), QDate(), 1, 1, QString()}});
    g.bind();
    const QString file = mv::testing::testWorkDir() + QStringLiteral("/kein/ordner/export.csv");
    EXPECT_FALSE(g.grid->ExportToCSV(file));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().caption, QStringLiteral("CSV-Export"));
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Die Datei ") + file + QStringLiteral(" ist aktuell in Verwendung - der Export wir abgebrochen"));
}
