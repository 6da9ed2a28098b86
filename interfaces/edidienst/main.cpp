// moltrevo-edidienst: the EDI service of an installation, pass after pass
// (or once with --einmal), with the settings of its Haupt.ini. Log lines go
// to the standard error output (the journal).
#include <QCoreApplication>
#include <QTextStream>
#include <QThread>

#include "interfaces/edidienst/edidienst.h"
#include "platform/db/fehlertext.h"
#include "platform/text/localzone.h"

int main(int argc, char** argv)
{
    mv::text::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    QString ini;
    bool einmal = false;
    int intervall = 30;
    const QStringList a = app.arguments();
    for (qsizetype i = 1; i < a.size(); ++i) {
        if (a[i] == QLatin1String("--ini") && i + 1 < a.size())
            ini = a[++i];
        else if (a[i] == QLatin1String("--einmal"))
            einmal = true;
        else if (a[i] == QLatin1String("--intervall") && i + 1 < a.size())
            intervall = std::max(1, a[++i].toInt());
        else {
            err << "Aufruf: moltrevo-edidienst --ini HAUPT.INI [--einmal] [--intervall SEKUNDEN]\n";
            return 2;
        }
    }
    if (ini.isEmpty()) {
        err << "Es fehlt --ini HAUPT.INI\n";
        return 2;
    }
    TEdidienst dienst(TEdidienst::ausIni(ini));
    dienst.Protokollieren = [&](const QString& z) {
        err << z << '\n';
        err.flush();
    };
    // a refused login is said once a try in German and tried again later and
    // later (the password file may be fixed meanwhile), never at once again
    int abgelehnt = 0;
    for (;;) {
        try {
            dienst.Durchlauf();
            abgelehnt = 0;
        } catch (const std::exception& e) {
            const QString anmeldung = dienst.Anmeldefehler(e);
            if (anmeldung.isEmpty()) {
                err << "FEHLER " << mv::db::fehlerText(e) << '\n';
            } else {
                ++abgelehnt;
                err << "FEHLER " << anmeldung;
                if (!einmal)
                    err << " Nächster Versuch in " << TEdidienst::Wartezeit(intervall, abgelehnt) << " s.";
                err << '\n';
            }
            err.flush();
            if (einmal)
                return anmeldung.isEmpty() ? 1 : 3;
        }
        if (einmal)
            return 0;
        QThread::sleep(static_cast<unsigned long>(TEdidienst::Wartezeit(intervall, abgelehnt)));
    }
}
