// mv_layer_check ROOT TABLE: every include of the checkout below ROOT held
// against the layer table; each include against it is printed with its file
// and line, and the exit code is 1.
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include "layercheck.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        out << "usage: mv_layer_check ROOT TABLE\n";
        return 2;
    }
    QFile f(args[2]);
    if (!f.open(QIODevice::ReadOnly)) {
        out << args[2] << ": cannot be read\n";
        return 2;
    }
    QStringList fehler;
    const auto tabelle = mv::layers::Table::parse(QString::fromUtf8(f.readAll()), &fehler);
    for (const QString& e : fehler)
        out << args[2] << ": " << e << '\n';
    if (!fehler.isEmpty())
        return 1;
    const auto ergebnis = mv::layers::checkTree(tabelle, args[1]);
    for (const auto& v : ergebnis.violations)
        out << v.text() << '\n';
    out << ergebnis.files << " files, " << ergebnis.includes << " includes checked, " << ergebnis.violations.size()
        << " against the layers\n";
    if (ergebnis.files == 0)
        return 1;
    return ergebnis.violations.isEmpty() ? 0 : 1;
}
