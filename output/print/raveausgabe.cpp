// The output kinds of the print dialog: preview, printer, document file,
// e-mail, fax (the installation's fax command, or the Tobit fax printer),
// the history copy, and the archive copy for the document archive.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#include "core/forms/ergebnisanzeige.h"
#include "output/print/dateiregeln.h"
#include "output/print/druckinfo.h"
#include "output/print/druckintern.h"
#include "output/print/druckkanaele.h"
#include "output/print/raveprintdialog.h"
#include "output/print/ravesettingform.h"
#include <QPushButton>
#include "platform/report/project.h"
#include "platform/report/reportsystem.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"

using druck::fehlertext;
using mv::report::ReportSystem;
using mv::vcl::messageDlg;
using mv::vcl::MsgType;

namespace {

void fehler(const QString& text) { messageDlg(text, MsgType::Error, mv::vcl::mbOK); }
void warnung(const QString& text) { messageDlg(text, MsgType::Warning, mv::vcl::mbOK); }

// the settings dialog of the run; without one the warning that the output
// ("Vorschau", "Druck", …) cannot be made
TFrmRaveSettingForm* dialogFuer(const char* ausgabe)
{
    TFrmRaveSettingForm* f = FrmRaveSettingForm();
    if (!f)
        warnung(QStringLiteral("Die %1-Ausgabe kann nicht erstellt werden:\r\nDie Referenz zum Drucken-Dialog ist "
                               "ungültig.")
                    .arg(QLatin1String(ausgabe)));
    return f;
}

// the report system's after-print event rests while it lives
class OhneNachDruck {
public:
    // The handler is moved out and the event is then cleared explicitly, because a moved-from
    // value is not certain to be empty.
    explicit OhneNachDruck(ReportSystem& s) : m_s(s), m_nachDruck(std::move(s.onAfterPrint))
    {
        m_s.onAfterPrint = nullptr;
    }
    // Restoring in the destructor also covers a run that ends with an exception. The report system
    // has to outlive this object, and a handler assigned in the meantime is overwritten here.
    ~OhneNachDruck() { m_s.onAfterPrint = std::move(m_nachDruck); }

private:
    ReportSystem& m_s;
    decltype(ReportSystem::onAfterPrint) m_nachDruck;
};

// runs the prepared report (and what has to follow it at once); false with
// the message and the error's text
bool ausfuehren(TRavePrintDialog& d, const QString& meldung, const std::function<void()>& danach = {})
{
    _Show_DruckInfo_Text2(QStringLiteral("Ausgabe wird ausgeführt ..."));
    try {
        // The follow-up work shares the try block with the report run, so its exception is shown
        // under the same message and makes the output fail. DoReport_Fax uses this to send the
        // file once it is written.
        d._Export_Ausfuehren();
        if (danach)
            danach();
        return true;
    } catch (const std::exception& ex) {
        fehler(meldung + fehlertext(ex));
        return false;
    }
}

} // namespace

// Directs the next run into a file. With no report system, or with a format text that
// fileFormatFromText does not know, it returns silently and the destination set before stays in
// force.
void TRavePrintDialog::_ExportEinstellen(const QString& Pfad, const QString& Format)
{
    ReportSystem* s = RvSystem();
    if (!s)
        return;
    ReportSystem::FileFormat f;
    if (!ReportSystem::fileFormatFromText(Format, f))
        return;
    s->setDestination(ReportSystem::Destination::File);
    s->setFileFormat(f);
    s->setOutputFile(Pfad);
}

void TRavePrintDialog::_Export_Ausfuehren()
{
    ReportSystem* s = RvSystem();
    mv::report::Project* p = RvProject();
    // Thrown rather than shown, so the caller adds its own message; the wrapper ausfuehren() and
    // the preview both catch it.
    if (!s || !p)
        throw mv::report::ReportError(QStringLiteral("Die Referenz zum Drucken-Dialog ist ungültig."));
    s->execute(*p);
    // Conversion applies to a finished PDF file only. Preview, printer and other file formats end
    // after execute(), and so does a PDF run that left no file.
    if (s->destination() == ReportSystem::Destination::File && s->fileFormat() == ReportSystem::FileFormat::Pdf
        && QFileInfo::exists(s->outputFile())) {
        const TPdfAKonverter& k = Druck_PdfAKonverter();
        // With no converter installed the PDF stays as the report system wrote it. That goes to
        // the trace and does not count as an error of the output.
        if (!k) {
            _Trace(QStringLiteral("TRavePrintDialog._Export_Ausfuehren(): PDF/A-Umwandlung nicht verfügbar: ")
                   + s->outputFile());
            return;
        }
        QString text;
        // A failed conversion is shown to the user but not thrown: the caller goes on and treats
        // the output as made.
        if (!k(s->outputFile(), text))
            fehler(text);
    }
}

bool TRavePrintDialog::DoReport_Vorschau(TRaveReportSettingsObject* Daten)
{
    TFrmRaveSettingForm* f = dialogFuer("Vorschau");
    if (!f)
        return false;
    bool ok = false;
    try {
        f->RvSystem->setStatusTitle(Daten->ReportName + QStringLiteral(" Vorschau "));
        f->RvSystem->setDestination(ReportSystem::Destination::Preview);
        if (ausgabeVorbereiten(Daten)) {
            // Set after the preparation, so this is the last value given to the parameter before
            // the run. A blank language leaves it as the preparation left it.
            if (!Daten->SprachKZ.trimmed().isEmpty())
                _SetParam(QStringLiteral("TmpSprachKZ"), Daten->SprachKZ.trimmed());
            _Export_Ausfuehren();
            ok = true;
        }
    } catch (const std::exception& ex) {
        fehler(QStringLiteral("Es ist ein Fehler bei der Anzeige der Vorschau aufgetreten:\r\n\r\n") + fehlertext(ex));
    }
    // The form is fetched again instead of using f, because it may be gone by the time the preview
    // returns. The buttons are enabled after a failure too, so the user can start another attempt.
    if (FrmRaveSettingForm()) {
        FrmRaveSettingForm()->btn_Vorschau->setEnabled(true);
        FrmRaveSettingForm()->btn_Start->setEnabled(true);
    }
    return ok;
}

// Sets up the printer step by step and gives up with a message at the first setting that fails,
// before anything is printed. Only then is the report prepared and run, and the archive copy
// follows as a separate run into a file.
bool TRavePrintDialog::DoReport_Printer(TRaveReportSettingsObject* Daten)
{
    TFrmRaveSettingForm* f = dialogFuer("Druck");
    if (!f)
        return false;
    ReportSystem& s = *f->RvSystem;
    _Show_DruckInfo_Text1(QStringLiteral("Ausgabe auf Drucker ..."));
    _Show_DruckInfo_Text2(QStringLiteral("Druckereinstellungen laden ..."));
    try {
        // A count of 0 or less becomes 1. The corrected number is written back into Daten, so the
        // caller sees it as well.
        if (Daten->AnzahlKopien < 1)
            Daten->AnzahlKopien = 1;
        s.setDestination(ReportSystem::Destination::Printer);
        // Clears the path that an earlier file output or archive copy may have left in the shared
        // report system.
        s.setOutputFile(QString());
    } catch (const std::exception& ex) {
        fehler(QStringLiteral("Es ist ein Fehler bei der Grundeinstellung des Druckers aufgetreten:\r\n\r\n")
               + fehlertext(ex));
        return false;
    }
    _Show_DruckInfo_Text2(QStringLiteral("Druckereinstellungen zuweisen ..."));
    // The printer is chosen by name, and it comes first because copies, job title and tray below
    // are set on the selected printer.
    if (!s.printer().selectPrinter(Daten->DruckerName)) {
        fehler(QStringLiteral("Es ist ein Fehler bei der Zuweisung des Druckers \"") + Daten->DruckerName
               + QStringLiteral("\" aufgetreten:") + QStringLiteral("\r\n\r\n")
               + QStringLiteral("Der Drucker ist nicht installiert."));
        return false;
    }
    _Show_DruckInfo_Text2(QStringLiteral("Druckereinstellungen zuweisen (Kopien) ..."));
    s.printer().setCopies(Daten->AnzahlKopien);
    _Show_DruckInfo_Text2(QStringLiteral("Druckereinstellungen zuweisen (Drucker) ..."));
    // This second lookup goes by the index into the form's printer list, and its text serves the
    // status title. Name and index both have to be found, or nothing is printed.
    const QString eintrag = f->DruckerEintrag(Daten->DruckerIndex);
    if (eintrag.isEmpty()) {
        fehler(QStringLiteral("Es ist ein Fehler bei der Ermittlung des Zieldruckers aufgetreten:\r\n\r\n")
               + QStringLiteral("Der Drucker %1 ist nicht in der Druckerliste.").arg(Daten->DruckerIndex));
        return false;
    }
    s.setStatusTitle(Daten->ReportName + QStringLiteral(" Ausdruck auf ") + eintrag);
    s.printer().setJobTitle(Daten->ReportName);
    _Show_DruckInfo_Text2(QStringLiteral("Druckereinstellungen zuweisen (Druckerschacht) ..."));
    // A blank tray name skips the step and leaves the tray alone. A tray that is named but refused
    // ends the output, so that nothing is printed on the wrong paper.
    if (!Daten->DruckerSchacht.trimmed().isEmpty()) {
        try {
            if (!s.printer().selectTray(Daten->DruckerSchacht)) {
                warnung(QStringLiteral("Der Druckerschacht \"") + Daten->DruckerSchacht + QStringLiteral("\" ")
                        + QStringLiteral("konnte nicht zugewiesen werden!"));
                return false;
            }
        } catch (const std::exception& ex) {
            fehler(QStringLiteral("Es ist ein Fehler bei der Zuweisung des Druckerschacht \"") + Daten->DruckerSchacht
                   + QStringLiteral("\" aufgetreten:") + QStringLiteral("\r\n\r\n") + fehlertext(ex));
            return false;
        }
    }
    if (!ausgabeVorbereiten(Daten)
        || !ausfuehren(*this, QStringLiteral("Es ist ein Fehler bei der Ausgabe des Reports aufgetreten (Drucken): \r\n\r\n")))
        return false;
    QString trace;
    // The paper is already out at this point, so trouble with the archive copy is shown together
    // with its trace but does not change the result: the method still returns true.
    try {
        _Report_DMS_Dokument_Erzeugen(Daten, az_Drucker, trace);
    } catch (const std::exception& ex) {
        fehler(QStringLiteral("Es ist ein Fehler bei der Ausgabe des Reports aufgetreten.\r\n\r\n") + fehlertext(ex)
               + QStringLiteral("\r\n\r\n") + trace);
    }
    return true;
}

bool TRavePrintDialog::dateiErsetzenFragen(TRaveReportSettingsObject* Daten)
{
    // Starts as true so that a failed check counts as an existing file. The user is then asked,
    // and nothing is overwritten without a yes.
    bool vorhanden = true;
    try {
        vorhanden = QFileInfo::exists(Daten->ExportDatei);
    } catch (const std::exception& ex) {
        fehler(QStringLiteral("Bei der Duplikatsprüfung auf die Datei \"") + Daten->ExportDatei
               + QStringLiteral("\" ist ein Fehler aufgetreten:") + QStringLiteral("\r\n\r\n") + fehlertext(ex));
    }
    if (!vorhanden)
        return true;
    return messageDlg(QStringLiteral("Die Datei \"") + Daten->ExportDatei + QStringLiteral("\" ist schon vorhanden!")
                          + QStringLiteral("\r\n\r\n") + QStringLiteral("Möchten Sie die Datei ")
                          + QStringLiteral("durch die neue Datei ersetzen?"),
                      MsgType::Confirmation, mv::vcl::mbYesNo)
           == mv::vcl::mrYes;
}

// Exports the report into the file chosen by the user. True does not prove that a file was
// written, since a refused replacement returns true as well; callers tell the two apart by
// OhneHistorie.
bool TRavePrintDialog::DoReport_Datei(TRaveReportSettingsObject* Daten)
{
    TFrmRaveSettingForm* f = dialogFuer("Datei");
    if (!f)
        return false;
    _Show_DruckInfo_Text1(Daten->ExportDatei);
    _Show_DruckInfo_Text2(QStringLiteral("Prüfe Ausgabedatei ..."));
    if (Daten->ExportDateiname.trimmed().isEmpty()) {
        warnung(QStringLiteral("Die Export-Datei \"") + Daten->ExportDateiname + QStringLiteral("\" des ")
                + QStringLiteral("Reports \"") + Daten->ReportName + QStringLiteral("\" ist ungültig."));
        return false;
    }
    f->RvSystem->setStatusTitle(Daten->ReportName + QStringLiteral(" Export nach ") + Daten->ExportDatei);
    _Show_DruckInfo_Text2(QStringLiteral("Ausgabedatei wird erstellt ..."));
    if (!dateiErsetzenFragen(Daten)) {
        // nothing was written: no history for this output
        OhneHistorie = true;
        return true;
    }
    _ExportEinstellen(Daten->ExportDatei, Daten->ExportFormat);
    _Show_DruckInfo_Text2(QStringLiteral("Ausgabe vorbereiten ..."));
    if (!ausgabeVorbereiten(Daten)
        || !ausfuehren(*this, QStringLiteral("Es ist ein Fehler beim Exportieren der Datei \"") + Daten->ReportName
                                  + QStringLiteral("\" aufgetreten:") + QStringLiteral("\r\n\r\n")))
        return false;
    // The run can end without an exception and still leave no file, so the result is looked up on
    // disk. A folder of the same name does not pass either.
    if (!QFileInfo(Daten->ExportDatei).isFile()) {
        fehler(QStringLiteral("Es ist ein Fehler beim Exportieren der Datei \"") + Daten->ReportName
               + QStringLiteral("\" aufgetreten:") + QStringLiteral("\r\n\r\n")
               + QStringLiteral("Die Datei \"%1\" wurde nicht erstellt.").arg(Daten->ExportDatei));
        return false;
    }
    QString trace;
    // The exported file exists by now, so an error in the archive copy is reported and the export
    // still counts as done.
    try {
        _Report_DMS_Dokument_Erzeugen(Daten, az_Dokument, trace);
    } catch (const std::exception& ex) {
        fehler(QStringLiteral("Es ist ein Fehler beim Exportieren der Datei \"") + Daten->ReportName
               + QStringLiteral("\" aufgetreten:") + QStringLiteral("\r\n\r\n") + fehlertext(ex)
               + QStringLiteral("\r\n\r\n") + trace);
    }
    messageDlg(QStringLiteral("Die Datei wurde in folgendes Verzeichnis exportiert:\r\n\r\n") + Daten->ExportDatei,
               MsgType::Information, mv::vcl::mbOK);
    return true;
}

QString TRavePrintDialog::_EMail_Client_Text(const QString& Programm)
{
    // Case and outer blanks do not matter: " Outlook " becomes "OUTLOOK" and gives "MS-Outlook". A
    // program not listed here gives an empty text, which DoReport_EMail then shows in its progress
    // line.
    const QString p = Programm.trimmed().toUpper();
    if (p == QLatin1String("OUTLOOK"))
        return QStringLiteral("MS-Outlook");
    if (p == QLatin1String("OUTLOOK EXPRESS"))
        return QStringLiteral("Outlook Express");
    if (p == QLatin1String("WINDOWS 7 MAIL"))
        return QStringLiteral("Windows Live Mail / Windows 7 Mail-Client");
    if (p == QLatin1String("MAPI-2"))
        return QStringLiteral("Windows MAPI-2-Client");
    return QString();
}

// Hands one mail to the installed channel and reports each failure itself, so callers need no
// message of their own when it returns false.
bool TRavePrintDialog::_Mail_Senden(const QString& Adresse, const QString& Betreff, const QString& Text,
                                    const QStringList& Anlagen)
{
    TDruckMailKanal* kanal = Druck_MailKanal();
    if (!kanal) {
        warnung(QStringLiteral("Der E-Mail-Versand ist nicht verfügbar.\r\nDie E-Mail an \"%1\" wurde nicht erstellt.")
                    .arg(Adresse));
        return false;
    }
    mv::vcl::WaitCursor sanduhr;
    TDruckMail mail;
    mail.Programm = EmailPgm;
    mail.Empfaenger = Adresse;
    mail.Betreff = Betreff;
    mail.Text = Text;
    // A missing attachment does not stop the mail: the user is warned for each one, and the mail
    // goes out with the files that do exist.
    for (const QString& a : Anlagen) {
        if (QFileInfo(a).isFile())
            mail.Anlagen << a;
        else
            warnung(QStringLiteral("Die Datei ") + a + QStringLiteral("\r") + QStringLiteral("\n")
                    + QStringLiteral("konnte nicht an das E-Mail angehängt werden!"));
    }
    QString grund;
    bool ok = false;
    // An exception from the channel is turned into the reason text, so a refusal and an exception
    // reach the user through the one message below. When the channel gives no reason, just the
    // general sentence is shown.
    try {
        ok = kanal->_Mail_Senden(mail, grund);
    } catch (const std::exception& ex) {
        grund = fehlertext(ex);
    }
    if (!ok)
        fehler(QStringLiteral("Fehler beim Erstellen des E-Mails!")
               + (grund.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + grund));
    return ok;
}

bool TRavePrintDialog::DoReport_EMail(TRaveReportSettingsObject* Daten)
{
    TFrmRaveSettingForm* f = dialogFuer("E-Mail");
    if (!f)
        return false;
    // Tested before the export so that no file is written for a mail that cannot go out.
    // _Mail_Senden tests again, as it can be called on its own.
    if (!Druck_MailKanal()) {
        warnung(QStringLiteral("Der E-Mail-Versand ist nicht verfügbar.\r\nDer Bericht \"%1\" wurde nicht versendet.")
                    .arg(Daten->ReportName));
        return false;
    }
    _Show_DruckInfo_Text2(QStringLiteral("E-Mail-Einstellungen laden ..."));
    f->RvSystem->setStatusTitle(Daten->ReportName + QStringLiteral(" als E-Mail an ") + Daten->EMailEmpfaenger);
    // The user's own folder comes first; the run's temporary folder is used only when none is set.
    QString ordner = _Verzeichnis_Mit_Trenner(Daten->UserVerzeichnis);
    if (ordner.isEmpty())
        ordner = _Verzeichnis_Mit_Trenner(Druck_TempVerzeichnis());
    const QString anlage = _Endung_Setzen(ordner + Daten->ExportDateiname, Daten->ExportFormat);
    _Show_DruckInfo_Text1(anlage);
    _ExportEinstellen(anlage, Daten->ExportFormat);
    // The attachment has to be complete before the mail is built, since _Mail_Senden looks for the
    // file on disk. A failure in either call ends the output with no mail sent.
    if (!ausgabeVorbereiten(Daten)
        || !ausfuehren(*this, QStringLiteral("Es ist ein Fehler beim Exportieren in eine E-Mail aufgetreten.\r\n\r\n")))
        return false;
    _Show_DruckInfo_Text2(QStringLiteral("E-Mail-Anlagen zusammenstellen ..."));
    _Show_DruckInfo_Text2(QStringLiteral("E-Mail-Client ermitteln ..."));
    _Show_DruckInfo_Text2(QStringLiteral("E-Mail an Client \"") + _EMail_Client_Text(EmailPgm)
                          + QStringLiteral("\" übertragen ..."));
    bool ok = false;
    try {
        ok = _Mail_Senden(Daten->EMailEmpfaenger, Daten->EMailBetreff, Daten->EMailText, {anlage});
    } catch (const std::exception& ex) {
        fehler(QStringLiteral("Es ist ein Fehler beim Senden der E-Mail aufgetreten.\r\n\r\n") + fehlertext(ex));
        return false;
    }
    if (!ok)
        return false;
    // the archive copy of what went out: a mail the mail program did not take
    // is not filed
    QString trace;
    // Here an exception that leaves the archive copy makes the output fail and skips the
    // after-print hook, although the mail was handed over. The fax outputs handle the same case by
    // writing a trace and going on.
    try {
        _Report_DMS_Dokument_Erzeugen(Daten, az_EMail, trace);
    } catch (const std::exception& ex) {
        fehler(QStringLiteral("Es ist ein Fehler beim Exportieren in eine E-Mail aufgetreten.\r\n\r\n") + fehlertext(ex)
               + QStringLiteral("\r\n\r\n") + trace);
        return false;
    }
    // A refused mail has returned before this point, so the hook sees only mails that the channel
    // accepted.
    if (OnReportAfterPrint)
        OnReportAfterPrint(*this, *f->RvProject, *f->RvSystem, Daten);
    return true;
}

bool TRavePrintDialog::DoReport_Fax(TRaveReportSettingsObject* Daten)
{
    // The fax kind "MS Fax-Konsole": the report as a PDF file of the run's
    // temporary folder, handed to the installation's fax command.
    TFrmRaveSettingForm* f = dialogFuer("Fax");
    if (!f)
        return false;
    _Show_DruckInfo_Text1(QStringLiteral("Fax an ") + Daten->FaxNr);
    _Show_DruckInfo_Text2(QStringLiteral("Fax-Einstellungen laden ..."));
    // With a prefix both parts are trimmed and joined: prefix "0" and number " 301234 " give
    // "0301234". Without a prefix the number is passed on exactly as entered.
    const QString nummer = CurrentUserTelFaxPrefix.trimmed().isEmpty()
                               ? Daten->FaxNr
                               : CurrentUserTelFaxPrefix.trimmed() + Daten->FaxNr.trimmed();
    // The check looks at the entered number and not at nummer, because a prefix alone would make
    // nummer look filled.
    if (Daten->FaxNr.trimmed().isEmpty()) {
        warnung(QStringLiteral("MS-Fax-Konsole: Die Faxnummer für den Versand des Report \"") + Daten->ReportName
                + QStringLiteral("\" ist ungültig: \"") + Daten->FaxNr + QStringLiteral("\""));
        return false;
    }
    const QString ordner = Druck_TempVerzeichnis();
    if (ordner.isEmpty()) {
        fehler(QStringLiteral("MS-Fax-Konsole: Es ist ein Fehler bei der Vorbereitung zum Senden per Fax aufgetreten:\r\n\r\n")
               + QStringLiteral("Der temporäre Ordner konnte nicht angelegt werden."));
        return false;
    }
    const QString datei = _Eindeutiger_Pfad(_Endung_Setzen(_Verzeichnis_Mit_Trenner(ordner) + Daten->ExportDateiname,
                                                           QStringLiteral("pdf")));
    TFaxBefehl befehl;
    QString grund;
    // The command is split before the report runs, though the file at datei does not exist yet. A
    // missing or unbalanced command is thus reported without a PDF being written first.
    if (!_Fax_Befehl_Zerlegen(FaxBefehl, datei, nummer, Daten->FaxEmpfName, Daten->FaxBetreff, befehl, grund)) {
        warnung(QStringLiteral("MS-Fax-Konsole: Der Faxversand ist nicht verfügbar.\r\n\r\n") + grund);
        return false;
    }
    _ExportEinstellen(datei, QStringLiteral("PDF"));
    f->RvSystem->setStatusTitle(Daten->ReportName + QStringLiteral(" Fax an ") + nummer);
    _Show_DruckInfo_Text2(QStringLiteral("Ausgabe vorbereiten ..."));
    if (!ausgabeVorbereiten(Daten))
        return false;
    // Runs as the follow-up of ausfuehren(), when the PDF has been written and the converter has
    // been called on it. Throwing the reason is what brings it into the error message and stops
    // the output.
    auto senden = [&] {
        if (!_Fax_Befehl_Ausfuehren(befehl, Fax_Warten_Ms, grund))
            throw mv::report::ReportError(grund);
    };
    if (!ausfuehren(*this,
                    QStringLiteral("MS-Fax-Konsole: Es ist ein Fehler beim Versenden des Fax aufgetreten. "
                                   "Bitte prüfen Sie den eingerichteten Fax-Befehl.\r\n\r\n"),
                    senden))
        return false;
    QString trace;
    // The fax command has already succeeded, so an archive error goes to the trace only and the
    // output still counts as sent.
    try {
        _Report_DMS_Dokument_Erzeugen(Daten, az_Fax, trace);
    } catch (const std::exception& ex) {
        _Trace(QStringLiteral("TRavePrintDialog.DoReport_Fax(): DMS: ") + fehlertext(ex) + trace, true);
    }
    if (OnReportAfterPrint)
        OnReportAfterPrint(*this, *f->RvProject, *f->RvSystem, Daten);
    return true;
}

// Makes sure the report has a field that prints the fax command text near the top left corner of
// the page. The element is looked up by name first, so repeated faxes of one report reuse it
// instead of adding another.
void TRavePrintDialog::_Add_Report_DataText_Compo(const QString& Report, const QString& Name)
{
    mv::report::Project* p = RvProject();
    if (!p)
        return;
    try {
        mv::report::ReportDef* r = p->report(Report);
        if (!r)
            return;
        mv::report::ElementDef* e = r->findElement(Name);
        if (!e) {
            mv::report::ElementDef neu;
            neu.kind = mv::report::ElementDef::Kind::Field;
            neu.name = Name;
            // The address of the stored element is taken, not that of the local neu, so that the
            // settings below reach the report itself.
            e = &r->addOverlayElement(neu, mv::report::PageSelector::First);
        }
        e->kind = mv::report::ElementDef::Kind::Field;
        // The field reads the parameter when the report runs. DoReport_Tobit sets TmpTobitFaxNr
        // for this before it starts the run.
        e->expr = mv::report::Expression::parse(QStringLiteral("Param.TmpTobitFaxNr"));
        e->y.value = 1.0;
        e->x.value = 1.0;
        e->width.value = 50.0;
        // An element already in the report keeps its own height as long as that is positive;
        // position and width are overwritten in both cases.
        if (e->height.value <= 0)
            e->height.value = 5.0;
        e->font.size = 10;
        e->color = Qt::red;
        // An existing element may carry a condition for being visible; the empty expression
        // replaces it.
        e->visible = mv::report::Expression();
    } catch (const std::exception& ex) {
        messageDlg(QStringLiteral("Fehler in _Add_Report_DataText_Compo\r\n\r\n") + fehlertext(ex), MsgType::Error,
                   mv::vcl::mbOK);
    }
}

// Sends the fax by printing to the fax printer, with the number travelling as text on the page.
// The order matters: printer first, then the preparation, then the parameter and its field, and
// the run last.
bool TRavePrintDialog::DoReport_Tobit(TRaveReportSettingsObject* Daten)
{
    TFrmRaveSettingForm* f = dialogFuer("Fax");
    if (!f)
        return false;
    if (Daten->FaxNr.trimmed().isEmpty()) {
        warnung(QStringLiteral("Tobit: Die Faxnummer für den Versand des Report \"") + Daten->ReportName
                + QStringLiteral("\" ist ungültig: \"") + Daten->FaxNr + QStringLiteral("\""));
        return false;
    }
    ReportSystem& s = *f->RvSystem;
    _Show_DruckInfo_Text2(QStringLiteral("Tobit-Fax-Einstellungen laden ..."));
    try {
        s.setDestination(ReportSystem::Destination::Printer);
        s.setOutputFile(QString());
        // An unknown fax printer is thrown into the catch below, so it is reported like the other
        // setup errors and nothing is printed on the printer selected before.
        if (!s.printer().selectPrinter(CurrentUserFaxDrucker))
            throw mv::report::ReportError(
                QStringLiteral("Der Fax-Drucker \"%1\" ist nicht installiert.").arg(CurrentUserFaxDrucker));
        s.printer().setCopies(1);
        s.setStatusTitle(Daten->ReportName + QStringLiteral(" Ausdruck auf ") + f->DruckerEintrag(Daten->DruckerIndex));
        s.printer().setJobTitle(Daten->ReportName);
        // Changes the caller's settings object: a tray chosen for an ordinary printer does not
        // carry over to the fax.
        Daten->DruckerSchacht.clear();
    } catch (const std::exception& ex) {
        fehler(QStringLiteral("Tobit: Es ist ein Fehler bei der Vorbereitung zum Senden per Fax aufgetreten:\r\n\r\n")
               + fehlertext(ex));
        return false;
    }
    if (!ausgabeVorbereiten(Daten))
        return false;
    QString befehl;
    // The user's pattern wins, and its first #N is replaced by the number: "@@nr #N" with 301234
    // has #N at position 5 and gives "@@nr 301234". A pattern without #N is used unchanged, and a
    // blank one falls back to "@@number 301234".
    if (!CurrentUserFaxParam.trimmed().isEmpty()) {
        befehl = CurrentUserFaxParam;
        const int p = befehl.indexOf(QLatin1String("#N"));
        if (p >= 0)
            befehl.replace(p, 2, Daten->FaxNr);
    } else {
        befehl = QStringLiteral("@@number ") + Daten->FaxNr;
    }
    _SetParam(QStringLiteral("TmpTobitFaxNr"), befehl);
    _Add_Report_DataText_Compo(Daten->Report, QStringLiteral("lTmpTobitFaxNr"));
    if (!ausfuehren(*this, QStringLiteral("Tobit: Es ist ein Fehler beim Versenden des Fax aufgetreten. Bitte prüfen Sie "
                                          "die korrekte Installation und Einrichtung des Tobit-Faxdienste.\r\n\r\n")))
        return false;
    QString trace;
    try {
        _Report_DMS_Dokument_Erzeugen(Daten, az_Fax, trace);
    } catch (const std::exception& ex) {
        _Trace(QStringLiteral("TRavePrintDialog.DoReport_Tobit(): DMS: ") + fehlertext(ex) + trace, true);
    }
    if (OnReportAfterPrint)
        OnReportAfterPrint(*this, *f->RvProject, *f->RvSystem, Daten);
    return true;
}

bool TRavePrintDialog::DoReport_Historie(TRaveReportSettingsObject* Daten)
{
    // No warning here, unlike the other outputs: a missing form simply makes the history copy
    // fail, and the caller learns it from the false.
    TFrmRaveSettingForm* f = FrmRaveSettingForm();
    if (!f)
        return false;
    // a copy is made only when it is filed: without the flag or a folder no
    // file would be kept, and none is written
    if (!druck::istJ(Daten->PDFSpeichern) || Daten->DateiPfad.trimmed().isEmpty())
        return true;
    _Show_DruckInfo_Text2(QStringLiteral("Historie wird vorbereitet ..."));
    f->RvSystem->setStatusTitle(Daten->ReportName + QStringLiteral(" Export nach ") + Daten->ExportDatei);
    _ExportEinstellen(Daten->ExportDatei, Daten->ExportFormat);
    if (!ausgabeVorbereiten(Daten))
        return false;
    bool ok;
    {
        // The inner block ends before the return, so the after-print event is silent for this one
        // run and back in place afterwards. Without it the copy would fire that event as if it
        // were an output of its own.
        OhneNachDruck ruhe(*f->RvSystem);
        ok = ausfuehren(*this, QStringLiteral("Es ist ein Fehler bei Erstellen / Exportieren der Historien-Datei aus dem "
                                              "Report \"")
                                   + Daten->ReportName + QStringLiteral("\" aufgetreten:") + QStringLiteral("\r\n\r\n"));
    }
    // True needs both a run without an error and the file on disk.
    return ok && QFileInfo(Daten->ExportDatei).isFile();
}

// The common last step before a run in the DoReport methods. False means that DoReportPrepare
// declined, and the caller must then not execute the report. The print ID is set after it and so
// takes the value Daten holds at that time.
bool TRavePrintDialog::ausgabeVorbereiten(TRaveReportSettingsObject* Daten)
{
    if (!DoReportPrepare(Daten))
        return false;
    _SetParam(QStringLiteral("TmpDruckID"), QString::number(Daten->DruckID));
    return true;
}

// Waits while the program keeps handling events. Clicks and timers can therefore run code in the
// middle of the wait, so callers must not rely on outside state staying the same. The wait can
// overrun the given time by the last round; with 0 it returns at once.
void TRavePrintDialog::_Warten(int Millisekunden)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < Millisekunden) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
}

// Runs the report a second time into a PDF for the archive. It does not prepare the report again
// but relies on the parameters of the output just made, so it has to follow that output directly.
// The report system is left set to the archive file, which is why each output sets its own
// destination.
void TRavePrintDialog::_Report_DMS_Dokument_Erzeugen(TRaveReportSettingsObject* Daten, int Ziel, QString& Trace)
{
    TFrmRaveSettingForm* f = FrmRaveSettingForm();
    QString verzeichnis, ticket, dateiname, extension = QStringLiteral(".pdf");
    int klasseNr = 0;
    bool weiter = false;
    QString klasse;
    QString pfad;
    const QString z = QStringLiteral("_Report_DMS_Dokument_Erzeugen: Step ");
    bool ende = false;
    // Runs one numbered step and logs it in Trace. Once a step has set ende, the later ones are
    // skipped. An exception is written to Trace and does not set ende, so the next step still
    // runs.
    auto step = [&](int n, const std::function<void()>& fn) {
        if (ende)
            return;
        Trace += QStringLiteral("\r\n") + z + QString::number(n) + QStringLiteral(": Begin:");
        try {
            fn();
        } catch (const std::exception& ex) {
            Trace += QStringLiteral("\r\n") + z + QString::number(n) + QStringLiteral(": FEHLER: ") + fehlertext(ex);
        }
        if (ende)
            Trace += QStringLiteral("\r\n") + z + QString::number(n) + QStringLiteral(": --> EXIT");
    };
    step(1, [&] {});
    step(2, [&] { klasse = Daten->DokumenteTypKlasse.trimmed().toUpper(); });
    step(3, [&] { ende = Daten->DMSDokumentErzeugen.trimmed().toUpper() == QLatin1String("N"); });
    step(4, [&] { ende = klasse.isEmpty(); });
    // The null test on f has to stay ahead of steps 7 and 8, which use the form without testing
    // it.
    step(5, [&] { ende = !f || !f->DMSKopie(); });
    step(6, [&] { ende = !OnBeforeDokToDMS; });
    step(7, [&] { ende = !f->DMSKopie(); });
    // The handler supplies folder, name parts and class number. Since weiter starts as false, a
    // handler that does not set it to true ends the filing in step 9.
    step(8, [&] {
        _Show_DruckInfo_Text2(QStringLiteral("Dokument für das DMS vorbereiten / erstellen ..."));
        OnBeforeDokToDMS(*this, *f->RvProject, *f->RvSystem, Daten, _AusgabeZiel_Text(Ziel), verzeichnis, ticket,
                         dateiname, extension, klasseNr, weiter);
    });
    step(9, [&] { ende = !weiter; });
    // Trailing separators go because step 14 adds exactly one: "/dms/ein//" becomes "/dms/ein",
    // and with ticket "T17_", name "RE4711" and ".pdf" the path is "/dms/ein/T17_RE4711.pdf". A
    // lone "/" becomes empty and ends the filing in step 11.
    step(10, [&] {
        while (verzeichnis.endsWith(QLatin1Char('\\')) || verzeichnis.endsWith(QLatin1Char('/')))
            verzeichnis.chop(1);
    });
    step(11, [&] { ende = verzeichnis.trimmed().isEmpty(); });
    step(12, [&] {
        if (!QDir(verzeichnis).exists())
            QDir().mkpath(verzeichnis);
    });
    // Whether the folder could be created is decided here by looking for it, not by the result of
    // mkpath.
    step(13, [&] { ende = !QDir(verzeichnis).exists(); });
    step(14, [&] { pfad = verzeichnis + QLatin1Char('/') + ticket + dateiname + extension; });
    step(15, [&] { _ExportEinstellen(pfad, QStringLiteral("PDF")); });
    // The archive copy is made with the letterhead variant. The loop changes an entry for plain
    // printer output in the list, and setParameter afterwards sets the value whatever stood there
    // before.
    step(16, [&] {
        if (mv::report::Project* p = RvProject()) {
            QStringList zeilen = p->parameterList();
            for (QString& zl : zeilen)
                if (zl.compare(QLatin1String("TmpAusgabe=Drucker"), Qt::CaseInsensitive) == 0)
                    zl = QStringLiteral("TmpAusgabe=Drucker_Mit_Briefkopf");
            p->setParameterList(zeilen);
            p->setParameter(QStringLiteral("TmpAusgabe"), QStringLiteral("Drucker_Mit_Briefkopf"));
        }
    });
    step(17, [&] {
        // The after-print event belongs to the real output; without this guard the archive run
        // would raise it once more for the same document.
        OhneNachDruck ruhe(*f->RvSystem);
        _Export_Ausfuehren();
    });
    step(18, [&] {
        // The file may show up late, so the loop looks again after each pause and stops as soon as
        // it exists. The longest wait is about Warten_Schritte times Warten_Ms.
        for (int i = 0; i < Warten_Schritte && !QFileInfo::exists(pfad); ++i)
            _Warten(Warten_Ms);
    });
    step(19, [&] {
        if (!OnAfterDokToDMS)
            return;
        const bool vorhanden = QFileInfo::exists(pfad);
        if (!vorhanden) {
            _Show_DruckInfo_Text2(QStringLiteral("Dokument für das DMS fehlgeschlagen!"));
            fehler(QStringLiteral("Das Erstellen des Dokuments für das DMS ist aufgrund eines unbekannten Problems "
                                  "fehlgeschlagen.\r\nBitte wiederholen Sie die Ausgabe des Dokuments."));
        } else {
            _Show_DruckInfo_Text2(QStringLiteral("Dokument für das DMS speichern ..."));
        }
        // The handler is called for a missing file too; vorhanden tells it which case it has, so
        // it can close the ticket either way.
        OnAfterDokToDMS(*this, *f->RvProject, *f->RvSystem, Daten, _AusgabeZiel_Text(Ziel), ticket, pfad, klasseNr,
                        vorhanden);
    });
    // the hand-over ends whatever the steps or the form's handler did
    if (weiter && !pfad.isEmpty())
        archivBeenden(Daten, _AusgabeZiel_Text(Ziel), ticket, pfad, klasseNr);
}

// Files an existing document by copying it, where _Report_DMS_Dokument_Erzeugen would run the
// report again. The handlers before and after are the same, so the archive sees no difference in
// the order of calls.
void TRavePrintDialog::_DMS_Dokument_Kopieren(TRaveReportSettingsObject* Daten, int Ziel, const QString& Datei)
{
    TFrmRaveSettingForm* f = FrmRaveSettingForm();
    // The order counts: f and Daten are tested for null before their members are read. A value of
    // "N" or a blank document class means that this document is not filed.
    if (!f || !f->DMSKopie() || !OnBeforeDokToDMS || !QFileInfo::exists(Datei) || !Daten
        || Daten->DMSDokumentErzeugen.trimmed().toUpper() == QLatin1String("N")
        || Daten->DokumenteTypKlasse.trimmed().isEmpty())
        return;
    _Show_DruckInfo_Text2(QStringLiteral("Dokument für das DMS vorbereiten / erstellen ..."));
    QString verzeichnis, ticket, dateiname, extension = QStringLiteral(".pdf");
    int klasseNr = 0;
    bool weiter = false;
    OnBeforeDokToDMS(*this, *f->RvProject, *f->RvSystem, Daten, _AusgabeZiel_Text(Ziel), verzeichnis, ticket, dateiname,
                     extension, klasseNr, weiter);
    while (verzeichnis.endsWith(QLatin1Char('\\')) || verzeichnis.endsWith(QLatin1Char('/')))
        verzeichnis.chop(1);
    if (!weiter || verzeichnis.trimmed().isEmpty())
        return;
    if (!QDir(verzeichnis).exists())
        QDir().mkpath(verzeichnis);
    if (!QDir(verzeichnis).exists())
        return;
    const QString ziel = verzeichnis + QLatin1Char('/') + ticket + dateiname + extension;
    // QFile::copy does not overwrite, so a file already at the target has to go first.
    QFile::remove(ziel);
    QFile::copy(Datei, ziel);
    if (OnAfterDokToDMS) {
        _Show_DruckInfo_Text2(QStringLiteral("Dokument für das DMS speichern ..."));
        OnAfterDokToDMS(*this, *f->RvProject, *f->RvSystem, Daten, _AusgabeZiel_Text(Ziel), ticket, ziel, klasseNr,
                        QFileInfo::exists(ziel));
    }
    // Reached even when the copy failed, so that an accepted hand-over is also ended.
    archivBeenden(Daten, _AusgabeZiel_Text(Ziel), ticket, ziel, klasseNr);
}

// Builds the part of the order that is known before the archive answers. Folder, ticket, file name
// and class number stay at their defaults, and callers add the ones they hold.
TDruckArchivAuftrag TRavePrintDialog::archivAuftrag(TRaveReportSettingsObject* Daten, const QString& Format) const
{
    TDruckArchivAuftrag a;
    a.Ausgabeformat = Format;
    a.Dokumentklasse = Daten ? Daten->DokumenteTypKlasse.trimmed().toUpper() : QString();
    a.DokumentSchluessel = HistorieSatzID();
    a.NummerAnhaengen = m_archivNummer;
    return a;
}

void TRavePrintDialog::archivBeenden(TRaveReportSettingsObject* Daten, const QString& Format, const QString& Ticket,
                                     const QString& Pfad, int KlasseNr)
{
    // Only a dialog bound through _Archiv_Anbinden reports the end to the channel. A form with
    // handlers of its own never opened a hand-over there, so nothing is sent for it.
    TDruckArchivKanal* kanal = m_archivGebunden ? Druck_ArchivKanal() : nullptr;
    if (!kanal)
        return;
    // The order is built anew, so the channel gets ticket and class number but an empty folder and
    // file name; the location comes in Pfad.
    TDruckArchivAuftrag a = archivAuftrag(Daten, Format);
    a.Ticket = Ticket;
    a.DokKlasseNr = KlasseNr;
    kanal->_Ablage_Beenden(a, Pfad);
}

// Binds the dialog to the archive channel by replacing both DMS handlers, including any the form
// had set before. The channel is fetched inside the handlers, so it may be installed after this
// call.
void TRavePrintDialog::_Archiv_Anbinden(bool NummerAnhaengen)
{
    m_archivGebunden = true;
    m_archivNummer = NummerAnhaengen;
    OnBeforeDokToDMS = [](TRavePrintDialog& d, mv::report::Project&, ReportSystem&, TRaveReportSettingsObject* daten,
                          const QString& format, QString& verzeichnis, QString& ticket, QString& dateiname,
                          QString& extension, int& klasseNr, bool& weiter) {
        // Set first so that the early return below means no filing.
        weiter = false;
        TDruckArchivKanal* kanal = Druck_ArchivKanal();
        if (!kanal) {
            d._Trace(QStringLiteral("TRavePrintDialog: Das Dokumentenarchiv ist nicht verfügbar."), true);
            _Show_DruckInfo_Text2(QStringLiteral("Dokument für das DMS: Das Dokumentenarchiv ist nicht verfügbar."));
            // The flag limits the message box to one while it stays set, so a run with several
            // reports does not ask for a click each time. The trace and the progress text are
            // written on each attempt.
            if (!d.m_archivGemeldet) {
                d.m_archivGemeldet = true;
                warnung(QStringLiteral("Das Dokumentenarchiv ist nicht verfügbar.\r\n"
                                       "Die Kopie der Ausgabe wurde nicht im DMS abgelegt."));
            }
            return;
        }
        TDruckArchivAuftrag a = d.archivAuftrag(daten, format);
        a.Extension = extension;
        const TErgebnis<bool> vorbereitet = kanal->_Vor_Ablage(a);
        // The order of the two operands matters: the value is read only after _Ergebnis_Zeigen has
        // returned true. A refusal shown there and a plain false both end in no filing.
        weiter = _Ergebnis_Zeigen(vorbereitet, QStringLiteral("TDM_DMS")) && *vorbereitet;
        verzeichnis = a.Verzeichnis;
        ticket = a.Ticket;
        dateiname = a.Dateiname;
        extension = a.Extension;
        klasseNr = a.DokKlasseNr;
    };
    OnAfterDokToDMS = [](TRavePrintDialog& d, mv::report::Project&, ReportSystem&, TRaveReportSettingsObject* daten,
                         const QString& format, const QString& ticket, const QString& pfad, int klasseNr,
                         bool vorhanden) {
        // Fetched again because the channel may have been removed since the first handler ran; in
        // that case the filing ends quietly here.
        TDruckArchivKanal* kanal = Druck_ArchivKanal();
        if (!kanal)
            return;
        TDruckArchivAuftrag a = d.archivAuftrag(daten, format);
        a.Ticket = ticket;
        a.DokKlasseNr = klasseNr;
        _Ergebnis_Zeigen(kanal->_Nach_Ablage(a, pfad, vorhanden), QStringLiteral("TDM_DMS"));
    };
}
