#pragma once
// TFHaupt, the launcher's one window "Anmeldung ...   [1.30.00]": it reads
// Haupt.ini, shows maintenance notices, lists the users of the rights text,
// checks the typed password and starts the main program (or the scanning
// companion program) with a command line that logs the user in; it closes
// itself one second after the start. On a server installation whose
// Haupt.ini holds no administrator's password the user types his name
// instead of choosing it, and the launcher reads the rights text through
// that user's own database login.
//
//   IP_Info       the information panel: Memo_Info and "Schließen"
//   IP_Anmeldung  the login panel: wwDBCBox_User, AdvEdit_Kennwort, the
//                 buttons "Moltrevo [F5]", "ScanSnap [F9]", "Abbrechen"
//
// At most one of the two panels is visible. Message boxes go through the
// program's message service (tests answer them with ScriptedMessages).
#include <QPointer>
#include <QStringList>

#include "launcher/anwenderliste.h"
#include "launcher/einstellungen.h"
#include "platform/vcl/form.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace mv::comp {
class TInfoPanel;
}
namespace mv::db {
class Database;
class Transaction;
class Query;
}

namespace mv::launcher {

// the launcher's version, shown in the caption
inline const QString Launcher_Version = QStringLiteral("1.30.00");

class TFHaupt : public mv::vcl::Form {
    Q_OBJECT
public:
    // `parameter`: the launcher's command line without the program name
    explicit TFHaupt(const QStringList& parameter, QWidget* owner = nullptr);
    ~TFHaupt() override;

    // --- components --------------------------------------------------------------
    QLabel* Img_Bild;
    mv::comp::TInfoPanel* IP_Info;
    QPlainTextEdit* Memo_Info;
    QPushButton* AdvGlowBtn_Close;
    mv::comp::TInfoPanel* IP_Anmeldung;
    QLabel* Lbl_Anmelden;
    QLabel* Lbl_Anwender;
    QComboBox* wwDBCBox_User;
    QLabel* Lbl_UserDir;
    QLabel* Lbl_Kennwort;
    QLineEdit* AdvEdit_Kennwort;
    QLabel* Lbl_Info_Text;
    QPushButton* AdvGlowBtn_Anmelden_MV;
    QPushButton* AdvGlowBtn_Anmelden_ScanSnap;
    QPushButton* AdvGlowBtn_Abbrechen;
    QLabel* Lbl_Mutex;
    QLineEdit* AdvEdit_Mutex;
    mv::db::Database* IBDatabase;
    mv::db::Transaction* IBTransView;
    mv::db::Query* IBQry_AppGuard;
    QTimer* Timer_Start_Anmeldung;
    QTimer* Timer_Close;
    QObject* AL_Form;
    QAction* AL_Starte_MV;
    QAction* AL_Starte_ScanSnap;

    // --- values of the run ---------------------------------------------------------
    // the six switches of the command line (upper-cased)
    QString Param_User, Param_Passwort, Param_AdminPasswort, Param_Ini, Param_Fenster, Param_Mutex;
    // folder of the INI file (no trailing delimiter): working folder of the
    // started program, base of the program paths
    QString INI_Verzeichnis;
    QString INI_Pfad;
    // what the last reading of Haupt.ini gave
    TLauncherEinstellungen Einstellungen;
    bool Demo_Modus = false;
    // the rights text's lines until the user list is built
    QStringList Rechte_Zeilen;
    // kbmMemTbl_User
    TAnwenderListe kbmMemTbl_User;

    // --- routines ----------------------------------------------------------------------
    void _Parameter_Lesen(const QStringList& parameter);
    bool _INI_Lesen();
    bool _Wartung_Pruefen(bool neuStarten);
    void _Anmeldung_Vorbereiten();
    void _Anwender_Einlesen();
    void _Anwender_Verzeichnis_Pruefen();
    void _Anwendung_Starten(const QString& name, const QString& datei);
    // the user chosen in the list when the password is his, else nullptr
    // (the failure shown)
    const TLauncherAnwender* _Anwender_Gewaehlt(const QString& kennwort);
    // Without the administrator's password (Einstellungen.Ohne_Verwalter):
    // attaches with the typed name's own database login, reads the rights
    // text and checks the password; the user, else nullptr with
    // "Benutzername oder Kennwort falsch." under the password (an unknown
    // name, a refused login, a wrong password, the built-in administrator)
    // or, when the server cannot be reached, the error in the info panel.
    const TLauncherAnwender* _Anwender_Am_Server(const QString& name, const QString& kennwort);
    // a refused login: the password field emptied and focused, the reason shown
    void _Anmeldung_Abweisen(const QString& text);

    void Timer_Start_AnmeldungTimer();
    void Timer_CloseTimer();
    void wwDBCBox_UserChange();
    void AdvEdit_KennwortChange();
    void AdvGlowBtn_Anmelden_MVClick();
    void AdvGlowBtn_Anmelden_ScanSnapClick();
    void AdvGlowBtn_AbbrechenClick();
    void AdvGlowBtn_CloseClick();

    // the user row of the selected drop-down entry, nullptr when none
    const TLauncherAnwender* Gewaehlter_Anwender() const;
    // true once the window closed itself (after a start, or by a button)
    bool Geschlossen() const { return m_geschlossen; }

    // --- settings for tests ----------------------------------------------------------
    // the folder of the launcher's program file (default: the program's own)
    static void Programm_Verzeichnis_Setzen(const QString& ordner);
    static QString Programm_Verzeichnis();
    // the pauses after connecting (1000 ms) and after an announcement (5000 ms)
    int Wartezeit_Verbindung = 1000;
    int Wartezeit_Wartung = 5000;

protected:
    void doShow() override;
    void doDestroy() override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    void aufbauen();
    void infoZeigen(const QStringList& zeilen, bool rot);
    void anmeldungZeigen();
    void warten(int ms);
    void anzeigen();
    void startTimerNeu(int intervall);

    // the start sequence or a start is running (they may nest)
    int m_beschaeftigt = 0;
    bool m_programmatisch = false;
    bool m_geschlossen = false;
    bool m_cursorGesetzt = false;
};

} // namespace mv::launcher
