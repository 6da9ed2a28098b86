// Against a real LibreOffice Calc without a screen, on the fixture workbooks
// of daten/ (made by daten/make_workbooks.py).
#include <gtest/gtest.h>

#include "platform/office/error.h"
#include "platform/office/spreadsheetengine.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

using namespace mv::office;

namespace {

QString fixture(const char* name)
{
    return QStringLiteral(MV_OFFICE_FIXTURES "/") + QLatin1String(name);
}

QByteArray digest(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

std::string kindText(CellValue::Kind k)
{
    switch (k) {
    case CellValue::Kind::Empty: return "empty";
    case CellValue::Kind::Number: return "number";
    case CellValue::Kind::Text: return "text";
    case CellValue::Kind::Error: return "error";
    }
    return "?";
}

} // namespace

TEST(SpreadsheetEngineTest, ReadsWritesAndRecalculatesWithoutStoring)
{
    SpreadsheetEngine& e = SpreadsheetEngine::shared();
    const QString file = fixture("workbook.xls");
    const QByteArray before = digest(file);
    ASSERT_NO_THROW(e.open(file));
    EXPECT_TRUE(e.running());
    EXPECT_EQ(e.workbook(), file);
    EXPECT_EQ(e.sheets(), (QStringList{QStringLiteral("Blatt1"), QStringLiteral("Zweites Blatt")}));

    // names alphabetically, as a spreadsheet writes what they refer to
    const QList<WorkbookName> names = e.names();
    ASSERT_EQ(names.size(), 4);
    const QList<QPair<QString, QString>> expectedNames = {
        {QStringLiteral("Eingabe"), QStringLiteral("=Blatt1!$A$1")},
        {QStringLiteral("Preis"), QStringLiteral("='Zweites Blatt'!$B$2")},
        {QStringLiteral("Satz"), QStringLiteral("=0.19")},
        {QStringLiteral("Tabelle"), QStringLiteral("=Blatt1!$A$1:$C$9")},
    };
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(names[i].name, expectedNames[i].first);
        EXPECT_EQ(names[i].refersTo, expectedNames[i].second) << names[i].name.toStdString();
    }

    struct Case {
        const char* sheet;
        const char* cell;
        CellValue::Kind kind;
        double number;
        const char* text;
    };
    const Case cases[] = {
        {"Blatt1", "A1", CellValue::Kind::Number, 2, ""},
        {"Blatt1", "$A$1", CellValue::Kind::Number, 2, ""},
        {"Blatt1", "A2", CellValue::Kind::Text, 0, "Text"},
        {"Blatt1", "A3", CellValue::Kind::Number, 6, ""},        // =A1*3
        {"Blatt1", "A4", CellValue::Kind::Text, 0, "xText"},     // a formula with a text result
        {"Blatt1", "A5", CellValue::Kind::Error, 0, "#DIV/0!"},  // =1/0
        {"Blatt1", "A6", CellValue::Kind::Empty, 0, ""},
        {"Blatt1", "C9", CellValue::Kind::Number, 1.5, ""},
        {"Zweites Blatt", "B2", CellValue::Kind::Number, 7, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sheet) + "!" + c.cell);
        const CellValue v = e.value(QString::fromUtf8(c.sheet), QString::fromUtf8(c.cell));
        EXPECT_EQ(kindText(v.kind), kindText(c.kind));
        EXPECT_DOUBLE_EQ(v.number, c.number);
        EXPECT_EQ(v.text, QString::fromUtf8(c.text));
    }

    // a new input recalculates what depends on it; a text is written as a
    // text, also when it looks like a formula
    e.setNumber(QStringLiteral("Blatt1"), QStringLiteral("A1"), 5);
    EXPECT_DOUBLE_EQ(e.value(QStringLiteral("Blatt1"), QStringLiteral("A3")).number, 15);
    e.setText(QStringLiteral("Blatt1"), QStringLiteral("A2"), QStringLiteral("=1+1"));
    EXPECT_EQ(e.value(QStringLiteral("Blatt1"), QStringLiteral("A2")).text, QStringLiteral("=1+1"));
    EXPECT_EQ(e.value(QStringLiteral("Blatt1"), QStringLiteral("A4")).text, QStringLiteral("x=1+1"));

    // only plain addresses of existing sheets; the engine goes on after each
    const char* const wrong[][2] = {
        {"Blatt1", "XYZ"}, {"Blatt1", "A0"}, {"Blatt1", "Tabelle"}, {"Blatt1", "Blatt1.A1"},
        {"Blatt1", "ABCD1"}, {"Fehlt", "A1"}, {"Blatt1", ""},
    };
    for (const auto& w : wrong) {
        SCOPED_TRACE(std::string(w[0]) + "!" + w[1]);
        EXPECT_THROW(e.value(QString::fromUtf8(w[0]), QString::fromUtf8(w[1])), OfficeError);
        EXPECT_THROW(e.setNumber(QString::fromUtf8(w[0]), QString::fromUtf8(w[1]), 1), OfficeError);
    }
    EXPECT_DOUBLE_EQ(e.value(QStringLiteral("Blatt1"), QStringLiteral("A1")).number, 5);

    // opened again, the workbook is as stored: changes were never written
    e.open(file);
    EXPECT_DOUBLE_EQ(e.value(QStringLiteral("Blatt1"), QStringLiteral("A1")).number, 2);
    e.close();
    EXPECT_TRUE(e.workbook().isEmpty());
    EXPECT_THROW(e.sheets(), OfficeError);
    EXPECT_EQ(digest(file), before);
    EXPECT_FALSE(QFile::exists(QStringLiteral(MV_OFFICE_FIXTURES "/.~lock.workbook.xls#")));
}

TEST(SpreadsheetEngineTest, RefusesWhatIsNoWorkbookAndRunsNoMacro)
{
    SpreadsheetEngine e;
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("notiz.txt"));
    {
        QFile f(text);
        f.open(QIODevice::WriteOnly);
        f.write("kein Arbeitsblatt\n");
    }
    ASSERT_NO_THROW(e.open(fixture("workbook.xls")));
    for (const QString& path : {dir.filePath(QStringLiteral("fehlt.xls")), dir.path(), text}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_THROW(e.open(path), OfficeError);
        EXPECT_TRUE(e.workbook().isEmpty());
    }
    // the macro of this workbook would set A1 to 4711 when it opens; the
    // engine refuses a workbook whose macros it could not disable, so
    // opening it at all shows that they are
    ASSERT_NO_THROW(e.open(fixture("macro.ods")));
    EXPECT_DOUBLE_EQ(e.value(QStringLiteral("Blatt1"), QStringLiteral("A1")).number, 1);

    // ended, the engine starts again for the next workbook
    e.stop();
    EXPECT_FALSE(e.running());
    ASSERT_NO_THROW(e.open(fixture("workbook.xls")));
    EXPECT_DOUBLE_EQ(e.value(QStringLiteral("Zweites Blatt"), QStringLiteral("B2")).number, 7);
}

TEST(SpreadsheetEngineTest, StartFailureIsReported)
{
    EngineSettings s = defaultEngineSettings();
    s.program = QStringLiteral("/nonexistent/soffice");
    s.startSeconds = 20;
    SpreadsheetEngine e(s);
    try {
        e.start();
        FAIL() << "started without an office program";
    } catch (const OfficeError& err) {
        EXPECT_TRUE(err.message().contains(QStringLiteral("Start fehlgeschlagen"))) << err.message().toStdString();
    }
    EXPECT_FALSE(e.running());
}
