#pragma once
// The transfer file of a new nesting job for the CAM system (".dat"): a
// header block with the user, the CAM folders, the machine and the sheet,
// then one block of 21 lines per part, in Windows-1252 with CR LF.
#include <QByteArray>
#include <QList>
#include <QString>

namespace tops {

// the header data of one transfer, in the file's order
struct TrecTriumpfTops {
    QString Benutzer;
    QString Wurzelverzeichnis;
    QString AuftragNr;
    QString AuftragNr2;
    QString MaterialIdentNr;
    QString FormatX;
    QString FormatY;
    QString FormatZ;
    QString TafelPfadname;
};

// the machine and its control (SYSTEM.TRUMPF_MASCHINE ...)
struct TTopsMaschine {
    QString Maschine;
    QString MaschineTyp;
    QString Steuerung;
    QString SteuerungTyp;
};

// one part of the export list
struct TExportTeil {
    QString Programm;
    double Menge = 0;
    QString Name;
    int AuftragNr = 0;
    int Pos = 0;
};

// a number in its shortest general form (up to 15 significant digits,
// decimal point, no thousands separator): 12 → "12", 2.5 → "2.5"
QString _Zahl_Text(double Wert);

// the whole file
QByteArray _Dat_Inhalt(const TrecTriumpfTops& Kopf, const TTopsMaschine& Maschine, const QList<TExportTeil>& Teile);

} // namespace tops
