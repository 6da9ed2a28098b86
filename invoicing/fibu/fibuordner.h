#pragma once
// The target of the accounting export (SYSTEM.FIBU_EXPORT) and the folders
// the exports write to, read from Haupt.ini section [Haupt]. Every folder
// ends in a path separator; the file names are appended to it.
#include <QString>

namespace mv::db {
class Transaction;
}

namespace fibu {

// the values of SYSTEM.FIBU_EXPORT
enum FibuZiel : int { GdiFibu = 0, Lexware = 1, Datev = 2, Rhv = 3, Logikhaus = 4, Datev2017 = 5 };

// SYSTEM.FIBU_EXPORT as stored now (-1 when empty or unreadable: no export)
int fibuZiel(mv::db::Transaction* t);

struct FibuOrdner {
    QString FibuPfad;
    QString DatevPfad;
    QString DatevPfAusRech;
    QString DatevPfEinRech;
    // the format check program: a file, so no separator is appended
    QString DatevPruefProgramm;
    // the command that starts DATEV's converter after an old-format run
    // (key DatevKonverter); empty: the converter is not available here and
    // the user decides about marking the invoices
    QString DatevKonverter;

    // `programmOrdner` ends in a separator; a missing file or key gives the
    // defaults below that folder
    static FibuOrdner lesen(const QString& iniDatei, const QString& programmOrdner);
    // from the program's Haupt.ini and folder
    static FibuOrdner ausProgramm();
};

} // namespace fibu
