#pragma once
// The news area of the main window: its settings from Haupt.ini [NEWSFLASH],
// the loading of its pages and the start of the remote-support program.
#include <QString>

class TWebBrowser;

struct TNewsFlashDaten {
    bool Aktiv = false;
    // which support browser shows the support page (1 or 2)
    int Seite = 1;
    QString Aktuelles;
    QString News;
    QString Support_Mitarbeiter;
    QString Kontakt;
    QString SupportRemoteSoftware;
    bool SupportRemoteExist = false;
    // interval of the news timer in milliseconds
    int Timer = 0;
};

// the one record of the run
inline TNewsFlashDaten NewsFlashDaten;

// Fills NewsFlashDaten from the file's [NEWSFLASH] section when the file
// exists (else the record keeps its state). Defaults: AKTIV and
// SUPPORTREMOTEEXIST "J" (false exactly for a trimmed, upper-cased "N"),
// TIMER 150000, the four pages the files "News\Aktuelles.htm", "News\News.htm",
// "News\Support.htm" and "News\Kontakt.htm" of the program folder, the
// remote-support program "Tools\TeamViewer\TeamViewerQS_de.exe" of the
// program folder when it exists (else empty).
void _NewsFlash_Einstellungen_Lesen(const QString& Datei, TNewsFlashDaten& Daten = NewsFlashDaten);

// Navigates each browser to its page; an empty page or a missing browser is
// skipped, the support page only when both support browsers are given.
void _NewsFlash_Seiten_Laden(TWebBrowser* Aktuell, TWebBrowser* News, TWebBrowser* Kontakt,
                             TWebBrowser* Support2, TWebBrowser* Support1,
                             const TNewsFlashDaten& Daten = NewsFlashDaten);
void _Browser_Neu_Laden(TWebBrowser* Browser);
// the border of the page body: none, or the page's own
void _Browser_Rahmen_Setzen(TWebBrowser* Browser, bool MitRahmen);

// Starts the remote-support program: an information when remote support is
// not offered, a warning naming the file when it does not exist.
void _Fernwartung_Starten(const TNewsFlashDaten& Daten = NewsFlashDaten);
