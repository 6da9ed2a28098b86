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
    befehl() = Befehl.trimmed().isEmpty() ? QStringLiteral("xdg-email") : Befehl.trimmed();
}

QStringList _Mailentwurf_Argumente(const TMailEntwurf& Entwurf)
{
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

int _Mailentwurf_Oeffnen(const TMailEntwurf& Entwurf)
{
    const int code = mv::win::startProgram(befehl(), _Mailentwurf_Argumente(Entwurf));
    if (code > 32)
        return Mail_Erfolg;
    if (code == mv::win::ShellFileNotFound || code == mv::win::ShellPathNotFound)
        return Mail_Kein_Programm;
    return Mail_Fehler;
}
