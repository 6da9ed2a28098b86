#pragma once
// The program block of Moltrevo, the main program's composition: what runs
// before any window exists, the fixed order in which the program-wide data
// modules (of the core, the administration and the output) and the main
// window are created, the services of the administration and the output
// handed to the core's main window and services, the login, the switch of
// the database connection to the user's own database login, the message loop
// and the orderly end.
//
//   int main(int argc, char** argv)
//   {
//       QApplication app(argc, argv);
//       TProgramm programm;
//       return programm.Ausfuehren(app.arguments().mid(1));
//   }
//
// Tests run the steps one by one: Starten (up to the login), then show the
// main window and drive it, then Beenden.
#include <QList>
#include <QPointer>
#include <QStringList>
#include <memory>

class QObject;
class TFHaupt;
class TAnmeldung;
class TApplicationGuard;
class TFIntro;
class TWartungshinweis;
class TGemeinsamesLesen;
class TSignalEnde;
namespace mv::win { class NamedMutex; }

class TProgramm {
public:
    enum class Ergebnis {
        Laeuft,             // a user is logged in; the message loop may run
        BereitsGestartet,   // another run holds the mutex (message shown)
        OhneEinstellungen,  // the settings record could not be loaded
        OhneAnmeldung,      // no login (cancelled, rights text unreadable, three wrong passwords)
    };

    TProgramm();
    // Beenden when it did not run yet
    ~TProgramm();

    // The command line (without the program name), the single instance, the
    // data modules in their order and the login.
    Ergebnis Starten(const QStringList& Parameter);
    // The name of the single-instance lock: the /MUTEX value ("MV") for one
    // installation (the database its Haupt.ini names, else that file) on one
    // display, so that a user may run two installations, or one on two
    // displays, side by side.
    static QString _Instanz_Name(const QString& Mutex, const QString& IniDatei);
    // The program's composition before anything else: every interface
    // between the areas (core/schnittstellen) has its implementation. Else
    // the reason is shown (box and standard error) and false returned: the
    // program must not start.
    static bool Zusammensetzung_Pruefen();
    // Starten, the main window and the message loop, Beenden; the exit code.
    int Ausfuehren(const QStringList& Parameter);
    // Frees the main window and the data modules (in the reverse order of
    // their creation), closes the connection and gives the mutex free.
    void Beenden();

    TFHaupt* Hauptfenster() const;
    TAnmeldung* Anmeldung() const { return m_anmeldung; }
    // the main window's rights component
    TApplicationGuard* Rechtekomponente() const;

    // the splash's status line ("Lade Units ..." and the like)
    void _Status_Anzeigen(const QString& Text);

private:
    void modulMerken(QObject* modul);
    void moduleErzeugen(const QStringList& Namen);
    Ergebnis anmelden();
    // the main window's services from the administration (programm_verwaltung.cpp)
    void verwaltungsdiensteEinrichten();
    void verwaltungsdiensteLoesen();

    std::unique_ptr<mv::win::NamedMutex> m_mutex;
    QList<QPointer<QObject>> m_module;
    QPointer<TFHaupt> m_haupt;
    QPointer<TApplicationGuard> m_appGuard;
    TAnmeldung* m_anmeldung = nullptr;
    std::unique_ptr<TWartungshinweis> m_wartung;
    // the start's short reads share one transaction per connection up to
    // the main window's first paint
    std::unique_ptr<TGemeinsamesLesen> m_startLesen;
    void startLesenBeenden();
    // SIGTERM, SIGINT and SIGHUP from the login on: before the main window
    // runs they cancel the open dialogs, and the start ends without a login
    std::unique_ptr<TSignalEnde> m_signale;
    bool m_endeAngefordert = false;
    bool m_beendet = true;
};
