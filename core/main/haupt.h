#pragma once
// TFHaupt: the main window of Moltrevo, the MDI frame in which every
// business window opens. It
//  - reads Haupt.ini, opens the main database connection that every data
//    module and form uses and loads the settings record (creation),
//  - carries the main menu with every business module's entry, the status
//    bar, the news area, the maintenance panel and the window task bar,
//  - does the per-run start work at its first show (database events, tasks,
//    optional modules, maintenance check) and, once the window has been
//    painted, what the window does not need (login record, old record
//    locks, service notices, workstation record, open e-mail orders),
//  - watches tasks, database events, service notices, a second login under
//    the same name, the run time and the maintenance state on its timers,
//  - and ends the program in order when it is closed.
//
// The business areas' rules are reached through the typed interfaces of
// core/schnittstellen (the outbox's open orders, the tasks, the events …).
// Modules of later subsystems are reached by name through the form register
// (formularregister.h) and their invokable routines (a module that exists
// but lacks the routine is reported, see _Modul_Aufrufen):
//   TDM_EDI           void _Status_Info_Anzeigen(bool)   (and starts its status timer)
// Open task and event-protocol windows refresh on the change notices
// "AUFGABEN" and "EREIGPROTOKOLL" the timers send (hauptwerte.h).
// Notice windows of the administration (TFServiceHinweis, TFHinwDoppelteAnmeldung,
// TFHinwProgrammende) are taken from the register when there; otherwise the
// main window shows the same texts in a plain notice window of its own.
// The administration's modules (rights component, users' data, administrator
// mode, login, maintenance check) are reached through the services the main
// program hands in (verwaltungsdienste.h).
#include <QDateTime>
#include <QHash>
#include <QLibrary>
#include <QPointer>
#include <QStringList>
#include <functional>

#include "core/forms/quorform_mv.h"
#include "core/launcher/hauptfensteraufgaben.h"

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTimer;
class TWebBrowser;
namespace mv::comp { class TInfoPanel; }
namespace mv::db {
class Database;
class EventAlerter;
class Query;
class Transaction;
}

class TFHaupt : public TFQuorForm_MV, public IHauptfensterAufgaben {
    Q_OBJECT
public:
    explicit TFHaupt(QWidget* owner = nullptr);
    ~TFHaupt() override;

    // --- components ----------------------------------------------------------------
    mv::db::Database* IBDatabase;
    mv::db::Transaction* IBTransaction;
    mv::db::Database* IBKontakte;
    mv::db::Transaction* IBTransKontakte;
    mv::db::EventAlerter* IBEvents1;
    mv::db::Transaction* IBTransEvent;
    mv::db::Query* qryEreignisse_IB;
    mv::db::Query* qryEvent_Nachrichten_alle;
    mv::db::Transaction* IBTransService;
    mv::db::Query* qryServicehinweise;
    // the rights component, made by the administration (Verwaltungsdienste)
    QObject* AppGuard = nullptr;

    QMenuBar* MainMenu1;
    QStatusBar* StatusBar1;
    QLabel *lStatusAblauf, *lDatabase, *lStatusUser, *lUserWorkDir, *lStatusAdmin;
    QLabel *lAufgNeu, *lAufgUnerledigt, *lAufgErinnern, *ImgErinnerung;
    QLabel *lEDIStatus, *lDMSStatus;
    QLabel* Lbl_Status_EDI_ADV;
    QStatusBar* AdvOfficeStatusBar_NeueVersion;
    QMenu* PopupAufgTermine;
    mv::comp::TInfoPanel* IP_Wartung;
    mv::comp::TInfoPanel* IP_Flash;
    QTabWidget* InspectorBar;
    TWebBrowser *WebBrowser_Einfuehrung, *WebBrowser_Mitarbeiter_1, *WebBrowser_Mitarbeiter_2, *WebBrowser_Aktuell,
        *WebBrowser_Kontakt;
    QWidget* Pnl_Support;
    QCheckBox* cbAktualisierungUnterbrechen;
    QPushButton* btnOnlineSupport;
    QWidget* wowTaskBar_Moltrevo = nullptr;
    QObject* wowSrvFormLock = nullptr;
    QPixmap MyBitmap;

    QTimer *AufgabenTimer, *AufgErinnernTimer, *EventTimer, *ServiceTimer, *TimerCheckDoppelteAnmeldung,
        *NewsFlashTimer, *ProgLaufzeitTimer;

    // the menu item (QAction) or menu (its menuAction) of that name
    QAction* Menuepunkt(const QString& Name) const;

    // --- state ------------------------------------------------------------------------
    QString Datenbank;
    // the password as Haupt.ini keeps it (scrambled)
    QString DB_Passwort_Roh;
    // the database administrator's password in the clear (never shown)
    QString DB_Passwort;
    // the user's own database login the connection was opened with at the
    // creation (Verwaltungsdienste().Startanmeldung); empty: it runs as the
    // database administrator
    QString Verbunden_Als;
    // the database administrator's connection parameters (never shown)
    const QStringList& Admin_Parameter() const { return m_adminParameter; }
    // a workstation of a server installation: the settings hold no database
    // administrator's password, every start attaches as its user
    bool Ohne_Verwalter = false;
    // the name and password typed into the login dialog before the database
    // was reached (empty when the command line named the user)
    QString Dialog_Anmeldename, Dialog_Kennwort;
    QDateTime Startzeit;
    int Laufzeit_Max_Std = 0;
    int Service_Minuten = 0;
    int Aufgabentimer_Vorgabe = 0;
    QString TelFaxPrefix_Vorgabe;
    bool IBUser_Automatisch = false;
    QString Willkommen_URL;
    QString Kontakte_Pfad, Kontakte_Exe, Kontakte_Programm, Kontakte_Datenpfad;
    bool Kontakte_Aktiv = false;
    bool Systemeinstellungen_Ok = false;
    bool Angemeldet = false;
    // the login kept for the password change and the contacts program
    QString Login_Name, Login_Passwort;

    bool Beenden_Ohne_Rueckfrage = false;
    QString Service_Liste;
    bool Service_Hinweis_Offen = false;
    bool Laufzeit_Hinweis_Offen = false;
    bool Doppelt_Hinweis_Offen = false;
    QString Doppelt_Text, Doppelt_Text_Protokolliert;
    int Wartung_Zaehler = 0;
    int Aufgaben_Sekunden = 0;
    bool Erinnerung_Ton = false;
    bool Erinnerung_Blinken = false;
    int Beep_Zaehler = 0;
    int Aufg_Gesamt = 0, Aufg_Neu = 0, Aufg_Unerledigt = 0, Aufg_Erinnern = 0;
    bool Ereignis_Aktiv = false;
    QLibrary* Video_Bibliothek = nullptr;
    QFunctionPointer Video_Einsprung = nullptr;

    // --- creation (Haupt.ini, database) -------------------------------------------------
    void FQuorForm_MVCreate();
    void _INI_Lesen();
    // opens the main connection under the user's own database login when
    // the start names one and the grants are in place; his login name, else
    // empty with the connection closed
    QString _Als_Anwender_Verbinden();
    // The login dialog until the typed user's own database login attaches
    // (a changed name attaches anew) and `Pruefen`, when given, accepts the
    // name and password; a refused attempt shows the dialog again with
    // "Benutzername oder Kennwort falsch.", the third ends the start with
    // the message of three wrong passwords. The login name; empty when the
    // user cancelled or after the third failure. `Falsch`: the previous
    // attempt was refused (it counts; the dialog shows the name the command
    // line gave). Errors other than a refused login reach the caller.
    QString _Mit_Anmeldedialog_Verbinden(const std::function<bool(const QString&, const QString&)>& Pruefen,
                                         bool Falsch);
    QString _Pfad_Normieren(const QString& Text, bool Verzeichnis);
    void HandleException(const std::exception& E);
    void _Logo_Laden();
    void _Aktive_Form_Anzeigen();
    // the status bar after the login
    void _Anmeldung_Anzeigen(const QString& Anmeldename, const QString& Verzeichnis);

    // --- first show, activation, close ---------------------------------------------------
    void FQuorForm_MVShow();
    void FQuorFormActivate();
    void FQuorForm_MVClose(mv::vcl::CloseAction& Action);
    void CloseChilds();
    void WMPostausgangPruefen();
    // The start work that waits for the first paint of the window (or a
    // second after the show): the login record, the old record locks, the
    // service notices of the start, the workstation record, the report
    // folder of the letterheads, the EDI status display, then the open
    // e-mail orders. A close before it ran runs it first (without the e-mail
    // question).
    void _Startarbeit_Nach_Dem_Zeigen();
    bool Startarbeit_Offen() const { return m_startarbeitOffen; }

    // --- timers ----------------------------------------------------------------------------
    // for the task windows as well (IHauptfensterAufgaben): saving one's own
    // settings restarts the task timer, the task list has the tasks counted again
    void _AufgabenTimer_Starten() override;
    void _Aufgaben_Pruefen() override;
    void AufgabenTimerTimer();
    void AufgErinnernTimerTimer();
    void _EventTimer_Starten();
    bool _Ereignisse_Registrieren();
    void _Ereignis_Verteilen(const QString& Ereignis);
    void IBEvents1EventAlert(const QString& Ereignis, int Anzahl);
    void EventTimerTimer();
    void _Servicehinweise_Zeigen(const QString& Anlass);
    void ServiceTimerTimer();
    bool _Doppelte_Anmeldung_Pruefen(const QString& Kennung, const QString& Optionen);
    void TimerCheckDoppelteAnmeldungTimer();
    void _Doppelt_Option_Anzeigen();
    void _Doppelt_Option_Speichern();
    void _Laufzeit_Pruefen();
    void ProgLaufzeitTimerTimer() { _Laufzeit_Pruefen(); }
    void _Wartungshinweis_Anzeigen(bool Irgendeine, bool Angekuendigt, const QString& Ende, const QString& Beginn,
                                   bool Laeuft);
    void _NeueVersion_Anzeigen(bool Anzeigen);
    // a line on stderr for a start that cannot find its settings or database
    static void _Startfehler_Ausgeben(const QString& Text);
    // the system ends the session (SIGTERM, SIGINT, SIGHUP): the program
    // closes as "Beenden" does (windows closed, logout, record locks
    // released) without the questions nobody is there to answer
    void _Beenden_Auf_Anforderung();
    void _Bildschirm_Abmessen(int& Oben, int& Links, int& Hoehe, int& Breite);
    // every top-level menu entry except "  F10   beenden " disabled
    void _Hauptmenue_Sperren();

    // --- news area ------------------------------------------------------------------------
    void _NewsFlash_Einrichten();
    void _NewsFlash_Starten();
    void _NewsFlash_Wechseln();

    // --- menu ----------------------------------------------------------------------------------
    // the menu entries that depend on the settings and modules (after the
    // settings were loaded)
    void _Menue_Einstellen();
    // tidies the separators of every top-level menu
    void _Menue_Trennstriche();
    void AuftrgebearbeitenClick();
    void mnuLaufzeitKostenstellenClick();
    void AdminModus1Click();
    void Passwortndern1Click();
    void mnuDoppelteAnmeldungHinweisClick(QAction* Eintrag);
    void Videoaufzeichnen1Click();

    // the program-wide data modules may call back while the main window lives
    static TFHaupt* Instanz();

signals:
    // the window has been painted for the first time after the login
    void ErstesBild();
    // the start work after the first paint is done
    void StartarbeitErledigt();

protected:
    void FormCreate() override;
    void initialize() override;
    void doShow() override;
    void doActivate() override;
    void doClose(mv::vcl::CloseAction& action) override;
    // the business windows are asked when the close handler closes them
    bool closeQuery() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void messageReceived(mv::vcl::WindowMessage& message) override;

private:
    void oberflaecheAufbauen();
    void menueAufbauen();
    void statusleisteAufbauen();
    void newsAufbauen();
    void timerAufbauen();
    void fensterMenueAktualisieren();
    void fensterOeffnen(const QString& Schluessel);
    void mdiHintergrundMalen(QPainter& p, const QRect& r);
    void aufgabenFensterZeigen();
    void notizFensterZeigen(const QString& Klasse, const QString& Caption, const QString& Titel, const QString& Text,
                            bool Modal, const std::function<void(mv::vcl::Form&)>& Vorbereiten,
                            const std::function<void(mv::vcl::Form&)>& Geschlossen);

    void startarbeitPlanen();
    void endeFortsetzen();
    void startarbeitAusfuehren(bool mitPostausgang);
    void reportOrdnerPruefen();

    bool m_gezeigt = false;
    bool m_endeAngefordert = false;
    bool m_iniGefunden = true;
    QString m_iniGenannt;
    QStringList m_adminParameter;
    // the refused attempts of the login dialog before the database
    int m_anmeldeFehler = 0;
    bool m_erstesBild = false;
    bool m_startarbeitOffen = false;
    bool m_startarbeitGeplant = false;
    QHash<QString, QPointer<QAction>> m_menue;
    QMenu* m_fensterMenue = nullptr;
    QList<QAction*> m_fensterEintraege;
    bool m_erstesZeigen = true;
    bool m_aktivierung = false;
};

// the main window while it lives
inline TFHaupt* FHaupt = nullptr;
