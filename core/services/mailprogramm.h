#pragma once
// Handing a new mail to the desktop's mail program (in place of the
// simple-mail interface of Windows): the draft opens in the user's mail
// program with recipient, subject, text and attachments filled in; the user
// sends it there. Goes through the shell launcher of platform/win, so tests
// record the call and nothing is started.
#include <QString>
#include <QStringList>

struct TMailEntwurf {
    QString Empfaenger;      // address (several separated by ",")
    QStringList Kopie;       // copy recipients
    QStringList Blindkopie;  // blind-copy recipients
    QString EmpfaengerName;
    QString Absender;        // address (the mail program's own account is used)
    QString AbsenderName;
    QString Betreff;
    QString Text;
    QStringList Anhaenge;    // existing files
};

// Result codes in the manner of the simple-mail standard.
enum : int {
    Mail_Erfolg = 0,
    Mail_Abgebrochen = 1,
    Mail_Fehler = 2,
    Mail_Kein_Programm = -1
};

// The command that opens a draft (default "xdg-email"); a program name or path.
QString _Mailprogramm_Befehl();
void _Mailprogramm_Befehl_Setzen(const QString& Befehl);

// Opens the draft; Mail_Erfolg when the mail program took it,
// Mail_Kein_Programm when there is none, Mail_Fehler when it failed (the
// command's exit code in *Rueckgabe: xdg-email ends with 3 when the desktop
// has no mail program, 2 when an attachment is missing). The command is
// watched for a few seconds, long enough to see it refuse; a mail program it
// keeps running for the draft counts as taken.
int _Mailentwurf_Oeffnen(const TMailEntwurf& Entwurf, int* Rueckgabe = nullptr);

// what the user is told when the draft did not open: the result and exit
// code of _Mailentwurf_Oeffnen, in the user's words
QString _Mailentwurf_Fehlertext(int Ergebnis, int Rueckgabe);

// the arguments for the draft command (for tests and logs)
QStringList _Mailentwurf_Argumente(const TMailEntwurf& Entwurf);
