// mv_one_definition ROOT: every class, struct, union and enum name that two
// source files below ROOT define at namespace scope, each printed with its
// files and lines; the exit code is 1 when there is one.
#include <QCoreApplication>
#include <QTextStream>

#include "einedefinition.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    if (app.arguments().size() != 2) {
        out << "usage: mv_one_definition ROOT\n";
        return 2;
    }
    int dateien = 0;
    const auto doppelt = mv::layers::doppelteDefinitionen(app.arguments()[1], &dateien);
    for (const auto& d : doppelt)
        out << d.text() << '\n';
    out << dateien << " files, " << doppelt.size() << " names defined in more than one file\n";
    return dateien > 0 && doppelt.isEmpty() ? 0 : 1;
}
