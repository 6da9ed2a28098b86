/*
 * Drives a Python child process that takes one JSON object per line on its standard input and
 * answers with one line on its standard output. The workbook methods build a request and pass it
 * to call(), which starts the process when needed, writes the line and waits in readAnswer().
 * Requests and answers are matched by order alone, so each answer must be read before the next
 * request goes out. When that order is lost, kill() drops process, folder and workbook name
 * together, and the next call starts afresh with no workbook open.
 */
#include "platform/office/spreadsheetengine.h"

#include "platform/office/calcbridge_script.h"
#include "platform/office/error.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

namespace mv::office {

namespace {

QString environmentOr(const char* name, const QString& fallback)
{
    // A variable that is set but blank counts as unset.
    const QString value = qEnvironmentVariable(name).trimmed();
    return value.isEmpty() ? fallback : value;
}

QString errorText(const QJsonObject& answer)
{
    const QString text = answer.value(QStringLiteral("error")).toString();
    return text.isEmpty() ? QStringLiteral("unbekannter Fehler") : text;
}

SpreadsheetEngine*& sharedEngine()
{
    // Handed out by reference, so that shared() and endSharedEngine() can replace the pointer
    // itself.
    static SpreadsheetEngine* engine = nullptr;
    return engine;
}

void endSharedEngine()
{
    delete sharedEngine();
    sharedEngine() = nullptr;
}

} // namespace

EngineSettings defaultEngineSettings()
{
    EngineSettings s;
    const QString debianPython = QStringLiteral("/usr/bin/python3");
    s.python = environmentOr("MV_OFFICE_PYTHON",
                             QFileInfo(debianPython).isExecutable() ? debianPython : QStringLiteral("python3"));
    s.program = environmentOr("MV_OFFICE_PROGRAM", QStringLiteral("soffice"));
    return s;
}

SpreadsheetEngine::SpreadsheetEngine(EngineSettings settings) : m_settings(std::move(settings)) {}

SpreadsheetEngine::~SpreadsheetEngine()
{
    stop();
}

SpreadsheetEngine& SpreadsheetEngine::shared()
{
    if (!sharedEngine()) {
        sharedEngine() = new SpreadsheetEngine();
        // the office ends with the application object, before static
        // objects go away
        if (QCoreApplication::instance())
            qAddPostRoutine(endSharedEngine);
    }
    return *sharedEngine();
}

bool SpreadsheetEngine::running() const
{
    return m_process && m_process->state() == QProcess::Running;
}

void SpreadsheetEngine::start()
{
    if (running())
        return;
    // Clears what a process that ended by itself left behind, including the name of a workbook
    // that is no longer open.
    kill();
    m_folder = std::make_unique<QTemporaryDir>();
    if (!m_folder->isValid())
        throw OfficeError(QStringLiteral("Tabellenkalkulation: kein temporärer Ordner (%1)").arg(m_folder->errorString()));
    const QString script = m_folder->filePath(QStringLiteral("calcbridge.py"));
    QFile f(script);
    if (!f.open(QIODevice::WriteOnly) || f.write(detail::kBridgeScript) < 0)
        throw OfficeError(QStringLiteral("Tabellenkalkulation: %1 kann nicht geschrieben werden").arg(script));
    // Closing flushes the script to disk before Python is told to read it.
    f.close();

    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    m_process->setStandardErrorFile(QProcess::nullDevice());
    // -I: no environment variables or user folders of Python decide what runs
    m_process->start(m_settings.python,
                     {QStringLiteral("-I"), script, QStringLiteral("--profile"),
                      m_folder->filePath(QStringLiteral("profile")), QStringLiteral("--program"), m_settings.program,
                      QStringLiteral("--timeout"), QString::number(m_settings.startSeconds)});
    if (!m_process->waitForStarted(10000)) {
        // Fetched before kill(), which destroys the process object that holds the text.
        const QString why = m_process->errorString();
        kill();
        throw OfficeError(QStringLiteral("Tabellenkalkulation: %1 kann nicht gestartet werden (%2)")
                              .arg(m_settings.python, why));
    }
    // Waits ten seconds longer than the --timeout given to the bridge (100 s for the default 90),
    // so that a failure reported right at that limit can still be read.
    const QJsonObject ready = readAnswer(m_settings.startSeconds + 10);
    if (!ready.value(QStringLiteral("ok")).toBool()) {
        kill();
        throw OfficeError(QStringLiteral("Tabellenkalkulation: Start fehlgeschlagen (%1)").arg(errorText(ready)));
    }
}

void SpreadsheetEngine::stop()
{
    m_workbook.clear();
    if (!running()) {
        kill();
        return;
    }
    // Ends in steps: the quit request and end of input, up to 30 s of waiting, terminate() with
    // another 10 s, and at last kill() for whatever still runs.
    m_process->write("{\"op\": \"quit\"}\n");
    m_process->closeWriteChannel();
    if (!m_process->waitForFinished(30000)) {
        // the bridge ends the office on SIGTERM
        m_process->terminate();
        m_process->waitForFinished(10000);
    }
    kill();
}

void SpreadsheetEngine::kill()
{
    if (m_process) {
        if (m_process->state() != QProcess::NotRunning) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
        m_process.reset();
    }
    // Goes after the process, since the folder holds the script and the profile the process works
    // with.
    m_folder.reset();
    m_workbook.clear();
}

QJsonObject SpreadsheetEngine::readAnswer(int seconds)
{
    const QDeadlineTimer deadline(qint64(seconds) * 1000);
    while (!m_process->canReadLine()) {
        if (m_process->state() != QProcess::Running && m_process->bytesAvailable() == 0) {
            kill();
            throw OfficeError(QStringLiteral("Tabellenkalkulation: die Verbindung wurde beendet"));
        }
        if (deadline.hasExpired()) {
            // The process cannot be kept after a timeout: its late answer would be taken for the
            // answer to the next request.
            kill();
            throw OfficeError(QStringLiteral("Tabellenkalkulation: keine Antwort nach %1 s").arg(seconds));
        }
        // Waits in slices of at most one second, so that the process state and the deadline are
        // looked at again in between.
        m_process->waitForReadyRead(int(qMin<qint64>(deadline.remainingTime(), 1000)));
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(m_process->readLine(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        kill();
        throw OfficeError(QStringLiteral("Tabellenkalkulation: unverständliche Antwort"));
    }
    return doc.object();
}

// Sends one request and returns its answer. An answer without a true "ok" raises OfficeError but
// leaves the engine running and the workbook open, unlike the failures in readAnswer(), which end
// the process.
QJsonObject SpreadsheetEngine::call(const QJsonObject& request)
{
    start();
    m_process->write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
    const QJsonObject answer = readAnswer(m_settings.callSeconds);
    if (!answer.value(QStringLiteral("ok")).toBool())
        throw OfficeError(QStringLiteral("Tabellenkalkulation: %1").arg(errorText(answer)));
    return answer;
}

QJsonObject SpreadsheetEngine::request(const QJsonObject& request)
{
    // Same exchange as call(); only the prefix of the error text differs, naming word processing
    // instead of the spreadsheet.
    start();
    m_process->write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
    const QJsonObject answer = readAnswer(m_settings.callSeconds);
    if (!answer.value(QStringLiteral("ok")).toBool())
        throw OfficeError(QStringLiteral("Textverarbeitung: %1").arg(errorText(answer)));
    return answer;
}

void SpreadsheetEngine::open(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile()) {
        // A missing file closes the previous workbook too, so after any failed open() no workbook
        // counts as open.
        close();
        throw OfficeError(QStringLiteral("Tabellenkalkulation: die Datei %1 wurde nicht gefunden").arg(path));
    }
    // Cleared before the request and set only after it succeeded, so workbook() never names a file
    // that failed to open. It keeps the path as given, while the bridge gets the absolute one.
    m_workbook.clear();
    call({{QStringLiteral("op"), QStringLiteral("open")}, {QStringLiteral("path"), info.absoluteFilePath()}});
    m_workbook = path;
}

void SpreadsheetEngine::close()
{
    // Without this check call() would start the whole engine just to close nothing.
    if (!running()) {
        m_workbook.clear();
        return;
    }
    m_workbook.clear();
    call({{QStringLiteral("op"), QStringLiteral("close")}});
}

QList<WorkbookName> SpreadsheetEngine::names()
{
    QList<WorkbookName> result;
    const QJsonArray list = call({{QStringLiteral("op"), QStringLiteral("names")}}).value(QStringLiteral("names")).toArray();
    for (const QJsonValue& v : list) {
        const QJsonObject o = v.toObject();
        result.append({o.value(QStringLiteral("name")).toString(), o.value(QStringLiteral("refersTo")).toString()});
    }
    return result;
}

QStringList SpreadsheetEngine::sheets()
{
    QStringList result;
    const QJsonArray list =
        call({{QStringLiteral("op"), QStringLiteral("sheets")}}).value(QStringLiteral("sheets")).toArray();
    for (const QJsonValue& v : list)
        result.append(v.toString());
    return result;
}

void SpreadsheetEngine::setNumber(const QString& sheet, const QString& address, double value)
{
    // The key carries the type: "number" here, "text" in setText(), so setText() with "12" sends
    // the string and not the number 12.
    call({{QStringLiteral("op"), QStringLiteral("set")},
          {QStringLiteral("sheet"), sheet},
          {QStringLiteral("cell"), address},
          {QStringLiteral("number"), value}});
}

void SpreadsheetEngine::setText(const QString& sheet, const QString& address, const QString& value)
{
    call({{QStringLiteral("op"), QStringLiteral("set")},
          {QStringLiteral("sheet"), sheet},
          {QStringLiteral("cell"), address},
          {QStringLiteral("text"), value}});
}

CellValue SpreadsheetEngine::value(const QString& sheet, const QString& address)
{
    const QJsonObject a = call({{QStringLiteral("op"), QStringLiteral("get")},
                                {QStringLiteral("sheet"), sheet},
                                {QStringLiteral("cell"), address}});
    // Starts out as Empty with number 0 and stays so for any kind other than the three below.
    CellValue v;
    const QString kind = a.value(QStringLiteral("kind")).toString();
    if (kind == QLatin1String("number")) {
        v.kind = CellValue::Kind::Number;
        v.number = a.value(QStringLiteral("number")).toDouble();
    } else if (kind == QLatin1String("text")) {
        v.kind = CellValue::Kind::Text;
        v.text = a.value(QStringLiteral("text")).toString();
    } else if (kind == QLatin1String("error")) {
        v.kind = CellValue::Kind::Error;
        v.text = a.value(QStringLiteral("text")).toString();
    }
    return v;
}

} // namespace mv::office
