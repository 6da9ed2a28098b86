#pragma once
// Copies archived documents of an archive window's tree into a folder: the
// personal export folder, a folder of the user's choice or the drawing
// archive (there one subfolder per archive group). What was copied, skipped
// or failed comes back; the window tells the user.
#include <QList>
#include <QString>
#include <QStringList>

#include "documents/archive/daten/dokview.h"

struct TDMSExportErgebnis {
    int Anzahl = 0;
    QStringList Fehler;      // "<source file>: <system text>"
    QStringList Fehlend;     // archive files not there
    QStringList Vorhanden;   // names skipped because the target has them
    // the folder that could not be made: the export stopped there
    QString OrdnerFehlt;
};

// a name already in the target: skipped (listed) or numbered "<name>_1.<ext>", "_2" …
enum class TDMSExportKonflikt { Ueberspringen, Nummerieren };

// Every document row of Zeilen (others are passed over) is copied from the
// archive into Ziel (with GruppenOrdner into Ziel/<its group number>), under
// its name cleaned of folder parts and characters not allowed in names, never
// over an existing file; the copy is made writable. A missing or blank Ziel
// copies nothing.
TDMSExportErgebnis _Dokumente_Exportieren(const TDM_DMS& Dms, const QList<TDMSBaumZeile>& Zeilen, const QString& Ziel,
                                          TDMSExportKonflikt Konflikt, bool GruppenOrdner);
