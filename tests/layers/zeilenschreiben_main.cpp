// mv_row_write_check ROOT LIST: every whole-row write below ROOT (a
// dataset's own modify statement, an update of every column of a row run by
// hand; see zeilenschreiben.h) that LIST does not name, each printed with
// its file and line, and every place LIST names that no longer writes a
// whole row; the exit code is 1 when there is either.
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include "zeilenschreiben.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    if (app.arguments().size() != 3) {
        out << "usage: mv_row_write_check ROOT LIST\n";
        return 2;
    }
    QFile liste(app.arguments()[2]);
    if (!liste.open(QIODevice::ReadOnly)) {
        out << "the list " << app.arguments()[2] << " cannot be read\n";
        return 2;
    }
    int dateien = 0;
    const auto gefunden = mv::layers::ganzeZeilenUnter(app.arguments()[1], &dateien);
    QStringList erledigt;
    const auto falsch = mv::layers::nichtErlaubt(gefunden, QString::fromUtf8(liste.readAll()), &erledigt);
    for (const auto& g : falsch)
        out << g.text() << '\n';
    for (const QString& e : erledigt)
        out << "no longer a whole-row write, take it off the list: " << e << '\n';
    out << dateien << " files, " << gefunden.size() << " whole-row writes, " << falsch.size() << " not on the list\n";
    return dateien > 0 && falsch.isEmpty() && erledigt.isEmpty() ? 0 : 1;
}
