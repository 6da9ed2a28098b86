/*
 * Turns a mail draft into the arguments of a command, starts that command and translates its
 * outcome into a result code and a text for the user. The command is one value shared by the whole
 * process, so a change affects later starts as well as later error texts. _Mailentwurf_Fehlertext
 * expects the result and the exit code of the same _Mailentwurf_Oeffnen call.
 */
#include "core/services/mailprogramm.h"

#include "platform/win/shell.h"

namespace {
QString& befehl()
{
    static QString b = QStringLiteral("xdg-email");
    return b;
}
} // namespace

QString _Mailprogramm_Befehl()
{
    return befehl();
}

void _Mailprogramm_Befehl_Setzen(const QString& Befehl)
{
    // A blank command restores the default, so the stored command is never empty.
    befehl() = Befehl.trimmed().isEmpty() ? QStringLiteral("xdg-email") : Befehl.trimmed();
}

QStringList _Mailentwurf_Argumente(const TMailEntwurf& Entwurf)
{
    // Each value is a list entry of its own, so a subject with blanks stays one argument. Empty
    // fields leave out their option as well, and the recipient comes last without one. Sender and
    // names are not passed on.
    QStringList args{QStringLiteral("--utf8")};
    if (!Entwurf.Betreff.isEmpty())
        args << QStringLiteral("--subject") << Entwurf.Betreff;
    if (!Entwurf.Text.isEmpty())
        args << QStringLiteral("--body") << Entwurf.Text;
    for (const QString& a : Entwurf.Kopie) {
        if (!a.trimmed().isEmpty())
            args << QStringLiteral("--cc") << a.trimmed();
    }
    for (const QString& a : Entwurf.Blindkopie) {
        if (!a.trimmed().isEmpty())
            args << QStringLiteral("--bcc") << a.trimmed();
    }
    for (const QString& a : Entwurf.Anhaenge) {
        if (!a.trimmed().isEmpty())
            args << QStringLiteral("--attach") << a.trimmed();
    }
    if (!Entwurf.Empfaenger.trimmed().isEmpty())
        args << Entwurf.Empfaenger.trimmed();
    return args;
}

int _Mailentwurf_Oeffnen(const TMailEntwurf& Entwurf, int* Rueckgabe)
{
    // xdg-email hands the draft to the desktop's mail program and ends (or
    // runs on with it); a refusal comes at once
    const int code = mv::win::startProgramWatched(befehl(), _Mailentwurf_Argumente(Entwurf), 10000, Rueckgabe);
    // Values above 32 mean started, as with ShellExecute on Windows; the lower ones are error
    // codes.
    if (code > 32)
        return Mail_Erfolg;
    if (code == mv::win::ShellFileNotFound || code == mv::win::ShellPathNotFound)
        return Mail_Kein_Programm;
    return Mail_Fehler;
}

QString _Mailentwurf_Fehlertext(int Ergebnis, int Rueckgabe)
{
    // Asked first, because without a started program the exit code says nothing.
    if (Ergebnis == Mail_Kein_Programm)
        return QStringLiteral("Das E-Mail-Programm des Arbeitsplatzes kann nicht aufgerufen werden: \"%1\" fehlt. "
                              "Bitte lassen Sie das Paket xdg-utils installieren und ein E-Mail-Programm einrichten "
                              "(z. B. Thunderbird).")
            .arg(befehl());
    if (Rueckgabe == 3)
        return QStringLiteral("Auf diesem Arbeitsplatz ist kein E-Mail-Programm für E-Mails eingerichtet. Bitte "
                              "richten Sie eines als Standard ein (z. B. Thunderbird) und wiederholen Sie die Ausgabe.");
    if (Rueckgabe == 2)
        return QStringLiteral("Eine Anlage der E-Mail wurde nicht gefunden; die E-Mail wurde nicht erstellt.");
    return QStringLiteral("Das E-Mail-Programm (%1) hat die E-Mail nicht übernommen (Rückgabewert %2).")
        .arg(befehl())
        .arg(Rueckgabe);
}
