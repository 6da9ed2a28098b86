#pragma once
// The supplier evaluation window opened from a partners master record (the
// supplier), reached by its class name TFLiefBewert.
#include <QList>
#include <QPair>
#include <QString>

#include "core/data/ergebnis.h"

namespace stammdaten {

// Opens the evaluation window (ILieferantenbewertungen) on a range: the
// filter fields named as the window names them ("edt_LiefNr", "edt_BestNr",
// "edt_BestPos", "edt_LieferschPos", "edt_Teilenummer") take their texts,
// the kind `kennzeichen` ("A", "M"; empty: every kind), "Neu" and "Löschen"
// are off, its range is loaded and it is shown. Without the window the
// answer is refused, saying so (the calling window shows it).
TErgebnis<> bewertungenZeigen(const QList<QPair<QString, QString>>& felder, const QString& kennzeichen = QString());

} // namespace stammdaten
