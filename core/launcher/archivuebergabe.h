#pragma once
// The hand-over of a document to the document archive: the filing of a
// printed document with its index data and the scan companion's hand-over
// window with the index rows of a document. The archive sets its side
// (IArchivuebergabe) when its windows are registered; without it (a fault
// of the program) the filing does nothing and the scan hand-over reports
// the archive's module (TDM_ExtendedSideBar) by name.
#include <QList>
#include <QPair>
#include <QString>

#include "core/data/ergebnis.h"

// One index row handed to the scan companion: kind ("K" head, "P"
// position), preselected, read-only, position number, the row's caption
// and its identifier/value pairs.
struct TArchivIndexZeile {
    QString Art;
    bool Vorgewaehlt = true;
    bool NurLesen = true;
    int Position = 0;
    QString Name;
    QList<QPair<QString, QString>> Paare;
};

// The archive's side of the hand-over, typed as the routines below.
class IArchivuebergabe {
public:
    virtual ~IArchivuebergabe() = default;
    virtual bool Scan_Uebergabe(int Gruppe, const QString& Datum, const QString& BelegNr, const QString& GruppenText,
                                const QList<TArchivIndexZeile>& Zeilen) = 0;
    virtual TErgebnis<> Nach_Ablage(const QString& Ticket, const QString& Datei, int Klasse, const QString& Satz,
                                    int Gruppe, const QString& Felder, const QString& Werte) = 0;
};

// the archive's side (nullptr: none; it must outlive every hand-over)
void _Archivuebergabe_Setzen(IArchivuebergabe* Uebergabe);

// The scan companion's hand-over window for the archive group, the
// document's date and number and the group text, filled with the index
// rows and shown. False after the report of a missing archive module, when
// the archive refused to open it or no window came.
bool _Archiv_Scan_Uebergabe(int Gruppe, const QString& Datum, const QString& BelegNr, const QString& GruppenText,
                            const QList<TArchivIndexZeile>& Zeilen);

// After a printed document went to the archive (print ticket, file, document
// class): its index, field names and values each joined by ";", filed under
// the record key in the archive group, no case. Nothing while there is no
// archive; the filing's refusal or error for the window to show.
TErgebnis<> _Archiv_Nach_Ablage(const QString& Ticket, const QString& Datei, int Klasse, const QString& Satz,
                                int Gruppe, const QString& Felder, const QString& Werte);
