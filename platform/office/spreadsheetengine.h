#pragma once
// Workbook access without a screen, in place of a spreadsheet program driven
// through Office automation: a LibreOffice Calc started headless on a
// profile of its own and reached through a small Python bridge (Debian's
// python3-uno) that answers one request at a time.
//
// One workbook is open at a time. Workbooks are opened hidden and read-only,
// their macros are never executed and their links never updated; values are
// written as numbers or texts (never as formulas) and nothing is ever
// stored, so a workbook on a file server stays as it is. The workbook's own
// formulas recalculate when their inputs change.
//
// Calls block until the engine answered (the engine's start takes a few
// seconds, each later call milliseconds); every failure raises OfficeError.
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class QProcess;
class QTemporaryDir;

namespace mv::office {

struct EngineSettings {
    // the Python that has the UNO bridge; default $MV_OFFICE_PYTHON, else
    // /usr/bin/python3 (Debian's, where python3-uno lives), else python3
    QString python;
    // the office program; default $MV_OFFICE_PROGRAM, else "soffice"
    QString program;
    int startSeconds = 90;
    int callSeconds = 60;
};
EngineSettings defaultEngineSettings();

// A workbook name and what it refers to, written as a spreadsheet writes it:
// "=Blatt1!$A$1:$C$9", "='Zweites Blatt'!$B$2", or "=" and the name's
// formula when it names no cells.
struct WorkbookName {
    QString name;
    QString refersTo;
};

struct CellValue {
    enum class Kind { Empty, Number, Text, Error };
    Kind kind = Kind::Empty;
    double number = 0;
    QString text;  // a text, or the error shown ("#DIV/0!")
};

class SpreadsheetEngine {
public:
    explicit SpreadsheetEngine(EngineSettings settings = defaultEngineSettings());
    ~SpreadsheetEngine();
    SpreadsheetEngine(const SpreadsheetEngine&) = delete;
    SpreadsheetEngine& operator=(const SpreadsheetEngine&) = delete;

    // The engine of this program run: started on first use and ended when
    // the application object ends, so that later workbooks open without the
    // start.
    static SpreadsheetEngine& shared();

    bool running() const;
    // starts the engine unless it runs
    void start();
    // closes the workbook unsaved and ends the engine
    void stop();

    // --- the open workbook ------------------------------------------------------------
    // the path it was opened with; empty when none is open
    QString workbook() const { return m_workbook; }
    // opens a workbook file (starting the engine when needed); an open
    // workbook is closed unsaved first. A missing file, a file that is no
    // workbook or one whose macros could not be disabled is refused.
    void open(const QString& path);
    // closes the workbook unsaved (nothing when none is open)
    void close();

    // the workbook's names in alphabetical order
    QList<WorkbookName> names();
    // its worksheets in order
    QStringList sheets();

    // A cell or block of one worksheet by plain address ("A4", "$B$2",
    // "A1:C9"); anything else (a name, another sheet's cell, a wrong
    // address) and an unknown sheet raise OfficeError. A block gets the
    // value in every cell; a read gives its first cell.
    void setNumber(const QString& sheet, const QString& address, double value);
    void setText(const QString& sheet, const QString& address, const QString& value);
    CellValue value(const QString& sheet, const QString& address);

    // One request to the engine (started when needed) for the other office
    // documents it serves (textdocuments.h); raises OfficeError with the
    // engine's answer when it failed.
    QJsonObject request(const QJsonObject& request);

private:
    QJsonObject call(const QJsonObject& request);
    QJsonObject readAnswer(int seconds);
    void kill();

    EngineSettings m_settings;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QProcess> m_process;
    QString m_workbook;
};

} // namespace mv::office
