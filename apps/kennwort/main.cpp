// moltrevo-kennwort KDNR: reads one password from standard input (the first
// line, without its line end) and prints it scrambled with the installation
// number KDNR, as [Haupt] Password of Haupt.ini holds it. The password never
// stands on the command line, which every user of the machine can read.
#include <iostream>
#include <string>

#include "core/util/passwort.h"
#include "platform/text/win1252.h"

int main(int argc, char** argv)
{
    bool zahl = false;
    const int kdNr = argc == 2 ? QString::fromLocal8Bit(argv[1]).toInt(&zahl) : 0;
    if (!zahl) {
        std::cerr << "Aufruf: moltrevo-kennwort KDNR < Kennwortdatei\n"
                     "  gibt das Kennwort der ersten Zeile der Eingabe verschlüsselt aus, wie es\n"
                     "  Haupt.ini unter [Haupt] Password mit KdNr=KDNR hält\n";
        return 2;
    }
    std::string zeile;
    if (!std::getline(std::cin, zeile) || zeile.empty()) {
        std::cerr << "Es wurde kein Kennwort eingegeben.\n";
        return 1;
    }
    if (!zeile.empty() && zeile.back() == '\r')
        zeile.pop_back();
    const QString kennwort = QString::fromUtf8(zeile.data(), static_cast<qsizetype>(zeile.size()));
    // the scrambled form holds Windows-1252 bytes: a password it cannot hold
    // is refused, never written changed
    if (kennwort.toStdString() != zeile) {
        std::cerr << "Das Kennwort ist kein gültiger UTF-8-Text.\n";
        return 1;
    }
    if (mv::text::fromWin1252(mv::text::toWin1252(kennwort)) != kennwort) {
        std::cerr << "Das Kennwort enthält Zeichen außerhalb von Windows-1252 und lässt sich so nicht verschlüsseln.\n";
        return 1;
    }
    std::cout << _Passwort_Verschluesseln(kennwort, _Schluessel_Aus_KdNr(kdNr)).toStdString() << '\n';
    return 0;
}
