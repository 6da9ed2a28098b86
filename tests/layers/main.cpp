// mv_layer_check ROOT TABLE [--sideways]: every include of the checkout
// below ROOT held against the layer table; each include against it is
// printed with its file and line, and the exit code is 1. With --sideways
// the includes between rows of one rank are counted per row, target row and
// folder inside it (the neighbours a row needs, and how many of its
// includes go past their data modules). Rows of one rank whose sideways
// entries lead round to themselves fail as well.
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include "layercheck.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    const bool seitwaerts = args.size() == 4 && args[3] == QLatin1String("--sideways");
    if (args.size() != 3 && !seitwaerts) {
        out << "usage: mv_layer_check ROOT TABLE [--sideways]\n";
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
    // rows of one rank that may include each other round are a fault of the
    // table itself: the order of the business areas is one way
    const QStringList kreise = mv::layers::sidewaysCycles(tabelle);
    for (const QString& k : kreise)
        out << args[2] << ": sideways rows include each other round: " << k << '\n';
    const auto ergebnis = mv::layers::checkTree(tabelle, args[1]);
    for (const auto& v : ergebnis.violations)
        out << v.text() << '\n';
    if (seitwaerts)
        for (const QString& z : mv::layers::sidewaysReport(tabelle, ergebnis))
            out << z << '\n';
    out << ergebnis.files << " files, " << ergebnis.includes << " includes checked, " << ergebnis.violations.size()
        << " against the layers\n";
    if (ergebnis.files == 0)
        return 1;
    return ergebnis.violations.isEmpty() && kreise.isEmpty() ? 0 : 1;
}
