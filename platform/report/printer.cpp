/*
 * Keeps the printer, tray, copies and title chosen for report output and puts them onto a
 * QPrinter. selectPrinter() and selectTray() match a given name against what the system or the
 * printer's PPD offers and store the spelling found there. configure() carries the stored values
 * over, and both setupDialog() and print() go through it. A tray belongs to one printer, so the
 * printer has to be chosen first: changing it drops the tray.
 */
#include "platform/report/printer.h"

#include <QFile>
#include <QLibrary>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

#include "platform/report/document.h"
#include "platform/report/error.h"
#include "platform/report/writers.h"

namespace mv::report {

namespace {

// The options Qt's CUPS print engine passes to the print job (key, value,
// key, value ...); the engine's own property number.
constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

struct Tray {
    QString key;   // the driver's key (InputSlot)
    QString name;  // as shown
};

// The trays of a CUPS printer from its PPD (the *InputSlot entries). The
// CUPS library is loaded when needed, so that the program runs without it.
QList<Tray> cupsTrays(const QString& printer)
{
    QList<Tray> trays;
    if (printer.isEmpty())
        return trays;
    QLibrary cups(QStringLiteral("cups"), 2);
    using GetPpd = const char* (*)(const char*);
    // Null when the library cannot be loaded as well as when it lacks the function; either way the
    // caller sees a printer without trays.
    auto getPpd = reinterpret_cast<GetPpd>(cups.resolve("cupsGetPPD"));
    if (!getPpd)
        return trays;
    const char* file = getPpd(printer.toUtf8().constData());
    if (!file)
        return trays;
    // Copied at once, because the buffer behind the pointer belongs to the library.
    const QString path = QString::fromLocal8Bit(file);
    QFile ppd(path);
    if (ppd.open(QIODevice::ReadOnly)) {
        // Takes the key and, after a slash, the optional display name: "*InputSlot Tray1/Upper
        // Tray: ..." gives Tray1 and "Upper Tray", while "*InputSlot Auto: ..." has no name and is
        // shown as Auto. Lines such as "*DefaultInputSlot: Tray1" do not match.
        static const QRegularExpression entry(QStringLiteral("^\\*InputSlot\\s+([^/:\\s]+)(?:/([^:]*))?:"));
        while (!ppd.atEnd()) {
            const QString line = QString::fromLatin1(ppd.readLine());
            const auto m = entry.match(line);
            if (!m.hasMatch())
                continue;
            Tray t;
            t.key = m.captured(1);
            t.name = m.captured(2).trimmed().isEmpty() ? t.key : m.captured(2).trimmed();
            trays << t;
        }
    }
    // Reached when the open failed too, so that the temporary copy is removed in that case as
    // well.
    ppd.close();
    QFile::remove(path);  // the library hands out a temporary copy
    return trays;
}

} // namespace

QStringList PrinterDevice::printerNames()
{
    return QPrinterInfo::availablePrinterNames();
}

QString PrinterDevice::defaultPrinterName()
{
    return QPrinterInfo::defaultPrinterName();
}

bool PrinterDevice::selectPrinter(const QString& name)
{
    const QString wanted = name.trimmed();
    if (wanted.isEmpty())
        return false;
    // Two passes, so that an exact name beats a partial one: with "Office 2" listed before
    // "Office", the text "office" still selects "Office".
    const QStringList names = printerNames();
    QString found;
    for (const QString& n : names)
        if (n.compare(wanted, Qt::CaseInsensitive) == 0) {
            found = n;
            break;
        }
    if (found.isEmpty())
        for (const QString& n : names)
            if (n.contains(wanted, Qt::CaseInsensitive)) {
                found = n;
                break;
            }
    if (found.isEmpty())
        return false;
    // The tray key comes from the old printer's PPD and means nothing to another driver. Selecting
    // the same printer again keeps the tray.
    if (found != m_printer) {
        m_printer = found;
        m_tray.clear();
        m_trayKey.clear();
    }
    return true;
}

QStringList PrinterDevice::trayNames() const
{
    QStringList out;
    const QString printer = m_printer.isEmpty() ? defaultPrinterName() : m_printer;
    for (const Tray& t : cupsTrays(printer))
        out << t.name;
    return out;
}

bool PrinterDevice::selectTray(const QString& name)
{
    const QString wanted = name.trimmed();
    if (wanted.isEmpty()) {
        m_tray.clear();
        m_trayKey.clear();
        return true;
    }
    const QString printer = m_printer.isEmpty() ? defaultPrinterName() : m_printer;
    // Either the shown name or the driver's key will do. Both are stored: the name for trayName(),
    // the key for the print job.
    for (const Tray& t : cupsTrays(printer)) {
        if (t.name.trimmed().compare(wanted, Qt::CaseInsensitive) == 0
            || t.key.compare(wanted, Qt::CaseInsensitive) == 0) {
            m_tray = t.name;
            m_trayKey = t.key;
            return true;
        }
    }
    return false;
}

bool PrinterDevice::setupDialog(QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    configure(printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Ausgabeoptionen"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Only native output names a printer; after a choice such as PDF the stored printer stays,
    // while the copies are still taken over.
    if (printer.outputFormat() == QPrinter::NativeFormat && printer.printerName() != m_printer) {
        m_printer = printer.printerName();
        m_tray.clear();
        m_trayKey.clear();
    }
    setCopies(printer.copyCount());
    return true;
}

void PrinterDevice::configure(QPrinter& printer) const
{
    if (!m_printer.isEmpty())
        printer.setPrinterName(m_printer);
    printer.setCopyCount(m_copies);
    if (!m_title.isEmpty())
        printer.setDocName(m_title);
    if (!m_trayKey.isEmpty() && printer.outputFormat() == QPrinter::NativeFormat && printer.printEngine()) {
        QStringList options = printer.printEngine()->property(kCupsOptions).toStringList();
        const qsizetype at = options.indexOf(QStringLiteral("InputSlot"));
        // Keys stand at even positions and values behind them: {"InputSlot", "Auto"} has the key
        // at 0, so position 1 is overwritten. Without such a pair a new one is appended, and the
        // other options stay as they are.
        if (at >= 0 && at % 2 == 0 && at + 1 < options.size())
            options[at + 1] = m_trayKey;
        else
            options << QStringLiteral("InputSlot") << m_trayKey;
        printer.printEngine()->setProperty(kCupsOptions, options);
    }
}

void PrinterDevice::print(const Document& doc) const
{
    const QString name = m_printer.isEmpty() ? defaultPrinterName() : m_printer;
    if (name.isEmpty())
        throw ReportError(QStringLiteral("Es ist kein Drucker eingerichtet"));
    if (!printerNames().contains(name))
        throw ReportError(QStringLiteral("Der Drucker \"%1\" ist nicht installiert").arg(name));
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(name);
    configure(printer);
    // A job title set by the caller was applied by configure() and wins over the document's own
    // title.
    if (printer.docName().isEmpty())
        printer.setDocName(doc.title);
    printDocument(doc, printer);
}

} // namespace mv::report
