#include "core/main/newsflash.h"

#include <QFileInfo>

#include "core/globals.h"
#include "core/main/webbrowser.h"
#include "platform/vcl/messages.h"
#include "platform/win/files.h"
#include "platform/win/inifile.h"
#include "platform/win/shell.h"

namespace {
const QString kSektion = QStringLiteral("NEWSFLASH");

bool nichtN(const QString& wert)
{
    return wert.trimmed().toUpper() != QLatin1String("N");
}
} // namespace

void _NewsFlash_Einstellungen_Lesen(const QString& Datei, TNewsFlashDaten& Daten)
{
    if (Datei.isEmpty() || !QFileInfo::exists(mv::win::localPath(Datei)))
        return;
    mv::win::IniFile ini(Datei);
    const QString p = Programm_Verzeichnis;
    Daten.Aktiv = nichtN(ini.readString(kSektion, QStringLiteral("AKTIV"), QStringLiteral("J")));
    Daten.Aktuelles = ini.readString(kSektion, QStringLiteral("AKTUELLES"), p + QStringLiteral("News\\Aktuelles.htm"));
    Daten.News = ini.readString(kSektion, QStringLiteral("NEWS"), p + QStringLiteral("News\\News.htm"));
    Daten.Support_Mitarbeiter =
        ini.readString(kSektion, QStringLiteral("SUPPORT_MITARBEITER"), p + QStringLiteral("News\\Support.htm"));
    Daten.Kontakt = ini.readString(kSektion, QStringLiteral("KONTAKT"), p + QStringLiteral("News\\Kontakt.htm"));
    const QString remote = p + QStringLiteral("Tools\\TeamViewer\\TeamViewerQS_de.exe");
    Daten.SupportRemoteSoftware = ini.readString(kSektion, QStringLiteral("SUPPORTREMOTESOFTWARE"),
                                                 QFileInfo::exists(mv::win::localPath(remote)) ? remote : QString());
    Daten.SupportRemoteExist = nichtN(ini.readString(kSektion, QStringLiteral("SUPPORTREMOTEEXIST"), QStringLiteral("J")));
    Daten.Timer = ini.readInteger(kSektion, QStringLiteral("TIMER"), 150000);
}

void _NewsFlash_Seiten_Laden(TWebBrowser* Aktuell, TWebBrowser* News, TWebBrowser* Kontakt, TWebBrowser* Support2,
                             TWebBrowser* Support1, const TNewsFlashDaten& Daten)
{
    auto laden = [](TWebBrowser* b, const QString& seite) {
        if (b && !seite.trimmed().isEmpty())
            b->Navigate(seite);
    };
    laden(Aktuell, Daten.Aktuelles);
    laden(News, Daten.News);
    if (Support1 && Support2) {
        laden(Support2, Daten.Support_Mitarbeiter);
        laden(Support1, Daten.Support_Mitarbeiter);
    }
    laden(Kontakt, Daten.Kontakt);
}

void _Browser_Neu_Laden(TWebBrowser* Browser)
{
    if (Browser)
        Browser->Refresh();
}

void _Browser_Rahmen_Setzen(TWebBrowser* Browser, bool MitRahmen)
{
    if (Browser && Browser->HatDokument())
        Browser->SetRahmen(MitRahmen);
}

void _Fernwartung_Starten(const TNewsFlashDaten& Daten)
{
    if (!Daten.SupportRemoteExist) {
        mv::vcl::messageDlg(QStringLiteral("Eine Unterstützung für Remote-Support ist nicht vorhanden."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    const QString datei = Daten.SupportRemoteSoftware;
    if (!datei.isEmpty() && QFileInfo::exists(mv::win::localPath(datei))) {
        mv::win::shellOpen(datei);
        return;
    }
    mv::vcl::messageDlg(QStringLiteral("Die Remote-Support-Software existiert nicht im Zielverzeichnis\r\n\r\n") + datei,
                        mv::vcl::MsgType::Warning, mv::vcl::mbOK);
}
