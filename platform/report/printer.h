#pragma once
// The printer a report goes to: printer by name, paper tray, copies and the
// job title; the lists of installed printers and of a printer's trays.
#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

namespace mv::report {

class Document;

class PrinterDevice {
public:
    static QStringList printerNames();
    // empty when the system has no default printer
    static QString defaultPrinterName();

    // The printer whose name equals the given one (any case), else the
    // first whose name contains it; false (and no change) when none does.
    bool selectPrinter(const QString& name);
    // empty: the default printer
    QString printerName() const { return m_printer; }

    // the paper trays of the selected printer as its driver names them
    QStringList trayNames() const;
    // false (and no change) when the printer has no tray of that name
    // (trimmed, any case); an empty name chooses the printer's own default
    bool selectTray(const QString& name);
    QString trayName() const { return m_tray; }

    int copies() const { return m_copies; }
    // below 1 counts as 1
    void setCopies(int copies) { m_copies = copies < 1 ? 1 : copies; }

    QString jobTitle() const { return m_title; }
    void setJobTitle(const QString& title) { m_title = title; }

    // The system's print dialog for these settings; on OK the chosen
    // printer and copies are taken over. False when cancelled.
    bool setupDialog(QWidget* parent = nullptr);

    // printer, copies, tray and title onto a QPrinter
    void configure(QPrinter& printer) const;

    // Prints the document; raises ReportError when the printer is not
    // installed or the print fails.
    void print(const Document& doc) const;

private:
    QString m_printer;
    QString m_tray;
    QString m_trayKey;
    int m_copies = 1;
    QString m_title;
};

} // namespace mv::report
