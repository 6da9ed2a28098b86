// moltrevo-edidienst: the EDI service of an installation, pass after pass
// (or once with --einmal), with the settings of its Haupt.ini. Log lines go
// to the standard error output (the journal).
#include <QCoreApplication>
#include <QTextStream>
#include <QThread>

#include "interfaces/edidienst/edidienst.h"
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
    for (;;) {
        try {
            dienst.Durchlauf();
        } catch (const std::exception& e) {
            err << "FEHLER " << QString::fromUtf8(e.what()) << '\n';
            err.flush();
            if (einmal)
                return 1;
        }
        if (einmal)
            return 0;
        QThread::sleep(static_cast<unsigned long>(intervall));
    }
}
