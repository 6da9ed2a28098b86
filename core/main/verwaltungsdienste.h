#pragma once
// What the main window asks of the administration above the core: the rights
// component it carries, the users' settings and login records, the
// administrator mode's dialog and display, the password change of the login,
// and the maintenance check with its panel.
//
// The main program's composition fills these before it creates the main
// window and empties them at the end; the main window calls nothing of the
// administration directly. An empty entry is a service the run goes without
// (the main window then behaves as without the administration's module).
#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QLabel;
class QObject;
class TFHaupt;

// what the maintenance panel shows after a check
struct TWartungsanzeige {
    // false: the panel stays as it is
    bool Aendern = false;
    QColor Farbe;
    QString Titel;
    QString Text;
    // running maintenance: the contacts and the main database are closed
    bool Verbindungen_Trennen = false;
    // the program ends without asking
    bool Programm_Beenden = false;
};

struct TVerwaltungsdienste {
    // the rights component "AppGuard", created as the main window's child
    // while the main window is being built
    std::function<QObject*(TFHaupt& Hauptfenster)> Rechtekomponente_Erzeugen;

    // --- the users' data ----------------------------------------------------------
    // Haupt.ini [Haupt] IBUser-Automatic: database logins made automatically
    std::function<void(bool Automatisch)> IBUser_Automatisch_Setzen;
    // a row of the login record: 0 login, 1 logout
    std::function<void(int Art)> Anmeldeprotokoll_Schreiben;
    // the user's login stamp removed
    std::function<void(const QString& Anmeldename)> Abmelden;
    // the user's task timer: true and the seconds and sound when set
    std::function<bool(const QString& Anmeldename, int& Sekunden, bool& Ton)> Aufgabentimer_Einstellung;
    std::function<bool(const QString& Anmeldename)> EDI_Statusinfo_Anzeigen;
    std::function<bool(const QString& Anmeldename)> Auswertung_Offene_Auftraege;
    // "J" / "N"; left as it is when the user has no setting
    std::function<void(const QString& Anmeldename, QString& Einstellung)> NewsFlash_Einstellung;

    // --- the administrator mode (asked through Administratormodus_Abfrage) ---------
    // the dialog that switches it on or off
    std::function<void()> Admin_Dialog;
    // the status field and the menu that follow the mode
    std::function<void(QLabel* lStatusAdmin, QAction* mnuAdminbereich)> Admin_Anzeige_Binden;

    // --- the login --------------------------------------------------------------------
    std::function<void()> Passwort_Aendern;
    // The parameters of the database login the main window attaches with
    // before the login check (the installation's settings file and a login
    // name given): the user's own login; empty for the database
    // administrator's (no user named, the built-in administrator).
    std::function<QStringList(const QString& IniDatei, const QString& Anmeldename)> Startanmeldung;
    // The login dialog before the database is reached (a server installation
    // whose settings hold no administrator's password): true on OK with the
    // typed name and password; `Hinweis`: why the previous attempt failed.
    std::function<bool(const QString& Hinweis, QString& Anmeldename, QString& Kennwort)> Anmeldedialog;
    // true when the PUBLIC grants are in place for the schema as the
    // database stands, read through the main connection (false also when
    // that login may not read it): the start then needs the administrator
    std::function<bool()> Datenbankrechte_Geprueft;

    // --- the maintenance check and its panel --------------------------------------------
    // the check reports to the main window from now on
    std::function<void(TFHaupt& Hauptfenster)> Wartungspruefung_Binden;
    std::function<void(bool Aktiv)> Wartungspruefung_Aktivieren;
    // one check now
    std::function<void()> Wartung_Pruefen;
    // what the panel shows for the state a check read
    std::function<TWartungsanzeige(bool Irgendeine, bool Angekuendigt, bool Laeuft, const QString& Beginn,
                                   const QString& Ende)>
        Wartungshinweis;
};

inline TVerwaltungsdienste& Verwaltungsdienste()
{
    static TVerwaltungsdienste d;
    return d;
}
