// The mail, shell, export and CAD-viewer services of the program-wide data
// module (members of T_dataGlobal declared in core/data/dataglobal_dienste.inc).
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextEdit>
#include <QUrl>
#include <stdexcept>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/services/cadviewer.h"
#include "core/services/exportdialoge.h"
#include "core/services/mailpasswoerter.h"
#include "core/services/mailprogramm.h"
#include "core/services/onlinehilfe.h"
#include "core/services/shellziel.h"
#include "core/services/smtp.h"
#include "core/services/supportmail.h"
#include "platform/db/datasource.h"
#include "platform/db/fehlertext.h"
#include "platform/db/memorydataset.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/richtext/rtf.h"
#include "platform/text/format.h"
#include "platform/text/win1252.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "platform/win/files.h"
#include "platform/win/shell.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Holds an empty function until _CADViewer_Fabrik_Setzen fills it; _CADViewer_Erzeugen treats the
// empty one as no viewer. Being local to the function, it is created on first use and does not
// depend on the order of static initialisation.
CADViewerFabrik& cadFabrik()
{
    static CADViewerFabrik f;
    return f;
}

// the attachments: one file per entry, blank entries dropped
QStringList anhangListe(const QStringList& anhaenge)
{
    QStringList liste;
    for (const QString& a : anhaenge) {
        // One entry may itself hold several lines: "a.pdf", a line break and "b.pdf" become two
        // files. _EmailSenden_MAPI relies on this to take apart the text that Do_EMail joins.
        for (const QString& z : a.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts)) {
            if (!z.trimmed().isEmpty())
                liste << z.trimmed();
        }
    }
    return liste;
}

// the existing files of the attachments; the others in fehlende
QStringList vorhandeneAnhaenge(const QStringList& anhaenge, QStringList& fehlende)
{
    QStringList dateien;
    for (const QString& a : anhangListe(anhaenge)) {
        // Found files are returned as local paths, the form in which the mail command gets them.
        // Missing ones keep the caller's spelling, because the user reads them in the question.
        if (QFileInfo(mv::win::localPath(a)).isFile())
            dateien << mv::win::localPath(a);
        else
            fehlende << a;
    }
    return dateien;
}

// the question before a mail without its missing attachments
TErgebnis<> fehlendeAnhaengeFrage(const QStringList& fehlende)
{
    // The question is returned as a result and not asked here. To go on without the files, the
    // caller repeats the call with OhneFehlendeAnhaenge set.
    QStringList zeilen;
    for (const QString& a : fehlende)
        zeilen << QStringLiteral("Die Datei ") + a + kCrLf + QStringLiteral("konnte nicht an die E-Mail angehängt werden!");
    return TErgebnis<>::Rueckfrage(zeilen.join(kCrLf) + kCrLf + kCrLf
                                   + QStringLiteral("Möchten Sie die E-Mail ohne diese Datei erstellen?"));
}

// a number text in the workstation's format (its decimal sign only)
bool zahlDesArbeitsplatzes(const QString& text, double& wert)
{
    const QChar sep = mv::text::formatSettings().decimalSeparator;
    // With a decimal comma "12,5", "12,", ",5" and "-1e3" match, while an empty text, "12.5" and
    // "1.234,5" do not; thousands separators are not accepted. The sign is escaped because a bare
    // dot would match any character.
    static const QString muster = QStringLiteral("^[+-]?(\\d+(%1\\d*)?|%1\\d+)([eE][+-]?\\d+)?$");
    const QRegularExpression re(muster.arg(QRegularExpression::escape(QString(sep))));
    if (!re.match(text).hasMatch())
        return false;
    QString t = text;
    t.replace(sep, QLatin1Char('.'));
    bool ok = false;
    wert = t.toDouble(&ok);
    return ok;
}

} // namespace

QString _Online_Hilfe_Adresse(const QString& Verzeichnis, const QString& Seite)
{
    QString ordner = Verzeichnis;
    // Joins with exactly one added separator where none is there and then turns all backslashes
    // round: "H:\hilfe" and "a.htm" give "H:/hilfe/a.htm".
    if (!ordner.endsWith(QLatin1Char('\\')) && !ordner.endsWith(QLatin1Char('/')))
        ordner += QLatin1Char('\\');
    QString adresse = ordner + Seite;
    adresse.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return adresse;
}

void _CADViewer_Fabrik_Setzen(CADViewerFabrik Fabrik)
{
    cadFabrik() = std::move(Fabrik);
}

// --- mail -----------------------------------------------------------------------------------------

TErgebnis<QString> T_dataGlobal::_Get_UserEMailPgm()
{
    QString ergebnis;
    // Declared outside the try block so that the error path can still close it.
    mv::db::Query q;
    q.setObjectName(QStringLiteral("qryUserEMailPgm"));
    try {
        _Transaktion(IBTransactionTemp, 1);
        IBTransactionTemp->setDefaultDatabase(m_hauptDb);
        _Transaktion(IBTransactionTemp, 0);
        q.setDatabase(m_hauptDb);
        q.setTransaction(IBTransactionTemp);
        q.setSql(QStringLiteral("select U.EMAILPGM from USERDATEN U where U.USERNAME = :cUserName"));
        q.paramByName(QStringLiteral("cUserName")).setAsString(Anmeldename);
        q.open();
        // Only a single matching user counts. With none or several the result stays empty, and
        // Do_EMail then takes its general route.
        if (q.recordCount() == 1)
            ergebnis = q.fieldByName(QStringLiteral("EMAILPGM")).asString().toUpper();
        q.close();
        _Transaktion(IBTransactionTemp, 1);
    } catch (const std::exception& e) {
        // Cleaning up can fail too, for instance when the connection is lost. That second error is
        // swallowed so that the first one reaches the caller.
        try {
            q.close();
            _Transaktion(IBTransactionTemp, 1);
        } catch (const std::exception&) {
        }
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln des E-Mail-Programms.") + kCrLf
                                       + mv::db::fehlerText(e),
                                   e);
    }
    return ergebnis;
}

TErgebnis<> T_dataGlobal::Do_EMail(const QString& Programm, const QString& Betreff, const QString& Text,
                                   const QString& Empfaenger, const QStringList& Anhaenge, bool OhneFehlendeAnhaenge)
{
    mv::vcl::WaitCursor sanduhr;
    try {
        const QStringList anhaenge = anhangListe(Anhaenge);
        // Blanks and case do not matter: " Outlook" is recognised as well. Unknown and empty names
        // fall through to _EmailSenden. All three routes end in _Mailentwurf_Oeffnen and differ in
        // their checks and error texts.
        const QString p = Programm.trimmed().toUpper();
        // a mail that did not reach the mail program is not sent
        if (p == QLatin1String("OUTLOOK"))
            return _EmailSendenOutlook(Empfaenger, Betreff, Text, anhaenge, OhneFehlendeAnhaenge);
        if (p == QLatin1String("WINDOWS 7 MAIL") || p == QLatin1String("MAPI-2")) {
            // This route takes the attachments as one text, a file per line, and has the recipient
            // serve as both name and address. Its result carries a number; a failure is passed on,
            // while on success the number is dropped.
            const TErgebnis<int> r =
                _EmailSenden_MAPI(Betreff, Text, anhaenge.join(kCrLf), QString(), QString(), Empfaenger, Empfaenger, 1);
            if (!r)
                return r;
            return {};
        }
        return _EmailSenden(Empfaenger, Betreff, Text, anhaenge, OhneFehlendeAnhaenge);
    } catch (const std::exception& e) {
        const QString t = QStringLiteral("Es ist ein Fehler beim Senden der E-Mail aufgetreten.") + kCrLf + mv::db::fehlerText(e);
        return TErgebnis<>::Fehler(t, t);
    }
}

TErgebnis<> T_dataGlobal::_EmailSenden(const QString& Empfaenger, const QString& Betreff, const QString& Text,
                                       const QStringList& Anhaenge, bool OhneFehlendeAnhaenge)
{
    mv::vcl::WaitCursor sanduhr;
    QStringList fehlende;
    const QStringList dateien = vorhandeneAnhaenge(Anhaenge, fehlende);
    // Decided before the draft opens, so that no mail without its files is already on the screen
    // while the user is being asked.
    if (!fehlende.isEmpty() && !OhneFehlendeAnhaenge)
        return fehlendeAnhaengeFrage(fehlende);
    try {
        TMailEntwurf entwurf;
        entwurf.Empfaenger = Empfaenger;
        entwurf.Betreff = Betreff;
        entwurf.Text = Text;
        entwurf.Anhaenge = dateien;
        int rueckgabe = 0;
        const int code = _Mailentwurf_Oeffnen(entwurf, &rueckgabe);
        // Thrown into the catch block just below, so that a refused draft and an unexpected
        // exception give the same result: a short message with the cause as its detail.
        if (code != Mail_Erfolg)
            throw std::runtime_error(_Mailentwurf_Fehlertext(code, rueckgabe).toStdString());
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Erstellen der E-Mail."), mv::db::fehlerText(e));
    }
    return {};
}

TErgebnis<> T_dataGlobal::_EmailSendenOutlook(const QString& Empfaenger, const QString& Betreff, const QString& Text,
                                              const QStringList& Anhaenge, bool OhneFehlendeAnhaenge)
{
    mv::vcl::WaitCursor sanduhr;
    QStringList fehlende;
    const QStringList dateien = vorhandeneAnhaenge(Anhaenge, fehlende);
    if (!fehlende.isEmpty() && !OhneFehlendeAnhaenge)
        return fehlendeAnhaengeFrage(fehlende);
    try {
        TMailEntwurf entwurf;
        entwurf.Empfaenger = Empfaenger;
        entwurf.Betreff = Betreff;
        entwurf.Text = Text;
        entwurf.Anhaenge = dateien;
        // No exit code is requested here, so the message names the command but not how it ended.
        const int code = _Mailentwurf_Oeffnen(entwurf);
        if (code != Mail_Erfolg)
            throw std::runtime_error(QStringLiteral("Es ist kein Outlook oder nur Outlook Express installiert bzw. "
                                                    "Zugriff nicht möglich!\r\nDas E-Mail-Programm (%1) konnte nicht "
                                                    "gestartet werden.")
                                         .arg(_Mailprogramm_Befehl())
                                         .toStdString());
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Erstellen der E-Mail."), mv::db::fehlerText(e));
    }
}

TErgebnis<int> T_dataGlobal::_EmailSenden_MAPI(const QString& Betreff, const QString& Text, const QString& Anhaenge,
                                    const QString& AbsenderName, const QString& AbsenderAdresse,
                                    const QString& EmpfaengerName, const QString& EmpfaengerAdresse, quint8 Dialog)
{
    // the draft always opens in the mail program: the program never sends in
    // the user's name without the user seeing the mail
    Q_UNUSED(Dialog);
    TMailEntwurf entwurf;
    entwurf.Betreff = Betreff;
    entwurf.Text = Text;
    // Splits the text back into one file per line and drops blank lines.
    entwurf.Anhaenge = anhangListe({Anhaenge});
    // Without a name the address stands in for it. The sender and both names are only kept in the
    // draft; _Mailentwurf_Argumente does not hand them to the command.
    if (!AbsenderAdresse.trimmed().isEmpty()) {
        entwurf.Absender = AbsenderAdresse.trimmed();
        entwurf.AbsenderName = AbsenderName.isEmpty() ? AbsenderAdresse : AbsenderName;
    }
    if (!EmpfaengerAdresse.trimmed().isEmpty()) {
        entwurf.Empfaenger = EmpfaengerAdresse.trimmed();
        entwurf.EmpfaengerName = EmpfaengerName.isEmpty() ? EmpfaengerAdresse : EmpfaengerName;
    }
    const int ergebnis = _Mailentwurf_Oeffnen(entwurf);
    // A draft the user cancelled is not an error; the caller can recognise it by the returned
    // number.
    if (ergebnis != Mail_Erfolg && ergebnis != Mail_Abgebrochen)
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Senden der E-Mail aufgetreten: Fehlercode: MAPI-2: ")
                                   + QString::number(ergebnis));
    return ergebnis;
}

void T_dataGlobal::_Get_Support_Postfach(TSupportPostfach& Postfach)
{
    // Callers go by Gefunden. The mailbox is reset here and again after an exception, so a
    // half-filled one never gets out; database errors show only as not found.
    Postfach = TSupportPostfach{};
    try {
        _Transaktion_DB_Setzen(ta_View);
        // part of running work, else a short read of its own
        TransaktionsWaechter ta(ta_View);
        mv::db::Query q(ta_View->defaultDatabase(), ta_View);
        // The conditions on the type table drop accounts without a type row, so the outer join
        // acts like an inner one. If several accounts match, the first row delivered is used, and
        // the query sets no order.
        q.setSql(QStringLiteral(
            "select e.NUMMER, e.EMAIL_BENUTZERNAME, e.EMAIL_ADRESSE, e.EMAIL_SMTP, "
            "e.EMAIL_SMTP_PORT, e.EMAIL_AUTHENTIFIZIERUNG from SYSTEM_EMAIL e left outer join SYSTEM_EMAIL_TYP et "
            "on (et.NUMMER_EMAIL = e.NUMMER) where (et.TYP = 'Support') and (et.DEFAULT_KONTO = 'J')"));
        q.open();
        if (!q.eof()) {
            Postfach.Benutzername = q.fieldByName(QStringLiteral("EMAIL_BENUTZERNAME")).asString();
            // The password is not a column of the query; the account number leads to it in the
            // password store. It may be empty although the mailbox counts as found.
            Postfach.Passwort = mailpasswoerter::passwort(q.fieldByName(QStringLiteral("NUMMER")).asInteger());
            Postfach.Absender = q.fieldByName(QStringLiteral("EMAIL_ADRESSE")).asString();
            Postfach.SMTP_Host = q.fieldByName(QStringLiteral("EMAIL_SMTP")).asString();
            Postfach.SMTP_Port = q.fieldByName(QStringLiteral("EMAIL_SMTP_PORT")).asInteger();
            Postfach.Authentifizierung =
                q.fieldByName(QStringLiteral("EMAIL_AUTHENTIFIZIERUNG")).asString().trimmed() == QLatin1String("J");
            Postfach.Gefunden = true;
        }
        q.close();
        ta.festschreiben();
    } catch (const std::exception&) {
        Postfach = TSupportPostfach{};
    }
}

TErgebnis<> T_dataGlobal::_Support_EMail_Senden(const QString& Absender, const QString& Empfaenger, const QString& Betreff,
                                         const QString& Text, const QString& Anhang, const QString& SMTP_Host,
                                         int SMTP_Port, bool Authentifizierung, const QString& Benutzername,
                                         const QString& Passwort)
{
    try {
        mv::mail::SmtpSettings s = _Support_SMTP_Vorgaben();
        s.host = SMTP_Host;
        s.port = SMTP_Port;
        s.authenticate = Authentifizierung;
        // Without authentication, name and password are left out of the settings, even if the
        // caller passed them.
        s.user = Authentifizierung ? Benutzername : QString();
        s.password = Authentifizierung ? Passwort : QString();
        mv::mail::MailMessage m;
        m.from = Absender;
        m.to = Empfaenger;
        m.subject = Betreff;
        m.body = Text;
        // A blank path or one that names no file is passed over, and the mail goes out without an
        // attachment.
        if (!Anhang.trimmed().isEmpty() && QFileInfo(mv::win::localPath(Anhang)).isFile())
            m.attachments << mv::win::localPath(Anhang);
        mv::mail::SmtpClient client(s);
        if (client.send(m))
            return {};
        // A failed connection is told apart as a refusal with a plain sentence; the other failures
        // carry the client's own error text.
        if (client.failure() == mv::mail::SmtpFailure::Connect)
            return TErgebnis<>::Abgelehnt(
                QStringLiteral("Es konnte keine Verbindung für den Versand der E-Mail aufgebaut werden."));
        return TErgebnis<>::Fehler(QStringLiteral("Es ist ein Fehler aufgetreten:") + kCrLf + client.errorText(),
                                   client.errorText());
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Es ist ein Fehler aufgetreten:") + kCrLf + mv::db::fehlerText(e), e);
    }
}

// --- shell --------------------------------------------------------------------------------------

// _Datei_Oeffnen is defined in shellstart.cpp (mv_core_helfer), where the export windows
// below this library can reach it.

TErgebnis<> T_dataGlobal::_Dokument_Link_Oeffnen(const QString& Link)
{
    // Links that are not handled here, those without a colon included, give an empty result and no
    // error, so the caller shows nothing.
    const int doppelpunkt = Link.indexOf(QLatin1Char(':'));
    if (doppelpunkt < 0)
        return {};
    const QString schema = Link.left(doppelpunkt).trimmed();
    if (schema == QLatin1String("http") || schema == QLatin1String("https"))
        return {};  // the rich edit opens web links itself
    if (schema.toLower() != QLatin1String("file"))
        return {};
    try {
        QString datei = Link.mid(doppelpunkt + 1);
        if (datei.startsWith(QLatin1String("//")))
            datei = QUrl(Link).toLocalFile();
        if (!QFileInfo::exists(mv::win::localPath(datei)))
            return TErgebnis<>::Abgelehnt(QStringLiteral("Datei: ") + datei + QStringLiteral(" ist nicht vorhanden!"));
        QString grund;
        // Stands before the start, because the link comes from the text of a document; a refused
        // target is not opened and its reason goes to the user.
        if (!_Shell_Ziel_Erlaubt(datei, &grund))
            return TErgebnis<>::Abgelehnt(grund);
        // These three launcher codes get a text of their own; other values give an empty result.
        switch (mv::win::shellOpen(datei)) {
        case 2:
            return TErgebnis<>::Abgelehnt(QStringLiteral("Dokument wurde nicht gefunden ! (Pfad,Datei)"));
        case 3:
            return TErgebnis<>::Abgelehnt(QStringLiteral("Dokumentenpfad wurde nicht gefunden !"));
        case 27:
            return TErgebnis<>::Abgelehnt(QStringLiteral("Dokumentenverbindung falsch !"));
        default:
            return {};
        }
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Öffnen der Datei."), e);
    }
}

TErgebnis<> T_dataGlobal::_Online_Hilfe_Oeffnen(const QString& Seite)
{
    // A missing help folder is reported to the user, whereas an empty page simply means there is
    // nothing to open.
    if (Hilfe_Verzeichnis.trimmed().isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Es ist kein Pfad zur Online-Hilfe eingetragen!"));
    if (Seite.isEmpty())
        return {};
    const QString adresse = _Online_Hilfe_Adresse(Hilfe_Verzeichnis.trimmed(), Seite);
    // Handles pending events before the help is opened, so other event handlers can run in the
    // middle of this call.
    mv::vcl::processMessages();
    _Shell_Dokument_Oeffnen(adresse);
    return {};
}

// --- exports --------------------------------------------------------------------------------------

TErgebnis<bool> T_dataGlobal::_ExportGrid_Pruefen(mv::comp::TwowCustomDBGrid* Grid, const QString& Verzeichnis,
                                                  bool VerzeichnisAnlegen)
{
    // Wraps a refusal in the result type of this method, which otherwise carries a bool.
    auto warnung = [](const QString& text) { return TErgebnis<bool>(TErgebnis<>::Abgelehnt(text)); };
    if (!Grid)
        return warnung(QStringLiteral("Es liegt kein Datengrid für den Datenexport vor."));
    mv::db::DataSource* quelle = Grid->DataSource();
    if (!quelle)
        return warnung(QStringLiteral("Für den Export liegt keine Datenquelle (DataSource) vor."));
    mv::db::DataSet* daten = quelle->dataSet();
    if (!daten)
        return warnung(QStringLiteral("Für den Export liegt keine Datenquelle (DataSet) vor."));
    QString ordner = Verzeichnis;
    // Separators at the end are removed one by one: "C:\Export\\" becomes "C:\Export". A path of
    // separators only, such as "/", ends up empty and is refused as not given.
    while (ordner.endsWith(QLatin1Char('\\')) || ordner.endsWith(QLatin1Char('/')))
        ordner.chop(1);
    ordner = ordner.trimmed();
    if (ordner.isEmpty())
        return warnung(QStringLiteral("Das Export-Verzeichnis ist nicht angegeben."));
    const QString lokal = mv::win::localPath(ordner);
    if (!QFileInfo(lokal).isDir()) {
        // The folder is created only with the user's consent: the first call returns the question,
        // and after a yes the caller repeats it with VerzeichnisAnlegen set.
        if (!VerzeichnisAnlegen)
            return TErgebnis<>::Rueckfrage(QStringLiteral("Das Export-Verzeichnis \"") + ordner
                                           + QStringLiteral("\" ist nicht vorhanden. Möchten Sie das Verzeichnis für "
                                                            "den Export jetzt erstellen?"));
        if (!QDir().mkpath(lokal))
            return warnung(QStringLiteral("Das Export-Verzeichnis \"") + ordner
                           + QStringLiteral("\" konnte nicht erstellt werden."));
    }
    // Checked only after the folder, so a new folder may already exist when the export is refused
    // here.
    if (!daten->active())
        return warnung(QStringLiteral("Die Datenquelle ist nicht geöffnet."));
    if (daten->recordCount() < 0)
        return warnung(QStringLiteral("Es liegen keine Datenmengen für den Export vor."));
    return _ExportGrid(Grid, Verzeichnis);
}

// One register for the whole process, created on first use. It is returned by reference so that
// the export dialogs can be entered from elsewhere; the methods below test an entry before calling
// it.
TExportDialoge& Exportdialoge()
{
    static TExportDialoge d;
    return d;
}

TErgebnis<bool> T_dataGlobal::_ExportGrid(mv::comp::TwowCustomDBGrid* Grid, const QString& Verzeichnis)
{
    // A copy, so the function stays valid while the dialog runs even if the register is changed
    // meanwhile.
    const auto dialog = Exportdialoge().Grid;
    if (!dialog)
        return TErgebnis<>::Fehler(_Nicht_Enthalten_Text(QStringLiteral("_ExportGrid")));
    try {
        return dialog(Grid, Verzeichnis);
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Exportieren"), e);
    }
}

TErgebnis<> T_dataGlobal::_Daten_Exportieren(mv::db::DataSet* DataSet, const QString& Vorgabe)
{
    const TExportDialoge d = Exportdialoge();
    // The cast gives null for any other kind of data set and for a null pointer. A memory table
    // goes to MemTable, everything else to Daten, and the check asks only for the dialog that will
    // be called.
    auto* tabelle = qobject_cast<mv::db::MemoryDataSet*>(DataSet);
    if (tabelle ? !d.MemTable : !d.Daten) {
        const QString dialog = tabelle ? QStringLiteral("_MemTable_Exportieren") : QStringLiteral("_Daten_Exportieren");
        return TErgebnis<>::Fehler(_Nicht_Enthalten_Text(dialog));
    }
    if (tabelle)
        d.MemTable(tabelle, Vorgabe);
    else
        d.Daten(DataSet, Vorgabe);
    return {};
}

// --- CAD viewer, geometry files, rich-edit streams -------------------------------------------------

bool T_dataGlobal::_CADViewer_Erzeugen(QWidget* Form, QWidget* Panel, QWidget*& Viewer, bool Fehler_Ausloesen)
{
    // Set before the first return, so the caller never keeps an old pointer after a failure.
    Viewer = nullptr;
    // Status 2 remembers an earlier failure. No new attempt is made, and the call returns false
    // without throwing, even with Fehler_Ausloesen set.
    if (CADViewer_Status == 2)
        return false;
    try {
        if (!cadFabrik())
            throw std::runtime_error("no viewer");
        QWidget* v = cadFabrik()(Form, Panel);
        // A factory that returns null is treated like one that throws: both end in the catch block
        // and set the status.
        if (!v)
            throw std::runtime_error("no viewer");
        // Reparenting ties the viewer's lifetime to the panel, which deletes its children; a
        // viewer already created inside the panel is left alone.
        if (Panel && v->parentWidget() != Panel)
            v->setParent(Panel);
        QPalette pal = v->palette();
        pal.setColor(QPalette::Window, Qt::white);
        pal.setColor(QPalette::Base, Qt::white);
        v->setPalette(pal);
        // A plain QWidget paints its palette background only with this set; the white colour alone
        // would have no effect there.
        v->setAutoFillBackground(true);
        CADViewer_Status = 1;
        Viewer = v;
        return true;
    } catch (...) {
        // Catches everything, so any kind of failure switches the viewer off for later calls too.
        // The caller's wish decides only whether this first failure is thrown on.
        CADViewer_Status = 2;
        if (Fehler_Ausloesen)
            throw std::runtime_error("CadView wird auf diesem System nicht unterstützt");
        return false;
    }
}

bool T_dataGlobal::_Koordinaten_Aus_Datei(const QString& Datei, TPunkt3D& Punkt)
{
    // The point starts from its default values. When a later number is malformed the call returns
    // false, but the coordinates read before it are already filled in.
    Punkt = TPunkt3D{};
    if (Datei.trimmed().isEmpty())
        return false;
    QFile f(mv::win::localPath(Datei));
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return false;
    QString zeile;
    // The coordinates stand in the sixth line. A shorter file leaves zeile empty: the point keeps
    // its defaults and the call still returns true.
    for (int i = 0; i < 6; ++i) {
        if (f.atEnd()) {
            zeile.clear();
            break;
        }
        QByteArray z = f.readLine();
        while (z.endsWith('\n') || z.endsWith('\r'))
            z.chop(1);
        zeile = mv::text::fromWin1252(z);
    }
    f.close();
    double* werte[3] = {&Punkt.X, &Punkt.Y, &Punkt.Z};
    QString rest = zeile;
    for (double* wert : werte) {
        // Trimming in each round lets several blanks stand between numbers: "1  2 3" gives 1, 2
        // and 3. With fewer than three words the remaining coordinates keep their defaults; a
        // fourth word is ignored.
        rest = rest.trimmed();
        const int blank = rest.indexOf(QLatin1Char(' '));
        QString wort = blank < 0 ? rest : rest.left(blank);
        rest = blank < 0 ? QString() : rest.mid(blank + 1);
        if (wort.isEmpty())
            continue;
        // The file writes a decimal dot, while the check expects the workstation's sign. With a
        // decimal comma "12.5" becomes "12,5" and is read as 12.5.
        wort.replace(QLatin1Char('.'), QLatin1Char(','));
        if (!zahlDesArbeitsplatzes(wort, *wert))
            return false;
    }
    return true;
}

QBuffer* T_dataGlobal::_RichEdit_Stream(QTextEdit* RichEdit)
{
    // The buffer has no parent: it belongs to the caller, who must delete it. Without a RichEdit
    // it comes back open but empty.
    auto* puffer = new QBuffer;
    puffer->open(QIODevice::ReadWrite);
    if (RichEdit)
        puffer->write(mv::text::toWin1252(mv::richtext::toRtf(RichEdit->document())));
    // Writing leaves the position at the end; without going back, the caller's first read would
    // deliver nothing.
    puffer->seek(0);
    return puffer;
}
