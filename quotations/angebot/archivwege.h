#pragma once
// The ways of the quotation and pre-calculation windows into the document
// archive, its side bar and the scan companion. That area offers its
// modules and windows by name (TDM_DMS, TDM_ExtendedSideBar,
// Tqv_ExtendedSideBar, TFDokIndex_ScanSnap); without them (a fault of the
// program) a command of the user names the missing one and the automatic
// steps (side bar refresh, filing after printing) do nothing.
#include <QList>
#include <QString>

#include "core/launcher/archivuebergabe.h"

class QObject;
class QWidget;

namespace archivwege {

// the archive area's module by name, created once; nullptr while no
// subsystem offers it
QObject* modul(const QString& Name);

// "Vorgang": the archive's case overview for the document kind
// ("Angebot (Kunde)", "Vorkalkulation") and number, done cases included
// (IDokumentenarchiv)
void vorgaengeAnzeigen(const QString& Belegart, const QString& BelegNr);

// the window's side bar by name (owned by the window); nullptr while none
QObject* seitenleisteErzeugen(QWidget* Fenster);
// the side bar shows the filing of the record key and the archive group
// (no case) with its group text
void seitenleisteAktualisieren(QObject* Seitenleiste, const QString& Satz, int Gruppe, const QString& GruppenText);

// The scan companion's hand-over window with the index rows, shown; false
// after naming a missing module (no window) or when the area refused it.
bool scanUebergabe(int Gruppe, const QString& Datum, const QString& BelegNr, const QString& GruppenText,
                   const QList<TArchivIndexZeile>& Zeilen);

// After a printed document went to the archive: its index (field names and
// values joined by ";") for the archive group, no case.
void nachAblage(const QString& Ticket, const QString& Datei, int Klasse, const QString& Satz, int Gruppe,
                const QString& Felder, const QString& Werte);

} // namespace archivwege
