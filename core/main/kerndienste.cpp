#include "core/forms/ergebnisanzeige.h"
#include "core/main/kerndienste.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QFileInfo>
#include <QString>
#include <QUrl>

#include "components/calendar/terminaenderung.h"
#include "core/data/dataglobal.h"
#include "core/main/fehler.h"
#include "core/launcher/formularregister.h"
#include "core/main/willkommen.h"
#include "core/services/onlinehilfe.h"
#include "platform/vcl/messages.h"
#include "platform/win/files.h"
#include "platform/win/shell.h"

#include "components/formlock/wowformlock.h"
#include "components/taskbar/wowtaskbar.h"
#include "core/services/computerinfo.h"

void Kern_Formulare_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFWillkommen>(QStringLiteral("TFWillkommen"));
    r.registrieren<TFInfo>(QStringLiteral("TFInfo"));
    r.registrieren<mv::comp::TTerminAenderungF>(QStringLiteral("TTerminAenderungF"));
}

void Kerndienste_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren(QStringLiteral("T_dataComputerInfo"), [](QObject* o) {
        _dataComputerInfo = new T_dataComputerInfo(o);
        return _dataComputerInfo;
    });
    TFehlerMailDienst dienst;
    dienst.Postfach = [](TFehlerPostfach& p) {
        if (!_dataGlobal)
            return false;
        TSupportPostfach s;
        _dataGlobal->_Get_Support_Postfach(s);
        if (!s.Gefunden)
            return false;
        p.Adresse = s.Absender;
        p.SmtpServer = s.SMTP_Host;
        p.Port = s.SMTP_Port;
        p.Authentifizierung = s.Authentifizierung;
        p.Benutzer = s.Benutzername;
        p.Passwort = s.Passwort;
        return true;
    };
    dienst.Senden = [](const QString& absender, const QString& empfaenger, const QString& betreff,
                       const QString& text, const QString& anhang, const TFehlerPostfach& p, const QString& passwort) {
        if (!_dataGlobal)
            throw std::runtime_error("Die Problemmeldung wurde nicht versandt.");
        const TErgebnis<> r = _dataGlobal->_Support_EMail_Senden(absender, empfaenger, betreff, text, anhang,
                                                                 p.SmtpServer, p.Port, p.Authentifizierung,
                                                                 p.Benutzer, passwort);
        // the reason goes with the failure to the one who shows it
        if (!r)
            throw std::runtime_error(r.Meldung().toStdString());
    };
    _Fehler_Mail_Dienst_Setzen(std::move(dienst));
}

void _Arbeitsplatz_Daten_Schreiben()
{
    // a failure is shown; the start goes on
    if (_dataComputerInfo)
        _Ergebnis_Zeigen(_dataComputerInfo->SchreibeComputerInfoDaten(),
                         QStringLiteral("_dataComputerInfo.SchreibeComputerInfoDaten"));
}

void _Hilfe_Seite_Oeffnen(const QString& Seite)
{
    if (!_dataGlobal)
        return;
    // a help folder of this computer that lacks the page: say so (the shell
    // would fail without a word); addresses on the web open in the browser
    const QString ordner = Hilfe_Verzeichnis.trimmed();
    const bool web = QUrl(ordner).scheme().size() > 1;
    if (!ordner.isEmpty() && !Seite.isEmpty() && !web) {
        const QString datei = _Online_Hilfe_Adresse(ordner, Seite);
        // a folder without the page: the user guide installed with the
        // program stands in for it
        const QString leitfaden =
            QCoreApplication::applicationDirPath() + QStringLiteral("/../share/moltrevo/Hilfe/README.md");
        if (!QFileInfo::exists(mv::win::localPath(datei)) && QFileInfo::exists(leitfaden)) {
            _Ergebnis_Zeigen(_dataGlobal->_Datei_Oeffnen(QFileInfo(leitfaden).absoluteFilePath()),
                             QStringLiteral("_Hilfe_Seite_Oeffnen"));
            return;
        }
        if (!QFileInfo::exists(mv::win::localPath(datei))) {
            mv::vcl::messageDlg(QStringLiteral("Datei: ") + datei + QStringLiteral(" ist nicht vorhanden!"),
                                mv::vcl::MsgType::Warning, mv::vcl::mbOK);
            return;
        }
    }
    _Hinweis_Zeigen(_dataGlobal->_Online_Hilfe_Oeffnen(Seite), QStringLiteral("_Hilfe_Seite_Oeffnen"));
}

void _Dokument_Oeffnen(const QString& Ziel)
{
    if (_dataGlobal)
        _Ergebnis_Zeigen(_dataGlobal->_Datei_Oeffnen(Ziel), QStringLiteral("_Dokument_Oeffnen"));
}

QWidget* _Taskleiste_Erzeugen(QWidget* Hauptfenster, QBoxLayout* Layout, int Index)
{
    auto* bar = new mv::comp::TwowTaskBar(Hauptfenster);
    bar->setObjectName(QStringLiteral("wowTaskBar_Moltrevo"));
    bar->SetButtonHeight(30);
    bar->SetButtonSpace(5);
    bar->ScreenshotDelay = 1000;
    bar->setFixedHeight(40);
    Layout->insertWidget(Index, bar);
    bar->Loaded();
    return bar;
}

QObject* _Formsperre_Erzeugen(QWidget* Hauptfenster)
{
    auto* s = new mv::comp::TwowSrvFormLock(Hauptfenster);
    s->setObjectName(QStringLiteral("wowSrvFormLock"));
    return s;
}
