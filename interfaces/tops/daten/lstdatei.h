#pragma once
// The LST job file of a nesting job as the CAM system writes it: one block
// per nesting programme with its set-up plan record (machine, main
// programme, number of sheets, material ident, run time per sheet), its
// sheet record (X, Y, thickness) and its part records. The reader parses
// the whole file before anything is written, so a file it cannot read
// changes no row.
#include <QByteArrayView>
#include <QList>
#include <QString>

#include "core/data/ergebnis.h"

namespace tops {

struct TLstTeil {
    QString HauptProgramm;
    QString TeileNr;
    QString Programm;
    QString TeileBezeichnung;
    QString TeileMass;     // item 14 "x" item 15
    QString GeoFile;       // upper case
    double MengeProTafel = 0;
    double Menge = 0;      // per sheet × the block's sheets
    double Bearbeitungszeit = 0;
    double Flaeche = 0;
    double AnzahlTafeln = 0;
};

struct TLstProgramm {
    QString Maschine;
    QString HauptProgramm;
    QString MaterialIdentNr;
    double AnzahlTafeln = 0;
    double TafelLaufzeit = 0;
    double MassX = 0, MassY = 0, MassZ = 0;
    QList<TLstTeil> Teile;
};

struct TLstDatei {
    QList<TLstProgramm> Programme;
    // the file ended inside a programme block: that block is left out
    bool Abgeschnitten = false;
    // the machine and material ident of the last block
    QString Maschine() const { return Programme.isEmpty() ? QString() : Programme.last().Maschine; }
    QString MaterialIdentNr() const
    {
        return Programme.isEmpty() ? QString() : Programme.last().MaterialIdentNr;
    }
};

// the file of a job: refused without a name ("Bitte wählen Sie ein
// LST-File.") or when it does not exist; a failure when it cannot be opened
// or a number item cannot be read
TErgebnis<TLstDatei> _LST_Datei_Lesen(const QString& Pfad);
// the file's text (Windows-1252)
TErgebnis<TLstDatei> _LST_Parsen(QByteArrayView Text);
// one part record of a block with that many sheets: true with the part,
// false for a part number beginning with "@" (the record is skipped), a
// failure for a number it cannot read
TErgebnis<bool> _LST_Teil_Einlesen(const QString& Satz, double AnzahlTafeln, TLstTeil& Teil);

} // namespace tops
