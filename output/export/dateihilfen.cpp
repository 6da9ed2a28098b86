/*
 * Wraps Qt's file dialog, a write test and the desktop's open call for windows that export files.
 * The dialog function translates a "|"-separated filter and can be answered by an installed
 * function instead of a window. The other two work on a finished path: one tells whether an
 * existing file can be opened for writing, the other opens it and explains a failure.
 */
#include "output/export/dateihilfen.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include "platform/vcl/messages.h"
#include "platform/win/files.h"
#include "platform/win/shell.h"

namespace {

// Returned by reference, so the setter can replace the one stored function and the dialog reads
// the same object.
std::function<bool(QString&)>& antwortHaken()
{
    static std::function<bool(QString&)> haken;
    return haken;
}

// "CSV-Dateien|*.csv|Text|*.txt" -> "CSV-Dateien (*.csv);;Text (*.txt)"
QString qtFilter(const QString& filter)
{
    const QStringList teile = filter.split(u'|');
    QStringList paare;
    // Text and pattern are taken in pairs, and a last part without a partner is dropped. Several
    // patterns such as "*.csv;*.txt" become "*.csv *.txt", the separator Qt expects.
    for (int i = 0; i + 1 < teile.size(); i += 2)
        paare << teile[i] + QStringLiteral(" (") + QString(teile[i + 1]).replace(u';', u' ') + QStringLiteral(")");
    return paare.join(QStringLiteral(";;"));
}

} // namespace

void setExportDateiDialogAntwort(std::function<bool(QString&)> antwort)
{
    antwortHaken() = std::move(antwort);
}

bool Export_Datei_Dialog(QWidget* owner, const QString& standardEndung, const QString& filter,
                         const QString& startOrdner, const QString& titel, QString& datei, bool mussExistieren,
                         bool ueberschreibenFragen, bool ordnerBehalten, bool oeffnen)
{
    if (antwortHaken())
        return antwortHaken()(datei);
    QFileDialog dlg(owner, titel, mv::win::localPath(startOrdner), qtFilter(filter));
    dlg.setAcceptMode(oeffnen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dlg.setFileMode(oeffnen && mussExistieren ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dlg.setOption(QFileDialog::DontConfirmOverwrite, !ueberschreibenFragen);
    QString endung = standardEndung;
    // Accepts "*.csv", ".csv" and "csv" alike, since Qt wants the bare suffix.
    endung.remove(QStringLiteral("*")).remove(u'.');
    if (!endung.isEmpty())
        dlg.setDefaultSuffix(endung);
    // Only the name is proposed; the folder comes from startOrdner.
    if (!datei.isEmpty())
        dlg.selectFile(QFileInfo(datei).fileName());
    Q_UNUSED(ordnerBehalten);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return false;
    datei = dlg.selectedFiles().first();
    return true;
}

bool Export_Datei_Ist_Gesperrt(const QString& datei)
{
    const QString pfad = mv::win::localPath(datei);
    // Has to come first, because opening a missing file for reading and writing would create it.
    if (!QFileInfo::exists(pfad))
        return false;
    QFile f(pfad);
    // This mode does not truncate, so the test leaves the content as it is. A write-protected file
    // counts as locked too.
    if (!f.open(QIODevice::ReadWrite))
        return true;
    f.close();
    return false;
}

bool Export_Datei_Oeffnen(const QString& datei)
{
    const int code = mv::win::shellOpen(datei);
    // Follows the Windows shell convention that values up to 32 are error codes.
    if (code > 32)
        return true;
    QString text;
    switch (code) {
    case mv::win::ShellFileNotFound:
        text = QStringLiteral("Die Datei wurde nicht gefunden.");
        break;
    case mv::win::ShellPathNotFound:
        text = QStringLiteral("Der Pfad wurde nicht gefunden.");
        break;
    case mv::win::ShellNoAssociation:
        text = QStringLiteral("Für diesen Dateityp ist kein Programm zum Öffnen verknüpft.");
        break;
    default:
        text = QStringLiteral("Die Datei konnte nicht geöffnet werden.");
        break;
    }
    mv::vcl::messageDlg(text + QStringLiteral("\r\nWindows-Fehlercode: ") + QString::number(code),
                        mv::vcl::MsgType::Error, mv::vcl::mbOK);
    return false;
}
