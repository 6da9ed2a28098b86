#pragma once
// Fields the pages of the settings dialog share beyond the page builder: the
// yes/no entries of a combo and a path field of the settings record with its
// folder choice.
#include <QString>
#include <QStringList>

class TFSystemEinstellung;
class TSeitenbau;

// the entries of a yes/no combo: "Ja\tJ", "Nein\tN"
const QStringList& jaNeinEintraege();

// A path field bound to the column of the settings record with its "..."
// button ("<name>_Wahl"): the folder chosen there is written into the record
// (put into editing); nothing happens without a record.
void pfadFeld(TSeitenbau& b, TFSystemEinstellung* f, const char* name, const QString& beschriftung,
              const char* spalte, const QString& titel);
